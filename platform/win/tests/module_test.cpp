/*
 * Checks text lookup by language, the neutral fallback and lookup by name against small local
 * tables, which must outlive their registration.
 */
#include <gtest/gtest.h>

#include "win/module.h"

TEST(ModuleRegistry, LookupIsExactPerLanguage) {
  // Id 1 has both texts, id 2 an empty German one and id 3 a null English one; either kind of gap
  // must count as missing.
  const SStringTableRow rows[] = {{1, L"eins", L"one"}, {2, L"", L"two"}, {3, L"drei", nullptr}};
  HINSTANCE module = RegisterModule("Probe64.dll", "libProbe.so", rows);
  std::wstring text;
  EXPECT_TRUE(oLoadModuleString(module, LANG_ID_GERMAN, 1, text));
  EXPECT_EQ(text, L"eins");
  EXPECT_TRUE(oLoadModuleString(module, LANG_ID_ENGLISH, 1, text));
  EXPECT_EQ(text, L"one");
  EXPECT_FALSE(oLoadModuleString(module, LANG_ID_GERMAN, 2, text));  // empty: no text
  EXPECT_FALSE(oLoadModuleString(module, LANG_ID_ENGLISH, 3, text));
  // A request for a specific language does not fall back to another.
  EXPECT_FALSE(oLoadModuleString(module, LANG_ID_FRENCH, 1, text));
  EXPECT_FALSE(oLoadModuleString(module, LANG_ID_ENGLISH, 4, text));

  // Neutral: the thread's UI language first.
  SetThreadUILanguage(LANG_ID_GERMAN);
  EXPECT_TRUE(oLoadModuleString(module, LANG_ID_NEUTRAL, 1, text));
  EXPECT_EQ(text, L"eins");
  // German is tried first and is empty for id 2; whatever the locale environment says, English is
  // reached before the search ends.
  EXPECT_TRUE(oLoadModuleString(module, LANG_ID_NEUTRAL, 2, text));  // falls to another language
  EXPECT_EQ(text, L"two");
  // The value belongs to the thread, not the test, so it would carry over into later tests.
  SetThreadUILanguage(0);

  EXPECT_EQ(GetModuleHandleA("probe64.DLL"), module);
  EXPECT_EQ(sGetModuleWindowsName(module), "Probe64.dll");
  UnregisterModule(module);
  EXPECT_EQ(GetModuleHandleA("Probe64.dll"), nullptr);
  EXPECT_EQ(GetModuleHandleA(nullptr), nullptr);
}

TEST(ModuleRegistry, MainProgramIsTheNullModule) {
  const SStringTableRow rows[] = {{7, L"sieben", L"seven"}};
  SetMainStringTable(rows);
  std::wstring text;
  EXPECT_TRUE(oLoadModuleString(nullptr, LANG_ID_ENGLISH, 7, text));
  EXPECT_EQ(text, L"seven");
  // With no module registered either, this also frees the registry, so the next lookup must cope
  // without one.
  SetMainStringTable({});
  EXPECT_FALSE(oLoadModuleString(nullptr, LANG_ID_ENGLISH, 7, text));
}
