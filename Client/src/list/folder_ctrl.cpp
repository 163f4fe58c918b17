// The folder tree: rebuilding from the server, selection, captions and the
// folder commands.
#include "quillon/list/folder_ctrl.h"

#include <QApplication>
#include <QDockWidget>
#include <QDrag>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>

#include "fenestra/buttons.h"
#include "fenestra/messages.h"
#include "fundel/strings.h"
#include "quillon/base/globals.h"
#include "quillon/base/message_ids.h"
#include "quillon/base/session_snapshot.h"
#include "quillon/list/doc_list_columns.h"
#include "quillon/list/doc_list_ctrl.h"
#include "quillon/list/folder_drop_text.h"
#include "quillon/list/folder_names.h"
#include "quillon/list/list_panes.h"
#include "quillon/server/folder_calls.h"
#include "rpcmain/free.h"

namespace {

constexpr int kFolderIdRole = Qt::UserRole;
// The image list in the order of its images 0 to 3.
constexpr DWORD kIconFolder = 1051, kIconOpenFolder = 1052, kIconDocuments = 1004, kIconGraphics = 1005;

// The image list's pictures of an item: normal, and the second one while selected.
QIcon ItemIcon(const CImageList& images, int normal, int selected) {
  QIcon icon = images.ExtractIcon(normal);
  const QIcon open = images.ExtractIcon(selected);
  if (!icon.isNull() && !open.isNull()) icon.addPixmap(open.pixmap(16, 16), QIcon::Selected);
  return icon;
}

// The root (bold) shows the hierarchy's picture, every folder the closed one
// and the open one while selected.
QTreeWidgetItem* pMakeItem(const SFolderNode& node, const QIcon& rootIcon, const QIcon& folderIcon) {
  auto* item = new QTreeWidgetItem;
  item->setText(0, QString::fromStdWString(node.msText));
  item->setData(0, kFolderIdRole, node.miFolderId);
  if (node.mbBold) {
    QFont font = item->font(0);
    font.setBold(true);
    item->setFont(0, font);
    item->setIcon(0, rootIcon);
  } else {
    item->setFlags(item->flags() | Qt::ItemIsEditable);
    item->setIcon(0, folderIcon);
  }
  for (const auto& child : node.mvChildren) item->addChild(pMakeItem(*child, rootIcon, folderIcon));
  return item;
}

void ExpandLike(QTreeWidgetItem* item, const SFolderNode& node) {
  item->setExpanded(node.mbExpanded);
  for (int i = 0; i < item->childCount() && i < static_cast<int>(node.mvChildren.size()); ++i)
    ExpandLike(item->child(i), *node.mvChildren[static_cast<std::size_t>(i)]);
}

void ReadExpansion(const QTreeWidgetItem* item, SFolderNode& node) {
  node.mbExpanded = item->isExpanded();
  for (int i = 0; i < item->childCount() && i < static_cast<int>(node.mvChildren.size()); ++i)
    ReadExpansion(item->child(i), *node.mvChildren[static_cast<std::size_t>(i)]);
}

std::vector<std::wstring> ChildTexts(const QTreeWidgetItem* parent) {
  std::vector<std::wstring> texts;
  for (int i = 0; i < parent->childCount(); ++i) texts.push_back(parent->child(i)->text(0).toStdWString());
  return texts;
}

std::vector<std::wstring> AncestorTexts(const QTreeWidgetItem* item) {
  std::vector<std::wstring> texts;
  for (const QTreeWidgetItem* up = item ? item->parent() : nullptr; up && up->parent(); up = up->parent())
    texts.push_back(up->text(0).toStdWString());
  return texts;
}

}  // namespace

