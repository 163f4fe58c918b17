// The settings dialog with its three pages: what OK stores, refuses, warns
// and switches.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QFocusEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QRadioButton>
#include <QtTest/QTest>

#include <filesystem>

#include "../box_recorder.h"
#include "../qt_app.h"
#include "dev_server_fixture.h"
#include "fenestra/edits.h"
#include "fenestra/panes.h"
#include "fundel/message_ids.h"
#include "quillon/base/message_ids.h"
#include "quillon/tools/dlg_options.h"

namespace fs = std::filesystem;

namespace {

// No project is open: the page's buttons have nothing to act on.
class CIdleDirActions : public IDirPageActions {
 public:
  std::uint64_t uCacheSizeMb() override { return 0; }
  void ClearCache() override {}
  void DeleteViewerPublications() override {}
  bool oViewerInstalled() override { return false; }
};

}  // namespace

// Sets the global folders, options and suppressed messages to known values before each test,
// because the dialog is filled from them and OnOK writes back to them and to mPaths. Tests call
// OnOK directly and read result(). Each dialog is a local of its test, so it is gone before the
// fixture members that it works with.
class OptionsDialogTest : public ::testing::Test {
 protected:
  OptionsDialogTest() {
    // Qt needs the application object before the first widget is created.
    EnsureQtApp();
    const fs::path root = mTemp.rPath();
    fs::create_directories(root / "docs");
    gsImportDocFolder = (root / "docs").wstring();
    gsImportImgFolder = gsImportDocFolder;
    gsCacheRoot = (root / "cache").wstring();
    gsExportFolder = (root / "export").wstring();
    gsPublishFolder = (root / "pub").wstring();
    // Auto check-in is on, so the page's box, which means the opposite, starts unchecked.
    gOptions = SClientOptions{};
    gOptions.mbAutoCheckIn = true;
    // One message is already suppressed; the list test expects exactly its row to be ticked.
    gsetDontAskAgain = {50001};
    // Stores a default compare tool, so that a choice saved by an earlier test does not carry
    // over.
    SCompareTool().Save();
  }
  ~OptionsDialogTest() override { gsetDontAskAgain.clear(); }
  std::unique_ptr<CDlgOptions> Open() {
    // The lambdas read the fixture at the time of the call, so a test can change mbDocumentsOpen
    // while the dialog is open.
    SOptionsServices services{[this] { ++miStarts; }, [this] { ++miStops; }, [this] { return mbDocumentsOpen; }};
    auto dialog = std::make_unique<CDlgOptions>(mPaths, nullptr, services, mActions);
    dialog->show();
    return dialog;
  }
  // Delivers the event directly, so the check does not depend on the window system really moving
  // the focus.
  static void LoseFocus(QWidget* widget) {
    QFocusEvent event(QEvent::FocusOut);
    QApplication::sendEvent(widget, &event);
  }
  devtest::CTempFolder mTemp;
  SPathSettings mPaths;
  CIdleDirActions mActions;
  tools_test::CToolBoxes mBoxes;
  int miStarts = 0, miStops = 0;
  bool mbDocumentsOpen = false;
};

TEST_F(OptionsDialogTest, ExportEqualToTheCacheWarnsAndIsStored) {
  auto dialog = Open();
  dialog->pGetDirPage()->pGetEdit(CPPOptionsDir::kExport)->setText(QString::fromStdWString(gsCacheRoot));
  dialog->pGetDirPage()->pGetSize()->setText(QStringLiteral("512"));
  dialog->OnOK();
  // The warning does not stop the dialog: it closes with IDOK and the equal folder is stored.
  EXPECT_EQ(dialog->result(), IDOK);
  EXPECT_TRUE(mBoxes.oShown(quillon_msg::kDirectoryExportsShouldDifferCache));
  EXPECT_EQ(gsExportFolder, gsCacheRoot);
  EXPECT_EQ(mPaths.miCacheSizeMb, 512);
}

TEST_F(OptionsDialogTest, AnEmptyCacheSizeKeepsTheDialogOnTheDirectoriesPage) {
  auto dialog = Open();
  // Leaves the directories page first; otherwise page 0 at the end would not prove that the
  // refusal switched back to it.
  dialog->pGetTabs()->ActivatePage(2ul);
  dialog->pGetDirPage()->pGetSize()->clear();
  dialog->OnOK();
  EXPECT_NE(dialog->result(), IDOK);
  EXPECT_EQ(dialog->pGetTabs()->uGetCurPage(), 0ul);
  EXPECT_TRUE(mBoxes.oShown(fundel_msg::kEnterValueBetween));
}

