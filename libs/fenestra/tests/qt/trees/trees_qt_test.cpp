/*
 * Tests the tree control, its drop target and the free helpers for lists, combo boxes, image
 * lists, windows and scaled bitmaps. CRecordingTree is the probe: the control calls its overrides,
 * which store freed item texts, state words and event counts for the slots to compare. Its small
 * wrappers let the slots feed points to the scroll check and talk to the drop target directly. The
 * slots share no state, as they build what they need themselves. Those that depend on real
 * geometry or keyboard focus first show the window and wait until it is exposed.
 */
#include <QComboBox>
#include <QDragEnterEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QMimeData>
#include <QStandardItemModel>
#include <QTableView>
#include <QTest>

#include <string>
#include <vector>

#include "fenestra/dragdrop.h"
#include "fenestra/trees.h"
#include "qt/qt_test_runner.h"

// A derived tree that records the order in which item data is freed and the
// tree state at that moment; its drop side counts the events it receives.
class CRecordingTree : public CTreeCtrlVX, public CDnDCtrlVX {
 public:
  // Tears down while the object is still a CRecordingTree. From a base destructor a virtual call
  // would no longer reach DeleteItemData below, and the vectors would already be gone.
  ~CRecordingTree() override { DestroyWindow(); }
  void DeleteItemData(HTREEITEM item) override {
    // Reads the text from the item itself, so this call has to come while the item is still alive.
    // Both vectors grow together: mvStates[i] belongs to mvFreed[i].
    mvFreed.push_back(item->text(0).toStdString());
    mvStates.push_back(uGetTreeState());
  }
  BOOL oDropCtrl(const QMimeData*, DROPEFFECT, QPoint) override { return ++miDrops > 0; }
  DROPEFFECT uDragEnterCtrl(const QMimeData*, DWORD, QPoint) override {
    ++miEnters;
    return DROPEFFECT_MOVE;
  }
  void DragLeaveCtrl() override { ++miLeaves; }
  DROPEFFECT uDragOverCtrl(const QMimeData*, DWORD, QPoint) override { return DROPEFFECT_MOVE; }
  DROPEFFECT uGetDropEffectCtrl() override { return DROPEFFECT_MOVE; }
  QWidget* hGetDropCtrlWnd() override { return this; }

  void Scroll(QPoint point) { TryToScrollUpOrDown(point); }
  CDropTargetVX& rDropTarget() { return mDropTarget; }

  std::vector<std::string> mvFreed;
  std::vector<DWORD> mvStates;
  int miEnters = 0, miLeaves = 0, miDrops = 0;
};

namespace {

// Qt appends the new item as the last child of its parent, which then owns it, so the order of
// calls is the order of siblings.
QTreeWidgetItem* pFenestraTreeItem(QTreeWidgetItem* parent, const char* text) {
  auto* item = new QTreeWidgetItem(parent);
  item->setText(0, text);
  return item;
}

QTreeWidgetItem* pFenestraTreeRoot(QTreeWidget& tree, const char* text) {
  auto* item = new QTreeWidgetItem(&tree);
  item->setText(0, text);
  return item;
}

}  // namespace

class FenestraTreesQtTest : public QObject {
  Q_OBJECT
 private slots:
  void deletionGoesGrandchildFirstThenParent() {
    CRecordingTree tree;
    QTreeWidgetItem* parent = pFenestraTreeRoot(tree, "parent");
    QTreeWidgetItem* first = pFenestraTreeItem(parent, "first");
    pFenestraTreeItem(first, "grandchild");
    pFenestraTreeItem(parent, "second");
    pFenestraTreeRoot(tree, "other");
    QVERIFY(tree.DeleteItem(parent));
    // Children go before their parent and siblings keep their order. The root "other" is
    // untouched, which leaves one top-level item.
    QCOMPARE(tree.mvFreed, (std::vector<std::string>{"grandchild", "first", "second", "parent"}));
    QCOMPARE(tree.topLevelItemCount(), 1);
    QVERIFY(!tree.DeleteItem(nullptr));
  }

