// The TOC list and TOC import dialogs and the TOC tree's drags, offscreen,
// against the sample development server.
#include <QCheckBox>
#include <QMimeData>
#include <QPushButton>
#include <QRadioButton>
#include <QApplication>
#include <QMenu>
#include <QTest>
#include <QTimer>
#include <QTreeWidgetItemIterator>

#include <memory>

#include "toc_sample_server.h"
#include "fenestra/messages.h"
#include "quillon/server/call_context.h"
#include "quillon/server/session_calls.h"
#include "quillon/server/toc_calls.h"
#include "quillon/base/globals.h"
#include "quillon/toc/dlg_toc_import.h"
#include "quillon/toc/dlg_toc_open.h"
#include "quillon/toc/toc_ctrl.h"

using namespace quillon;

namespace {

constexpr int kTocProject = devtest::kTocProject, kPublication = devtest::kTocPublication,
              kCommon = devtest::kTocCommon, kManual = devtest::kTocManual;

// Nobody can close a message box in an offscreen run, so each one is answered at once.
int AnswerOK(const wchar_t*, const wchar_t*, UINT, LANGID) { return IDOK; }

// The sample publication loaded into a fresh editor.
void LoadPublication(CTocCtrl& tree) {
  // The order matters: Init prepares the control, SetToc names the TOC, and LoadToc then fills the
  // tree with it.
  tree.Init();
  tree.SetToc(kPublication, false);
  tree.LoadToc(false);
}

// Compares the whole text and gives the first match, or -1 when the name is not listed. Qt takes
// -1 as no selection, so a misspelt name shows up in the checks after it and not here.
int iRowOf(CListBoxEx& list, const QString& name) {
  for (int row = 0; row < list.count(); ++row)
    if (list.item(row)->text() == name) return row;
  return -1;
}

}  // namespace