TEST_F(OptionsDialogTest, TheLinkServerFollowsTheBox) {
  for (bool on : {true, false}) {
    SCOPED_TRACE(on);
    // Starts from the opposite state, so each round is a real change: the first starts the server,
    // the second stops it.
    gOptions.mbZeranLinkOn = !on;
    auto dialog = Open();
    dialog->pGetUserPage()->pGetLinkOn()->setChecked(on);
    dialog->OnOK();
    EXPECT_EQ(gOptions.mbZeranLinkOn, on);
  }
  EXPECT_EQ(miStarts, 1);
  EXPECT_EQ(miStops, 1);
  auto unchanged = Open();
  unchanged->OnOK();
  // The sum is still 2: OK without a change neither starts nor stops the server.
  EXPECT_EQ(miStarts + miStops, 2);
}

TEST_F(OptionsDialogTest, TheComparePathIsCheckedOnFocusLossAndOnOkWhateverTheType) {
  auto dialog = Open();
  CPPOptionsUsr* user = dialog->pGetUserPage();
  user->ChooseTool(kCompareOther);
  user->pGetOtherPath()->setText(QStringLiteral("/no/such/tool"));
  LoseFocus(user->pGetOtherPath());
  EXPECT_TRUE(mBoxes.oShown(fundel_msg::kFileNotFound));
  // Forgets the first message, so the later check can only be met by a second one.
  mBoxes.Clear();
  // The missing path stays in its field although another type is chosen, and OK still refuses it.
  user->ChooseTool(kCompareSwitches);
  dialog->OnOK();
  EXPECT_NE(dialog->result(), IDOK);
  EXPECT_EQ(dialog->pGetTabs()->uGetCurPage(), 1ul);
  EXPECT_TRUE(mBoxes.oShown(fundel_msg::kFileNotFound));
}

TEST_F(OptionsDialogTest, AutoCheckInStaysOnWhileADocumentIsOpen) {
  mbDocumentsOpen = true;
  auto dialog = Open();
  QCheckBox* box = dialog->pGetUserPage()->pGetNoAutoCheckIn();
  box->click();
  EXPECT_FALSE(box->isChecked());
  EXPECT_TRUE(mBoxes.oShown(quillon_msg::kCannotSelectOptionIfAlready));
  // The same open dialog now accepts the click, so the documents are asked for at each click and
  // not once on opening.
  mbDocumentsOpen = false;
  box->click();
  EXPECT_TRUE(box->isChecked());
  dialog->OnOK();
  EXPECT_FALSE(gOptions.mbAutoCheckIn);
}

TEST_F(OptionsDialogTest, ExportBoxesAndMessagesAreStored) {
  struct SCase {
    std::vector<int> mvBits;
    std::int32_t miStored;
  };
  const SCase cases[] = {{{}, 0}, {{1, 8}, 9}, {{2, 4}, 6}, {{1, 2, 4, 8}, 15}};
  for (const SCase& test : cases) {
    auto dialog = Open();
    // mPaths keeps what the previous case stored, so the boxes are cleared before the case's own
    // bits are set: 1 and 8 give 9.
    for (int bit : {1, 2, 4, 8}) dialog->pGetUserPage()->pGetExportBox(bit)->setChecked(false);
    for (int bit : test.mvBits) dialog->pGetUserPage()->pGetExportBox(bit)->setChecked(true);
    dialog->OnOK();
    EXPECT_EQ(mPaths.miExportUsePreSuffix, test.miStored);
  }
  auto dialog = Open();
  QListWidget* list = dialog->pGetMessagesPage()->pGetList();
  // Stops the test here if the count differs, since the code below uses the rows without checking
  // them.
  ASSERT_EQ(list->count(), 5);
  for (int row = 0; row < list->count(); ++row) {
    EXPECT_EQ(list->item(row)->checkState() == Qt::Checked, list->item(row)->text().startsWith("You are just opening"));
    EXPECT_FALSE(list->item(row)->text().contains(QStringLiteral("%1"))) << list->item(row)->text().toStdString();
  }
  list->item(0)->setCheckState(Qt::Checked);
  dialog->OnOK();
  // The preset message plus row 0 make two, so row 0 is not the preset one.
  EXPECT_EQ(gsetDontAskAgain.size(), 2u);
  auto cleared = Open();
  cleared->pGetMessagesPage()->CheckAll(false);
  cleared->OnOK();
  EXPECT_TRUE(gsetDontAskAgain.empty());
}

TEST_F(OptionsDialogTest, EnterOnAPageIsTheDialogsOkAndEscapeItsCancel) {
  for (Qt::Key key : {Qt::Key_Return, Qt::Key_Escape}) {
    auto dialog = Open();
    QTest::keyClick(dialog->pGetDirPage()->pGetSize(), key);
    EXPECT_EQ(dialog->result(), key == Qt::Key_Return ? IDOK : IDCANCEL);
    // isHidden tells an explicit hide of the page from its merely being invisible because the
    // dialog around it has closed.
    EXPECT_FALSE(dialog->pGetDirPage()->isHidden()) << "the page itself stays";
  }
}
