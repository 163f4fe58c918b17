// The delete, missing-module and check-in questions: their cores, their
// widgets as the user clicks them, marking in the documents list, and a
// picture of each in the build folder.
#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QToolButton>
#include <QTreeWidget>

#include <gtest/gtest.h>

#include "../list/commands/doc_list_cmd_support.h"
#include "../tools/qt_app.h"
#include "quillon/dialogs/dlg_file_questions.h"

namespace {

// Puts three question dialogs to the test at two levels: their cores are called directly with
// hand-made data, and the dialogs run modally under scripted clicks. Each modal test registers its
// steps with WhenReady before it calls DoModal, because DoModal blocks; the steps run once the
// dialog is visible and must end it themselves. Results are read after DoModal has returned. The
// last test carries on into the documents list, where references inserted by SQL decide which rows
// the dialog marks.
void SaveShot(QWidget& dialog, const char* name) {
  // Built from the executable's folder, so the pictures land in the same place whatever the
  // working directory is.
  const QString folder = QCoreApplication::applicationDirPath() + QStringLiteral("/../quillon_screenshots");
  QDir().mkpath(folder);
  const QImage shot = dialog.grab().toImage();
  // A failing ASSERT leaves only this function; the calling test goes on, so a missing picture
  // does not keep the dialog from being closed.
  ASSERT_TRUE(shot.save(folder + "/" + name));
  EXPECT_GE(shot.width(), 200);
  EXPECT_GE(shot.height(), 80);
  EXPECT_GT(shot.convertToFormat(QImage::Format_Mono).colorCount(), 1) << name;
}

TEST(FileQuestionsCore, TheChoicesAndTheIdsToMark) {
  CDelAskCore ask;
  EXPECT_FALSE(ask.oMayClose());
  ask.Choose(CDelAskCore::kDeactivate);
  EXPECT_TRUE(ask.oMayClose());
  // kDeactivate is choice 0, so 0 is a real answer and cannot stand for "nothing chosen";
  // oMayClose tells the two apart.
  EXPECT_EQ(ask.iGetChoice(), 0);

  CMissingModulesCore failing({1, 2});
  // The loader adds a row and then reports failure: such a half-filled result must be dropped, not
  // shown.
  EXPECT_FALSE(failing.oLoad([](const std::vector<int>&, std::vector<SMissingModule>& rows) {
    rows.push_back({L"half", {1}});
    return false;
  }));
  EXPECT_TRUE(failing.rvGetRows().empty());
  CMissingModulesCore core({1, 2, 3});
  ASSERT_TRUE(core.oLoad([](const std::vector<int>& ids, std::vector<SMissingModule>& rows) {
    EXPECT_EQ(ids, (std::vector<int>{1, 2, 3}));
    rows = {{L"DMC-A", {1, 3}}, {L"DMC-B", {3, 2}}};
    return true;
  }));
  // The arguments are row indices. Row 0 gives 1 and 3, row 1 gives 3 and 2; the second 3 is
  // dropped and the order of first appearance stays, hence 1, 3, 2.
  EXPECT_EQ(core.vIdsToMark({0, 1}), (std::vector<std::int32_t>{1, 3, 2}));
  // An index past the two loaded rows adds no id.
  EXPECT_EQ(core.vIdsToMark({7}), std::vector<std::int32_t>{});
  EXPECT_FALSE(CMissingModulesCore::oMarkEnabled(0));

  SAutoCheckIn record;
  // Set to true beforehand to show that constructing the core resets it.
  record.mbTemporary = true;
  CAutoCheckInCore checkIn(record);
  EXPECT_FALSE(record.mbTemporary);
  auto line = [](const std::wstring& name) { return L"(project '" + name + L"')"; };
  EXPECT_EQ(checkIn.sProjectLine(line), L"");
  // The name is set after the core was built and still reaches sProjectLine: the core works on the
  // caller's record, which therefore has to outlive it.
  record.msProjectName = L"Handbook";
  EXPECT_EQ(checkIn.sProjectLine(line), L"(project 'Handbook')");
}

class FileQuestionsDialogTest : public ::testing::Test {
 protected:
  void SetUp() override {
    EnsureQtApp();
    gSession.miLanguage = eLangEnglish;
  }
  // gSession is global, so the language set above would otherwise carry over into later tests.
  void TearDown() override { gSession = {}; }
};

TEST_F(FileQuestionsDialogTest, DeleteAskClosesOnlyAfterAChoice) {
  CDlgFileDelAsk dialog(true, nullptr);
  WhenReady([&] { return dialog.isVisible(); },
            [&] {
              EXPECT_FALSE(dialog.pGetOk()->isEnabled());
              EXPECT_FALSE(dialog.pGetRadio(true)->isChecked());
              // The key goes to the dialog itself, where Return would normally press the default
              // button; with OK disabled it must not close the dialog.
              QTest::keyClick(&dialog, Qt::Key_Return);
              EXPECT_TRUE(dialog.isVisible()) << "Enter before a choice does nothing";
              dialog.pGetRadio(false)->click();
              EXPECT_TRUE(dialog.pGetOk()->isEnabled());
              SaveShot(dialog, "delete_ask.png");
              dialog.pGetOk()->click();
            });
  EXPECT_EQ(dialog.DoModal(), IDOK);
  EXPECT_EQ(dialog.iGetChoice(), 0);
}

// The second case picks the temporary radio and then cancels, yet mbTemporary must be true: the
// click reaches the record at once and does not depend on OK.
TEST_F(FileQuestionsDialogTest, AutoCheckInKeepsTheRadioLastClicked) {
  struct SCase {
    bool bPickTemporary;
    bool bYes;
  };
  for (const SCase c : {SCase{false, true}, SCase{true, false}}) {
    SAutoCheckIn record;
    record.mbDocument = false;
    record.msFileName = L"ICN-ZS-A-000000-A-00001-00001-A-01-1.CGM";
    // An empty project name also hides the project label, so the "yes" case checks the hidden
    // label and the other the visible one.
    record.msProjectName = c.bYes ? L"" : L"Handbook";
    CDlgFileEditAutoCI dialog(record);
    WhenReady([&] { return dialog.isVisible(); },
              [&] {
                EXPECT_TRUE(dialog.pGetRadio(false)->isChecked());
                EXPECT_EQ(dialog.pGetProject()->isVisible(), !c.bYes);
                if (c.bPickTemporary) dialog.pGetRadio(true)->click();
                if (!c.bYes) SaveShot(dialog, "edit_auto_check_in.png");
                if (c.bYes)
                  dialog.accept();
                else
                  dialog.reject();
              });
    // The test turns the modal result into mbAnswer itself; only mbTemporary comes from the
    // dialog.
    record.mbAnswer = dialog.DoModal() == IDOK;
    EXPECT_EQ(record.mbAnswer, c.bYes);
    EXPECT_EQ(record.mbTemporary, c.bPickTemporary);
  }
}

class MissingModulesTest : public cmdtest::CListsTest {};

TEST_F(MissingModulesTest, AnEmptyListAndAFailingCallLeaveTheMarkButtonDisabled) {
  for (bool fails : {false, true}) {
    CDlgFileDocMissDMC dialog({1002}, nullptr);
    // Adds no rows in either round, so a successful empty answer and a failed call must look the
    // same to the user.
    dialog.SetLoader([fails](const std::vector<int>&, std::vector<SMissingModule>&) { return !fails; });
    WhenReady([&] { return dialog.isVisible(); },
              [&] {
                EXPECT_EQ(dialog.pGetList()->topLevelItemCount(), 0);
                EXPECT_FALSE(dialog.pGetMark()->isEnabled());
                // Select-all on an empty list selects nothing and so must not enable the button.
                QTest::keyClick(dialog.pGetList(), Qt::Key_A, Qt::ControlModifier);
                EXPECT_FALSE(dialog.pGetMark()->isEnabled());
                dialog.accept();
              });
    dialog.DoModal();
  }
}

TEST_F(MissingModulesTest, MarkingSelectsExactlyTheReferencingRows) {
  ASSERT_TRUE(mDocuments->oFill(false, false));
  std::vector<std::int32_t> ids;
  // Read in row order, so ids[i] is the document shown in row i; the focus check at the end relies
  // on it.
  for (int row = 0; row < 4; ++row) {
    CDocum record;
    mDocuments->GetRow(record, row);
    ids.push_back(record.miFileID);
  }
  // Three of the documents reference a module the project lacks, the fourth another.
  for (int i = 0; i < 4; ++i) {
    // Rows 0 to 2 get the 99 code and row 3 the 98 code, each stored as text with target id 0.
    const std::string code = i < 3 ? "DMC-ZS-A-99-00-00-00A-040A-A" : "DMC-ZS-A-98-00-00-00A-040A-A";
    RunSql(("INSERT INTO file_references (source_file_id, target_file_id, kind, target_text) VALUES (" +
         std::to_string(ids[static_cast<std::size_t>(i)]) + ", 0, 0, '" + code + "')")
            .c_str());
  }
  // Row 3 does not reference the module picked below. Starting with it marked shows that the
  // button replaces the old selection instead of adding to it.
  MarkRows(mDocuments, {3});
  CDlgFileDocMissDMC dialog(std::vector<int>(ids.begin(), ids.end()), nullptr);
  WhenReady([&] { return dialog.isVisible(); },
            [&] {
              QTreeWidget* list = dialog.pGetList();
              ASSERT_EQ(list->topLevelItemCount(), 2);
              // The 99 code sits second although its references were inserted first, so the list
              // does not follow insertion order. Column 1 counts the referencing documents.
              EXPECT_EQ(list->topLevelItem(1)->text(0), QStringLiteral("DMC-ZS-A-99-00-00-00A-040A-A"));
              EXPECT_EQ(list->topLevelItem(1)->text(1), QStringLiteral("3"));
              EXPECT_FALSE(dialog.pGetMark()->isEnabled());
              EXPECT_FALSE(dialog.pGetMark()->icon().isNull()) << "the mark button shows its picture";
              list->topLevelItem(1)->setSelected(true);
              EXPECT_TRUE(dialog.pGetMark()->isEnabled());
              SaveShot(dialog, "missing_modules.png");
              dialog.pGetMark()->click();
              dialog.accept();
            });
  dialog.DoModal();
  std::vector<std::int32_t> marked;
  ASSERT_TRUE(mDocuments->oGetSelectedIDs(marked));
  // Only the set of ids matters here, so both sides are sorted before the comparison.
  std::sort(marked.begin(), marked.end());
  std::vector<std::int32_t> expected(ids.begin(), ids.begin() + 3);
  std::sort(expected.begin(), expected.end());
  EXPECT_EQ(marked, expected);
  // Besides the selection, the focus must move to the first marked document.
  EXPECT_EQ(mDocuments->rGetInner().iGetFocusedItem(), mDocuments->iFindRow(ids[0]));
}

}  // namespace
