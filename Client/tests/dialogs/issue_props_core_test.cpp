// The issue-property dialogs' rules without widgets: number entries and
// their refusals, the increment, the date entry, and the preselection of
// issue type and QA state from the files' values.
#include "quillon/dialogs/issue_props_core.h"

#include "dialog_test_support.h"
#include "fundel/date_formats.h"
#include "fundel/message_ids.h"
#include "quillon/base/message_ids.h"

namespace {

using dialogtest::sMessage;

// Tests the rules behind the issue-property dialogs by plain calls. A number entry and the date
// function accept or refuse a text, and a refusal shows up as a message box that the fixture
// records and vBoxes hands out. PreselectIssueType and PreselectQA reduce the values of several
// files to one suggestion, and CQAChoice takes such a suggestion and then follows the user's
// clicks until OK is allowed.
class IssuePropsCoreTest : public dialogtest::CBoxTest {};

TEST_F(IssuePropsCoreTest, NumberEntriesTakeDigitsThatAreNotZero) {
  // Leading zeros are kept in the result ("07", "001"), but a number made up of zeros is refused,
  // as are an empty text, a letter and a minus sign.
  const struct {
    bool mbInWork;
    const wchar_t* pcText;
    const wchar_t* pcResult;  // null: refused
  } cases[] = {{true, L"00", nullptr},  {true, L"0", nullptr},   {true, L"5", L"5"},        {true, L"99", L"99"},
               {true, L"", nullptr},    {true, L"1a", nullptr},  {false, L"000", nullptr},  {false, L"001", L"001"},
               {false, L"-1", nullptr}, {false, L"07", L"07"}};
  for (const auto& test : cases) {
    SNumberEntry entry = test.mbInWork ? InWorkEntry() : IssueNumberEntry();
    EXPECT_EQ(entry.oAccept(test.pcText), test.pcResult != nullptr) << test.pcText;
    // Read in each round: a later refusal expects exactly one box, so the boxes of earlier rounds
    // must be gone once they have been read.
    const auto boxes = vBoxes();
    if (test.pcResult != nullptr) {
      EXPECT_EQ(entry.msResult, test.pcResult);
      EXPECT_TRUE(boxes.empty());
    } else {
      EXPECT_EQ(boxes, std::vector<std::wstring>{sMessage(test.mbInWork ? quillon_msg::kInworkOnlyNumbersNot0 : quillon_msg::kIssnoOnlyNumbersNot0)}) << test.pcText;
    }
  }
  EXPECT_EQ(InWorkEntry().miMaxLength, 2);
  EXPECT_EQ(IssueNumberEntry().miMaxLength, 3);
}

TEST_F(IssuePropsCoreTest, IncrementHandsOnPlusWhateverTheEditHolds) {
  SNumberEntry entry = IssueNumberEntry();
  // With the increment on, the text is not checked at all: even "abc" passes, and "+" is handed on
  // instead of a number.
  entry.mbIncrement = true;
  EXPECT_TRUE(entry.oAccept(L"abc"));
  EXPECT_EQ(entry.msResult, L"+");
  EXPECT_TRUE(vBoxes().empty());
}

TEST_F(IssuePropsCoreTest, TheDateOpensWithTodayAndAnEmptyOneIsRefused) {
  const std::wstring today = sTodayDateText();
  EXPECT_TRUE(oAcceptIssueDate(today)) << "today's text reads back";
  // The lower bound catches a text that is accepted but read as zero or as a far too early date.
  EXPECT_GT(dGetDateTimeUTC(today), 40000.0);
  EXPECT_FALSE(oAcceptIssueDate(L""));
  EXPECT_FALSE(oAcceptIssueDate(L"tomorrow"));
  // Both refusals are read together, so an empty date and an unreadable one give the same message,
  // once each.
  EXPECT_EQ(vBoxes(), (std::vector<std::wstring>{sMessage(fundel_msg::kErrorEnteringDate), sMessage(fundel_msg::kErrorEnteringDate)}));
}

TEST_F(IssuePropsCoreTest, TheIssueTypeIsPreselectedOnlyFromOneExactValue) {
  // The files must agree to the letter: "changed" with "Changed" preselects nothing, while
  // "CHANGED" twice gives index 1. No values and an unlisted value give none.
  const struct {
    std::vector<std::wstring> mvValues;
    int miIndex;  // -1: none
  } cases[] = {{{L"changed", L"Changed"}, -1}, {{L"CHANGED", L"CHANGED"}, 1}, {{L"new"}, 0},
               {{L"rinstate-status", L"rinstate-status"}, 7}, {{L"unknown"}, -1}, {{}, -1}};
  for (const auto& test : cases) {
    const auto chosen = PreselectIssueType(test.mvValues);
    EXPECT_EQ(chosen.value_or(-1), test.miIndex) << (test.mvValues.empty() ? L"" : test.mvValues[0]).size();
  }
}

TEST_F(IssuePropsCoreTest, QAPreselectionComparesThePrefixWhenValuesDiffer) {
  // Differing values can still share a level: "1st_tt" with "1st_oo" gives the first level, no
  // type and an enabled list, whereas "1st_tt" with "2nd_tt" gives nothing. "1st_xx" keeps its
  // level although its ending fits no type. The unverified level has no types, so its list stays
  // off.
  const struct {
    std::vector<std::wstring> mvValues;
    int miLevel;  // -1: none
    int miType;   // -1: none
    bool mbList;
  } cases[] = {{{L"1st_tt", L"1st_oo"}, kQAFirst, -1, true},
               {{L"1st_tt", L"2nd_tt"}, -1, -1, false},
               {{L"_unverif_", L"_unverif_"}, kQAUnverified, -1, false},
               {{L"2nd_to", L"2nd_to"}, kQASecond, 2, true},
               {{L"1st_oo"}, kQAFirst, 1, true},
               {{L"1st_xx"}, kQAFirst, -1, true},
               {{L"", L""}, -1, -1, false},
               {{}, -1, -1, false}};
  for (const auto& test : cases) {
    const SQAPreselection preselection = PreselectQA(test.mvValues);
    const std::wstring first = test.mvValues.empty() ? L"(none)" : test.mvValues[0];
    EXPECT_EQ(preselection.mLevel ? static_cast<int>(*preselection.mLevel) : -1, test.miLevel) << first;
    EXPECT_EQ(preselection.mType.value_or(-1), test.miType) << first;
    EXPECT_EQ(preselection.mbListEnabled, test.mbList) << first;
  }
}

TEST_F(IssuePropsCoreTest, QAOkWaitsForAClickAfterAPreselection) {
  CQAChoice choice;
  choice.Preselect(PreselectQA({L"2nd_oo"}));
  EXPECT_FALSE(choice.oOkEnabled()) << "a preselection is no choice";
  // Results count from 1 and indices from 0: "2nd_oo" is type index 1 and gives 2, and
  // ChooseType(0) below gives 1.
  EXPECT_EQ(choice.iResultType(), 2);
  // Changing the level drops the preselected type, so the old type cannot slip through under a new
  // level.
  choice.ChooseLevel(kQAFirst);
  EXPECT_FALSE(choice.oOkEnabled()) << "a verified level waits for its type";
  EXPECT_FALSE(choice.Type().has_value()) << "the type selection is cleared";
  choice.ChooseType(0);
  EXPECT_TRUE(choice.oOkEnabled());
  EXPECT_EQ(choice.iResultLevel(), 1);
  EXPECT_EQ(choice.iResultType(), 1);
  choice.ChooseLevel(kQAUnverified);
  EXPECT_TRUE(choice.oOkEnabled());
  EXPECT_FALSE(choice.oListEnabled());
  // A type chosen while the list is off must not reach the result, which stays 0.
  choice.ChooseType(2);
  EXPECT_EQ(choice.iResultType(), 0) << "the list is off for unverified";
}

}  // namespace