  void destroyingFreesEveryItemWhileBit8IsSet() {
    auto* tree = new CRecordingTree;
    pFenestraTreeItem(pFenestraTreeRoot(*tree, "a"), "a1");
    pFenestraTreeRoot(*tree, "b");
    tree->DestroyWindow();
    QCOMPARE(tree->mvFreed, (std::vector<std::string>{"a1", "a", "b"}));
    // These states were noted during the calls, so the bit has to be set before the first item is
    // freed.
    for (DWORD state : tree->mvStates) QVERIFY(state & CTreeCtrlVX::eTreeDestroying);
    tree->DestroyWindow();  // once only
    QCOMPARE(tree->mvFreed.size(), std::size_t{3});
    delete tree;
  }

  void collapseAndExpandAll() {
    CRecordingTree tree;
    QTreeWidgetItem* root = pFenestraTreeRoot(tree, "root");
    QTreeWidgetItem* child = pFenestraTreeItem(root, "child");
    QTreeWidgetItem* grandchild = pFenestraTreeItem(child, "grandchild");
    pFenestraTreeItem(grandchild, "leaf");
    QTreeWidgetItem* second = pFenestraTreeRoot(tree, "second");
    pFenestraTreeItem(second, "s1");
    // Opens the first root's subtree at all its levels; the second root stays closed although it
    // has a child.
    tree.ExpandAll();
    QVERIFY(root->isExpanded() && child->isExpanded() && grandchild->isExpanded());
    QVERIFY(!second->isExpanded());
    // Closes child but leaves root open. Grandchild keeps its own expanded flag, which shows once
    // child is opened again.
    tree.CollapseAll();
    QVERIFY(root->isExpanded());
    QVERIFY(!child->isExpanded());
    child->setExpanded(true);
    QVERIFY(grandchild->isExpanded());  // as it was
    // With no editor open there is nothing to stop, so the result is false.
    QVERIFY(!tree.oStopEditing());
  }

  void autoScrollBands() {
    CRecordingTree tree;
    tree.resize(200, 200);
    tree.show();
    QVERIFY(QTest::qWaitForWindowExposed(&tree));
    // Read after the window is exposed, because the layout decides the final viewport height.
    int bottom = tree.viewport()->height();
    tree.Scroll(QPoint(10, -17));
    // 0xC0 covers both scroll directions. A point at y = -17 is too far above the viewport to
    // scroll, while y = -10 below does. At x = -1 nothing happens, although y = -5 would be close
    // enough.
    QCOMPARE(tree.uGetTreeState() & 0xC0, 0u);
    QVERIFY(!tree.oIsTimerRunning(1));
    tree.Scroll(QPoint(-1, -5));
    QCOMPARE(tree.uGetTreeState() & 0xC0, 0u);
    tree.Scroll(QPoint(10, -10));
    QCOMPARE(tree.uGetTreeState() & 0xC0, DWORD{CTreeCtrlVX::eTreeScrollUp});
    QVERIFY(tree.oIsTimerRunning(1));
    // Ending the drag clears the scroll bits and bit 0x10 and stops timer 1, so the downward case
    // starts from a clear state.
    tree.EndDragging();
    QCOMPARE(tree.uGetTreeState() & 0xD0, 0u);
    QVERIFY(!tree.oIsTimerRunning(1));
    // The viewport's rows run from 0 to bottom - 1, so this is the first point beneath it.
    tree.Scroll(QPoint(10, bottom));
    QCOMPARE(tree.uGetTreeState() & 0xC0, DWORD{CTreeCtrlVX::eTreeScrollDown});
    tree.EndDragging();
  }