// Qt Test runs the private slots in the order they are declared, with initTestCase first and
// cleanupTestCase last. All of them share one server and the global session, so a slot that
// changes the server's data affects those after it.
class TocQtTest : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() {
    // Set before anything else, so that a box shown during the log-in cannot block the run.
    SetMessageBoxFunction(&AnswerOK);
    SetUserLanguage(eLangEnglish, false);
    // The server has to be up before the log-in below.
    mServer = std::make_unique<devtest::CTocSampleServer>();
    SSessionContext session{0, kTocProject, eLangEnglish, 0};
    QVERIFY(oRpcLogin(session, L"admin", devtest::sEncoded(devtest::kSamplePassword).c_str(), session));
    // The global session is set only after the log-in has succeeded, since a failed QVERIFY leaves
    // the function.
    gSession = session;
    gUserRights = SUserRights{true, true, 0, 0, 0, 0};
    giDocLanguage = eLangEnglish;
  }
  void cleanupTestCase() {
    mServer.reset();
  }

  // In mode 0 the buttons depend on whether the selected TOC differs from the one shown. They are
  // off for the preselected publication, on for the manual, and off again once Show has made the
  // manual the current one.
  void openModeZeroPreselectsTheCurrentTocAndShowRelabelsCancel() {
    CTocCtrl editor;
    CDlgTocOpen dialog(kPublication, &editor, 0);
    dialog.show();
    CListBoxEx& list = dialog.rGetList();
    QCOMPARE(list.count(), 3);
    QCOMPARE(list.currentRow(), iRowOf(list, "Sample publication"));
    QVERIFY(!dialog.rGetOK().isEnabled());
    QVERIFY(!dialog.rGetShow().isEnabled());
    list.setCurrentRow(iRowOf(list, "Service manual"));
    QVERIFY(dialog.rGetOK().isEnabled());
    QVERIFY(dialog.rGetShow().isEnabled());
    // The handler is called directly, so the test does not depend on a click reaching the button.
    dialog.OnShow();
    QCOMPARE(editor.rEditor().iGetActiveToc(), kManual);
    QCOMPARE(dialog.rGetCancel().text(), QString("Close"));
    QVERIFY(!dialog.rGetOK().isEnabled());
    QVERIFY(!dialog.rGetShow().isEnabled());
    QVERIFY(dialog.isVisible());
    list.setCurrentRow(iRowOf(list, "Sample publication"));
    QVERIFY2(dialog.rGetOK().isEnabled(), "compared with the shown TOC now");
  }

  // Mode 1 chooses a TOC to use inside the current one, so the current TOC and a TOC that already
  // holds it are drawn disabled. The dialog works without an editor here.
  void openModeOneDrawsTheCurrentTocDisabledAndARefusedCheckKeepsTheDialog() {
    CDlgTocOpen dialog(kCommon, nullptr, 1);
    dialog.show();
    CListBoxEx& list = dialog.rGetList();
    QVERIFY(dialog.rGetShow().isHidden());
    QVERIFY(!list.oIsItemEnabled(static_cast<UINT>(iRowOf(list, "Common procedures"))));
    QVERIFY2(!list.oIsItemEnabled(static_cast<UINT>(iRowOf(list, "Sample publication"))), "it holds the current TOC already");
    // Setting the row from code selects even an entry drawn as disabled. OK is then enabled, and
    // the refusal has to come from OnOK, which leaves the dialog open and no id to fetch.
    list.setCurrentRow(iRowOf(list, "Sample publication"));
    QVERIFY(dialog.rGetOK().isEnabled());
    dialog.OnOK();
    QVERIFY(dialog.isVisible());
    int objectId = 0;
    QVERIFY(!dialog.oGetTocObjectID(objectId));
    list.setCurrentRow(iRowOf(list, "Service manual"));
    dialog.OnOK();
    QVERIFY(!dialog.isVisible());
    QVERIFY(dialog.oGetTocObjectID(objectId));
    QCOMPARE(objectId, kManual);
    // The name is copied character by character into UTF-16, since wchar_t is wider than that on
    // Linux. This holds for characters that fit in one UTF-16 unit, as in this name.
    QCOMPARE(QString::fromStdU16String(std::u16string(dialog.rsGetChosenName().begin(),
                                                      dialog.rsGetChosenName().end())),
             QString("Service manual"));
  }

  // Mode 2 only lists the TOCs that use the given one. The sample has one of them, the
  // publication, so OK is hidden and Show is the only action.
  void openModeTwoHasNoOKAndShowKeepsTheDialogOpen() {
    CTocCtrl editor;
    CDlgTocOpen dialog(kCommon, &editor, 2);
    // The name goes in before the dialog is shown, as the window title checked below contains it.
    dialog.msCaptionName = L"Common procedures";
    dialog.show();
    QVERIFY(dialog.rGetOK().isHidden());
    QCOMPARE(dialog.rGetCancel().text(), QString("Close"));
    QCOMPARE(dialog.windowTitle(), QString("TOCs which use 'Common procedures' as sub-TOC"));
    CListBoxEx& list = dialog.rGetList();
    QCOMPARE(list.count(), 1);
    list.setCurrentRow(0);
    QVERIFY(!dialog.rGetOK().isEnabled());
    dialog.OnShow();
    QCOMPARE(editor.rEditor().iGetActiveToc(), kPublication);
    QVERIFY(dialog.isVisible());
  }

  void openModeThreeEnablesOKOnAnySelectionAndShowLeavesTheButtons() {
    // Puts the manual into the state that mode 3 lists, which gives the single row expected below.
    QVERIFY(oRpcSetTocStatus(gSession, kManual, 4, L"", L""));
    CTocCtrl editor;
    CDlgTocOpen dialog(0, &editor, 3);
    dialog.show();
    QCOMPARE(dialog.windowTitle(), QString("TOC Change State"));
    CListBoxEx& list = dialog.rGetList();
    QCOMPARE(list.count(), 1);
    dialog.OnOK();  // nothing selected: nothing taken
    QVERIFY(dialog.isVisible());
    list.setCurrentRow(0);
    QVERIFY(dialog.rGetOK().isEnabled());
    const QString cancel = dialog.rGetCancel().text();
    dialog.OnShow();
    // Unlike in mode 0, Show neither renames Cancel nor switches OK off.
    QCOMPARE(dialog.rGetCancel().text(), cancel);
    QVERIFY(dialog.rGetOK().isEnabled());
    // The server is shared with the later tests, so the manual is moved out of state 4 again. The
    // call takes an int, in which 0x80000004 becomes -2147483644 with the same bits.
    QVERIFY(oRpcSetTocStatus(gSession, kManual, static_cast<int>(0x80000004u), L"", L""));
  }

  void importNeedsAKindAndKeepsTheCheckBoxOnlyOnOK() {
    // The test starts from the setting being on, so no earlier slot may switch it off. It is off
    // when this test ends.
    QVERIFY(goShowImportedToc);
    {
      CDlgTocImport dialog(nullptr);
      dialog.show();
      QVERIFY(dialog.rGetShow().isChecked());
      QVERIFY(!dialog.rGetOK().isEnabled());
      // OK without a chosen kind must leave the dialog open, even when the handler is called past
      // the disabled button.
      dialog.OnOK();
      QVERIFY(dialog.isVisible());
      dialog.rGetKind(1).click();
      QCOMPARE(dialog.miImportKind, 1);
      QVERIFY(dialog.rGetOK().isEnabled());
      dialog.rGetShow().setChecked(false);
      dialog.OnOK();
      QVERIFY(!dialog.isVisible());
    }
    QVERIFY(!goShowImportedToc);
    {
      CDlgTocImport dialog(nullptr);
      dialog.show();
      QVERIFY(!dialog.rGetShow().isChecked());
      dialog.rGetShow().setChecked(true);
      // The box was ticked just before, so a Cancel that stored it would turn the setting on
      // again.
      dialog.reject();
    }
    QVERIFY2(!goShowImportedToc, "Cancel stores nothing");
  }

  void showSubTocThenLastOpenedTocReturnsToTheParent() {
    CTocCtrl tree;
    LoadPublication(tree);
    STocNode* reference = nullptr;
    // Looks for an entry that refers to a sub-TOC; if there are several, the last one visited is
    // kept.
    ForEachEntry(*tree.rEditor().pGetRoot(), [&](STocNode& node, int) {
      if (node.mItem.miSubTocId != 0) reference = &node;
    });
    QVERIFY(reference != nullptr);
    // ShowSubToc works on the selected entry, so the selection has to come first.
    tree.rEditor().Select(reference);
    tree.ShowSubToc();
    QCOMPARE(tree.rEditor().iGetActiveToc(), kCommon);
    tree.ChangeTree(&CTocEditor::OpenLastToc);
    QCOMPARE(tree.rEditor().iGetActiveToc(), kPublication);
    // Back at the parent there is no earlier TOC left to return to, so the command is off.
    QVERIFY(!tree.rEditor().oIsOn(eViewFlag::kTocLastOpened));
  }

  void openTocActivatesTheChosenToc() {
    CTocCtrl tree;
    LoadPublication(tree);
    // OpenToc does not return before its dialog is closed. The timer is therefore set up
    // beforehand and fires inside the dialog's own event loop, where it picks the manual and
    // confirms.
    QTimer::singleShot(0, [] {
      auto* dialog = dynamic_cast<CDlgTocOpen*>(QApplication::activeModalWidget());
      QVERIFY(dialog != nullptr);
      dialog->rGetList().setCurrentRow(iRowOf(dialog->rGetList(), "Service manual"));
      dialog->OnOK();
    });
    tree.OpenToc();
    QCOMPARE(tree.rEditor().iGetActiveToc(), kManual);
    // The history holds exactly the TOC that was left, which is what going back relies on.
    QCOMPARE(tree.rEditor().rvGetHistory(), std::vector<int>{kPublication});
  }

  void theContextMenuOfADocumentEntryFollowsItsRecord() {
    CTocCtrl tree;
    LoadPublication(tree);
    // The menu is asked for by position, and an item has a usable rectangle only when the tree is
    // laid out and its parents are expanded.
    tree.resize(400, 400);
    tree.show();
    tree.ExpandAll();
    const auto items = tree.findItems("Data module 2", Qt::MatchStartsWith | Qt::MatchRecursive);
    QVERIFY(!items.isEmpty());
    // The caller owns the menu, so it is deleted at the end of the test together with its
    // submenus.
    std::unique_ptr<QMenu> menu(tree.pCreateContextMenu(tree.visualItemRect(items.first()).center()));
    QVERIFY(menu != nullptr);
    QMenu* document = nullptr;
    for (QAction* action : menu->actions())
      if (action->menu() != nullptr && action->text() == "Do&cument") document = action->menu();
    QVERIFY(document != nullptr);
    // Looked up with at(), which throws for an unknown text, so a missing or renamed command fails
    // the test instead of counting as disabled.
    std::map<QString, bool> enabled;
    for (QAction* action : document->actions())
      if (!action->isSeparator()) enabled[action->text()] = action->isEnabled();
    // The document is not checked out: it can be read and checked out, but there is nothing to
    // check in or undo.
    QVERIFY(enabled.at("&Read"));
    QVERIFY(enabled.at("Check &Out"));
    QVERIFY(!enabled.at("Check &In"));
    QVERIFY(!enabled.at("&Undo Checkout"));
    QVERIFY(enabled.at("&Properties..."));
    // No program is known for the file type here: the two program popups are gone.
    for (QAction* action : document->actions()) QVERIFY2(action->menu() == nullptr, qPrintable(action->text()));
  }

  void aChapterCannotBeDroppedOntoItselfOrIntoItsDescendant() {
    CTocCtrl tree;
    tree.Init();
    tree.resize(400, 400);
    tree.show();
    tree.SetToc(kPublication, false);
    tree.LoadToc(false);
    tree.ExpandAll();
    for (QTreeWidgetItemIterator it(&tree); *it; ++it)
      QVERIFY2(!(*it)->icon(0).isNull(), qPrintable((*it)->text(0) + " has an image"));
    // Finds an entry at any depth by the start of its label and gives the middle of its row. The
    // point (-1, -1) for an unknown label lies outside each row.
    auto pointOf = [&](const QString& label) {
      const auto items = tree.findItems(label, Qt::MatchStartsWith | Qt::MatchRecursive);
      return items.isEmpty() ? QPoint(-1, -1) : tree.visualItemRect(items.first()).center();
    };
    STocNode* chapter = tree.pNodeOf(tree.itemAt(pointOf("Description")));
    QVERIFY(chapter != nullptr);
    // The drag has to be started first: the data below carries only "1", so the editor itself must
    // know which chapter is being moved.
    QVERIFY(tree.rEditor().oBeginDrag(chapter));
    QMimeData data;
    data.setData(kTocEntryMimeType, "1");
    // The chapter itself and an entry below it are refused as targets. Another chapter accepts a
    // move, or a copy while Ctrl is held.
    QCOMPARE(tree.uDragOverCtrl(&data, 0, pointOf("Description")), DROPEFFECT_NONE);
    QCOMPARE(tree.uDragOverCtrl(&data, 0, pointOf("Data module 2")), DROPEFFECT_NONE);
    QCOMPARE(tree.uDragOverCtrl(&data, 0, pointOf("Procedures")), DROPEFFECT_MOVE);
    QCOMPARE(tree.uDragOverCtrl(&data, MK_CONTROL, pointOf("Procedures")), DROPEFFECT_COPY);
    // The drop checks the target again and refuses it even when it is called with a move effect.
    QVERIFY(!tree.oDropCtrl(&data, DROPEFFECT_MOVE, pointOf("Data module 2")));
    // Documents come only under the document list's own type.
    QMimeData text;
    text.setText("0|||4004|X|en");
    QCOMPARE(tree.uDragOverCtrl(&text, 0, pointOf("Procedures")), DROPEFFECT_NONE);
    QMimeData documents;
    // The content is the same as in the plain text refused above; only the type differs, and the
    // documents are now linked.
    documents.setData(kDocListMimeType, "0|||4004|X|en");
    QCOMPARE(tree.uDragOverCtrl(&documents, 0, pointOf("Procedures")), DROPEFFECT_LINK);
  }

 private:
  // Held by pointer so that the server starts in initTestCase and stops in cleanupTestCase, not
  // with the test object.
  std::unique_ptr<devtest::CTocSampleServer> mServer;
};

// Provides main with the application object the widgets need. The moc output is included below
// because the class with Q_OBJECT is declared in a source file and not in a header.
QTEST_MAIN(TocQtTest)
#include "toc_qt_test.moc"
