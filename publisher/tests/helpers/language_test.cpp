/*
 * Runs the stop word detection on plain text, word lists and XML nodes and compares the language
 * number or culture name that comes out. The numbers 1 to 7 stand for German, English, French,
 * Italian, Spanish, Dutch and Swedish, and 0 means that no stop word was found. The set array and
 * the culture name arrays below follow this same order, so a change of numbering has to reach them
 * all.
 */
#include "helpers/language.h"

#include <gtest/gtest.h>

#include "xml/document.h"
#include "xml/node.h"

namespace language_test {

TEST(LanguageDetection, TableOfTexts) {
  struct SCase {
    const wchar_t* text;
    DWORD language;
  } cases[] = {
      {L"", 0},
      {L"xyzzy plugh", 0},
      {L"und der the", 1},
      {L"the und", 2},  // tie: English first
      {L"Und Der", 1},
      {L"well-known", 2},
      {L"l'homme", 0},
      {L"l' homme", 3},
      {L"und;", 0},
      {L"Die Mutter", 1},
      {L"de la que", 5},  // tie between Spanish and French: Spanish
      {L"f\u00FCr \u00FCber", 1},
      {L"och att\tp\u00E5\r\nsom", 7},
      {L"het zijn", 6},
      {L"della degli", 4},
  };
  // White space separates words, while an apostrophe or semicolon stays part of its word:
  // "l'homme" and "und;" match nothing, but "l' homme" holds the word "l'" and gives 3.
  for (const SCase& c : cases) EXPECT_EQ(uDetectLanguageOfText(c.text), c.language) << c.text;
  // Two German words outweigh one English word; upper case still matches and the empty entry adds
  // nothing.
  EXPECT_EQ(uDetectLanguage({L"UND", L"DER", L"", L"the"}), 1u);
  EXPECT_EQ(gsetStopWordsDE().size(), 256u);
  EXPECT_EQ(gsetStopWordsDE().count(L"mutter"), 1u);
  EXPECT_EQ(gsetStopWordsSV().size(), 53u);
}

// The detection counts exactly the words of the sets: a word of one set
// alone names its language; a word of several sets names one of them.
TEST(LanguageDetection, EveryStopWordCountsForItsSets) {
  const std::set<std::wstring>* sets[] = {&gsetStopWordsDE(), &gsetStopWordsEN(), &gsetStopWordsFR(),
                                          &gsetStopWordsIT(), &gsetStopWordsES(), &gsetStopWordsNL(),
                                          &gsetStopWordsSV()};
  for (DWORD language = 1; language <= 7; ++language)
    for (const std::wstring& word : *sets[language - 1]) {
      const DWORD found = uDetectLanguage({word});
      // These two checks must stop the test, because found - 1 is an index into sets: a 0 would
      // wrap around and an 8 would read past the end.
      ASSERT_GE(found, 1u) << language;
      ASSERT_LE(found, 7u) << language;
      EXPECT_EQ(sets[found - 1]->count(word), 1u) << language;
      bool shared = false;
      // A word that sits in several sets may be reported as any one of them, so the exact number
      // is demanded only when no other set has it.
      for (DWORD other = 1; other <= 7; ++other) shared = shared || (other != language && sets[other - 1]->count(word));
      if (!shared) {
        EXPECT_EQ(found, language);
      }
    }
}

TEST(LanguageDetection, CultureNamesAndNodes) {
  // Index 0 and index 8 lie just outside the valid range and must give an empty name.
  const wchar_t* full[] = {L"", L"de-DE", L"en-GB", L"fr-FR", L"it-IT", L"es-ES", L"nl-NL", L"sv-SE", L""};
  const wchar_t* brief[] = {L"", L"de", L"en", L"fr", L"it", L"es", L"nl", L"sv", L""};
  for (DWORD i = 0; i < 9; ++i) {
    EXPECT_EQ(sGetCultureName(i, true), full[i]) << i;
    EXPECT_EQ(sGetCultureName(i, false), brief[i]) << i;
  }
  CXmlDocument doc = CXmlDocument::create();
  ASSERT_TRUE(doc.loadXML(L"<dm><title>Die <b>Mutter</b></title><para>und der the</para><x>the the the</x></dm>"));
  // "Mutter" sits in a child element, so text below the selected node belongs to the input too.
  // The three "the" in x are not selected and carry no weight here.
  EXPECT_EQ(sDetectCulture(doc.documentElement().selectNodes(L"//title|//para"), true), L"de-DE");
  EXPECT_EQ(sDetectCulture(doc.documentElement().selectNodes(L"//x"), false), L"en");
  EXPECT_EQ(sDetectCulture(doc.documentElement().selectNodes(L"//none"), true), L"");
}
}  // namespace language_test
