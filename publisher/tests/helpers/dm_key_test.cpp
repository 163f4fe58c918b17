/*
 * Tests the text keys under which data modules are registered and looked up, of the form
 * extension_DMC_issue_language with a star for each field left open. The cases go from building a
 * key, through its wildcard variants and their registration in a map, to the search that falls
 * back to less exact keys and reports what it accepted. CKeyHead objects stand for analysed files;
 * the registry holds plain pointers, so the heads must outlive it. A recording listener catches
 * the messages, whose ids and texts are part of the tested behaviour.
 */
#include "helpers/dm_key.h"

#include <gtest/gtest.h>

#include "module/wiring_mod.h"
#include "pressel_test_helpers.h"
#include "helpers/key_test_heads.h"
#include "xml/document.h"

namespace dm_key_test {
using key_test_heads::CKeyHead;

// Leaves out the MSG_FINISHED events and keeps the order of the others, so a test can compare the
// complete list of messages.
std::vector<std::pair<DWORD, std::wstring>> vMessages(const CRecordingListener& listener) {
  std::vector<std::pair<DWORD, std::wstring>> out;
  for (const SMsgEvent& e : listener.mvEvents)
    if (e.eType != MSG_FINISHED) out.emplace_back(e.uId, e.sText);
  return out;
}

TEST(DMKey, MakeKeyFields) {
  // An empty producer turns the whole extension into a star, even when a code is given, while an
  // empty code keeps the hyphen (ABC-). Empty issue or language becomes a star, but without a DMC
  // there is no key at all.
  struct SCase {
    const wchar_t *prod, *code, *dmc, *iss, *lang, *key;
  } cases[] = {
      {L"ABC", L"X1", L"D1", L"002", L"de", L"ABC-X1_D1_002_de"},
      {L"ABC", L"", L"D1", L"002", L"de", L"ABC-_D1_002_de"},
      {L"", L"X1", L"D1", L"002", L"de", L"*_D1_002_de"},
      {L"", L"", L"D1", L"", L"", L"*_D1_*_*"},
      {L"ABC", L"X1", L"", L"002", L"de", L""},
  };
  for (const SCase& c : cases) EXPECT_EQ(sMakeDMKey(c.prod, c.code, c.dmc, c.iss, c.lang), c.key) << c.key;
  // The head takes the DMC first and the extension after it, unlike the call with single fields,
  // which starts with producer and code.
  EXPECT_EQ(sMakeDMKey(CKeyHead(L"D1", L"ABC", L"X1", L"003", L"en")), L"ABC-X1_D1_003_en");
}

// Each of extension, issue and language is either kept or replaced by a star, which gives 2 x 2 x
// 2 = 8 keys for a full head. If all three are empty, the variants coincide and the set holds one
// key. A head without DMC adds none.
TEST(DMKey, KeySets) {
  std::set<std::wstring> full, bare, none;
  GetDMKeys(CKeyHead(L"D1", L"ABC", L"X1", L"002", L"de"), full);
  EXPECT_EQ(full, (std::set<std::wstring> {L"ABC-X1_D1_002_de", L"*_D1_002_de", L"ABC-X1_D1_*_de", L"*_D1_*_de",
                                           L"ABC-X1_D1_002_*", L"*_D1_002_*", L"ABC-X1_D1_*_*", L"*_D1_*_*"}));
  GetDMKeys(CKeyHead(L"D1", L"", L"", L"", L""), bare);
  EXPECT_EQ(bare, (std::set<std::wstring> {L"*_D1_*_*"}));
  GetDMKeys(CKeyHead(L"", L"", L"", L"001", L"de"), none);
  EXPECT_TRUE(none.empty());
}

TEST(DMKey, TieBreakAndDuplicateWarning) {
  CHubReset reset;
  CKeyHead iss1(L"D1", L"", L"", L"001", L"de"), iss2(L"D1", L"", L"", L"002", L"de");
  {
    CRecordingListener listener;
    std::map<std::wstring, CFileHead*> registry;
    // iss1 takes its four keys; iss2 then competes for *_D1_*_de and *_D1_*_* and wins both with
    // the higher issue. Two keys collide, but one warning appears, naming the full key of the head
    // inserted later.
    InsertByDMKey(registry, &iss1);
    InsertByDMKey(registry, &iss2);
    // The index operator adds a null pointer for an unknown key, so a missing entry fails this
    // comparison.
    EXPECT_EQ(registry[L"*_D1_*_*"], &iss2);
    EXPECT_EQ(registry[L"*_D1_*_de"], &iss2);
    EXPECT_EQ(registry[L"*_D1_001_de"], &iss1);
    EXPECT_EQ(vMessages(listener), (std::vector<std::pair<DWORD, std::wstring>> {
                                       {36633, L"DMC found more than once in input data: *_D1_002_de"}}));
  }
  {
    CRecordingListener listener;
    std::map<std::wstring, CFileHead*> registry;
    // The reverse order must give the same winner; only the key in the warning changes, as iss1 is
    // now the later one.
    InsertByDMKey(registry, &iss2);
    InsertByDMKey(registry, &iss1);
    EXPECT_EQ(registry[L"*_D1_*_*"], &iss2);
    EXPECT_EQ(registry[L"*_D1_001_*"], &iss1);
    EXPECT_EQ(vMessages(listener), (std::vector<std::pair<DWORD, std::wstring>> {
                                       {36633, L"DMC found more than once in input data: *_D1_001_de"}}));
  }
  // Equal issues: the head without language, then the one without extension, wins.
  CKeyHead de(L"D1", L"ABC", L"X1", L"001", L"de"), noLang(L"D1", L"ABC", L"X1", L"001", L""),
      noExt(L"D1", L"", L"", L"001", L"de");
  CRecordingListener listener;
  std::map<std::wstring, CFileHead*> registry;
  InsertByDMKey(registry, &de);
  InsertByDMKey(registry, &noLang);
  EXPECT_EQ(registry[L"ABC-X1_D1_001_*"], &noLang);
  EXPECT_EQ(registry[L"*_D1_*_*"], &noLang);
  EXPECT_EQ(registry[L"ABC-X1_D1_001_de"], &de);
  EXPECT_TRUE(oIsPreferredDMKeyHead(noExt, de));
  EXPECT_FALSE(oIsPreferredDMKeyHead(de, noExt));
  // A head isn't preferred to itself, and the two lines above show that swapping unequal heads
  // turns the answer round.
  EXPECT_FALSE(oIsPreferredDMKeyHead(de, de));
  // Issues are compared as numbers, before the language counts: 10a is taken as 10 and beats 9,
  // though as text it would sort first and though the other head has no language. An issue without
  // digits loses to 001 in the same way.
  EXPECT_TRUE(oIsPreferredDMKeyHead(CKeyHead(L"D1", L"", L"", L"10a", L"de"), CKeyHead(L"D1", L"", L"", L"9", L"")));
  EXPECT_FALSE(oIsPreferredDMKeyHead(CKeyHead(L"D1", L"", L"", L"x", L""), CKeyHead(L"D1", L"", L"", L"001", L"de")));
}

TEST(DMKey, Fallbacks) {
  SDMKeyFallbacks fb;
  // In-work number and country are cut off before the fallback keys are formed: 002-01 becomes 002
  // and de-DE becomes de.
  GetDMKeyFallbacks(L"ABC-X1_D1_002-01_de-DE", fb);
  EXPECT_EQ(fb.sAny, L"*_D1_*_*");
  EXPECT_EQ(fb.sSameIssNo, L"ABC-X1_D1_002_*");
  EXPECT_EQ(fb.sSameDme, L"ABC-X1_D1_*_*");
  EXPECT_EQ(fb.sAnyDmeIssNo, L"*_D1_002_*");
  EXPECT_EQ(fb.sIssNo, L"002");
  EXPECT_EQ(fb.sLang, L"de");
  EXPECT_EQ(fb.sDme, L"ABC-X1");
  // The same structure is used again, so this also shows that values of the previous call are
  // cleared. Stars are returned as empty fields.
  GetDMKeyFallbacks(L"*_D1_*_*", fb);
  EXPECT_EQ(fb.sIssNo + fb.sLang + fb.sDme, L"");
  // A key needs exactly four fields with a DMC in the second; too few, too many or an empty DMC
  // give no fallbacks.
  for (const wchar_t* bad : {L"", L"D1", L"*_D1_*", L"*_D1_*_*_x", L"*__*_*"}) {
    GetDMKeyFallbacks(bad, fb);
    EXPECT_TRUE(fb.sAny.empty() && fb.sSameIssNo.empty()) << bad;
  }
}

TEST(DMKey, FindWithFallbacksAndMessages) {
  CHubReset reset;
  CKeyHead extDe(L"D1", L"ABC", L"X1", L"002", L"de"), otherExt(L"D2", L"ABC", L"X1", L"002", L"de"),
      plain(L"D3", L"", L"", L"002", L"de"), iss3(L"D4", L"ABC", L"X1", L"003", L"de"),
      noIss(L"D5", L"", L"", L"", L"de");
  std::map<std::wstring, CFileHead*> registry;
  for (CFileHead* head : std::initializer_list<CFileHead*> {&extDe, &otherExt, &plain, &iss3, &noIss})
    InsertByDMKey(registry, head);
  // The search drops one demand after another. ABC-X1_D1_002_en has no entry of its own, but
  // ABC-X1_D1_002_* finds extDe; QQQ-Z9_D2_002_en gets to otherExt through *_D2_002_*. A message
  // appears only if the found module contradicts the request, not if it merely lacks the field.
  struct SCase {
    const wchar_t* key;
    const CFileHead* found;
    DWORD id;  // 0: no message
  } cases[] = {
      {L"ABC-X1_D1_002_de", &extDe, 0},
      {L"ABC-X1_D1_002_en", &extDe, 36634},  // same extension and issue, other language
      {L"ABC-X1_D4_002_de", &iss3, 36637},   // same extension, other issue
      {L"QQQ-Z9_D2_002_en", &otherExt, 36636},
      {L"QQQ-Z9_D3_002_en", &plain, 0},      // found module carries no extension
      {L"*_D4_001_en", &iss3, 36637},        // DMC alone
      {L"*_D5_001_en", &noIss, 0},           // found module carries no issue
      {L"*_D9_001_en", nullptr, 0},
      {L"D1", nullptr, 0},
  };
  for (const SCase& c : cases) {
    CRecordingListener listener;
    EXPECT_EQ(pCFindByDMKey(registry, c.key), c.found) << c.key;
    const auto messages = vMessages(listener);
    if (c.id == 0) {
      EXPECT_TRUE(messages.empty()) << c.key;
    } else {
      ASSERT_EQ(messages.size(), 1u) << c.key;
      EXPECT_EQ(messages[0].first, c.id) << c.key;
      EXPECT_NE(messages[0].second.find(std::wstring(L"'") + c.key + L"'"), std::wstring::npos) << c.key;
      // Each row with an id also names a found head, so the pointer isn't null here. The text must
      // show the key asked for and the full key of the module used instead.
      EXPECT_NE(messages[0].second.find(sMakeDMKey(*c.found)), std::wstring::npos) << c.key;
    }
  }
  CRecordingListener listener;
  pCFindByDMKey(registry, L"ABC-X1_D4_002_de");
  ASSERT_FALSE(listener.mvEvents.empty());
  EXPECT_EQ(listener.mvEvents[0].eType, MSG_ERROR);
}

// The major version of the head selects the markup that is read. Values are brought to one form:
// abc to ABC, issue 2 to 002, in-work 1 to 01, language DE to de. The DMC comes from the argument,
// and country and in-work number don't enter the key.
TEST(DMKey, ReferenceKeysOfBothGenerations) {
  struct SCase {
    unsigned long major;
    const wchar_t* xml;
    const wchar_t *key, *issNo, *inWork;
  } cases[] = {
      {4,
       L"<dmRef><dmRefIdent><identExtension extensionProducer=\"abc\" extensionCode=\"x1\"/><dmCode/>"
       L"<issueInfo issueNumber=\"2\" inWork=\"1\"/><language languageIsoCode=\"DE\" countryIsoCode=\"de\"/>"
       L"</dmRefIdent></dmRef>",
       L"ABC-X1_D1_002_de", L"002", L"01"},
      {4, L"<dmRef><dmRefIdent><dmCode/></dmRefIdent></dmRef>", L"*_D1_*_*", L"", L""},
      {2,
       L"<refdm><dmcextension><dmeproducer>abc</dmeproducer><dmecode>x1</dmecode></dmcextension><avee/>"
       L"<issno issno=\"12\" inwork=\"3\"/><language language=\"EN\" country=\"us\"/></refdm>",
       L"ABC-X1_D1_012_en", L"012", L"03"},
      {2, L"<refdm><avee/><issno issno=\"004\"/></refdm>", L"*_D1_004_*", L"004", L""},
  };
  for (const SCase& c : cases) {
    CXmlDocument doc = CXmlDocument::create();
    ASSERT_TRUE(doc.loadXML(c.xml)) << c.xml;
    CKeyHead head(L"X", L"", L"", L"", L"", c.major);
    // The question marks show that a missing attribute clears the output instead of leaving it.
    std::wstring issNo = L"?", inWork = L"?";
    EXPECT_EQ(sMakeDMKeyOfRef(L"D1", doc.documentElement(), &head, &issNo, &inWork), c.key) << c.xml;
    EXPECT_EQ(issNo, c.issNo) << c.xml;
    EXPECT_EQ(inWork, c.inWork) << c.xml;
  }
}

TEST(DMKey, TabKeysAndRunChecks) {
  // Fields are joined by tabs and empty ones are kept: a, b, c gives two tabs, and two more empty
  // fields add two at the end, so it is a different key. The return value tells whether the key
  // was new.
  std::set<std::wstring> keys;
  EXPECT_TRUE(InsertTabKey(keys, L"a", L"b", L"c"));
  EXPECT_FALSE(InsertTabKey(keys, L"a", L"b", L"c"));
  EXPECT_TRUE(InsertTabKey(keys, L"a\tb", L"", L"c"));
  EXPECT_TRUE(InsertTabKey(keys, L"a", L"b", L"c", L"", L""));
  EXPECT_EQ(keys.count(L"a\tb\tc"), 1u);
  EXPECT_EQ(keys.count(L"a\tb\t\tc"), 1u);
  EXPECT_EQ(keys.count(L"a\tb\tc\t\t"), 1u);
  CHubReset reset;
  CRecordingListener listener;
  EXPECT_FALSE(oIsWiringMod(nullptr));
  EXPECT_TRUE(listener.mvEvents.empty());
  // In a run whose TOC names no model code yet.
  const bool other = oIsPubModelic(L"BIKE", L"", L"");
  const bool same = oIsPubModelic(L"", L"", L"");
  EXPECT_FALSE(other);
  EXPECT_TRUE(same);
  // Of the two calls only the one with BIKE reports; an empty model code matches a TOC that names
  // none.
  ASSERT_EQ(listener.mvEvents.size(), 1u);
  EXPECT_EQ(listener.mvEvents[0].sText, L"Modelic ('BIKE') differs from the modelic of the publication. File will be "
                                        L"skipped.");
}
}  // namespace dm_key_test
