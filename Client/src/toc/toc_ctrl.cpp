// The TOC editor's tree widget: shows the core's tree, binds label edits,
// drags within the tree and drops from the document list.
#include "quillon/toc/toc_ctrl.h"

#include <QApplication>
#include <QDrag>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMimeData>
#include <QStyledItemDelegate>

#include "fenestra/buttons.h"
#include "fenestra/messages.h"
#include "fenestra/msgbox.h"
#include "quillon/toc/dlg_toc_open.h"
#include "quillon/tools/client_resources.h"
#include "quillon/base/globals.h"
#include "quillon/base/ui_thread.h"
#include "toc/toc_keys.h"
#include "toc/toc_text.h"

namespace quillon {

// Set by pInstallTocCtrl and reset by the destructor, so it is null while no tree is shown; users
// have to test it.
CTocCtrl* gpTocCtrl = nullptr;

namespace {

// The item data under this role is a plain pointer to the core's node. The core owns the nodes, so
// items must not be used after the core has dropped its tree.
constexpr int kNodeRole = Qt::UserRole + 1;
constexpr int kLabelLimit = 1024;

// The image list's icons: the user-interface library's 1130 and 1131, then
// the client's group icons.
constexpr DWORD kImageIcons[18] = {1130, 1131, 352, 314, 315, 348, 317, 349, 308,
                                   309,  310,  311, 320, 350, 312, 313, 318, 319};

// The in-place edit: the entry's name, at most 1024 characters; the editor
// core sets the label itself.
class CTocLabelDelegate : public QStyledItemDelegate {
 public:
  explicit CTocLabelDelegate(CTocCtrl& tree) : QStyledItemDelegate(&tree), mTree(tree) {}
  QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem&, const QModelIndex&) const override {
    auto* line = new QLineEdit(parent);
    line->setMaxLength(kLabelLimit);
    return line;
  }
  void setEditorData(QWidget* editor, const QModelIndex& index) const override {
    const STocNode* node = mTree.pNodeOf(mTree.itemFromIndex(index));
    // The editor starts with the entry's name, which need not equal the label shown in the row, as
    // the label is a separate text of the node.
    if (node != nullptr) static_cast<QLineEdit*>(editor)->setText(qsUnits(sEntryName(*node)));
  }
  void setModelData(QWidget* editor, QAbstractItemModel*, const QModelIndex&) const override {
    // Nothing is written to the model here. The text goes to the core, which decides on the label.
    mTree.CommitLabel(static_cast<QLineEdit*>(editor)->text());
  }

 private:
  CTocCtrl& mTree;
};

}  // namespace

CTocCtrl::CTocCtrl(QWidget* parent) : CTreeCtrlVX(parent) {
  setHeaderHidden(true);
  // A view does not take ownership of its delegate; the delegate gets the tree as its parent and
  // is deleted with it.
  setItemDelegate(new CTocLabelDelegate(*this));
  setEditTriggers(QAbstractItemView::EditKeyPressed | QAbstractItemView::SelectedClicked);
  setDragEnabled(false);  // the tree starts its own drags
  connect(this, &QTreeWidget::currentItemChanged, this, [this](QTreeWidgetItem* current) {
    // While TreeChanged rebuilds the items, Qt also reports changes of the current item. Passing
    // them on would overwrite the core's selection with a passing state.
    if (mbRefreshing) return;
    mhSelectedItem = current;
    mEditor.Select(pNodeOf(current));
    mEditor.UpdateCommandState();
  });
  connect(this, &QTreeWidget::itemExpanded, this, [this](QTreeWidgetItem* item) {
    // The state is kept in the node because the items are thrown away at each rebuild; TreeChanged
    // restores the expansion from it.
    if (STocNode* node = pNodeOf(item)) node->mbExpanded = true;
  });
  connect(this, &QTreeWidget::itemCollapsed, this, [this](QTreeWidgetItem* item) {
    if (STocNode* node = pNodeOf(item)) node->mbExpanded = false;
  });
}

CTocCtrl::~CTocCtrl() {
  // Compared first, so that destroying an older tree does not reset the pointer to a newer one.
  if (gpTocCtrl == this) gpTocCtrl = nullptr;
  mDropTarget.Revoke();
  mmapItems.clear();
  DestroyWindow();
}

void CTocCtrl::Init() {
  mImageList.Create(16, 16, ILC_MASK | ILC_COLOR24, 1, 1);
  // The order of kImageIcons fixes the meaning of a node's miImage: 0 shows icon 1130, 2 shows
  // 352. Entries may only be added at the end unless the core's numbers change too.
  for (const DWORD id : kImageIcons) mImageList.Add(hGetClientIcon(id));
  mvIcons.clear();
  // The icons are extracted once here, so pAddItem can share them among all items.
  for (int i = 0; i < mImageList.GetImageCount(); ++i) mvIcons.push_back(mImageList.ExtractIcon(i));
  setIconSize(QSize(16, 16));
  mDropTarget.Register(this, this);
}

