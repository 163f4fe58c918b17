// The metadata definition dialog's rules without widgets: reserved and
// duplicate names, the keywords offered, the naming by a keyword, the checks
// of OK and the definition handed back.
#include "quillon/dialogs/meta_edit_core.h"

#include <set>

#include "dialog_test_support.h"
#include "fundel/message_ids.h"
#include "fundel/text_tests.h"
#include "quillon/base/message_ids.h"

namespace {

using dialogtest::sMessage;

// The owner's list: used rules (deleted ones count) and used names.
class COwnerDouble : public IMetaDefOwner {
 public:
  std::set<std::wstring> msRules;
  std::set<std::wstring> msNames;
  // Rules are compared exactly, names without regard to case. The indices passed in are ignored,
  // so every language shares one list of used names.
  bool oNameExists(int, const std::wstring& rule) const override { return msRules.count(rule) != 0; }
  bool oValueExists(int, int, const std::wstring& name) const override {
    for (const auto& used : msNames)
      if (oCompEqualNoCase(used, name)) return true;
    return false;
  }
};

class MetaEditCoreTest : public dialogtest::CBoxTest {
 protected:
  CMetaEditCore Core(bool keywords = true) {
    // mOwner belongs to the fixture and outlives the cores made here. The two languages give a
    // definition that isn't neutral two rows to name.
    CMetaEditCore core(mOwner, true, keywords);
    core.mvLanguages = {L"Deutsch", L"English"};
    return core;
  }
  COwnerDouble mOwner;
};

TEST_F(MetaEditCoreTest, ReservedColumnTitlesInBothLanguagesAndAnyCaseAreRefused) {
  const struct {
    const wchar_t* pcName;
    bool mbReserved;
  } cases[] = {{L"Date", true},     {L"date", true},        {L"DATE", true},     {L"Datum", true},
               {L"  Größe ", true}, {L"in folder", true},   {L"BEARBEITER", true}, {L"Version", true},
               {L"Dates", false},   {L"Responsible", false}};
  // The whole trimmed title has to match: "  Größe " is refused, but "Dates" passes although it
  // begins with "Date".
  for (const auto& test : cases) {
    CMetaEditCore core = Core();
    core.Init();
    int next = -1;
    EXPECT_EQ(core.eEndNameEdit(0, test.pcName, next) == eNameEdit::kReserved, test.mbReserved) << test.pcName;
    // Reading the boxes also empties the record, so every round of the loop counts its own message
    // alone.
    const auto boxes = vBoxes();
    if (test.mbReserved) {
      ASSERT_EQ(boxes.size(), 1u);
      EXPECT_EQ(boxes[0], sMessage(quillon_msg::kNameMetadataDefinitionExcludedBecause));
      EXPECT_EQ(next, 0) << "the same row's edit opens again";
    }
  }
}

TEST_F(MetaEditCoreTest, NamesByLanguageMoveOnAndDuplicatesAreRefused) {
  mOwner.msNames = {L"Author"};
  CMetaEditCore core = Core();
  // Set before Init(), which decides by the id whether the definition starts neutral: 12 gives a
  // row for each language, 0 a single row.
  core.miId = 12;  // a stored definition keeps its per-language names
  core.Init();
  ASSERT_EQ(core.vRows().size(), 2u);
  int next = -1;
  // "Autor" is not the used "Author", so it is stored and the edit moves on to row 1. There
  // "author" meets the used name in another case and is refused.
  EXPECT_EQ(core.eEndNameEdit(0, L"  Autor  ", next), eNameEdit::kStored);
  EXPECT_EQ(core.mvNames[0], L"Autor") << "trimmed";
  EXPECT_EQ(next, 1);
  EXPECT_EQ(core.eEndNameEdit(1, L"author", next), eNameEdit::kDuplicate);
  EXPECT_EQ(vBoxes(), std::vector<std::wstring>{sMessage(quillon_msg::kMetadataDefinitionSameNameExists)});
  EXPECT_EQ(core.eEndNameEdit(1, L"Writer", next), eNameEdit::kStored);
  EXPECT_EQ(next, 0) << "after the last language back to the first";
  SMetaDefEntry entry;
  // oCheckOK() comes before GetDefinition(), as when the dialog is closed with OK. An empty
  // extraction rule is allowed.
  ASSERT_TRUE(core.oCheckOK(L""));
  core.GetDefinition(entry);
  EXPECT_FALSE(entry.moNeutral);
  EXPECT_EQ(entry.mvNames, (std::vector<std::wstring>{L"Autor", L"Writer"}));
}

TEST_F(MetaEditCoreTest, UsedKeywordsAreNotOfferedButTypingOneOnlyWarns) {
  mOwner.msRules = {L"%DMC%", L"%QA%"};  // %QA% belongs to a deleted definition
  CMetaEditCore core = Core();
  core.Init();
  // The keywords already used as rules are left out, which makes %BREXREF% the first of the twelve
  // offered.
  const auto offered = core.vOfferedKeywords();
  EXPECT_EQ(offered.size(), 12u);
  EXPECT_EQ(std::count(offered.begin(), offered.end(), L"%QA%"), 0);
  EXPECT_EQ(offered.front(), L"%BREXREF%");
  int next = -1;
  // The definition needs a name, or OK would fail for that reason and not reach the question of
  // the rule.
  core.eEndNameEdit(0, L"Quality", next);
  // The blanks are trimmed before the rule is compared and stored. The box is a warning: the
  // result is still true.
  EXPECT_TRUE(core.oCheckOK(L" %QA% "));
  EXPECT_EQ(core.msExtraction, L"%QA%");
  EXPECT_EQ(vBoxes(), std::vector<std::wstring>{sMessage(quillon_msg::kMetadataDefinitionSameExtractionRule)});
  EXPECT_TRUE(Core(false).vOfferedKeywords().empty()) << "keywords not allowed";
}

TEST_F(MetaEditCoreTest, AKeywordNamesANeutralDefinitionAndANewOneNeedsAName) {
  CMetaEditCore core = Core();
  core.Init();  // id 0: a new definition starts language-neutral
  ASSERT_TRUE(core.mbNeutral);
  ASSERT_EQ(core.vRows().size(), 1u);
  // A new definition has no name yet, so OK is refused until one is given.
  EXPECT_FALSE(core.oCheckOK(L""));
  EXPECT_EQ(vBoxes(), std::vector<std::wstring>{sMessage(fundel_msg::kFillAllRequiredFields)});
  // The keyword without its percent signs becomes the name: %ISSNO% gives ISSNO.
  core.ChooseKeyword(L"%ISSNO%");
  EXPECT_EQ(core.vRows()[0].second, L"ISSNO");
  ASSERT_TRUE(core.oCheckOK(L"%ISSNO%"));
  SMetaDefEntry entry;
  core.GetDefinition(entry);
  EXPECT_TRUE(entry.moNeutral);
  EXPECT_EQ(entry.mvNames, std::vector<std::wstring>{L"ISSNO"});
  EXPECT_EQ(entry.msRule, L"%ISSNO%");
}

TEST_F(MetaEditCoreTest, ABadExtractionRuleKeepsTheDialogOpenWithItsError) {
  const struct {
    // A path without the leading slash and one with a stray "<" are refused with one box each; the
    // full path passes without any.
    const wchar_t* pcRule;
    bool mbAccepted;
  } cases[] = {{L"title", false}, {L"/dmodule/id<", false}, {L"/dmodule/idstatus/title", true}};
  for (const auto& test : cases) {
    CMetaEditCore core = Core();
    core.Init();
    // Gives the definition a name, so that a refusal can come from the rule alone.
    core.ChooseKeyword(L"%X%");
    EXPECT_EQ(core.oCheckOK(test.pcRule), test.mbAccepted) << test.pcRule;
    EXPECT_EQ(vBoxes().size(), test.mbAccepted ? 0u : 1u) << test.pcRule;
  }
  CMetaEditCore graphics(mOwner, true, true);
  // Kind and rule are set before Init(), which then drops the rule.
  graphics.mbDocuments = false;
  graphics.msExtraction = L"/x";
  graphics.Init();
  EXPECT_FALSE(graphics.oExtractionEnabled());
  EXPECT_TRUE(graphics.msExtraction.empty()) << "graphics store no extraction rule";
}

}  // namespace
