/*
 * Checks that the library's message texts are found through the general error text lookup, and
 * that CResHandle puts back the state it found. The first test walks the whole message table in
 * both languages; the second pins a few literal texts, so that a mistake in the table itself shows
 * up.
 */
#include <gtest/gtest.h>

#include "fundel/messages.h"
#include "shell_dialogs/startup.h"
#include "startup/message_table.h"
#include "win/module.h"

TEST(FenestraTexts, EveryIdInBothLanguagesFromTheRegisteredRange) {
  // The number alone leads to the module that owns the text. Asserted first, since the lookups
  // below build on it.
  ASSERT_EQ(hGetErrorModul(38007), GetModuleHandleA(gpcDllNameFenestra));
  ASSERT_EQ(GetModuleHandleA("libFenestra.so"), hGetFenestraModule());
  for (const SStringTableRow& row : FenestraMessageTable()) {
    SCOPED_TRACE(row.uId);
    EXPECT_EQ(sGetErrorTextW(eLangGerman, MsgId{row.uId}), std::wstring(row.pcGerman));
    EXPECT_EQ(sGetErrorTextW(eLangEnglish, MsgId{row.uId}), std::wstring(row.pcEnglish));
  }
}

TEST(FenestraTexts, SampleTextsAndTheFallbackForAGap) {
  // Placeholders such as %1 come back unfilled. For an id without a text, the fallback sentence is
  // English even when German is asked for.
  const struct {
    DWORD id;
    eLanguage language;
    const wchar_t* text;
  } cases[] = {
      {38007, eLangEnglish, L"New"},
      {38007, eLangGerman, L"Neu"},
      {38123, eLangEnglish, L"The Help-File \"%1\" does not contain Context #%2"},
      {38123, eLangGerman, L"Die Hilfe-Datei \"%1\" enthält nicht den Kontext #%2."},
      {38120, eLangEnglish, L"Programs (*.exe)|*.exe||"},
      {38013, eLangEnglish, L"Error No. 38013 is unknown."},
      {38199, eLangGerman, L"Error No. 38199 is unknown."},
  };
  for (const auto& c : cases) EXPECT_EQ(sGetErrorTextW(c.language, MsgId{c.id}), c.text) << c.id;
}

TEST(FenestraResHandle, RestoresResourceModuleAndThreadLocale) {
  // Known starting values, so the checks at the end can tell restored from merely unchanged.
  AfxSetResourceHandle(nullptr);
  SetThreadLocale(1033);
  {
    CResHandle guard(gpcDllNameFenestra);
    EXPECT_EQ(AfxGetResourceHandle(), hGetFenestraModule());
    SetThreadLocale(1031);
    // Two objects now restore on leaving the block, the copy first and guard last. The locale was
    // changed in between, and the values from before the block must still win.
    CResHandle copy = guard;
  }
  EXPECT_EQ(AfxGetResourceHandle(), nullptr);
  EXPECT_EQ(GetThreadLocale(), 1033u);
}
