// File heads: construction, the dummy head and the derived texts.
#include "pressel/file_head.h"

#include <cmath>

#include "fundel/paths.h"
#include "fundel/strings.h"
#include "pressel/run.h"

namespace pressel_input {
const std::wstring gsNoModTypeName;

std::wstring sSlashed(std::wstring path) {
  for (wchar_t& c : path)
    if (c == L'\\') c = L'/';
  while (path.size() > 1 && path.back() == L'/') path.pop_back();
  return path;
}
}  // namespace pressel_input

CFileHead::CFileHead(const std::wstring& path) : msFileComplete(path) {
  SplitPath(path, nullptr, &msFile);
  if (gpCPubMain != nullptr) {
    std::wstring folder;
    SplitPath(path, &folder);
    const std::wstring brex = pressel_input::sSlashed(gpCPubMain->rsGetDTDCatalog() + L"/BREX");
    moSystemFile = !gpCPubMain->rsGetDTDCatalog().empty() &&
                   sToLower(pressel_input::sSlashed(folder)) == sToLower(brex);
  }
  init();
}

void CFileHead::init() { moNoRunSettings = gpCPubMain == nullptr || gpCPubMain->pCGetPubSets() == nullptr; }

CFileHead CFileHead::create(eModType type, double version) {
  CFileHead head;
  head.msFile = sGetTempPathW() + L"/Presseler/Dummy.xml";
  const double whole = std::floor(version);
  head.muSchemaMajor = static_cast<unsigned long>(whole);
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

std::wstring CFileHead::sGetDMCParts() const {
  const CDmc& dmc = *mpCDmc;
  std::wstring out = sToUpper(msDmeProd) + L"," + sToUpper(msDmeCode) + L",";
  for (DWORD i = 0; i < 4; ++i) out += sToUpper(dmc.rsGetPart(i)) + L",";
  const bool eleven = dmc.eGetType() == CDmc::eDmcType11;
  if (eleven) out += sToUpper(dmc.rsGetPart(4));
  for (DWORD pos = 5; pos <= 10; ++pos) out += L"," + sToUpper(dmc.rsGetPart(eleven ? pos : pos - 1));
  return out;
}

std::wstring CFileHead::sGetDme() const { return msDmeProd.empty() ? msDmeProd : msDmeProd + L"-" + msDmeCode; }

std::wstring CFileHead::sGetIssNoTxt() const {
  if (msIssNo.empty()) return L"001";
  return msInWork.empty() ? msIssNo : msIssNo + L"-" + msInWork;
}

std::wstring CFileHead::sGetLangTxt() const {
  if (msLangLang.empty()) return L"xx";
  return msLangCountry.empty() ? msLangLang : msLangLang + L"-" + msLangCountry;
}