void CTocCtrl::SetLabelView(bool labelView) {
  QPalette colours = palette();
  // Outside the label view the colour comes from the application's palette, not from the widget's
  // own, which may still hold the label view's colour.
  const QColor base = labelView ? QColor(GetRValue(guLabelViewColor), GetGValue(guLabelViewColor),
                                         GetBValue(guLabelViewColor))
                                : QApplication::palette().color(QPalette::Base);
  colours.setColor(QPalette::Base, base);
  setPalette(colours);
  viewport()->update();
}

QTreeWidgetItem* CTocCtrl::pItemOf(const STocNode* node) const {
  // Only the address is looked up and the node is not read, so this also serves to ask whether a
  // node that may be gone is still shown.
  const auto found = mmapItems.find(node);
  return found == mmapItems.end() ? nullptr : found->second;
}

STocNode* CTocCtrl::pNodeOf(const QTreeWidgetItem* item) const {
  return item ? static_cast<STocNode*>(item->data(0, kNodeRole).value<void*>()) : nullptr;
}

QTreeWidgetItem* CTocCtrl::pAddItem(QTreeWidgetItem* parent, STocNode* node) {
  // Items are built detached and put into the tree as one, which spares the
  // view an update per item.
  auto* item = new QTreeWidgetItem(QStringList{qsUnits(node->msLabel)});
  // An image number outside the list leaves the item without an icon.
  if (node->miImage >= 0 && static_cast<std::size_t>(node->miImage) < mvIcons.size())
    item->setIcon(0, mvIcons[static_cast<std::size_t>(node->miImage)]);
  item->setData(0, kNodeRole, QVariant::fromValue(static_cast<void*>(node)));
  item->setFlags(item->flags() | Qt::ItemIsEditable);
  if (node->mbBold) {
    QFont font = item->font(0);
    font.setBold(true);
    item->setFont(0, font);
  }
  mmapItems[node] = item;
  QList<QTreeWidgetItem*> children;
  children.reserve(static_cast<qsizetype>(node->mvChildren.size()));
  // Children are built without a parent and added together below, so the recursion returns a
  // complete, still detached branch.
  for (const auto& child : node->mvChildren) children.push_back(pAddItem(nullptr, child.get()));
  item->addChildren(children);
  if (parent != nullptr) parent->addChild(item);
  return item;
}

void CTocCtrl::TreeChanged() {
  mbRefreshing = true;
  mmapItems.clear();
  // These pointers refer to items that clear() deletes, so they are reset before it, as is the map
  // of items.
  mhSelectedItem = mhDraggedItem = mhDropTargetItem = mhHoveredItem = nullptr;
  mpDropHighlight = nullptr;
  clear();
  if (STocNode* root = mEditor.pGetRoot()) {
    addTopLevelItem(pAddItem(nullptr, root));
    // Expansion has to wait until the root is in the tree, because Qt ignores setExpanded on an
    // item that belongs to no view.
    for (const auto& [node, item] : mmapItems)
      if (node->mbExpanded) item->setExpanded(true);
    if (QTreeWidgetItem* selected = pItemOf(mEditor.pGetSelected())) {
      setCurrentItem(selected);
      // Set by hand, since the handler for the current item returns early while mbRefreshing is
      // on.
      mhSelectedItem = selected;
    }
  }
  mbRefreshing = false;
}

void CTocCtrl::StopLabelEdit() {
  if (state() == QAbstractItemView::EditingState) oStopEditing();
}

void CTocCtrl::OpenLabelEdit(STocNode* node) {
  if (QTreeWidgetItem* item = pItemOf(node)) {
    // Makes the entry current first, so the handler has told the core of the selection before the
    // edit begins. A node that is not shown is ignored.
    setCurrentItem(item);
    editItem(item, 0);
  }
}

void CTocCtrl::SetCaption(const std::wstring& caption) {
  if (mCaptionSink) mCaptionSink(qsUnits(caption));
}

int CTocCtrl::iAskOKAllCancel(const std::wstring& text) {
  return CDlgOKAllCancel(eGetUserLanguage(), 0, text, 365).DoModal();
}

bool CTocCtrl::oChooseSubToc(int tocId, int& objectId, std::wstring& name) {
  CDlgTocOpen dialog(tocId, this, 1);
  // A cancelled dialog, or one without an object, returns false and leaves the name unchanged.
  if (dialog.DoModal() != IDOK || !dialog.oGetTocObjectID(objectId)) return false;
  name = dialog.rsGetChosenName();
  return true;
}

