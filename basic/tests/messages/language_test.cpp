#include <gtest/gtest.h>

#include <cstdlib>

#include "fundel/messages.h"
#include "win/module.h"

TEST(Language, CodesAndIds) {
  struct Case { const char* code; int id; };
  const Case cases[] = {{"xx", 0}, {"de", 1}, {"en", 2}, {"fr", 3}, {"it", 4}, {"es", 5}, {"nl", 6},
                        {"x", -1}, {"DE", -1}, {"", -1}};
  for (const auto& c : cases) {
    EXPECT_EQ(iGetLangID(c.code), c.id) << c.code;
    std::wstring wide(c.code, c.code + std::char_traits<char>::length(c.code));
    EXPECT_EQ(iGetLangID(wide.c_str()), c.id) << c.code;
  }
}

TEST(Language, ProcessLanguageStartsGermanAndSwitches) {
  EXPECT_STREQ(pcGetBasicLanguage(), "de");  // untouched since load (this test runs first in its process)
  struct Case { eLanguage lang; const char* code; };
  for (const Case& c : {Case{eLangEnglish, "en"}, Case{eLangFrench, "fr"}, Case{eLangNeutral, "xx"},
                        Case{static_cast<eLanguage>(9), "xx"}, Case{eLangGerman, "de"}}) {
    SetBasicLanguage(c.lang, false);
    EXPECT_EQ(eGetBasicLanguage(), c.lang);
    EXPECT_STREQ(pcGetBasicLanguage(), c.code);
  }
}

namespace {
LANGID gReloadedWith = 0xFFFF;
void recordReload(LANGID id) { gReloadedWith = id; }
}  // namespace

TEST(Language, SetBasicLanguageReloadsLocaleFormatsOnRequest) {
  SetLocaleFormatReloader(recordReload);
  SetBasicLanguage(eLangEnglish, false);
  EXPECT_EQ(gReloadedWith, 0xFFFF);
  SetBasicLanguage(eLangFrench, true);
  EXPECT_EQ(gReloadedWith, 1036);
  SetBasicLanguage(static_cast<eLanguage>(7), true);
  EXPECT_EQ(gReloadedWith, 1031);
  SetLocaleFormatReloader(nullptr);
  SetBasicLanguage(eLangGerman, false);
}

TEST(Language, ThreadLocaleAndUILanguage) {
  struct Case { eLanguage lang; LCID locale; };
  for (const Case& c : {Case{eLangNeutral, 0}, Case{eLangGerman, 1031}, Case{eLangEnglish, 1033},
                        Case{eLangFrench, 1036}, Case{static_cast<eLanguage>(5), 1031}}) {
    SetThreadLang(c.lang);
    EXPECT_EQ(GetThreadLocale(), c.locale) << c.lang;
  }
  SetUILanguage(1);
  EXPECT_EQ(GetThreadUILanguage(), 1031);
  SetUILanguage(3);
  EXPECT_EQ(GetThreadUILanguage(), 1033);
}

TEST(Language, UserLanguageFromTheLocaleEnvironment) {
  const char* saved = std::getenv("LC_ALL");
  std::string keep = saved ? saved : "";
  struct Case { const char* env; eLanguage expected; };
  for (const Case& c : {Case{"de_DE.UTF-8", eLangGerman}, Case{"en_GB.UTF-8", eLangEnglish},
                        Case{"fr_FR", eLangFrench}, Case{"nl_NL.UTF-8", eLangNeutral}}) {
    setenv("LC_ALL", c.env, 1);
    EXPECT_EQ(eGetUserLang(eLangNeutral), c.expected) << c.env;
  }
  if (saved) setenv("LC_ALL", keep.c_str(), 1); else unsetenv("LC_ALL");
}
