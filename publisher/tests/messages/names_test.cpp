// Run kinds, job words, naming helpers and the regular-expression cache.
#include <gtest/gtest.h>

#include <thread>

#include "pressel/creation.h"
#include "settings/regex_cache.h"

// Two groups of checks that share no data. The first runs tables of inputs through the job-word
// lookup and the small text helpers and compares the results. The second calls the static regex
// cache and compares the addresses of the returned objects, so that reuse of an entry shows
// directly. The cache outlives a test, so that test empties it before it starts.
TEST(JobWords, KindsNamesAndHelpers) {
  struct SWord {
    const wchar_t* word;
    eCreation kind;
  } words[] = {{L"Draft", CREA_DRAFT}, {L" draft", CREA_NONE}, {L"", CREA_NEW},       {L"new", CREA_NEW},
               {L"SUPPL", CREA_SUPPL}, {L"supplement", CREA_SUPPL}, {L"fm", CREA_FM}, {L"framemaker", CREA_NONE},
               {L"part", CREA_Part},   {L"updatepart", CREA_UPDATEPART}, {L"deleteall", CREA_DELETEALL}};
  // Case is ignored, blanks are not: "Draft" is found, " draft" gives CREA_NONE. An empty word
  // counts as CREA_NEW.
  for (const SWord& w : words) EXPECT_EQ(eGetCreationByName(w.word), w.kind) << w.kind;
  EXPECT_EQ(sGetCreationName(CREA_Part), L"");
  EXPECT_EQ(sGetCreationName(CREA_DELETEALL), L"DeleteALL");
  EXPECT_EQ(sGetCreationName(CREA_FM), L"FrameMaker");
  EXPECT_EQ(sGetCreationName(static_cast<eCreation>(17)), L"");
  // Every name but FrameMaker and NONE, lower-cased without "_", is its own job word.
  for (int k = 1; k <= 16; ++k) {
    std::wstring name = sGetCreationName(static_cast<eCreation>(k));
    // An empty name, as CREA_Part has, would be looked up as CREA_NEW and fail here.
    if (name.empty() || k == CREA_FM) continue;
    std::wstring word;
    for (wchar_t c : name)
      if (c != L'_') word += static_cast<wchar_t>(std::towlower(c));
    EXPECT_EQ(eGetCreationByName(word), k) << k;
  }
  EXPECT_EQ(uCalcQALvl(3), 1u);
  EXPECT_EQ(uCalcQALvl(17), 2u);
  EXPECT_EQ(uCalcQALvl(256), 0u);
  EXPECT_EQ(sGetQALvlText(2), L"secver");
  EXPECT_EQ(sGetQALvlText(5), L"<unknown>");
  // A class without a text of its own comes back unchanged.
  EXPECT_EQ(sGetSecClassText(L"5", eLangGerman), L"5");
  EXPECT_EQ(sGetSecClassText(L"", eLangGerman), L"");
  EXPECT_EQ(sGetSecClassText(L"2", eLangGerman), L"VS - NUR F\u00DCR DEN DIENSTGEBRAUCH");
  EXPECT_EQ(sGetDraftReleaseDir(false, true), L"Release/");
  EXPECT_EQ(sGetDraftReleaseDir(true, false), L"Draft");
  EXPECT_EQ(sGetCatalogPath(L"/DTDs"), L"/DTDs/S1000D/catalog.soc");

  struct SRef {
    const wchar_t* code;
    const wchar_t* v1;
    const wchar_t* v2;
    const wchar_t* v3;
  } refs[] = {{L"SUB-7", L"SUB-7", L"SUB-07", L"SUB-007"},
              {L"SUB-42", L"SUB-42", L"SUB-042", L"old"},
              {L"SUB-1234", L"old", L"old", L"old"},
              {L"12", L"12", L"012", L"old"}};
  for (const SRef& r : refs) {
    SRefCode code;
    code.sRefCode = r.code;
    // The preset shows which variants MakeNumVariants leaves alone. "SUB-42" sets the first to
    // itself and the second to "SUB-042"; the third stays "old", as three digits are reached.
    code.sVariant1 = code.sVariant2 = code.sVariant3 = L"old";
    code.MakeNumVariants();
    EXPECT_EQ(code.sVariant1, r.v1) << r.code;
    EXPECT_EQ(code.sVariant2, r.v2) << r.code;
    EXPECT_EQ(code.sVariant3, r.v3) << r.code;
  }
}

TEST(RegexCache, OneCompiledObjectPerTextAndWidth) {
  CRegexCache::CleanUp();
  const std::regex& nsn = CRegexCache::get(std::string("^\\d{13}$"));
  EXPECT_EQ(&nsn, &CRegexCache::get(std::string("^\\d{13}$")));
  EXPECT_TRUE(std::regex_match("1234567890123", nsn));
  EXPECT_NE(&CRegexCache::get(std::string("a")), &CRegexCache::get(std::string("A")));
  EXPECT_NE(&CRegexCache::get(std::string("a")), &CRegexCache::get(std::string("a ")));
  const std::wregex& wide = CRegexCache::get(std::wstring(L"^\\d{13}$"));
  EXPECT_TRUE(std::regex_match(L"1234567890123", wide));
  EXPECT_TRUE(std::regex_match("", CRegexCache::get(std::string())));
  EXPECT_THROW(CRegexCache::get(std::string("(a")), std::regex_error);
  EXPECT_THROW(CRegexCache::get(std::string("(a")), std::regex_error) << "nothing was stored";

  // Sized before the threads start, so each writes its own element and needs no lock.
  std::vector<const std::wregex*> seen(8);
  std::vector<std::thread> threads;
  for (int t = 0; t < 8; ++t)
    threads.emplace_back([t, &seen] { seen[t] = &CRegexCache::get(std::wstring(L"<!NOTATION[^>]*>")); });
  for (std::thread& t : threads) t.join();
  for (const std::wregex* p : seen) EXPECT_EQ(p, seen[0]);
  CRegexCache::CleanUp();
  // Clearing an empty cache must do no harm, and the next get compiles anew.
  CRegexCache::CleanUp();
  EXPECT_TRUE(std::regex_match("12", CRegexCache::get(std::string("^(\\d+)(?:[,.](\\d*))?\\s*[hH]?$"))));
}