CFolderCtrl::CFolderCtrl(QWidget* parent) : CTreeCtrlVX(parent) {
  setHeaderHidden(true);
  setRootIsDecorated(true);
  setEditTriggers(NoEditTriggers);
  setDragEnabled(true);
  connect(this, &QTreeWidget::itemSelectionChanged, this, [this] { OnSelectionChanged(); });
  connect(itemDelegate(), &QAbstractItemDelegate::closeEditor, this,
          [this](QWidget* editor, QAbstractItemDelegate::EndEditHint hint) {
            auto* line = qobject_cast<QLineEdit*>(editor);
            HTREEITEM item = currentItem();
            const std::wstring text = line ? line->text().toStdWString() : L"";
            if (hint == QAbstractItemDelegate::RevertModelCache || !line) EndLabelEdit(item, nullptr);
            else EndLabelEdit(item, &text);
          });
}

CFolderCtrl::~CFolderCtrl() { DestroyWindow(); }

void CFolderCtrl::SetKindAndList(int kind, CDocumListCtrl* list) {
  miKind = kind;
  mpList = list;
}

void CFolderCtrl::Init() {
  mImageList.Create(16, 16, 0, 1, 1);
  for (const DWORD icon : {kIconFolder, kIconOpenFolder, kIconDocuments, kIconGraphics})
    mImageList.Add(hGetIconRes16(icon));
  mDropTarget.Register(viewport(), this);
}

std::int32_t CFolderCtrl::iFolderOf(HTREEITEM item) const {
  return item ? item->data(0, kFolderIdRole).toInt() : 0;
}

HTREEITEM CFolderCtrl::pItemOfFolder(std::int32_t folderId) const {
  for (QTreeWidgetItemIterator it(const_cast<CFolderCtrl*>(this)); *it; ++it)
    if (iFolderOf(*it) == folderId) return *it;
  return nullptr;
}

void CFolderCtrl::StoreExpansion(FolderRoots& roots) const {
  for (int i = 0; i < topLevelItemCount() && i < static_cast<int>(roots.size()); ++i)
    ReadExpansion(topLevelItem(i), *roots[static_cast<std::size_t>(i)]);
}

void CFolderCtrl::FillItems(const FolderRoots& roots) {
  for (const auto& root : roots) {
    const int rootImage = miKind == 0 ? 2 : 3;
    QTreeWidgetItem* item =
        pMakeItem(*root, ItemIcon(mImageList, rootImage, rootImage), ItemIcon(mImageList, 0, 1));
    addTopLevelItem(item);
    ExpandLike(item, *root);
  }
}

void CFolderCtrl::FillList(bool resetFilters, bool keepMarked, std::uint32_t extraBits) {
  if (!mpList) return;
  mpList->oFill(resetFilters, keepMarked);
  mpList->AddUpdate(list_update::kRowState | extraBits);
  mpList->ProcessUpdates();
}