  void labelEditEndsKeepingTheText() {
    CRecordingTree tree;
    QTreeWidgetItem* item = pFenestraTreeRoot(tree, "old");
    // Tree items are not editable by default, and editItem would open no editor without this flag.
    item->setFlags(item->flags() | Qt::ItemIsEditable);
    tree.show();
    QVERIFY(QTest::qWaitForWindowExposed(&tree));
    tree.editItem(item, 0);
    QApplication::processEvents();
    // The editor is found through keyboard focus, which is why the window must be exposed and the
    // events processed first.
    QWidget* editor = QApplication::focusWidget();
    QVERIFY(editor && editor != &tree);
    if (auto* line = qobject_cast<QLineEdit*>(editor)) line->setText("new");
    // Stopping commits the typed text instead of dropping it. The events are processed once more
    // before the item is read, so that queued work of the closing editor is done.
    QVERIFY(tree.oStopEditing());
    QApplication::processEvents();
    QCOMPARE(item->text(0), QStringLiteral("new"));
  }

  void dropTargetActsForTheControlsOwnWindowOnly() {
    CRecordingTree tree;
    CDropTargetVX& target = tree.rDropTarget();
    QVERIFY(target.Register(&tree, &tree));
    QVERIFY(!target.Register(&tree, &tree));  // already registered
    // Declared after tree and therefore destroyed before it, so the parent does not delete a stack
    // object.
    QWidget child(&tree);
    QCOMPARE(target.OnDragEnter(&child, nullptr, 0, QPoint()), DROPEFFECT_NONE);
    QCOMPARE(target.OnDragScroll(&child, MK_CONTROL, QPoint()), DROPEFFECT_NONE);
    QVERIFY(!target.OnDrop(nullptr, nullptr, DROPEFFECT_MOVE, QPoint()));
    // None of the calls for a foreign or null window was passed on to the control.
    QCOMPARE(tree.miEnters, 0);
    // The key state picks the effect: copy with Ctrl held, otherwise move.
    QCOMPARE(target.OnDragScroll(&tree, MK_CONTROL, QPoint()), DROPEFFECT_COPY);
    QCOMPARE(target.OnDragScroll(&tree, MK_LBUTTON, QPoint()), DROPEFFECT_MOVE);
    // A real drag event on the tree's viewport reaches the control.
    QMimeData data;
    data.setText("x");
    QDragEnterEvent enter(QPoint(5, 5), Qt::CopyAction | Qt::MoveAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(tree.viewport(), &enter);
    QCOMPARE(tree.miEnters, 1);
    QVERIFY(enter.isAccepted());
    // The event offers copy and move; the control's DROPEFFECT_MOVE comes back translated into
    // Qt's action.
    QCOMPARE(enter.dropAction(), Qt::MoveAction);
    // Revoking makes the same target free for a new registration, which was refused above while
    // the first one stood.
    target.Revoke();
    QVERIFY(!target.oIsRegistered());
    QVERIFY(target.Register(&tree, &tree));
    target.Revoke();
  }

  void listHelpersOnChecksAndSelection() {
    QStandardItemModel model(4, 2);
    for (int row = 0; row < 4; ++row) {
      auto* item = new QStandardItem(QString::number(row));
      item->setCheckable(true);
      model.setItem(row, 0, item);
    }
    QTableView view;
    view.setModel(&model);
    // The default selection mode of the view is replaced by one that can hold several rows at
    // once.
    view.setSelectionMode(QAbstractItemView::MultiSelection);
    // The stale 99 shows that the getter replaces the vector's content: the first result is {1,
    // 3}, not {99, 1, 3}.
    std::vector<unsigned long> rows{99};
    QVERIFY(!CListCtrl_oHasCheckedAny(&view));
    model.item(1)->setCheckState(Qt::Checked);
    model.item(3)->setCheckState(Qt::Checked);
    CListCtrl_GetCheckAll(&view, rows);
    QCOMPARE(rows, (std::vector<unsigned long>{1, 3}));
    CListCtrl_SetCheckAll(&view, true);
    CListCtrl_GetCheckAll(&view, rows);
    QCOMPARE(rows.size(), std::size_t{4});
    CListCtrl_SetSelectAll(&view, true);
    CListCtrl_GetSelectAll(&view, rows);
    // The model has two columns, yet a selected row is reported once.
    QCOMPARE(rows, (std::vector<unsigned long>{0, 1, 2, 3}));
    CListCtrl_SetSelectAll(&view, false);
    CListCtrl_GetSelectAll(&view, rows);
    QVERIFY(rows.empty());
    // A null view has to be tolerated; the content of rows is not checked afterwards.
    CListCtrl_GetCheckAll(nullptr, rows);
  }

  void comboHelpers() {
    QComboBox combo;
    // The list is read as pairs of id and text, and true puts a null entry with id 0 in front. The
    // empty text of id 7 is shown as "<leer>", and the last "13" has no partner and is dropped,
    // which leaves three entries.
    ComboBoxFillIDVal(combo, {L"7", L"", L"12", L"Twelve", L"13"}, true);
    QCOMPARE(combo.count(), 3);
    QCOMPARE(combo.itemText(0), QStringLiteral("<null>"));
    QCOMPARE(combo.itemData(0).toULongLong(), 0ull);
    QCOMPARE(combo.itemText(1), QStringLiteral("<leer>"));
    QCOMPARE(combo.itemData(1).toULongLong(), 7ull);
    QCOMPARE(combo.itemText(2), QStringLiteral("Twelve"));
    ComboBoxSelectByID(combo, 12);
    QCOMPARE(combo.currentIndex(), 2);
    // An unknown id keeps the current selection instead of clearing it.
    ComboBoxSelectByID(combo, 99);
    QCOMPARE(combo.currentIndex(), 2);
  }

  void imageListsListBoxesAndWindows() {
    CImageList source, target;
    QVERIFY(source.Create(16, 16, ILC_COLOR24 | ILC_MASK, 1, 1));
    source.Add(QIcon());
    source.Add(QIcon());
    CopyImageList(source, target, true);
    QCOMPARE(target.GetImageCount(), 2);
    QListWidget list;
    ListBoxSetHScrollSize(list);
    QCOMPARE(iGetListBoxHScrollSize(list), 0);
    list.addItem("short");
    list.addItem("a much longer entry");
    ListBoxSetHScrollSize(list);
    // The scroll width is that of the widest entry in the list's font plus 4 pixels; an empty list
    // gives 0.
    QCOMPARE(iGetListBoxHScrollSize(list), QFontMetrics(list.font()).horizontalAdvance("a much longer entry") + 4);
    QWidget parent;
    QWidget child(&parent);
    child.setGeometry(10, 20, 30, 40);
    // Moves by the offsets and keeps the size: 10 + 5 = 15 and 20 - 5 = 15.
    ShiftWindow(&child, 5, -5);
    QCOMPARE(child.geometry(), QRect(15, 15, 30, 40));
  }

  void bitmapsByDisplayScale() {
    std::vector<unsigned long> loaded;
    auto load = [&loaded](unsigned long id) {
      loaded.push_back(id);
      QPixmap pixmap;
      // The width tells which id was loaded, by integer division: 125 gives 12. Id 150 yields a
      // null pixmap to play a bitmap that cannot be loaded.
      if (id != 150) pixmap = QPixmap(static_cast<int>(id) / 10, 1);
      return pixmap;
    };
    // Scale 175 lies between two steps, so the lower one, 150, is tried first; as that is null,
    // the search goes on down to 125.
    QCOMPARE(LoadBitmapScaledAt(175, load, 100, 125, 150, 200).width(), 12);
    QCOMPARE(loaded, (std::vector<unsigned long>{150, 125}));
    // A scale below the lowest step gives a null pixmap, whereas an exact match such as 100 or 200
    // takes its own id.
    QVERIFY(LoadBitmapScaledAt(90, load, 100, 125, 150, 200).isNull());
    QCOMPARE(LoadBitmapScaledAt(100, load, 100, 125, 150, 200).width(), 10);
    QCOMPARE(LoadBitmapScaledAt(200, load, 100, 125, 150, 200).width(), 20);
    // Holds when the tests run on a display at 100 percent.
    QCOMPARE(iGetDisplayScale(), 100);
  }
};

static SRegisterQtTest<FenestraTreesQtTest> gRegisterTrees;

#include "trees_qt_test.moc"
