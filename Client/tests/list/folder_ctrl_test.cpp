// The folder tree and its folder frame against the sample development
// server: building, new, rename and delete with their name checks, moving
// folders, dropping list rows, the failing save, the frame's width and
// hidden pane, the items' pictures and the note of a file deep in the tree.
#include <QDockWidget>
#include <QMainWindow>
#include <QMimeData>
#include <sqlite3.h>

#include "../tools/qt_app.h"
#include "dev_server_fixture.h"
#include "fenestra/messages.h"
#include "list_server_test.h"
#include "list_test_support.h"
#include "quillon/base/globals.h"
#include "quillon/list/doc_list_ctrl.h"
#include "quillon/list/folder_ctrl.h"
#include "quillon/list/note_ctrl.h"
#include "quillon/list/splitter_list_ctrl.h"
#include "quillon/server/session_calls.h"

namespace {

std::vector<std::wstring>& gvBoxes = listtest::CAnsweredBoxes::rvTexts();
// The sample's documents tree, three levels below the root.
const std::wstring kSampleTree = L"Documents\n  Data modules\n    Airframe\n      Doors\n    Engine\n      Fuel system\n";

// The frame owns the pane and the pane owns the splitter, so mpPane and mpFolders are plain
// pointers that die with mpFrame.
class FolderCtrlTest : public listtest::CSampleServerTest {
 protected:
  void SetUp() override {
    CSampleServerTest::SetUp();
    // A failed assertion in the base SetUp leaves just that function, so without this check the
    // window would be built with no session.
    if (HasFatalFailure()) return;
    SetUserLanguage(eLangEnglish, false);
    // The tests read menus, messages and names in English; the language is set before the controls
    // are created.
    gProject.msName = L"Sample";
    mpFrame = std::make_unique<QMainWindow>();
    mpPane = new QDockWidget(QStringLiteral("pane"), mpFrame.get());
    mpFolders = new CSplitterListCtrl;
    mpFolders->oCreate(mpPane, 1138, 0);
    mpFolders->Init(true, true);
    mpPane->setWidget(mpFolders);
    mpFrame->addDockWidget(Qt::LeftDockWidgetArea, mpPane);
    mpFrame->resize(900, 500);
    mpFrame->show();
    mPanes.mpDocuments = mpFolders->pGetList();
    mPanes.mpDocumentsPane = mpPane;
    mPanes.mFlags.fill(1);
  }
  void TearDown() override {
    // The widgets go first, while mPanes, mCache and mBoxes are still registered, as those members
    // are destroyed after TearDown. The globals are cleared last, so that no session or rights
    // reach the next test.
    mpFrame.reset();
    gSession = {};
    gUserRights = {};
    gProject = {};
  }
  CFolderCtrl& Tree() { return *mpFolders->pGetTree(); }
  std::wstring Shape() { return listtest::sTreeShape(Tree()); }
  // Returns the first item of that exact name in tree order, from the top down, or null. With two
  // folders of one name the upper one is found.
  QTreeWidgetItem* Item(const wchar_t* name) {
    for (QTreeWidgetItemIterator it(&Tree()); *it; ++it)
      if ((*it)->text(0).toStdWString() == name) return *it;
    return nullptr;
  }
  // Ends the label edit with the new text directly, with no typing into an editor. A missing item
  // fails the test but leaves just this helper, so the caller runs on.
  void Rename(const wchar_t* from, const std::wstring& to) {
    QTreeWidgetItem* item = Item(from);
    ASSERT_NE(item, nullptr);
    Tree().setCurrentItem(item);
    Tree().RenameFolder();
    Tree().EndLabelEdit(item, &to);
  }
  // Reads one number straight from the server's database. NULL counts as 0, -1 means that no row
  // came back, and with several rows the last one wins, since the callback overwrites the value.
  int Sql(const char* query) {
    sqlite3* db = nullptr;
    int value = -1;
    sqlite3_open((mFolder.rPath() / "server.db").c_str(), &db);
    sqlite3_exec(db, query, [](void* out, int, char** columns, char**) {
      *static_cast<int*>(out) = columns[0] ? std::atoi(columns[0]) : 0;
      // Zero lets sqlite3_exec go on to the next row; any other value would abort the query.
      return 0;
    }, &value, nullptr);
    sqlite3_close(db);
    return value;
  }