bool CTocCtrl::edit(const QModelIndex& index, EditTrigger trigger, QEvent* event) {
  if (trigger == QAbstractItemView::NoEditTriggers || mbRefreshing) return false;
  STocNode* node = pNodeOf(itemFromIndex(index));
  if (!mEditor.oBeginLabelEdit(node)) return false;
  if (!CTreeCtrlVX::edit(index, trigger, event)) return false;
  // Recorded only once the base class has really opened an editor. Clearing mbCommitted lets
  // closeEditor tell an abandoned edit from a committed one.
  mpEditedNode = node;
  mbCommitted = false;
  return true;
}

void CTocCtrl::CommitLabel(const QString& text) {
  // Qt commits before it closes the editor, so both members are settled here and closeEditor does
  // not report the same edit again as cancelled.
  mbCommitted = true;
  STocNode* node = mpEditedNode;
  mpEditedNode = nullptr;
  // The core sets the label; the tree is shown again once the editor is gone.
  QMetaObject::invokeMethod(
      this,
      [this, node, text] {
        // The call runs later from the event loop, and the tree may have been rebuilt by then, so
        // the node is looked up before it is used.
        if (pItemOf(node) != nullptr) mEditor.EndLabelEdit(node, sUnits(text), false);  // still in the tree
      },
      Qt::QueuedConnection);
}

void CTocCtrl::closeEditor(QWidget* editor, QAbstractItemDelegate::EndEditHint hint) {
  CTreeCtrlVX::closeEditor(editor, hint);
  // Reached with both conditions true only if the edit ended without a commit, for instance by
  // Escape; the core is told with true as the last argument.
  if (!mbCommitted && mpEditedNode != nullptr) {
    mEditor.EndLabelEdit(mpEditedNode, {}, true);
    mpEditedNode = nullptr;
  }
}

STocNode* CTocCtrl::pNodeAt(QPoint point) const { return pNodeOf(itemAt(point)); }

void CTocCtrl::mousePressEvent(QMouseEvent* event) {
  mPressPoint = event->position().toPoint();
  CTreeCtrlVX::mousePressEvent(event);
}

void CTocCtrl::mouseMoveEvent(QMouseEvent* event) {
  if ((event->buttons() & Qt::LeftButton) &&
      (event->position().toPoint() - mPressPoint).manhattanLength() >= QApplication::startDragDistance()) {
    // The node is taken from where the button went down, not from the present position, because
    // the pointer may have moved on to another row. If the core refuses the drag, the move is
    // treated as an ordinary one.
    if (STocNode* node = pNodeAt(mPressPoint); node != nullptr && mEditor.oBeginDrag(node)) {
      StartDrag(node);
      return;
    }
  }
  CTreeCtrlVX::mouseMoveEvent(event);
}

void CTocCtrl::StartDrag(STocNode* node) {
  SetTreeState(eTreeDragging);
  mhDraggedItem = pItemOf(node);
  auto* drag = new QDrag(this);
  auto* data = new QMimeData;
  // On a drop only the presence of this type is tested; which entry moves is known to the core
  // from oBeginDrag.
  data->setData(kTocEntryMimeType, QByteArray::number(node->mItem.miItemId));
  drag->setMimeData(data);
  drag->setPixmap(mImageList.ExtractIcon(node->miImage).pixmap(16, 16));
  drag->setHotSpot(QPoint(15, 15));
  // Blocks until the drag ends, and the drop is handled inside this call. The tree may have been
  // rebuilt by then, so the lines below do not use the node; they run after a drop and after a
  // cancel alike.
  drag->exec(Qt::MoveAction | Qt::CopyAction, Qt::MoveAction);
  UnsetTreeState(eTreeDragging);
  EndDragging();
  mEditor.EndDrag();
}

void CTocCtrl::keyPressEvent(QKeyEvent* event) {
  // Escape belongs to the drag first; otherwise the shortcuts get the key, and the base class sees
  // only what they leave.
  if (event->key() == Qt::Key_Escape && mEditor.oIsDragging()) {
    mEditor.EndDrag();
    return;
  }
  if (oHandleKey(iVirtualKey(event), uKeyModifiers(event))) return;
  CTreeCtrlVX::keyPressEvent(event);
}

DROPEFFECT CTocCtrl::uDragEnterCtrl(const QMimeData* data, DWORD keyState, QPoint point) {
  // Forgetting the last item makes the first move after entering start the expand timer, even over
  // the row where the previous drag left.
  mhLastHoveredItem = nullptr;
  return uDragOverCtrl(data, keyState, point);
}

