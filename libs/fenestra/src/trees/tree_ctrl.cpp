/*
 * Adds recursive deletion and expansion, drag scrolling and expansion on hover to a QTreeWidget.
 * Two timers drive the last two: mTimer1 scrolls a step per tick in the direction held in
 * muTreeState, and mTimer2 opens mhHoveredItem. The mh... members point at items the tree owns, so
 * items have to go through DeleteItem, which clears those pointers. EndDragging and DestroyWindow
 * stop the timers they affect.
 */
#include <QAbstractItemView>
#include <QApplication>
#include <QKeyEvent>
#include <QScrollBar>

#include "fenestra/buttons.h"
#include "fenestra/trees.h"
#include "selection_delegate.h"

namespace fenestra_tree_ctrl {

void SetUpTree(QTreeWidget* tree) {
  tree->setHeaderHidden(true);
  // setItemDelegate does not take ownership, so the tree is passed as parent and deletes the
  // delegate with itself.
  tree->setItemDelegate(new CSelectionColorDelegate(tree, true));
}

}  // namespace fenestra_tree_ctrl

CTreeCtrlVX::CTreeCtrlVX(QWidget* parent)
    : QTreeWidget(parent), mMoveCursor(Qt::ArrowCursor), mNoDropCursor(Qt::ForbiddenCursor) {
  fenestra_tree_ctrl::SetUpTree(this);
  QIcon copy = hGetIconRes16(101);
  // The hot spot 0, 0 is the top left corner of the icon; without an icon Qt's own copy cursor
  // serves.
  mCopyCursor = copy.isNull() ? QCursor(Qt::DragCopyCursor) : QCursor(copy.pixmap(32, 32), 0, 0);
  mTimer1.setInterval(100);
  connect(&mTimer1, &QTimer::timeout, this, [this] { OnTimer(1); });
  connect(&mTimer2, &QTimer::timeout, this, [this] { OnTimer(2); });
}

CTreeCtrlVX::~CTreeCtrlVX() {
  mTimer1.stop();
  mTimer2.stop();
  delete mpDragImage;
}

// Deletes the children first, one call per item, so that DeleteItemData runs and the stored
// pointers are cleared for the whole subtree. A plain delete of the parent would destroy the
// children without either step. A null item gives FALSE.
BOOL CTreeCtrlVX::DeleteItem(HTREEITEM item) {
  if (!item) return FALSE;
  while (item->childCount() > 0) DeleteItem(item->child(0));
  DeleteItemData(item);
  if (item == mhSelectedItem) mhSelectedItem = nullptr;
  if (item == mhDraggedItem) mhDraggedItem = nullptr;
  if (item == mhDropTargetItem) mhDropTargetItem = nullptr;
  if (item == mhHoveredItem) mhHoveredItem = nullptr;
  if (item == mhLastHoveredItem) mhLastHoveredItem = nullptr;
  delete item;
  return TRUE;
}

void CTreeCtrlVX::ExpandItem(HTREEITEM item) {
  if (!item) return;
  item->setExpanded(true);
  for (int i = 0; i < item->childCount(); ++i) ExpandItem(item->child(i));
}

// Opens the subtree of the first top-level item; in an empty tree topLevelItem(0) is null and
// ExpandItem returns at once.
void CTreeCtrlVX::ExpandAll() { ExpandItem(topLevelItem(0)); }

// The root stays open, so its direct children remain visible. Deeper items keep their expanded
// state and show it again when their parent is opened.
void CTreeCtrlVX::CollapseAll() {
  HTREEITEM root = topLevelItem(0);
  if (!root) return;
  root->setExpanded(true);
  for (int i = 0; i < root->childCount(); ++i) root->child(i)->setExpanded(false);
}

// Ends an edit by sending Return to the first visible direct child of the viewport, as if the user
// had pressed it. True means that the key was sent, not that the text was accepted.
bool CTreeCtrlVX::oStopEditing() {
  if (state() != QAbstractItemView::EditingState) return false;
  for (QWidget* editor : viewport()->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
    if (!editor->isVisible()) continue;
    QKeyEvent press(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    QApplication::sendEvent(editor, &press);
    return true;
  }
  return false;
}

// Scrolling starts in a band of 16 pixels beyond the upper or lower edge. In a viewport 200 high,
// y from -16 to 0 scrolls up and y from 200 to 216 scrolls down; at other heights, or with x
// outside the width, state and timer stay as they are.
void CTreeCtrlVX::TryToScrollUpOrDown(const QPoint& point) {
  QRect client = viewport()->rect();
  int right = client.width(), bottom = client.height();
  if (point.x() < 0 || point.x() > right) return;
  if (point.y() >= -16 && point.y() <= 0) {
    SetTreeState(eTreeScrollUp);
  } else if (point.y() >= bottom && point.y() <= bottom + 16) {
    SetTreeState(eTreeScrollDown);
  } else {
    return;
  }
  mTimer1.start(100);
}

void CTreeCtrlVX::EndDragging() {
  UnsetTreeState(eTreeDragging | eTreeScrollUp | eTreeScrollDown);
  mTimer1.stop();
  if (QWidget::mouseGrabber() == this) releaseMouse();
  // The destructor deletes mpDragImage too, so it must be null after this delete.
  delete mpDragImage;
  mpDragImage = nullptr;
  mhDropTargetItem = nullptr;
}

void CTreeCtrlVX::DestroyWindow() {
  // A second call, even one made while items are being deleted, ends here. The timers stop before
  // the items go, so no tick can reach an item in between.
  if (muTreeState & eTreeDestroying) return;
  SetTreeState(eTreeDestroying);
  mTimer1.stop();
  mTimer2.stop();
  while (topLevelItemCount() > 0) DeleteItem(topLevelItem(0));
}

void CTreeCtrlVX::OnTimer(UINT id) {
  if (id == 1) {
    QScrollBar* bar = verticalScrollBar();
    bar->triggerAction((muTreeState & eTreeScrollUp) ? QAbstractSlider::SliderSingleStepSub
                                                     : QAbstractSlider::SliderSingleStepAdd);
  } else if (id == 2 && mhHoveredItem) {
    mhHoveredItem->setExpanded(true);
    // One tick is enough to open the item, so the repeating timer is stopped.
    mTimer2.stop();
  }
}

bool CTreeCtrlVX::oIsTimerRunning(UINT id) const {
  return id == 1 ? mTimer1.isActive() : id == 2 ? mTimer2.isActive() : false;
}

CTreeCtrlEx::CTreeCtrlEx(QWidget* parent) : QTreeWidget(parent) { fenestra_tree_ctrl::SetUpTree(this); }
