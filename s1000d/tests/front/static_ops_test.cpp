/*
 * Checks static helpers of the reader without building one, mostly by running tables of inputs
 * against expected results. No state passes between the tests, so they can run in any order. The
 * last test turns to the loaded module, with its handle lookup and the texts of its messages in
 * two languages.
 */
#include <gtest/gtest.h>

#include "front/message_ids.h"
#include "front/reader.h"
#include "fundel/exception.h"
#include "fundel/language.h"
#include "win/module.h"
#include "xml/document.h"

namespace {

// The flag chooses between two sets of names: "PARA0" is known as an element name but gives
// eXRefNone as a plain type. Case does not matter in either. An unknown element name such as
// DMODULE gives eXRefOther, and so does STEP12, while STEP4 is a step; an empty text gives
// eXRefNone both ways.
TEST(TessalyStatics, CrossReferenceKinds) {
  struct {
    const char* text;
    bool elementName;
    DWORD kind;
  } cases[] = {
      {"table", false, eXRefTable},    {"PARA0", false, eXRefNone},    {"PARA0", true, eXRefPara},
      {"SUBPARA3", true, eXRefPara},   {"subpara9", true, eXRefPara},  {"STEP12", true, eXRefOther},
      {"STEP4", true, eXRefStep},      {"GRAPHIC", true, eXRefSheet},  {"graphic", false, eXRefNone},
      {"", false, eXRefNone},          {"", true, eXRefNone},          {"SUPEQUI", true, eXRefSupEquip},
      {"spare", true, eXRefSpares},    {"no_1000d_tag", false, eXRefNo1000DTag},
      {"MultimediaObject", false, eXRefMultimediaObject},              {"DMODULE", true, eXRefOther},
  };
  for (const auto& c : cases) {
    std::string text = c.text;
    EXPECT_EQ(CQuirevoReadBase::eGetXRefType(text, c.elementName), c.kind) << c.text << " " << c.elementName;
    // The lookup ignores case, but must not do so by changing the caller's string.
    EXPECT_EQ(text, c.text);
  }
}

TEST(TessalyStatics, ChapterNumbering) {
  // Wrong in both length and value, so InitChapNum has to bring it to seven levels and clear it.
  std::vector<DWORD> levels{9};
  CQuirevoReadBase::InitChapNum(levels);
  EXPECT_EQ(levels, std::vector<DWORD>(7, 0));
  EXPECT_EQ(CQuirevoReadBase::sGetChapNum(levels), "");

  levels = {3, 4, 2, 0, 0, 0, 0};
  // Levels count from 1: level 2 raises the second entry from 4 to 5 and clears the deeper ones,
  // so the 2 behind it becomes 0.
  CQuirevoReadBase::IncrChapNum(levels, 2);
  EXPECT_EQ(levels, (std::vector<DWORD>{3, 5, 0, 0, 0, 0, 0}));
  EXPECT_EQ(CQuirevoReadBase::sGetChapNum(levels), ".3.5");
  // Levels outside 1 to 7 touch nothing.
  for (DWORD level : {0u, 8u, 100u}) {
    CQuirevoReadBase::IncrChapNum(levels, level);
    EXPECT_EQ(levels, (std::vector<DWORD>{3, 5, 0, 0, 0, 0, 0})) << level;
  }
  // The deepest level has nothing below it to clear, and the zeros above it stay as they are.
  CQuirevoReadBase::IncrChapNum(levels, 7);
  EXPECT_EQ(levels, (std::vector<DWORD>{3, 5, 0, 0, 0, 0, 1}));

  // A zero in the first place gives an empty number even though a 5 follows.
  EXPECT_EQ(CQuirevoReadBase::sGetChapNum({0, 5, 0, 0, 0, 0, 0}), "");
  EXPECT_EQ(CQuirevoReadBase::sGetChapNum({2, 1, 0, 0, 0, 0, 0}), ".2.1");
  EXPECT_EQ(CQuirevoReadBase::sGetChapNum(std::vector<DWORD>(7, 1)), ".1.1.1.1.1.1.1");
  CQuirevoReadBase::ResetChapNum(levels);
  EXPECT_EQ(levels, std::vector<DWORD>(7, 0));
}

// The name has to be in capitals, while the type may be in any case. SECVER gives the FIRSTVER
// flag shifted up by four bits: 1, 2 and 4 become 16, 32 and 64.
TEST(TessalyStatics, QualityAssuranceFlags) {
  struct {
    const char* name;
    const char* type;
    DWORD flags;
  } cases[] = {
      {"FIRSTVER", "TABTOP", 1}, {"FIRSTVER", "onobject", 2}, {"FIRSTVER", "ttandoo", 4}, {"firstver", "tabtop", 0},
      {"SECVER", "tabtop", 16},  {"SECVER", "OnObject", 32},  {"SECVER", "ttandoo", 64},  {"FIRSTVER", "other", 0},
      {"UNVERIF", "tabtop", 0},  {"QA", "tabtop", 0},
  };
  for (const auto& c : cases)
    EXPECT_EQ(CQuirevoReadBase::uParseQA(c.name, c.type), c.flags) << c.name << " " << c.type;

  // The node form combines the flags of the child elements, so the first row gives 1 | 32 = 33.
  struct {
    const wchar_t* xml;
    DWORD flags;
  } nodes[] = {
      {L"<qa><firstver type='tabtop'/><secver type='OnObject'/></qa>", 1 | 32},
      {L"<qa><firstver type='TABTOP'/></qa>", 0},  // compared exactly
      {L"<qa><unverif type='tabtop'/></qa>", 0},
      {L"<qa/>", 0},
  };
  for (const auto& n : nodes) {
    CXmlDocument doc = CXmlDocument::create();
    ASSERT_TRUE(doc.loadXML(n.xml));
    EXPECT_EQ(CQuirevoReadBase::uParseQA(doc.documentElement()), n.flags);
  }
  // An empty node is accepted and counts as having no flags.
  EXPECT_EQ(CQuirevoReadBase::uParseQA(CXmlNode()), 0u);
}

TEST(TessalyStatics, BlanksAndReferenceLists) {
  struct {
    const char* text;
    int width;
    const char* result;
  } cases[] = {{"ab", 3, "ab "}, {"", 13, ""}, {"abc", 3, "abc"}, {"abcd", 3, "abcd"}, {"12", 13, "12           "}};
  // The width is a least length: "ab" is filled up to 3, but "abcd" is not cut.
  for (const auto& c : cases) {
    std::string text = c.text;
    CQuirevoReadBase::AppendBlanks(text, c.width);
    EXPECT_EQ(text, c.result) << c.text << "/" << c.width;
  }
  std::map<std::string, std::set<std::string>> refs{{"B", {"", "t2"}}, {"A", {"t1"}}};
  // One entry is there beforehand, so the size of 3 shows that the conversion appends. The new
  // entries follow the map's key order, A before B, and the targets the set's order, with the
  // empty one first.
  std::vector<SRefdm> out(1);
  CQuirevoReadBase::ConvertRefdmMap(refs, out);
  ASSERT_EQ(out.size(), 3u);
  EXPECT_EQ(out[1].msDmc, "A");
  EXPECT_EQ(out[2].msDmc, "B");
  EXPECT_EQ(out[2].mvsTargets, (std::vector<std::string>{"", "t2"}));
}

}  // namespace

