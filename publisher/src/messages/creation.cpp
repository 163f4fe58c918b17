// Run kinds, job words and naming helpers.
#include <cwchar>
#include <map>

#include "fundel/messages.h"
#include "fundel/strings.h"
#include "library/pub_text.h"
#include "pressel/creation.h"


eCreation eGetCreationByName(const std::wstring& word) {
  static const std::map<std::wstring, eCreation> kWords = {
      {L"", CREA_NEW},
      {L"new", CREA_NEW},
      {L"release", CREA_NEW},
      {L"suspend", CREA_SUSPEND},
      {L"suspendpart", CREA_SUSPEND_Part},
      {L"resume", CREA_RESUME},
      {L"resumepart", CREA_RESUME_Part},
      {L"delete", CREA_DELETE},
      {L"deleteall", CREA_DELETEALL},
      {L"suppl", CREA_SUPPL},
      {L"supplement", CREA_SUPPL},
      {L"previewhtml", CREA_PrvwHTML},
      {L"previewietd", CREA_PrvwIETD},
      {L"draft", CREA_DRAFT},
      {L"check", CREA_CHECK},
      {L"fm", CREA_FM},
      {L"applic", CREA_APPLIC},
      {L"updatepart", CREA_UPDATEPART},
      {L"part", CREA_Part},
  };
  auto it = kWords.find(sToLower(word));
  return it == kWords.end() ? CREA_NONE : it->second;
}

std::wstring sGetCreationName(eCreation kind) {
  static const wchar_t* const kNames[] = {L"NONE",        L"RELEASE",     L"SUSPEND", L"RESUME",     L"DELETE",
                                          L"DeleteALL",   L"CHECK",       L"PreviewHTML", L"PreviewIETD", L"DRAFT",
                                          L"FrameMaker",  L"",            L"SUPPLEMENT", L"SUSPEND_Part",
                                          L"RESUME_Part", L"APPLIC",      L"UPDATEPART"};
  if (kind < CREA_NONE || kind > CREA_UPDATEPART) return std::wstring();
  return kNames[kind];
}

std::wstring sGetDraftReleaseDir(bool draft, bool withSlash) {
  std::wstring dir = draft ? L"Draft" : L"Release";
  return withSlash ? dir + L"/" : dir;
}

std::wstring sGetCatalogPath(const std::wstring& folder) { return folder + L"/S1000D/catalog.soc"; }

std::wstring sGetSecClassText(const std::wstring& code, eLanguage language) {
  int value = pressel::iWtoi(code);
  if (value < 1 || value > 4) return code;
  return sGetErrorTextW(language, MsgId{36663 + static_cast<DWORD>(value)});
}

DWORD uCalcQALvl(DWORD flags) {
  DWORD low = flags & 0xFF;
  return low >= 16 ? 2 : (low >= 1 ? 1 : 0);
}

std::wstring sGetQALvlText(int level) {
  switch (level) {
    case 0: return L"unverif";
    case 1: return L"firstver";
    case 2: return L"secver";
    default: return L"<unknown>";
  }
}

void SRefCode::MakeNumVariants() {
  std::size_t dash = sRefCode.rfind(L'-');
  std::wstring prefix = dash == std::wstring::npos ? std::wstring() : sRefCode.substr(0, dash + 1);
  int number = pressel::iWtoi(dash == std::wstring::npos ? sRefCode : sRefCode.substr(dash + 1));
  if (number < 1000) sVariant1 = prefix + std::to_wstring(number);
  if (number < 100) sVariant2 = prefix + L"0" + std::to_wstring(number);
  if (number < 10) sVariant3 = prefix + L"00" + std::to_wstring(number);
}
