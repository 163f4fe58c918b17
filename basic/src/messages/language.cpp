#include <cstring>
#include <cwchar>

#include "fundel/messages.h"
#include "win/module.h"

const char* gppcLangShortA[7] = {"xx", "de", "en", "fr", "it", "es", "nl"};
const wchar_t* gppcLangShortW[7] = {L"xx", L"de", L"en", L"fr", L"it", L"es", L"nl"};

eLanguage geBasicLanguage = eLangGerman;

namespace {
PFN_ReloadLocaleFormats gpfnReloadLocaleFormats = nullptr;
}

LANGID uGetBasicLangID(eLanguage language) {
  switch (language) {
    case eLangNeutral: return LANG_ID_NEUTRAL;
    case eLangEnglish: return LANG_ID_ENGLISH;
    case eLangFrench: return LANG_ID_FRENCH;
    default: return LANG_ID_GERMAN;
  }
}

void SetLocaleFormatReloader(PFN_ReloadLocaleFormats reloader) { gpfnReloadLocaleFormats = reloader; }

void SetBasicLanguage(eLanguage language, bool bLoadLocaleFormats) {
  geBasicLanguage = language;
  if (bLoadLocaleFormats && gpfnReloadLocaleFormats) gpfnReloadLocaleFormats(uGetBasicLangID(language));
}

eLanguage eGetBasicLanguage() { return geBasicLanguage; }

const char* pcGetBasicLanguage() {
  switch (geBasicLanguage) {
    case eLangGerman: return "de";
    case eLangEnglish: return "en";
    case eLangFrench: return "fr";
    default: return "xx";
  }
}

void SetThreadLang(eLanguage language) { SetThreadLocale(uGetBasicLangID(language)); }

void SetUILanguage(DWORD language) { SetThreadUILanguage(language == 1 ? LANG_ID_GERMAN : LANG_ID_ENGLISH); }

eLanguage eGetUserLang(eLanguage defaultLanguage) {
  std::wstring name = sGetUserDefaultLocaleName();
  std::wstring prefix = name.substr(0, 2);
  if (prefix == L"de") return eLangGerman;
  if (prefix == L"en") return eLangEnglish;
  if (prefix == L"fr") return eLangFrench;
  return defaultLanguage;
}

int iGetLangID(const char* code) {
  for (int i = 0; i < 7; ++i)
    if (std::strcmp(code, gppcLangShortA[i]) == 0) return i;
  return -1;
}

int iGetLangID(const wchar_t* code) {
  for (int i = 0; i < 7; ++i)
    if (std::wcscmp(code, gppcLangShortW[i]) == 0) return i;
  return -1;
}
