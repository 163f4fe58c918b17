// The activity overview against the sample development server.
#include <gtest/gtest.h>

#include <QLineEdit>

#include "admin_fixture.h"
#include "quillon/admin/dlg_wf_act_overview.h"

namespace {

// Checks column layout, colour button and sums of the activity overview, once for a user without
// administration and once for an administrator. Each test logs on before it builds the dialog,
// then calls OnInitDialog itself instead of showing the window. Rows are selected directly in
// mList, so the tests call OnSelectionChanged before they read the buttons and the sum fields.
class WfOverviewTest : public admin_test::CWorkflowDialogTest {
 protected:
  static std::vector<int> vWidths(const CDlgWfActOverview& dialog) {
    std::vector<int> widths;
    for (DWORD column = 0; column < dialog.mList.uGetCols(); ++column)
      widths.push_back(dialog.mList.iGetColumnWidth(static_cast<int>(column)));
    return widths;
  }
};

TEST_F(WfOverviewTest, WithoutAdministrationOneWideColumn) {
  LogOn(L"author");
  CDlgWfActOverview dialog(nullptr);
  dialog.OnInitDialog();
  EXPECT_EQ(vWidths(dialog), (std::vector<int>{300}));
  EXPECT_EQ(dialog.mList.GetItemText(0, 0), L"<without activity>");
  EXPECT_EQ(dialog.mList.iGetItemImage(0, 0), -1);
  EXPECT_FALSE(dialog.pControl(1115)->isEnabled());
  // Row 1 has an activity, yet 1042 stays disabled without administration; the next test enables
  // it for the same row.
  dialog.mList.SelectItem(1);
  dialog.OnSelectionChanged();
  EXPECT_FALSE(dialog.pControl(1042)->isEnabled());
  EXPECT_TRUE(dialog.pControl(1462)->isEnabled());
}

TEST_F(WfOverviewTest, SumsColourAndBreakdown) {
  LogOn(L"admin");
  CDlgWfActOverview dialog(nullptr);
  std::uint32_t offered = 0;
  // The callback replaces the user's choice: it notes the colour handed in and returns true with a
  // new one, which OnColor records in moChanged.
  dialog.SetColorChooser([&](std::uint32_t initial, std::uint32_t& chosen) {
    offered = initial;
    chosen = 0x123456;
    return true;
  });
  dialog.OnInitDialog();
  EXPECT_EQ(vWidths(dialog), (std::vector<int>{190, 40, 40, 40}));
  ASSERT_EQ(dialog.mList.GetItemCount(), 4);
  EXPECT_GE(dialog.mList.iGetItemImage(1, 0), 0);
  dialog.mList.SelectItem(0);
  dialog.OnSelectionChanged();
  EXPECT_FALSE(dialog.pControl(1042)->isEnabled());  // the row without activity
  dialog.mList.UnmarkAll();
  dialog.mList.SelectItem(1);
  // With two rows selected the sums cover both, but a colour can be set for a single row only.
  dialog.mList.SetItemSelected(2, true);
  dialog.OnSelectionChanged();
  EXPECT_EQ(static_cast<QLineEdit*>(dialog.pControl(1454))->text(), "3");  // Write 2 + Review 1
  EXPECT_EQ(static_cast<QLineEdit*>(dialog.pControl(1455))->text(), "1");
  EXPECT_FALSE(dialog.pControl(1042)->isEnabled());
  dialog.mList.SetItemSelected(2, false);
  dialog.OnSelectionChanged();
  ASSERT_TRUE(dialog.pControl(1042)->isEnabled());
  dialog.OnColor();
  EXPECT_EQ(offered, 0x3C8CDCu);
  EXPECT_TRUE(dialog.moChanged);

  dialog.OnBreakdown(1, true);
  // The breakdown inserts one column of 100 after the first and splits activities by state, so the
  // 4 rows become 6.
  EXPECT_EQ(vWidths(dialog), (std::vector<int>{150, 100, 40, 40, 40}));
  EXPECT_EQ(dialog.mList.GetItemText(1, 1), L"group active");
  EXPECT_EQ(dialog.mList.GetItemCount(), 6);  // Write and Review by state
  EXPECT_TRUE(mShown.rvShown().empty());
}

}  // namespace
