// The label dialogs against the sample development server: the
// administration list and its buttons, the requests with their refreshes,
// the name check, the label view's entries and the new-label dialog.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>

#include "../list/list_server_test.h"
#include "../server/server_test_support.h"
#include "export_sandbox.h"
#include "quillon/base/globals.h"
#include "quillon/dialogs/dlg_labels.h"

namespace dialogs_test {
namespace {

using namespace quillon;

// Records what the label steps refresh.
struct CRecordedViews : ILabelViews {
  // Registers itself as the receiver of the label steps' refreshes as soon as the fixture is
  // built. The destructor puts nullptr back, so no step keeps a pointer to a fixture that is gone.
  CRecordedViews() { SetLabelViews(this); }
  ~CRecordedViews() override { SetLabelViews(nullptr); }
  // Keeps the argument of each call in order, so a test compares the number and the kind of the
  // refreshes in one go: {true, false} is a full refresh followed by a plain one.
  void RefreshProjectViews(bool full) override { mvRefresh.push_back(full); }
  void RefillVersionList() override { ++miVersionFills; }
  void UpdateTitle() override { ++miTitles; }
  std::vector<bool> mvRefresh;
  int miVersionFills = 0, miTitles = 0;
};

class LabelDialogs : public listtest::CSampleServerTest {
 protected:
  void SetUp() override {
    GrantAuthors("documents = 1, graphics = 1, toc = 1");  // labels need level 1 of the kinds they hold
    listtest::CSampleServerTest::SetUp();
    // The active label is a global. It is cleared before and after the test, so that a label shown
    // in one test doesn't decide the buttons or entries of the next.
    gActiveLabel = {};
  }
  void TearDown() override { gActiveLabel = {}; }
  // Three labels made through the core: "Alpha" (project), "Beta" (documents), "Gamma" (graphics).
  void MakeLabels(CLabelAdminCore& core) {
    // The description carries a line break and a tab on purpose: the first test checks how the
    // list shows them in a single line. A failing ASSERT_TRUE ends this helper alone, and the
    // calling test goes on.
    ASSERT_TRUE(core.oCreate(0, {}, L"Alpha", L"first\r\nline\ttab", false));
    ASSERT_TRUE(core.oCreate(1, {1001}, L"Beta", L"", false));
    ASSERT_TRUE(core.oCreate(2, {2001}, L"Gamma", L"", false));
  }
  // Looks the row up afresh by its name cell, because sorting and reading the list again move the
  // rows. Gives -1 when no row has the name.
  int RowOf(CLabelAdminCore& core, const std::wstring& name) {
    for (int row = 0; row < core.rList().GetItemCount(); ++row)
      if (core.rList().GetItemText(row, CLabelAdminCore::eColName) == name) return row;
    return -1;
  }
  // A new fixture is built for every test, so the counters start at zero and the views are
  // registered before SetUp runs.
  CRecordedViews mViews;
};

TEST_F(LabelDialogs, PresentVersionsRowStaysFirstAndButtonsFollowTheSelection) {
  CLabelAdminCore core;
  MakeLabels(core);
  ASSERT_TRUE(core.oOpen());
  CSortListCtrl& list = core.rList();
  // Three labels and the row of the present versions, which has the id 0.
  ASSERT_EQ(list.GetItemCount(), 4);
  // Four columns in both directions make eight sorts. After each of them the row with id 0 must
  // still be on top, whatever its cells would sort to.
  for (int column = 0; column < 4; ++column)
    for (const bool ascending : {true, false}) {
      list.Sort(static_cast<DWORD>(column), ascending ? 1 : 0);
      EXPECT_EQ(list.GetItemText(0, CLabelAdminCore::eColId), L"0") << column << ascending;
    }
  // The pair \r\n becomes one pilcrow sign and the tab one blank.
  EXPECT_EQ(list.GetItemText(RowOf(core, L"Alpha"), CLabelAdminCore::eColDescription), L"first\u00b6line tab");

  // The second label is Beta, in the order of making. With Beta as the active label its row can be
  // edited and deleted but not shown again, while Gamma allows all three.
  gActiveLabel = {core.rvLabels()[1].miId, L"Beta", 1};
  struct SCase {
    const wchar_t* name;
    bool edit, show;
  };
  const SCase cases[] = {{L"", false, true}, {L"Beta", true, false}, {L"Gamma", true, true}};
  for (const SCase& c : cases) {
    // The row of the previous case is unmarked first, so that Buttons() judges a single selected
    // row.
    list.UnmarkAll();
    list.SelectItem(RowOf(core, c.name));
    const CLabelAdminCore::SButtons buttons = core.Buttons();
    EXPECT_EQ(buttons.mbEdit, c.edit) << c.name;
    EXPECT_EQ(buttons.mbDelete, c.edit) << c.name;
    EXPECT_EQ(buttons.mbShow, c.show) << c.name;
  }
  // Showing the present versions clears the label view.
  list.UnmarkAll();
  list.SelectItem(0);
  ASSERT_TRUE(core.oShow());
  EXPECT_EQ(gActiveLabel.miId, 0);
  // One full refresh in all: neither making the labels without a lock nor sorting the list has
  // asked for one.
  EXPECT_EQ(mViews.mvRefresh, std::vector<bool>{true});
}

TEST_F(LabelDialogs, NameCheckRefusesAnotherLabelsNameInAnyCase) {
  CLabelAdminCore core;
  MakeLabels(core);
  ASSERT_TRUE(core.oOpen());
  core.rList().UnmarkAll();
  // The selected label is the one being edited, so the check passes over it: "BETA" is free while
  // Beta is selected, but "aLpHa" meets Alpha. The message quotes the name as typed, not as
  // stored.
  core.rList().SelectItem(RowOf(core, L"Beta"));
  server_test::CShownBoxes boxes;
  EXPECT_TRUE(core.oNameFree(L"BETA"));  // its own name
  EXPECT_TRUE(boxes.rvShown().empty());
  EXPECT_FALSE(core.oNameFree(L"aLpHa"));
  ASSERT_EQ(boxes.rvShown().size(), 1u);
  EXPECT_EQ(boxes.rvShown()[0].sText, L"Label 'aLpHa' already exists in this project.");
}

TEST_F(LabelDialogs, ChangeDeleteAndTheirRefreshes) {
  CLabelAdminCore core;
  core.SetWindowExists(true);
  MakeLabels(core);
  ASSERT_TRUE(core.oOpen());
  EXPECT_EQ(mViews.miVersionFills, 3);  // no lock: only the version list
  // The id is kept in a local because the requests below have the list read again, and the id
  // stays the same when the name changes.
  const std::int32_t beta = core.rvLabels()[1].miId;
  gActiveLabel = {beta, L"Beta", 1};
  // Beta is the active label, so its new name must also reach the global and the title, which is
  // updated once. The changed label is selected afterwards.
  ASSERT_TRUE(core.oChange(beta, L"Beta 2", L"renamed"));
  EXPECT_EQ(gActiveLabel.msName, L"Beta 2");
  EXPECT_EQ(mViews.miTitles, 1);
  EXPECT_EQ(core.iSelectedId(), beta);
  // Deleting the active label ends the label view: id and name are cleared and the views get a
  // full refresh. Left are the present versions, Alpha and Gamma, three rows.
  ASSERT_TRUE(core.oDelete(beta));
  EXPECT_EQ(gActiveLabel.miId, 0);
  EXPECT_TRUE(gActiveLabel.msName.empty());
  EXPECT_EQ(mViews.mvRefresh, std::vector<bool>{true});
  EXPECT_EQ(core.rList().GetItemCount(), 3);
  // A lock refreshes every view of the project, without the full refresh.
  ASSERT_TRUE(core.oCreate(1, {1002}, L"Locked", L"", true));
  // The record adds up over the test: true comes from the deletion above, false from this lock.
  EXPECT_EQ(mViews.mvRefresh, (std::vector<bool>{true, false}));
  EXPECT_EQ(RowOf(core, L"Locked") >= 0, true);
  EXPECT_TRUE(core.rList().oIsSelected(RowOf(core, L"Locked")));
}

TEST_F(LabelDialogs, FailingRequestFetchesTheListWithoutOne) {
  CLabelAdminCore core;
  MakeLabels(core);
  server_test::CShownBoxes boxes;
  // The server refuses a second "alpha"; the list is read again.
  EXPECT_TRUE(core.oCreate(0, {}, L"alpha", L"", false));
  EXPECT_EQ(core.rvLabels().size(), 3u);
  EXPECT_FALSE(boxes.rvShown().empty());
}

TEST_F(LabelDialogs, LabelViewEntriesGroupedAndByHistory) {
  // The fourth value orders the ungrouped view, highest first, and the last one is the kind: 0
  // project, 4 TOC, 1 document, 2 graphic, 3 empty. The list is unsorted on purpose, so that both
  // orders have to be made by Entries().
  std::vector<SLabelItem> labels = {{1, L"Zulu", L"", 10, 0}, {2, L"Doc", L"", 30, 1}, {3, L"Toc", L"", 20, 4},
                                    {4, L"Pic", L"", 40, 2}, {5, L"Alpha", L"", 5, 0}, {6, L"Odd", L"", 1, 3}};
  CLabelViewCore core;
  core.SetLabels(labels);
  gActiveLabel = {3, L"Toc", 4};
  int selectable = -1;
  std::vector<std::wstring> headings, names;
  // Headings and choosable entries are collected apart, because the index written to "selectable"
  // counts the latter alone: 0 present versions, 1 Alpha, 2 Zulu, 3 Toc. Choose() takes the same
  // numbering.
  for (const SLabelViewEntry& e : core.Entries(-1, true, selectable)) (e.mbHeading ? headings : names).push_back(e.msText);
  EXPECT_EQ(headings, (std::vector<std::wstring>{L"Project", L"TOC", L"Document", L"Graphic", L"empty"}));
  ASSERT_EQ(names.size(), 7u);
  EXPECT_EQ(names[0], L"present versions");
  // rfind with position 0 tests for a prefix; what follows the bracket is left open.
  EXPECT_EQ(names[1].rfind(L"\U0001F3F7 Alpha   (", 0), 0u) << names[1];
  EXPECT_EQ(selectable, 3);  // Alpha, Zulu, then the TOC label
  core.Choose(selectable);
  EXPECT_EQ(gActiveLabel.miId, 3);

  // Without groups the kind moves into the text, and Pic leads the labels with its 40. Entry 0 is
  // still the present versions.
  core.mbGroupByType = false;
  names.clear();
  for (const SLabelViewEntry& e : core.Entries(-1, false, selectable)) {
    EXPECT_FALSE(e.mbHeading);
    names.push_back(e.msText);
  }
  ASSERT_EQ(names.size(), 7u);
  EXPECT_EQ(names[1].rfind(L"\U0001F3F7 Graphic: Pic   (", 0), 0u) << names[1];
  core.Choose(0);
  EXPECT_EQ(gActiveLabel.miId, 0);
}

TEST_F(LabelDialogs, NewLabelTrimsAndEnablesOk) {
  struct SCase {
    const wchar_t* typed;
    bool ok;
    const wchar_t* name;
  };
  // OK goes by the text as typed, the name handed back is trimmed: three blanks enable the button
  // and give an empty name.
  const SCase cases[] = {{L"", false, L""}, {L"   ", true, L""}, {L"  Release 1 ", true, L"Release 1"}};
  for (const SCase& c : cases) {
    CDlgLabelNew dialog(1);
    dialog.pGetName()->setText(QString::fromWCharArray(c.typed));
    EXPECT_EQ(dialog.pGetOk()->isEnabled(), c.ok) << c.typed;
    dialog.pGetLock()->setChecked(true);
    // Called directly, not by a click, so that the case with a disabled button is read out as
    // well. GetData() is asked after it.
    dialog.OnOK();
    std::wstring name, description;
    bool lock = false;
    dialog.GetData(&name, &description, &lock);
    EXPECT_EQ(name, c.name);
    EXPECT_TRUE(lock);
  }
  EXPECT_EQ(CDlgLabelNew(4).windowTitle().toStdWString(), L"Create a New Label for Selected TOCs");
  // 7 is none of the kinds used for labels in these tests and gets the title for the project.
  EXPECT_EQ(CDlgLabelNew(7).windowTitle().toStdWString(), L"Create a New Label for the Current Project");
}

TEST_F(LabelDialogs, CtrlPExportsTheLabelList) {
  CDlgLabelAdmin dialog;
  dialog.OnInitDialog();
  ExpectCtrlPExports(dialog);
}

}  // namespace
}  // namespace dialogs_test