namespace {

TEST(TessalyModule, RegistersItsNamesAndMessages) {
  EXPECT_STREQ(gpcDllNameTessaly, "Tessaly.dll");
  EXPECT_EQ(GetModuleHandleA("Tessaly.dll"), GetModuleHandleA("libTessaly.so"));
  // Without this, two null handles would pass the comparison above.
  EXPECT_NE(GetModuleHandleA("Tessaly.dll"), nullptr);
  const CVXExceptionA boardNo(tessaly_msg::kParserErrorBoardnoNotEntity, std::string("ICN-1"));
  EXPECT_EQ(boardNo.sGetMsg(static_cast<DWORD>(eLangEnglish)), "Parser error: BOARDNO 'ICN-1' not in entity list!");
  EXPECT_EQ(boardNo.sGetMsg(static_cast<DWORD>(eLangGerman)),
            "Parserfehler: BOARDNO 'ICN-1' wurde nicht in den Entityt\xE4ten gefunden!");  // Latin-1
  const CVXExceptionA dmc(tessaly_msg::kParserErrorDMCNotValid, nullptr, nullptr, nullptr, nullptr);
  EXPECT_EQ(dmc.sGetMsg(static_cast<DWORD>(eLangGerman)), "Parserfehler: ung\xFCltiger DMC!");
}

}  // namespace
