// The issue table and the schema site's base address.
#include "quillon/model/issue_codes.h"

#include <array>

#include "fundel/registry.h"
#include "junctor/names.h"

namespace quillon {

namespace {

constexpr std::array<SIssueCode, 16> kIssueCodes{{
    {0, L"1.7", L"Version 1.7", L"19980102", L""},
    {1, L"1.8", L"Version 1.8", L"19990131", L""},
    {2, L"1.8.1", L"Version 1.8.1", L"20000531", L""},
    {3, L"1.9", L"Version 1.9", L"20010401", L""},
    {4, L"2.0", L"Version 2.0", L"20030531", L"/S1000D_2-0/xml_schema/dm/"},
    {5, L"2.1", L"Version 2.1", L"20040229", L"/S1000D_2-1/xml_schema/dm/"},
    {6, L"2.2", L"Version 2.2", L"20050501", L"/S1000D_2-2/xml_schema/dm/"},
    {7, L"2.2.1", L"Version 2.2.1", L"", L"/S1000D_2-2-1/xml_schema/dm/"},
    {8, L"2.3", L"Version 2.3", L"20070228", L"/S1000D_2-3/xml_schema_flat/"},
    {9, L"2.3.1", L"Version 2.3.1", L"", L"/S1000D_2-3-1/xml_schema_flat/"},
    {10, L"4.0", L"", L"", L"/S1000D_4-0/xml_schema_flat/"},
    {11, L"4.1", L"Version 4.1", L"", L"/S1000D_4-1/xml_schema_flat/"},
    {12, L"4.2", L"Version 4.2", L"", L""},
    {13, L"5.0", L"Version 5.0", L"", L""},
    {14, L"6.0", L"Version 6.0", L"", L""},
    {15, L"7.0", L"Version 7.0", L"", L""},
}};

constexpr const wchar_t* kSchemaBaseValue = L"S1000DSchemaBase";
constexpr const wchar_t* kSchemaBaseDefault = L"http://www.s1000d.org";

}  // namespace

std::span<const SIssueCode> rGetIssueCodes() { return kIssueCodes; }

const SIssueCode* pGetIssueCode(std::uint32_t code) {
  return code < kIssueCodes.size() ? &kIssueCodes[code] : nullptr;
}

std::wstring sGetSchemaBase() {
  std::wstring base;
  if (!oGetRegValue(HKEY_CURRENT_USER, sGetRegKeyClient().c_str(), kSchemaBaseValue, base) || base.empty())
    return kSchemaBaseDefault;
  return base;
}

}  // namespace quillon