bool CFolderCtrl::oRebuild(bool keepExpansion, const SFolderRequest* change, bool keepMarked, bool resetFilters) {
  rGetListPanes().ShowWaitCursor();
  if (!mpList || !mpList->oIsFolderList()) {
    const std::uint32_t refs = miKind == 0 ? list_update::kRefsUnrefDocs : list_update::kRefsUnrefGraphics;
    FillList(resetFilters, keepMarked, refs);
    return true;
  }
  HTREEITEM keep = keepExpansion && topLevelItemCount() > 0 ? currentItem() : nullptr;
  SFolderRequest request{};
  if (change && change->mpwName) {
    const std::wstring name = change->mpwName;
    if (oHasForbiddenFolderChar(name)) {
      oErrorMsg(kMsgFolderNameChars);
      return false;
    }
    const SFolderPathCheck check = CheckFolderPathLength(name, AncestorTexts(keep));
    if (check.mbTooLong) {
      oErrorWarn(kMsgFolderPathTooLong);
      change = nullptr;
      for (int i = 0; i < check.miLevelsUp && keep; ++i) keep = keep->parent();
    }
  }
  SetTreeState(eRebuilding);
  FolderRoots shapeSource;
  std::vector<SExpansionShape> shape;
  if (keepExpansion) {
    StoreExpansion(mRoots);
    shape = RecordExpansion(mRoots);
  }
  if (change && !change->mpwName && keep) {
    HTREEITEM deleted = pItemOfFolder(change->miFolderId);
    if (deleted && deleted->parent()) {
      QTreeWidgetItem* parent = deleted->parent();
      const int index = parent->indexOfChild(deleted);
      keep = index > 0 ? parent->child(index - 1) : parent;
    }
  }
  const std::int32_t keptParent = keep && keep->parent() ? iFolderOf(keep->parent()) : 0;
  clear();
  mhSelectedItem = nullptr;
  if (change) request = *change;
  SFolderList* folders = nullptr;
  int select = 0;
  const bool documents = miKind == 0;
  bool ok = oRpcSaveFolder(rSession(), rActiveLabel().miId, documents, change ? &request : nullptr, folders, select);
  if (ok) {
    if (!change && miCurrentFolder != 0 && rActiveLabel().miId == 0) {
      int shown = 0;
      if (oRpcResolveFolder(rSession(), documents, miCurrentFolder, shown)) select = shown;
    } else if (select == 0) {
      select = miCurrentFolder;
    }
  } else if (change) {
    RpcFreeValue(folders);
    folders = nullptr;
    ok = oRpcSaveFolder(rSession(), rActiveLabel().miId, documents, nullptr, folders, select);
    if (ok && change->miFolderId == 0) select = keptParent;
    if (ok && select == 0) select = miCurrentFolder;
  }
  DeleteRpcFolderList freeFolders(folders);
  if (!ok || !folders) {
    miCurrentFolder = 0;
    mRoots.clear();
    mpList->SetFolderID(0);
    FillList(resetFilters, keepExpansion, 0);
    UnsetTreeState(eRebuilding);
    return false;
  }
  const std::wstring rootText = sListMessage(documents ? quillon_msg::kDocuments : quillon_msg::kGraphics50651);
  mRoots = BuildFolderTree(*folders, miKind, rootText);
  if (keepExpansion) ApplyExpansion(shape, mRoots);
  else if (!mRoots.empty()) mRoots[0]->mbExpanded = true;
  FillItems(mRoots);
  HTREEITEM selected = select != 0 ? pItemOfFolder(select) : nullptr;
  if (!selected) selected = topLevelItem(0);
  setCurrentItem(selected);
  mhSelectedItem = selected;
  miCurrentFolder = iFolderOf(selected);
  mpList->SetFolderID(miCurrentFolder);
  FillList(resetFilters, keepMarked, documents ? list_update::kRefsUnrefDocs : list_update::kRefsUnrefGraphics);
  UpdateCaption(selected);
  UpdateFolderCommandFlags();
  UnsetTreeState(eRebuilding);
  return true;
}

bool CFolderCtrl::oRefill(bool collapse, bool keepMarked, bool resetFilters) {
  return oRebuild(!collapse, nullptr, keepMarked, resetFilters);
}

bool CFolderCtrl::oSelectFolder(int folderId) {
  miCurrentFolder = folderId;
  mhSelectedItem = nullptr;
  return oRebuild(false, nullptr, true, false);
}

void CFolderCtrl::Clear() {
  SetTreeState(eRebuilding);
  clear();
  mRoots.clear();
  UnsetTreeState(eRebuilding);
  miCurrentFolder = 0;
  mhSelectedItem = nullptr;
}

void CFolderCtrl::OnSelectionChanged() {
  if (uGetTreeState() & (eRebuilding | DWORD{eTreeDestroying})) return;
  HTREEITEM item = currentItem();
  if (!item) return;
  UpdateCaption(item);
  if (uGetTreeState() & (DWORD{eTreeDragging} | eRowsDragOver)) {
    UnsetTreeState(eRowsDragOver);
    return;
  }
  rGetListPanes().ShowWaitCursor();
  UpdateFolderCommandFlags();
  const std::int32_t folder = iFolderOf(item);
  const bool same = folder == miCurrentFolder;
  if (mpList) {
    mpList->SetFolderID(folder);
    mpList->oFill(false, same);
  }
  miCurrentFolder = folder;
  mhSelectedItem = item;
  if (mpList) {
    mpList->AddUpdate(list_update::kRowState);
    mpList->ProcessUpdates();
  }
}