namespace {

// The rows of a document list: the private type marks them, the text names
// them (a payload of the private type that is more than its marker is read too).
std::wstring sDocListRowText(const QMimeData& data) {
  const QByteArray payload = data.data(kDocListMimeType);
  // Text wins whenever there is any. A payload of one byte or less is taken for the bare marker
  // and gives an empty string.
  if (data.hasText()) return sUnits(data.text());
  return payload.size() > 1 ? sUnits(QString::fromUtf8(payload)) : std::wstring();
}

}  // namespace

DROPEFFECT CTocCtrl::uDragOverCtrl(const QMimeData* data, DWORD keyState, QPoint point) {
  QTreeWidgetItem* item = itemAt(point);
  mhDropTargetItem = item;
  // The timer restarts only when the row changes, so resting on one row for 500 ms triggers it,
  // even with small movements inside that row.
  if (item != mhLastHoveredItem) {
    mhHoveredItem = mhLastHoveredItem = item;
    mTimer2.start(500);  // the base expands the item when it fires
  }
  DROPEFFECT effect = DROPEFFECT_NONE;
  if (data->hasFormat(kTocEntryMimeType)) {
    // With a valid target, Ctrl decides between copy and move. Without one, the tree tries to
    // scroll, so targets beyond the visible rows can be reached.
    if (mEditor.oIsValidDropTarget(pNodeOf(item)))
      effect = (keyState & MK_CONTROL) ? DROPEFFECT_COPY : DROPEFFECT_MOVE;
    else
      TryToScrollUpOrDown(point);
  } else if (data->hasFormat(kDocListMimeType)) {
    effect = mEditor.uDropEffect(pNodeOf(item), sDocListRowText(*data));
  }
  // The highlight is taken off the former row before the new one is coloured, so at most one row
  // carries it. A row that accepts nothing is not coloured.
  if (mpDropHighlight != nullptr && mpDropHighlight != item) mpDropHighlight->setBackground(0, QBrush());
  mpDropHighlight = effect != DROPEFFECT_NONE ? item : nullptr;
  if (mpDropHighlight != nullptr) mpDropHighlight->setBackground(0, QColor(GetRValue(guSelectionColor),
                                                                           GetGValue(guSelectionColor),
                                                                           GetBValue(guSelectionColor)));
  return effect;
}

void CTocCtrl::DragLeaveCtrl() {
  if (mpDropHighlight != nullptr) mpDropHighlight->setBackground(0, QBrush());
  mpDropHighlight = nullptr;
  mTimer2.stop();
  // Puts the current item back to the selection noted before the drag.
  if (mhSelectedItem != nullptr) setCurrentItem(mhSelectedItem);
}

BOOL CTocCtrl::oDropCtrl(const QMimeData* data, DROPEFFECT effect, QPoint point) {
  STocNode* target = pNodeAt(point);
  // Highlight and timer are cleared before the core changes anything, because the drop can rebuild
  // the tree and delete the item they refer to.
  DragLeaveCtrl();
  if (data->hasFormat(kTocEntryMimeType)) {
    // The target is checked again here and not taken from the last move; a refused drop changes
    // nothing.
    if (!mEditor.oIsValidDropTarget(target)) return FALSE;
    mEditor.DropDragged(target, effect == DROPEFFECT_COPY);
    return TRUE;
  }
  if (!data->hasFormat(kDocListMimeType)) return FALSE;
  return mEditor.oDropDocuments(target, sDocListRowText(*data)) ? TRUE : FALSE;
}

CTocCtrl* pInstallTocCtrl(QDockWidget& pane) {
  auto* tree = new CTocCtrl(&pane);
  tree->setObjectName(QStringLiteral("TocCtrl"));
  tree->Init();
  // The sink refers to the pane, which is the tree's parent and so outlives it. It must be set
  // before UpdateCaption below, as SetCaption does nothing without one.
  tree->SetCaptionSink([&pane](const QString& caption) { pane.setWindowTitle(caption); });
  pane.setWidget(tree);
  gpTocCtrl = tree;
  tree->rEditor().UpdateCaption();
  return tree;
}

void ReloadShownToc() {
  RunOnUserInterfaceThread([] {
    // Tested inside the function that runs on the user-interface thread, where the tree lives.
    // With no tree or no active table of contents there is nothing to reload.
    if (gpTocCtrl == nullptr || gpTocCtrl->rEditor().iGetActiveToc() == 0) return;
    // A reload drops the tree: changes not yet saved would go unasked.
    gpTocCtrl->oSaveModified(false);
    gpTocCtrl->LoadToc(true);
  });
}

}  // namespace quillon
