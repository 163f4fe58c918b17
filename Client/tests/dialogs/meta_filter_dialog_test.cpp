// The data filter dialog on its property grid (offscreen): the file group of
// a documents list, the plain "File" column of a graphics list, the choices
// of a combo column, "Reset filters" and OK writing into the columns.
#include <QCheckBox>

#include "dialog_test_support.h"
#include "fenestra/prop_grid_items.h"
#include "quillon/dialogs/dlg_file_meta_filter.h"

namespace {

// A free-text column (filter kind 1).
class CTextFilter : public CFiltVal {
 public:
  explicit CTextFilter(const std::wstring& title) : CFiltVal(title) { meType = eFilterEdit; }
};

class MetaFilterDialogTest : public dialogtest::CBoxTest {
 protected:
  MetaFilterDialogTest() {
    mFile.SetText(L"DMC-*|torque");
    mUser.SetText(L"Ann");
    mOwner.SetText(L"*");
    mOwner.SetValues({L"Bob", L"Cleo"});
  }
  std::vector<CFiltVal*> vColumns() { return {&mFile, &mNone, &mUser, &mOwner}; }
  CTextFilter mFile{L"File"}, mUser{L"User"};
  CFiltVal mNone{L"Status"};  // no filter: left out
  CFiltValCombo mOwner{L"Owner", L"Software\\ZeranTests\\FilterOwner", false};
};

TEST_F(MetaFilterDialogTest, TheFileFilterIsSplitIntoNameAndTextAndJoinedAgain) {
  CDlgFileMetaFilter dialog(0, true, nullptr);
  dialog.SetColumn(1, 4, vColumns());
  dialog.show();
  ASSERT_EQ(dialog.pGrid()->GetPropertyCount(), 2);
  CMFCPropertyGridProperty* general = dialog.pGrid()->GetProperty(0);
  ASSERT_EQ(general->GetSubItemsCount(), 2) << "the column without a filter is left out";
  CMFCPropertyGridProperty* file = general->GetSubItem(0);
  ASSERT_EQ(file->GetSubItemsCount(), 2);
  EXPECT_EQ(file->GetSubItem(0)->GetValue(), L"DMC-*");
  EXPECT_EQ(file->GetSubItem(1)->GetValue(), L"torque");
  EXPECT_TRUE(dialog.pAllFiles()->isChecked());
  CMFCPropertyGridProperty* owner = dialog.pGrid()->GetProperty(1)->GetSubItem(0);
  EXPECT_EQ(owner->rvGetOptions(), (std::vector<std::wstring>{L"*", L"Bob", L"Cleo"}));
  EXPECT_TRUE(owner->IsAllowEdit()) << "a combo column takes typing";
  EXPECT_FALSE(general->GetSubItem(1)->IsAllowEdit()) << "a text column picks from its choices only";
  // The contained text cleared in its editor: the filter is the name alone.
  file->GetSubItem(1)->SetEditText(L"");
  file->GetSubItem(1)->OnUpdateValue();
  dialog.pAllFiles()->setChecked(false);
  dialog.OnOK();
  EXPECT_EQ(mFile.sGetText(), L"DMC-*");
  EXPECT_FALSE(dialog.oAllFiles());
}

TEST_F(MetaFilterDialogTest, AGraphicsListHasAPlainFileColumnAndResetWritesStars) {
  CDlgFileMetaFilter dialog(1, false, nullptr);
  dialog.SetColumn(1, 4, vColumns());
  dialog.show();
  CMFCPropertyGridProperty* file = dialog.pGrid()->GetProperty(0)->GetSubItem(0);
  EXPECT_EQ(file->GetSubItemsCount(), 0) << "plain in a graphics list";
  EXPECT_EQ(file->GetValue(), L"DMC-*|torque");
  dialog.OnReset();
  dialog.OnOK();
  EXPECT_EQ(mFile.sGetText(), L"*");
  EXPECT_EQ(mUser.sGetText(), L"*");
  EXPECT_EQ(mOwner.sGetText(), L"*");
}

TEST_F(MetaFilterDialogTest, ResetEmptiesTheContainedTextOfTheFileGroup) {
  CDlgFileMetaFilter dialog(0, false, nullptr);
  dialog.SetColumn(1, 4, vColumns());
  dialog.show();
  dialog.OnReset();
  dialog.OnOK();
  EXPECT_EQ(mFile.sGetText(), L"*");
}

}  // namespace