void CFolderCtrl::UpdateCaption(HTREEITEM item) {
  std::wstring caption = miKind == 0 ? gsSymbolDocs + sListMessage(quillon_msg::kListDocuments) : gsSymbolImgs + sListMessage(quillon_msg::kListGraphics);
  std::wstring path;
  for (const QTreeWidgetItem* up = item; up && up->parent(); up = up->parent())
    path = path.empty() ? up->text(0).toStdWString() : up->text(0).toStdWString() + L"\\" + path;
  if (path.size() > 520) path.resize(520);
  if (!path.empty()) caption += L" - " + path;
  msFolderPath = L"\\" + path;
  if (mpList && mpList->oIsFiltered()) caption += sListMessage(quillon_msg::kFiltered);
  if (mpList) rGetListPanes().SetCaption(pCFindDockablePane(mpList), caption);
}

bool CFolderCtrl::oMayEdit() const {
  const std::int32_t level = miKind == 0 ? rUserRights().miDocuments : rUserRights().miGraphics;
  return static_cast<std::uint32_t>(level) <= 4;
}

void CFolderCtrl::UpdateFolderCommandFlags() {
  CommandFlags* flags = rGetListPanes().pCommandFlags();
  if (!flags) return;
  const bool may = oMayEdit();
  const bool notRoot = currentItem() && currentItem()->parent();
  rFlag(*flags, eViewFlag::kNewFolder) = may;
  rFlag(*flags, eViewFlag::kRenameFolder) = may && notRoot;
  rFlag(*flags, eViewFlag::kDeleteFolder) = may && notRoot;
}

void CFolderCtrl::SetHighlight(bool on) {
  QPalette palette = this->palette();
  palette.setColor(QPalette::Base, on ? QColor(227, 231, 234) : QApplication::palette().color(QPalette::Base));
  setPalette(palette);
  viewport()->update();
}

void CFolderCtrl::NewFolder() {
  QTreeWidgetItem* parent = currentItem() ? currentItem() : topLevelItem(0);
  if (!parent) return;
  msProposedName = sProposedFolderName(sListMessage(kMsgNewFolderName), ChildTexts(parent));
  auto* item = new QTreeWidgetItem;
  item->setText(0, QString::fromStdWString(msProposedName));
  item->setFlags(item->flags() | Qt::ItemIsEditable);
  parent->addChild(item);
  parent->setExpanded(true);
  SetTreeState(eRebuilding);  // the list stays empty until the folder exists
  setCurrentItem(item);
  UnsetTreeState(eRebuilding);
  SetTreeState(eNewFolderEdit);
  UpdateCaption(item);
  editItem(item, 0);
}

bool CFolderCtrl::edit(const QModelIndex& index, EditTrigger trigger, QEvent* event) {
  if (trigger != AllEditTriggers && trigger != EditKeyPressed) return CTreeCtrlVX::edit(index, trigger, event);
  QTreeWidgetItem* item = itemFromIndex(index);
  const bool newFolder = uGetTreeState() & eNewFolderEdit;
  CommandFlags* flags = rGetListPanes().pCommandFlags();
  const bool renameEnabled = newFolder || !flags || oFlag(*flags, eViewFlag::kRenameFolder);
  if (!item || !item->parent() || rActiveLabel().miId != 0 || !renameEnabled) return false;
  msLabelBeforeEditing = item->text(0).toStdWString();
  if (!CTreeCtrlVX::edit(index, trigger, event)) return false;
  if (auto* line = findChild<QLineEdit*>()) line->setMaxLength(255);
  return true;
}