  // Yes is the answer that lets the question of DeleteFolder go through.
  listtest::CAnsweredBoxes mBoxes{IDYES};
  std::unique_ptr<QMainWindow> mpFrame;
  QDockWidget* mpPane = nullptr;
  CSplitterListCtrl* mpFolders = nullptr;
  listtest::CRecordingPanes mPanes;
  listtest::CFakeCache mCache;
};

TEST_F(FolderCtrlTest, NewRenameAndDeleteGoThroughTheServerAndTheNameChecks) {
  ASSERT_TRUE(mpFolders->oFillFolderTree(true, false, true));
  EXPECT_EQ(Shape(), kSampleTree);
  // Esc and an empty name both create the folder under the proposed name.
  Tree().setCurrentItem(Item(L"Documents"));
  Tree().NewFolder();
  Tree().EndLabelEdit(Tree().currentItem(), nullptr);
  // The folder just made is the current item now, so Documents is marked again; otherwise the
  // second one would be created inside the first.
  Tree().setCurrentItem(Item(L"Documents"));
  Tree().NewFolder();
  const std::wstring empty = L"  ";
  Tree().EndLabelEdit(Tree().currentItem(), &empty);
  EXPECT_EQ(Shape(), kSampleTree + L"  New Folder\n  New Folder (2)\n");
  EXPECT_EQ(Tree().currentItem()->text(0), QStringLiteral("New Folder (2)"));  // the server's answer

  // Forbidden characters: 37026 and no change; the same name sends nothing.
  for (const std::wstring bad : {L"a\tb", L"tail\\", L"x/y", L"q?"}) {
    // Emptied for each name, so that a count of one means one message for this name alone.
    gvBoxes.clear();
    Rename(L"New Folder", bad);
    ASSERT_EQ(gvBoxes.size(), 1u);
    EXPECT_NE(gvBoxes[0].find(L"folder name"), std::wstring::npos) << gvBoxes[0];
  }
  gvBoxes.clear();
  Rename(L"New Folder", L"New Folder");
  Rename(L"New Folder", L"Gearbox");
  EXPECT_TRUE(gvBoxes.empty());
  EXPECT_EQ(Shape(), kSampleTree + L"  Gearbox\n  New Folder (2)\n");

  // A path of 255 characters is refused once with 50186 and the change is dropped.
  Rename(L"Gearbox", std::wstring(255, L'e'));
  ASSERT_EQ(gvBoxes.size(), 1u);
  EXPECT_NE(gvBoxes[0].find(L"255"), std::wstring::npos);
  // Finding Gearbox under its old name shows that the refused change was dropped. It lies directly
  // below the root and may take all 254 characters, so the name Documents does not count.
  Rename(L"Gearbox", std::wstring(254, L'e'));
  EXPECT_NE(Item(std::wstring(254, L'e').c_str()), nullptr);
  // Two levels down the names above count with their separators:
  // "Data modules\Engine\" takes 20 of the 254.
  gvBoxes.clear();
  // "Data modules" and "Engine" make 12 + 6 characters, their two separators bring that to 20, and
  // 20 + 235 = 255 is one too many. The next try has 20 + 234 = 254 and passes.
  Rename(L"Fuel system", std::wstring(235, L'f'));
  EXPECT_EQ(gvBoxes.size(), 1u);
  Rename(L"Fuel system", std::wstring(234, L'f'));
  EXPECT_NE(Item(std::wstring(234, L'f').c_str()), nullptr);

  // Delete asks 50367 (answered Yes here).
  gvBoxes.clear();
  Tree().setCurrentItem(Item(L"New Folder (2)"));
  Tree().DeleteFolder();
  ASSERT_EQ(gvBoxes.size(), 1u);
  EXPECT_NE(gvBoxes[0].find(L"delete the marked folder"), std::wstring::npos);
  EXPECT_EQ(Item(L"New Folder (2)"), nullptr);
}

TEST_F(FolderCtrlTest, FoldersMoveAndCopyAndRowsDropOnlyFromTheSameKindAndAnotherFolder) {
  ASSERT_TRUE(mpFolders->oFillFolderTree(true, false, true));
  for (const wchar_t* name : {L"Gearbox", L"Pumps"}) {
    Tree().setCurrentItem(Item(L"Documents"));
    Tree().NewFolder();
    const std::wstring text = name;
    Tree().EndLabelEdit(Tree().currentItem(), &text);
  }
  // The ids are taken before the moves, and pumps still names the same folder once it lies under
  // Gearbox.
  const int pumps = Tree().iFolderOf(Item(L"Pumps"));
  const int gearbox = Tree().iFolderOf(Item(L"Gearbox"));
  EXPECT_FALSE(Tree().oDropFolder(gearbox, Item(L"Gearbox"), false));  // onto itself
  ASSERT_TRUE(Tree().oDropFolder(pumps, Item(L"Gearbox"), false));
  EXPECT_EQ(Shape(), kSampleTree + L"  Gearbox\n    Pumps\n");
  // Pumps lies inside Gearbox by now, so this move would hang the folder below itself.
  EXPECT_FALSE(Tree().oDropFolder(gearbox, Item(L"Pumps"), false));  // onto its own descendant
  ASSERT_TRUE(Tree().oDropFolder(pumps, Item(L"Documents"), true));  // Ctrl copies
  EXPECT_EQ(Shape(), kSampleTree + L"  Gearbox\n    Pumps\n  Pumps\n");

  const int modules = Tree().iFolderOf(Item(L"Data modules"));
  // The row must lie in a folder, as its folder id becomes the source in the dropped text; Sql
  // would turn a NULL into 0.
  const int docListId = Sql("SELECT doclist_id FROM files WHERE kind = 0 AND folder_id IS NOT NULL LIMIT 1");
  const std::string source = std::to_string(Sql(("SELECT folder_id FROM files WHERE doclist_id = " +
                                                 std::to_string(docListId)).c_str()));
  // Drops at the middle of the target's row, so the tree has to find the folder from the point, as
  // with a real mouse. The target must be visible, since an item under a closed parent has no
  // place on the viewport.
  const auto drop = [&](const std::string& text, const wchar_t* target) {
    QMimeData data;
    data.setText(QString::fromStdString(text));
    return Tree().oDropCtrl(&data, DROPEFFECT_MOVE, Tree().visualItemRect(Item(target)).center()) != FALSE;
  };
  // Completes a text of fields parted by bars: kind, source folder, a path, the row's id, file
  // name and language. With source 5 and id 12 the whole reads 0|5|\x|12|a.xml|en.
  const std::string row = "|\\x|" + std::to_string(docListId) + "|a.xml|en";
  EXPECT_FALSE(drop("1|" + source + row, L"Gearbox"));                      // graphics rows
  EXPECT_FALSE(drop("0|" + std::to_string(modules) + row, L"Data modules"));  // their own folder
  EXPECT_FALSE(drop("0|" + source + "|\\x|12;DROP|a.xml|en", L"Gearbox"));  // not a number
  // A lower number grants more: level 4 is refused and level 3 is enough for the same drop.
  gUserRights.miDocuments = 4;
  EXPECT_FALSE(drop("0|" + source + row, L"Gearbox"));                      // level 3 needed
  gUserRights.miDocuments = 3;
  ASSERT_TRUE(drop("0|" + source + row, L"Gearbox"));
  // Asks the database and not the tree, so the move is known to have reached the server.
  EXPECT_EQ(Sql(("SELECT folder_id FROM files WHERE doclist_id = " + std::to_string(docListId)).c_str()), gearbox);
}

TEST_F(FolderCtrlTest, AFailingSaveIsRetriedWithoutTheChange) {
  ASSERT_TRUE(mpFolders->oFillFolderTree(true, false, true));
  Tree().setCurrentItem(Item(L"Documents"));
  Tree().NewFolder();
  // Differs from the existing sibling in case alone, which is enough for the refusal.
  const std::wstring taken = L"DATA MODULES";  // the server refuses a second folder of that name
  Tree().EndLabelEdit(Tree().currentItem(), &taken);
  // The new folder is gone again and the mark is back on its parent.
  EXPECT_EQ(Shape(), kSampleTree);
  EXPECT_EQ(Tree().currentItem()->text(0), QStringLiteral("Documents"));
}

TEST_F(FolderCtrlTest, TheFrameStartsAt150AndAHiddenPaneHoldsNoFolders) {
  EXPECT_EQ(mpFolders->iGetFolderWidth(), 150);
  ASSERT_TRUE(mpFolders->oFillFolderTree(true, false, true));
  mpPane->hide();
  // With the pane hidden the fill reports false and empties the tree, and the current folder falls
  // back to 0. Once the pane is shown, the same call fills it again.
  EXPECT_FALSE(mpFolders->oFillFolderTree(false, true, false));
  EXPECT_EQ(Tree().topLevelItemCount(), 0);
  EXPECT_EQ(Tree().iGetCurrentFolder(), 0);
  mpPane->show();
  EXPECT_TRUE(mpFolders->oFillFolderTree(false, true, false));
  EXPECT_EQ(Shape(), kSampleTree);
}

TEST_F(FolderCtrlTest, TheRootShowsTheDocumentsPictureAndFoldersOpenWhileSelected) {
  ASSERT_TRUE(mpFolders->oFillFolderTree(true, false, true));
  // Compares the drawn pixels, as QIcon has no comparison of its own.
  const auto image = [](QTreeWidgetItem* item, QIcon::Mode mode) { return item->icon(0).pixmap(16, mode).toImage(); };
  // Two null images would be equal, and the comparison below would then prove nothing.
  EXPECT_FALSE(image(Item(L"Documents"), QIcon::Normal).isNull());
  EXPECT_EQ(image(Item(L"Documents"), QIcon::Normal), image(Item(L"Documents"), QIcon::Selected));
  EXPECT_NE(image(Item(L"Documents"), QIcon::Normal), image(Item(L"Doors"), QIcon::Normal));
  EXPECT_NE(image(Item(L"Doors"), QIcon::Normal), image(Item(L"Doors"), QIcon::Selected));
  EXPECT_EQ(image(Item(L"Doors"), QIcon::Selected), image(Item(L"Fuel system"), QIcon::Selected));
}

TEST_F(FolderCtrlTest, AFileThreeLevelsDownShowsItsNoteInTheNotePane) {
  auto* notePane = new QDockWidget(QStringLiteral("note"), mpFrame.get());
  auto* note = new CNoteCtrl;
  notePane->setWidget(note);
  mpFrame->addDockWidget(Qt::RightDockWidgetArea, notePane);
  notePane->show();
  note->InitCtrl();
  ASSERT_TRUE(mpFolders->oFillFolderTree(true, false, true));
  Tree().setCurrentItem(Item(L"Fuel system"));
  // The path starts with a backslash and leaves out the root's name.
  EXPECT_EQ(Tree().sGetFolderPath(), L"\\Data modules\\Engine\\Fuel system");
  const auto& rows = mpFolders->pGetList()->rmapGetRows();
  // Must stop the test here, since the first row is dereferenced next.
  ASSERT_EQ(rows.size(), 1u);
  const CDocum& row = *rows.begin()->second;
  EXPECT_EQ(row.msFileName, L"DMC-ZS-A-00-70-00-00A-040A-A_001-00_EN-US.XML");
  ASSERT_NE(row.miNote, 0) << "the list marks the note";
  // Called by hand, because the registered panes merely record a request to show a note.
  ASSERT_TRUE(note->oShowFileNote(row));
  EXPECT_EQ(note->toPlainText(), QStringLiteral("Please check the figures."));
  EXPECT_TRUE(notePane->windowTitle().endsWith(QString::fromStdWString(row.msFileName)));
}

}  // namespace
