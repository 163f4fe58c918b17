// File heads: construction, the dummy head and the derived texts.
#include "input/file_head.h"

#include <cmath>
#include <cstdint>
#include <cwctype>

#include "fundel/paths.h"
#include "fundel/strings.h"
#include "pressel/settings.h"

namespace pressel_input {
const std::wstring gsNoModTypeName;

// Gives paths one comparable form: "C:\Data\" becomes "C:/Data", while a lone "/" keeps its slash.
std::wstring sSlashed(std::wstring path) {
  for (wchar_t& c : path)
    if (c == L'\\') c = L'/';
  while (path.size() > 1 && path.back() == L'/') path.pop_back();
  return path;
}
}  // namespace pressel_input

CFileHead::CFileHead(const std::wstring& path, const CPubSettings* settings)
    : msFileComplete(path), msFileInput(path), mpSettings(settings) {
  SplitPath(path, nullptr, &msFile);
  if (settings != nullptr) {
    const std::wstring& catalog = settings->rCGetIniMain().rsGetDTDCatalog();
    std::wstring folder;
    SplitPath(path, &folder);
    const std::wstring brex = pressel_input::sSlashed(catalog + L"/BREX");
    // Only files directly in the catalogue's BREX folder count, whatever their case or separators.
    // An empty catalogue must be excluded, as it would turn the folder compared into a bare
    // "/BREX".
    moSystemFile = !catalog.empty() && sToLower(pressel_input::sSlashed(folder)) == sToLower(brex);
  }
}

CFileHead CFileHead::create(eModType type, double version) {
  CFileHead head;
  head.msFile = sGetTempPathW() + L"/Presseler/Dummy.xml";
  const double whole = std::floor(version);
  head.muSchemaMajor = static_cast<unsigned long>(whole);
  // The small addend keeps a product just below a whole number from losing a digit. 4.1 gives
  // floor(41.000000001) - 40 = 1, and 4.15 also ends as "4.1" since one decimal is kept.
  const long digit = static_cast<long>(std::floor(version * 10.0 + 1e-9) - whole * 10.0);
  head.msSchemaVersion = std::to_wstring(head.muSchemaMajor) + L"." + std::to_wstring(digit < 0 ? 0 : digit % 10);
  head.meType = FT_DM;
  head.meModType = type;
  return head;
}

const std::wstring& CFileHead::rsGetModType() const {
  auto it = gmapModTypeNames.find(meModType);
  return it != gmapModTypeNames.end() ? it->second : pressel_input::gsNoModTypeName;
}

namespace pressel_input {
// Calls field with each of the 13 code fields of the module list in order:
// producer, producer's code, the code's parts (an empty one for a code
// without its eleventh part).
template <class F>
void ForEachDMCField(const CFileHead& head, F field) {
  static const std::wstring none;
  const CDmc& dmc = *head.pCGetDmc();
  field(head.rsGetDmeProd());
  field(head.rsGetDmeCode());
  for (DWORD i = 0; i < 4; ++i) field(dmc.rsGetPart(i));
  const bool eleven = dmc.eGetType() == CDmc::eDmcType11;
  field(eleven ? dmc.rsGetPart(4) : none);
  // In a 10-part code the parts after the gap move up by one: positions 5 to 10 read parts 4 to 9.
  // Both forms thus give 2 + 4 + 1 + 6 = 13 fields.
  for (DWORD pos = 5; pos <= 10; ++pos) field(dmc.rsGetPart(eleven ? pos : pos - 1));
}
}  // namespace pressel_input

std::wstring CFileHead::sGetDMCParts() const {
  std::wstring out;
  bool first = true;
  pressel_input::ForEachDMCField(*this, [&](const std::wstring& field) {
    // A flag, not out.empty(), decides on the comma: an empty producer must still be followed by
    // one, or the later fields would shift.
    if (!first) out += L',';
    first = false;
    out += sToUpper(field);
  });
  return out;
}

void CFileHead::AppendDMCParts(std::string& out) const {
  bool first = true;
  pressel_input::ForEachDMCField(*this, [&](const std::wstring& field) {
    if (!first) out += ',';
    first = false;
    for (const wchar_t c : field) {
      const auto upper = static_cast<std::uint32_t>(std::towupper(static_cast<wint_t>(c)));
      // The limit is tested after upper-casing, so a letter below 256 whose capital lies above it
      // also becomes "?".
      out += upper < 256u ? static_cast<char>(upper) : '?';
    }
  });
}

std::wstring CFileHead::sGetDme() const { return msDmeProd.empty() ? msDmeProd : msDmeProd + L"-" + msDmeCode; }

std::wstring CFileHead::sGetIssNoTxt() const {
  // Without an issue the in-work number is ignored; issue "007" with in-work "02" gives "007-02".
  if (msIssNo.empty()) return L"001";
  return msInWork.empty() ? msIssNo : msIssNo + L"-" + msInWork;
}

std::wstring CFileHead::sGetLangTxt() const {
  if (msLangLang.empty()) return L"xx";
  return msLangCountry.empty() ? msLangLang : msLangLang + L"-" + msLangCountry;
}