void CFolderCtrl::EndLabelEdit(HTREEITEM item, const std::wstring* typed) {
  if (!item) return;
  const std::int32_t parentId = iFolderOf(item->parent());
  const bool newFolder = uGetTreeState() & eNewFolderEdit;
  UnsetTreeState(eNewFolderEdit);
  std::wstring text = typed ? *typed : L"";
  TrimBlanks(text);
  if (newFolder) {
    if (text.empty()) text = msProposedName;
    SFolderRequest request{0, parentId, text.data()};
    oRebuild(true, &request, true, false);
    return;
  }
  item->setText(0, QString::fromStdWString(msLabelBeforeEditing));  // the rebuild shows the server's name
  if (!typed || text.empty() || text == msLabelBeforeEditing) return;
  SFolderRequest request{iFolderOf(item), parentId, text.data()};
  oRebuild(true, &request, true, false);
}

void CFolderCtrl::RenameFolder() {
  if (currentItem()) edit(indexFromItem(currentItem()), EditKeyPressed, nullptr);
}

void CFolderCtrl::DeleteFolder() {
  HTREEITEM item = currentItem();
  if (!item || !item->parent()) return;
  if (iErrorMsgBox(sListMessage(quillon_msg::kReallyWantDeleteMarkedFolder).c_str(), MB_YESNO | MB_ICONQUESTION) != IDYES) return;
  SFolderRequest request{iFolderOf(item), iFolderOf(item->parent()), nullptr};
  oRebuild(true, &request, true, false);
  setFocus();
}

void CFolderCtrl::keyPressEvent(QKeyEvent* event) {
  if (rActiveLabel().miId == 0 && state() != EditingState) {
    const auto mods = event->modifiers() & (Qt::ControlModifier | Qt::ShiftModifier | Qt::AltModifier);
    CommandFlags* flags = rGetListPanes().pCommandFlags();
    if (event->key() == Qt::Key_F2 && mods == Qt::NoModifier) return RenameFolder();
    if (event->key() == Qt::Key_Delete && mods == Qt::NoModifier) {
      if ((!flags || oFlag(*flags, eViewFlag::kDeleteFolder)) && currentItem() && currentItem()->parent()) DeleteFolder();
      return;
    }
    if (event->key() == Qt::Key_N && mods == (Qt::ControlModifier | Qt::ShiftModifier)) return NewFolder();
  }
  CTreeCtrlVX::keyPressEvent(event);
}

void CFolderCtrl::contextMenuEvent(QContextMenuEvent* event) {
  QPoint point = event->pos();
  HTREEITEM hit = itemAt(viewport()->mapFrom(this, point));
  if (event->reason() == QContextMenuEvent::Keyboard && currentItem()) {
    hit = currentItem();
    point = viewport()->mapTo(this, visualItemRect(hit).center());
  }
  if (hit) setCurrentItem(hit);
  QMenu menu(this);
  menu.addAction(QString::fromStdWString(sListMessage(kMsgNewFolderName)), this, [this] { NewFolder(); });
  if (hit && hit->parent()) {
    menu.addSeparator();
    menu.addAction(tr("&Rename Folder\tF2"), this, [this] { RenameFolder(); });
    menu.addAction(tr("&Delete Folder\tDel"), this, [this] { DeleteFolder(); });
  } else {
    menu.addSeparator();
    menu.addAction(tr("&Expand Tree"), this, [this] { ExpandAll(); });
    menu.addAction(tr("&Collapse Tree"), this, [this] { CollapseAll(); });
    menu.addSeparator();
    menu.addAction(tr("&Transfer Folder Structure..."), this, [this] { TransferStructure(); });
  }
  menu.exec(mapToGlobal(point));
}

void CFolderCtrl::focusInEvent(QFocusEvent* event) {
  CTreeCtrlVX::focusInEvent(event);
  UpdateFolderCommandFlags();
  if (mpList) mpList->ProcessUpdates();
}
