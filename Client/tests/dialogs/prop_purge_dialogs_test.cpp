// The properties and purge dialogs: the summary rows, the language change
// and its question, the dialog without a list, and the purge choices from
// the labels and metadata fields the server gives.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>

#include "../list/list_server_test.h"
#include "../tools/qt_app.h"
#include "../model/dmrl_fixture.h"
#include "export_sandbox.h"
#include "quillon/dialogs/dlg_file_prop.h"
#include "quillon/dialogs/dlg_file_purge.h"
#include "quillon/base/globals.h"

namespace dialogs_test {
namespace {

using namespace quillon;

// Takes the headings of the summary rows and drops their values, so a test can compare which rows
// there are and in what order.
std::vector<std::wstring> vNames(const SFileProperties& props) {
  std::vector<std::wstring> names;
  for (const auto& row : props.mvRows) names.push_back(row.first);
  return names;
}

TEST(FileProperties, SummaryRowsAndTheCheckedOutSinceRow) {
  SFileProperties props;
  // The last argument is the time of the check-out. Empty, it gives no row at all, not a row with
  // an empty value.
  props.SetRows(L"Docs", L"3 KB", L"today", L"Ann", L"Bob", L"");
  EXPECT_EQ(vNames(props), (std::vector<std::wstring>{L"In Folder", L"Size", L"Creation date", L"Created by",
                                                      L"Checked out"}));
  // A second call replaces the rows: six are expected, not the five from before plus six.
  props.SetRows(L"Docs", L"3 KB", L"today", L"Ann", L"Bob", L"yesterday");
  ASSERT_EQ(props.mvRows.size(), 6u);
  EXPECT_EQ(props.mvRows.back(), (std::pair<std::wstring, std::wstring>{L"Checked out since", L"yesterday"}));
}

class PropDialog : public ::testing::Test {
 protected:
  void SetUp() override { EnsureQtApp(); }
};

TEST_F(PropDialog, LanguageChangeAskedAtOk) {
  struct SCase {
    int answer;
    bool closed, changed;
  };
  // Yes closes and reports the new language, and No closes but drops the change. Cancel leaves the
  // dialog open with the choice still pending, so the changed state stays true although nothing
  // was accepted.
  const SCase cases[] = {{IDYES, true, true}, {IDNO, true, false}, {IDCANCEL, false, true}};
  for (const SCase& c : cases) {
    CDlgFileProp dialog(true, nullptr);
    dialog.SetProperties(L"a.xml", L"a.xml", L"Docs", L"1", L"d", L"u", L"", L"", true, 2);
    dialog.OnInitDialog();
    dialog.ChooseLanguage(3);
    // One scripted answer for one question; the count of recorded texts below confirms that it was
    // asked exactly once.
    quillon_test::CScriptedBoxes boxes({c.answer});
    dialog.OnOK();
    EXPECT_EQ(boxes.rvTexts().size(), 1u);
    // For Cancel this relies on QDialog's initial result, which is not Accepted.
    EXPECT_EQ(dialog.result() == QDialog::Accepted, c.closed) << c.answer;
    int language = -1;
    EXPECT_EQ(dialog.oGetChangedState(language), c.changed) << c.answer;
    // The language is compared just where a change is reported; without one the test expects
    // nothing of the output value.
    if (c.changed) {
      EXPECT_EQ(language, 3);
    }
  }
  // No change: no question.
  CDlgFileProp same(true, nullptr);
  same.SetProperties(L"a.xml", L"a.xml", L"Docs", L"1", L"d", L"u", L"", L"", true, 2);
  same.OnInitDialog();
  // No answers are scripted, because leaving the language at 2 must not raise a question.
  quillon_test::CScriptedBoxes boxes;
  same.OnOK();
  EXPECT_TRUE(boxes.rvTexts().empty());
  int language = -1;
  EXPECT_FALSE(same.oGetChangedState(language));
}

TEST_F(PropDialog, WithoutAListTheDialogShowsDocumentsAndMetadataDoesNothing) {
  CDlgFileProp dialog(false, nullptr);
  dialog.SetProperties(L"3 files", L"a.xml; b.xml", L"", L"", L"", L"", L"", L"", true, 1);
  dialog.OnInitDialog();
  // The dialog was created without a list, and documents are its default then.
  EXPECT_TRUE(dialog.oIsDocuments());
  EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Properties of 3 files"));
  EXPECT_TRUE(dialog.pGetLanguage()->isHidden());
  EXPECT_FALSE(dialog.pGetLanguageIcon()->isHidden());
  EXPECT_TRUE(dialog.pGetMetadata()->isEnabled());
  quillon_test::CScriptedBoxes boxes;
  // The button is enabled, yet without a list there is nothing to act on: the call must return
  // without a message box.
  dialog.OnMetadata();
  EXPECT_TRUE(boxes.rvTexts().empty());
  // Empty values still get their rows. Just "Checked out since" is left out when empty, which
  // leaves five.
  EXPECT_EQ(dialog.rList().GetItemCount(), 5);
}

TEST(PurgeChoice, EntriesAndEnablingFromTheServersAnswers) {
  // Build looks at the global active label, so it is cleared first to keep the result independent
  // of earlier tests.
  gActiveLabel = {};
  const std::vector<SLabelItem> labels = {{4, L"R1", L"", 0, 0}, {7, L"Odd", L"", 0, 3}};
  SPurgeChoice none;
  // Each list comes with a flag telling whether its call succeeded. A successful but empty label
  // list removes the radio, and field ids 2 and 3 don't offer summarizing, while id 1 does further
  // down.
  none.Build(true, {}, true, {2, 3});
  EXPECT_FALSE(none.mbLabelRadio);
  EXPECT_FALSE(none.mbCombo);
  EXPECT_FALSE(none.mbSummarize);
  SPurgeChoice failed;
  failed.Build(false, {}, false, {});
  EXPECT_TRUE(failed.mbLabelRadio);  // a failing call leaves the radio, without an entry
  EXPECT_FALSE(failed.mbSummarize);
  // The active label is matched by its id: 7 is the second entry of the list, hence the selected
  // index 1.
  gActiveLabel = {7, L"Odd", 3};
  SPurgeChoice viewed;
  viewed.Build(true, labels, true, {1});
  EXPECT_EQ(viewed.miSelected, 1);
  EXPECT_TRUE(viewed.mbCombo);
  EXPECT_TRUE(viewed.mbSummarize);
  EXPECT_TRUE(viewed.mbSummarizeChecked);
  ASSERT_EQ(viewed.mvEntries.size(), 2u);
  // rfind with position 0 tests for a prefix, so the rest of the entry is left open. The bracketed
  // word follows the last number of the label: 0 gives "Project" and 3 gives "empty".
  EXPECT_EQ(viewed.mvEntries[0].rfind(L"R1   (Project: ", 0), 0u) << viewed.mvEntries[0];
  EXPECT_EQ(viewed.mvEntries[1].rfind(L"Odd   (empty: ", 0), 0u) << viewed.mvEntries[1];
  // This test has no fixture to reset the global, so it does so itself.
  gActiveLabel = {};
}

class PurgeDialog : public listtest::CSampleServerTest {
 protected:
  void SetUp() override {
    // Granted ahead of the base SetUp, so that the rights are in place when that runs.
    GrantAuthors("documents = 1, graphics = 1, toc = 1");  // a label needs level 1 of the kinds it holds
    listtest::CSampleServerTest::SetUp();
  }
  void TearDown() override { gActiveLabel = {}; }
};

TEST_F(PurgeDialog, RadiosDecideOkAndTheLabelId) {
  std::vector<SLabelItem> labels;
  // The structure takes non-const pointers, hence the casts on the literals.
  SLabelInput request{0, const_cast<wchar_t*>(L"Base"), const_cast<wchar_t*>(L""), 0, nullptr, false};
  // Sends the new label along with the request, so the list that comes back already holds "Base"
  // as its one entry.
  ASSERT_TRUE(oFetchLabels(labels, &request));
  ASSERT_EQ(labels.size(), 1u);
  // Makes the label the active one, which the combo then preselects although neither radio is
  // ticked yet.
  gActiveLabel = {labels[0].miId, L"Base", 0};
  CDlgFilePurge dialog(false);
  dialog.OnInitDialog();
  EXPECT_EQ(dialog.pGetCombo()->currentIndex(), 0);
  EXPECT_TRUE(dialog.pGetCombo()->isEnabled());
  EXPECT_FALSE(dialog.pGetOk()->isEnabled());
  EXPECT_FALSE(dialog.pGetCurrent()->isChecked());
  EXPECT_FALSE(dialog.pGetLabel()->isChecked());
  // Called directly, past the disabled button: OnOK has to check for itself that a radio is
  // chosen.
  dialog.OnOK();
  EXPECT_NE(dialog.result(), QDialog::Accepted);
  dialog.pGetCurrent()->click();
  EXPECT_TRUE(dialog.pGetOk()->isEnabled());
  // The combo belongs to the label radio, so choosing the current state turns it off.
  EXPECT_FALSE(dialog.pGetCombo()->isEnabled());
  dialog.pGetLabel()->click();
  EXPECT_TRUE(dialog.pGetOk()->isEnabled());
  dialog.OnOK();
  EXPECT_EQ(dialog.result(), QDialog::Accepted);
  // The id comes from the preselected entry; the combo was not touched in between.
  EXPECT_EQ(dialog.iGetLabelId(), labels[0].miId);
}

TEST_F(PropDialog, CtrlPExportsTheProperties) {
  CDlgFileProp dialog(false, nullptr);
  dialog.SetProperties(L"a.xml", L"a.xml", L"Docs", L"1 KB", L"d", L"u", L"", L"", false, 2);
  dialog.OnInitDialog();
  ExpectCtrlPExports(dialog);
}

}  // namespace
}  // namespace dialogs_test
