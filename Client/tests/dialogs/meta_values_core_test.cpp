// The metadata values dialog's rules without widgets: the rows and images of
// the two modes, the enabling of OK and "All Files", the keep flag, Return
// navigation, a read-only request and the pilcrow display.
#include "quillon/dialogs/meta_values_core.h"

#include <gtest/gtest.h>

#include "dialog_test_support.h"
#include "rpcmain/free_value.h"

namespace {

// Fields: 1 comment (user), 2 responsible (user), 3 extracted DMC, 4 remark (user).
class MetaValuesCoreTest : public ::testing::Test {
 protected:
  // Three fields have kind 0 and DMC has kind 7, which is what sets it apart in the row tests
  // below. The request gets the address of mvValues, so whatever a core stores can be read back
  // from the fixture.
  MetaValuesCoreTest() {
    mpFields = dialogtest::pNewMetaFields({{1, 0, L"Comment"}, {2, 0, L"Responsible"}, {3, 7, L"DMC"}, {4, 0, L"Remark"}});
    mRequest.mpFields = mpFields;
    mRequest.mpValues = &mvValues;
  }
  // The field list belongs to the fixture and is released here. The cores are locals of the test
  // bodies, so none is left that could still use it.
  ~MetaValuesCoreTest() override { RpcFreeValue(mpFields); }
  SIdKindTextList* mpFields = nullptr;
  // Left empty unless a test fills it before Init, which then supplies one empty value per field.
  std::vector<std::wstring> mvValues;
  SMetaValuesRequest mRequest;
};

TEST_F(MetaValuesCoreTest, SeveralFilesMarkDifferingFieldsAndAddExtractedOnesOnRequest) {
  // The values go by field position, so "DMC-A" is the third one although its row is shown last.
  mvValues = {L"c", L"!!! differ !!!", L"DMC-A", L"r"};
  // Runs parallel to the values. The request holds just a pointer to it, so it has to outlive both
  // cores of this test.
  const std::vector<bool> differs{false, true, false, false};
  mRequest.mpDiffers = &differs;
  mRequest.mbDocument = true;
  CMetaValuesCore core(mRequest);
  core.Init(1);
  EXPECT_TRUE(core.oExtraCheckShown()) << "editable documents of a project with flags";
  auto rows = core.vRows();
  ASSERT_EQ(rows.size(), 3u) << "user fields only";
  EXPECT_EQ(rows[1].msShown, L"!!! differ !!!");
  // Image 1 marks a differing field and image 0 an ordinary editable one. Image 2, expected
  // further down, goes with rows that can't be edited.
  EXPECT_EQ(rows[1].miImage, 1);
  EXPECT_EQ(rows[0].miImage, 0);
  core.SetExtraChecked(true);
  rows = core.vRows();
  ASSERT_EQ(rows.size(), 4u);
  // The extracted field is appended behind the user fields, not put at its place in the list:
  // Comment, Responsible, Remark, DMC.
  EXPECT_EQ(rows[3].msName, L"DMC");
  EXPECT_EQ(rows[3].miImage, 2);
  EXPECT_FALSE(core.oRowEditable(rows[3]));
  // The same request with 0 instead of 1 passed to Init: that argument alone takes the check away
  // here.
  CMetaValuesCore noFlags(mRequest);
  noFlags.Init(0);
  EXPECT_FALSE(noFlags.oExtraCheckShown());
}

TEST_F(MetaValuesCoreTest, OkAndAllFilesFollowTheTwoFlags) {
  // The cases work out as follows: OK needs an editable request and is off when mbAllFilesOnly and
  // mbMoreFilesFollow are both set. "All Files" needs an editable request with more files to
  // follow. With mbAllFilesOnly but a single file, the fourth case, OK stays on, as there would
  // otherwise be no button left to confirm with.
  const struct {
    bool mbEditable, mbAllFilesOnly, mbSeveral, mbOk, mbAllFiles;
  } cases[] = {{true, true, true, false, true},
               {true, false, false, true, false},
               {true, false, true, true, true},
               {true, true, false, true, false},
               {false, false, false, false, false}};
  for (const auto& test : cases) {
    mRequest.mbEditable = test.mbEditable;
    mRequest.mbAllFilesOnly = test.mbAllFilesOnly;
    mRequest.mbMoreFilesFollow = test.mbSeveral;
    CMetaValuesCore core(mRequest);
    core.Init(0);
    EXPECT_EQ(core.oOkEnabled(), test.mbOk) << test.mbEditable << test.mbAllFilesOnly << test.mbSeveral;
    EXPECT_EQ(core.oAllFilesEnabled(), test.mbAllFiles) << test.mbEditable << test.mbAllFilesOnly << test.mbSeveral;
  }
  // The first core fills the vector with four entries, and the later ones find it filled and must
  // not add to it.
  EXPECT_EQ(mvValues.size(), 4u) << "one empty value per field when none were given";
}

TEST_F(MetaValuesCoreTest, KeepingTheValuesLeavesOnlyTheCommentEditable) {
  // Both flags are needed in this setup: with them the extra check is offered even though Init
  // gets 0, and here it stands for keeping the values.
  mRequest.mbAgain = mRequest.mbMoreFilesFollow = true;  // one file of a check-in of several
  CMetaValuesCore core(mRequest);
  core.Init(0);
  ASSERT_TRUE(core.oExtraCheckShown());
  ASSERT_TRUE(core.oExtraChecked()) << "ticked from the start";
  auto rows = core.vRows();
  // While the check is ticked the extracted DMC is listed too, so there are three user fields plus
  // one.
  ASSERT_EQ(rows.size(), 4u);
  EXPECT_TRUE(core.oRowEditable(rows[0])) << "the comment";
  EXPECT_EQ(rows[0].miImage, 0);
  // A kept row carries kMetaKeptKind in place of the field's own kind 0, so code that needs the
  // real kind can't take it from the row.
  EXPECT_EQ(rows[1].miKind, kMetaKeptKind);
  EXPECT_FALSE(core.oRowEditable(rows[1]));
  EXPECT_EQ(rows[1].miImage, 2);
  EXPECT_EQ(core.iCommentRow(), 0);
  // Unticking changes the number of rows from four to three, so rows fetched earlier are stale and
  // have to be fetched again.
  core.SetExtraChecked(false);
  rows = core.vRows();
  ASSERT_EQ(rows.size(), 3u);
  EXPECT_TRUE(core.oRowEditable(rows[1])) << "unticked, the user fields are editable again";
  // Ticked again before closing, because mbAgain is expected to be set in the answer.
  core.SetExtraChecked(true);
  core.AllFiles();
  EXPECT_TRUE(mRequest.mbAgain && mRequest.mbAllFiles && mRequest.mbConfirmed && mRequest.mbContinue);
}

TEST_F(MetaValuesCoreTest, ReturnMovesToTheNextRowAndAfterTheLastToOk) {
  mRequest.mbAgain = mRequest.mbMoreFilesFollow = true;
  CMetaValuesCore core(mRequest);
  core.Init(0);
  // Rows: Comment, Responsible (kept), Remark (kept), DMC.
  SMetaReturnStep step = core.NextAfterReturn(0);
  EXPECT_EQ(step.miRow, 1);
  EXPECT_FALSE(step.mbEdit) << "a kept field is not opened";
  core.SetExtraChecked(false);
  step = core.NextAfterReturn(0);
  EXPECT_EQ(step.miRow, 1);
  EXPECT_TRUE(step.mbEdit);
  // With the check off there are three rows, so row 2 is the last one; ticked, row 3 would still
  // follow. Row -1 means that there is no row to go to.
  step = core.NextAfterReturn(2);
  EXPECT_EQ(step.miRow, -1);
  EXPECT_TRUE(step.mbFocusOk);
  // Set after Init on purpose: the core works on the caller's request, not on a copy, so the
  // change counts at the next call.
  mRequest.mbAllFilesOnly = true;
  EXPECT_FALSE(core.NextAfterReturn(2).mbFocusOk) << "OK is off when only All Files closes";
}

TEST_F(MetaValuesCoreTest, TwoLineValuesShowPilcrowsAndAreStoredWithLineBreaks) {
  mvValues = {L"first\r\nsecond", L"a\tb", L"", L""};
  CMetaValuesCore core(mRequest);
  core.Init(0);
  const auto rows = core.vRows();
  // The pair \r\n becomes one pilcrow, not two, and a tab in the next row becomes a blank, so each
  // value fits on one line.
  EXPECT_EQ(rows[0].msShown, L"first\u00b6second");
  EXPECT_EQ(rows[1].msShown, L"a b");
  // SetValue strips the blanks at both ends and returns the text to show, with its pilcrow. The
  // stored value gets \r\n in that place.
  EXPECT_EQ(core.SetValue(0, L"  one\u00b6two  "), L"one\u00b6two");
  EXPECT_EQ(mvValues[0], L"one\r\ntwo");
  // Clearing empties the texts but keeps the four entries, since values and fields are matched by
  // position.
  core.ClearAll();
  EXPECT_EQ(mvValues, (std::vector<std::wstring>{L"", L"", L"", L""}));
}

TEST_F(MetaValuesCoreTest, AReadOnlyRequestEditsNothing) {
  mRequest.mbEditable = false;
  // These are the flags that offer the extra check in an editable request; here mbEditable must
  // outweigh them.
  mRequest.mbAgain = mRequest.mbMoreFilesFollow = true;
  CMetaValuesCore core(mRequest);
  core.Init(0);
  EXPECT_FALSE(core.oOkEnabled());
  EXPECT_FALSE(core.oExtraCheckShown());
  for (const SMetaValueRow& row : core.vRows()) EXPECT_FALSE(core.oRowEditable(row)) << row.msName;
  EXPECT_FALSE(mRequest.mbConfirmed);
}

}  // namespace
