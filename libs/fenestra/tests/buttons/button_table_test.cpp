/*
 * Checks the table that gives a button code its icon and tooltip text, then that the icons and
 * texts it names exist. The first test pins chosen codes, the second walks the codes from 0 to 68
 * and looks up each text in English and German.
 */
#include <gtest/gtest.h>

#include "fenestra/buttons.h"
#include "fenestra/message_ids.h"

TEST(FenestraButtons, KindsGiveIconAndText) {
  // Codes 5 and 6 share a text but not an icon. Code 69 lies just past the last kind listed, 68,
  // and 51 to 53 and 55 are gaps within the range; for these, as for -1 and 1000, both numbers
  // must be 0.
  const struct {
    int code;
    bool kind;
    unsigned icon, text;
  } cases[] = {
      {0, true, 1012, 38007}, {5, true, 1003, 38002}, {6, true, 1095, 38002}, {35, true, 1131, 38060},
      {54, true, 1065, 38058}, {58, true, 1067, 38061}, {68, true, 1021, 38019},
      {51, false, 0, 0}, {52, false, 0, 0}, {53, false, 0, 0}, {55, false, 0, 0}, {69, false, 0, 0},
      {-1, false, 0, 0}, {1000, false, 0, 0},
  };
  for (const auto& c : cases) {
    unsigned icon = 0, text = 0;
    EXPECT_EQ(oGetButCodeRes(static_cast<eButCode>(c.code), icon, text), c.kind) << c.code;
    EXPECT_EQ(icon, c.icon) << c.code;
    EXPECT_EQ(text, c.text) << c.code;
  }
}

TEST(FenestraButtons, EveryKindHasAnIconAndATextInBothLanguages) {
  for (int code = 0; code <= 68; ++code) {
    unsigned icon = 0, text = 0;
    // Gaps in the range have neither icon nor text to check.
    if (!oGetButCodeRes(static_cast<eButCode>(code), icon, text)) continue;
    EXPECT_TRUE(oIsLibraryIcon(icon)) << code;
    // sGetToolTipText marks a number it has no text for with "is unknown", so the absence of these
    // words shows that an entry exists.
    EXPECT_EQ(sGetToolTipText(text, eLangEnglish).find(L"is unknown"), std::wstring::npos) << code;
    EXPECT_EQ(sGetToolTipText(text, eLangGerman).find(L"is unknown"), std::wstring::npos) << code;
  }
  EXPECT_EQ(sGetToolTipText(fenestra_msg::kCollectDiagnosticData, eLangEnglish), L"Collect Diagnostic Data");
  EXPECT_EQ(sGetToolTipText(fenestra_msg::kCollectDiagnosticData, eLangGerman), L"Diagnose-Daten ermitteln");
  // Only the library's own images stand for these.
  for (DWORD own : {101u, 303u, 335u}) {
    EXPECT_TRUE(oIsLibraryIcon(own));
    EXPECT_EQ(sGetIconThemeName(own), "");
  }
  EXPECT_EQ(sGetIconThemeName(1012), "document-new");
}
