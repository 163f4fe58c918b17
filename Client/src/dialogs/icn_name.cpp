// Parsing, checking and composing ICN file names.
#include "quillon/dialogs/icn_name.h"

#include <vector>

#include "fundel/numbers.h"
#include "fundel/strings.h"
#include "junctor/name_checks.h"
#include "quillon/operations/docum.h"

namespace quillon {

namespace {

std::vector<std::wstring> vSplit(const std::wstring& text) {
  std::vector<std::wstring> parts;
  std::size_t start = 0;
  for (;;) {
    const std::size_t dash = text.find(L'-', start);
    parts.push_back(text.substr(start, dash == std::wstring::npos ? std::wstring::npos : dash - start));
    if (dash == std::wstring::npos) return parts;
    start = dash + 1;
  }
}

std::vector<std::wstring> vNine(const SIcnParts& parts) { return {parts.mvParts.begin(), parts.mvParts.end()}; }

}  // namespace

bool oParseIcnFileName(const std::wstring& fileName, SIcnParts& parts) {
  std::wstring name = fileName.substr(fileName.find_last_of(L"\\/") == std::wstring::npos
                                          ? 0
                                          : fileName.find_last_of(L"\\/") + 1);
  std::wstring extension;
  if (const std::size_t dot = name.rfind(L'.'); dot != std::wstring::npos) {
    extension = name.substr(dot + 1);
    name.erase(dot);
  }
  const std::vector<std::wstring> fields = vSplit(name);
  if (uCheckValidICNName(fields) != 0) return false;
  const bool prefixed = fields.size() == 10;
  SIcnParts parsed;
  if (prefixed) parsed.msPrefix = fields[0];
  for (std::size_t i = 0; i < 9; ++i) parsed.mvParts[i] = fields[i + (prefixed ? 1 : 0)];
  parsed.mvParts[7] = L"01";
  parsed.msExtension = extension;
  parts = std::move(parsed);
  return true;
}

std::wstring sComposeIcn(const SIcnParts& parts) {
  std::wstring name = parts.msPrefix.empty() ? L"" : parts.msPrefix + L"-";
  return name + sJoinW(vNine(parts), L"-");
}

DWORD uCheckIcnParts(const SIcnParts& parts) {
  const DWORD faults = uCheckValidICNName(vNine(parts));
  if (faults == ICN_FAULT_FIELD_COUNT) return 37035;
  // The part messages in the order of the fault bits.
  constexpr DWORD kByBit[] = {37036, 37037, 37038, 37040, 37039, 37041, 37042, 37043, 37044};
  for (int bit = 0; bit < 9; ++bit)
    if (faults & (1u << bit)) return kByBit[bit];
  const std::wstring extension = sTrimBlanks(parts.msExtension);
  if (extension.empty()) return 50175;
  if (!CDocumAction::oIsPathComponent(sIcnFileName(parts))) return 50174;
  return 0;
}

std::wstring sIcnFileName(const SIcnParts& parts) { return sComposeIcn(parts) + L"." + sTrimBlanks(parts.msExtension); }

}  // namespace quillon
