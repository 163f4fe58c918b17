// The folder tree's drags and drops: a folder moved or copied onto another
// (Ctrl at the release copies), rows of a list moved into a folder, and the
// transfer of the folder structure into another project.
#include <QApplication>
#include <QDockWidget>
#include <QDrag>
#include <QMimeData>

#include "fenestra/messages.h"
#include "quillon/admin/dlg_proj_open.h"
#include "quillon/base/message_ids.h"
#include "quillon/base/session_snapshot.h"
#include "quillon/list/doc_list_columns.h"
#include "quillon/list/folder_ctrl.h"
#include "quillon/list/folder_drop_text.h"
#include "quillon/server/folder_calls.h"
#include "quillon/server/session_calls.h"
#include "quillon/base/globals.h"
#include "quillon/server/project_flags.h"
#include "quillon/base/frame_services.h"
#include "quillon/base/main_view.h"
#include "quillon/toc/toc_ctrl.h"

namespace {

// Climbs from item through its parents until it meets of, so an item counts as its own descendant
// and a null item gives false. With A holding B holding C, (C, A) and (A, A) are true and (A, C)
// is false.
bool oIsDescendantOrSelf(const QTreeWidgetItem* item, const QTreeWidgetItem* of) {
  for (const QTreeWidgetItem* up = item; up; up = up->parent())
    if (up == of) return true;
  return false;
}

}  // namespace

// Starts dragging the current folder with its id as decimal text under kFolderDragMime, the form
// that uRowsDropEffect and oDropCtrl read back with toInt(). A root has no parent and can't be
// dragged, and nothing can while a label is active (miId other than 0).
void CFolderCtrl::startDrag(Qt::DropActions) {
  HTREEITEM item = currentItem();
  if (!item || !item->parent() || rActiveLabel().miId != 0) return;
  mhDraggedItem = item;
  SetTreeState(eTreeDragging);
  auto* data = new QMimeData;
  data->setData(kFolderDragMime, QByteArray::number(item->data(0, Qt::UserRole).toInt()));
  auto* drag = new QDrag(this);
  drag->setMimeData(data);
  // exec() runs its own event loop and returns after the release or a cancel, so the drop handlers
  // run inside this call while the dragging state and mhDraggedItem are still set. Its result
  // isn't needed, because oDropFolder has the server do the move or copy.
  drag->exec(Qt::MoveAction | Qt::CopyAction, Qt::MoveAction);
  UnsetTreeState(eTreeDragging);
  mhDraggedItem = nullptr;
}

// Moves or copies a folder on the server and then rebuilds the tree from there, so no item is
// shifted by hand here. False means that the drop was refused, the server call failed or the
// rebuild failed; oDropCtrl then puts the old selection back.
bool CFolderCtrl::oDropFolder(std::int32_t folderId, HTREEITEM target, bool copy) {
  HTREEITEM dragged = pItemOfFolder(folderId);
  // A folder dropped on its present parent is refused, for copies as well as moves, and so is one
  // dropped on itself or anything below it, which would hang a branch under its own descendant.
  // uRowsDropEffect makes the same tests for the cursor, so change both together.
  if (!dragged || !target || dragged == target->parent() || target == dragged->parent() ||
      oIsDescendantOrSelf(target, dragged))
    return false;
  target->setExpanded(true);
  // The last argument means move, the reverse of copy.
  if (!oRpcMoveFolder(rSession(), folderId, target->data(0, Qt::UserRole).toInt(), !copy)) return false;
  return oRebuild(true, nullptr, true, false);
}

// Needs no active label and a right from 0 to 3 for the tree's kind, where kind 0 goes by the
// documents right and others by the graphics right. The unsigned cast turns a negative level into
// a huge number, so -1 fails the test as well.
bool CFolderCtrl::oRowsDropAllowed() const {
  const std::int32_t level = miKind == 0 ? rUserRights().miDocuments : rUserRights().miGraphics;
  return rActiveLabel().miId == 0 && static_cast<std::uint32_t>(level) <= 3;
}

// Tells what a release at this point would do, with the tests that oDropCtrl repeats. Folder drags
// are told from row drags by their MIME format, and a row drag must pass the rights, parse as row
// text and come from another folder of the same kind.
DROPEFFECT CFolderCtrl::uRowsDropEffect(const QMimeData* data, QPoint point) {
  HTREEITEM item = itemAt(point);
  if (!item || !data) return DROPEFFECT_NONE;
  if (data->hasFormat(kFolderDragMime)) {
    HTREEITEM dragged = pItemOfFolder(data->data(kFolderDragMime).toInt());
    const bool valid = dragged && item != dragged->parent() && !oIsDescendantOrSelf(item, dragged);
    // Ctrl is looked up afresh at each call, so pressing or releasing it during the drag changes
    // the effect shown.
    return valid ? (QApplication::keyboardModifiers() & Qt::ControlModifier ? DROPEFFECT_COPY : DROPEFFECT_MOVE)
                 : DROPEFFECT_NONE;
  }
  SFolderDropRows rows;
  if (!oRowsDropAllowed() || !data->hasText() || !oReadFolderDropText(data->text().toStdWString(), rows) ||
      !oAcceptsFolderDrop(rows, miKind, item->data(0, Qt::UserRole).toInt()))
    return DROPEFFECT_NONE;
  // Reached for acceptable rows alone, as folder drags have returned above; oDropCtrl clears the
  // state first thing.
  SetTreeState(eRowsDragOver);
  return DROPEFFECT_MOVE;
}

// Forgetting the last hovered item makes the first uDragOverCtrl over an item count as a change,
// so mTimer2 starts even if the previous drag ended on that same item.
DROPEFFECT CFolderCtrl::uDragEnterCtrl(const QMimeData* data, DWORD, QPoint point) {
  mhLastHoveredItem = nullptr;
  return uRowsDropEffect(data, point);
}

DROPEFFECT CFolderCtrl::uDragOverCtrl(const QMimeData* data, DWORD, QPoint point) {
  HTREEITEM item = itemAt(point);
  mhDropTargetItem = item;
  // The timer is restarted when the item under the pointer changes, not at each mouse move;
  // otherwise a slightly moving pointer would keep putting it off.
  if (item != mhLastHoveredItem) {
    mhLastHoveredItem = item;
    mhHoveredItem = item;
    mTimer2.start(500);
  }
  const DROPEFFECT effect = uRowsDropEffect(data, point);
  // The highlight goes to items that would take the drop; over others it stays where it was.
  if (effect != DROPEFFECT_NONE && item) {
    SetTreeState(eRebuilding);  // the highlight is no selection change
    setCurrentItem(item);
    UnsetTreeState(eRebuilding);
  }
  return effect;
}

// Puts the current item back to the selected one, or to that of miCurrentFolder if none is set.
// oDropCtrl calls it too when a drop fails, since uDragOverCtrl has moved the current item along
// with the pointer.
void CFolderCtrl::DragLeaveCtrl() {
  mhDropTargetItem = nullptr;
  SetTreeState(eRebuilding);
  setCurrentItem(mhSelectedItem ? mhSelectedItem : pItemOfFolder(miCurrentFolder));
  UnsetTreeState(eRebuilding);
}

// Carries out the drop after testing everything again, as the pointer, the keys and the rights are
// those of the release. Whichever way a folder or row drop fails past the first check,
// DragLeaveCtrl takes the highlight back.
BOOL CFolderCtrl::oDropCtrl(const QMimeData* data, DROPEFFECT, QPoint point) {
  UnsetTreeState(eRowsDragOver);
  HTREEITEM item = itemAt(point);
  if (!item || !data) return FALSE;
  if (data->hasFormat(kFolderDragMime)) {
    const bool copy = QApplication::keyboardModifiers() & Qt::ControlModifier;
    const bool done = oDropFolder(data->data(kFolderDragMime).toInt(), item, copy);
    if (!done) DragLeaveCtrl();
    return done;
  }
  SFolderDropRows rows;
  const std::int32_t target = item->data(0, Qt::UserRole).toInt();
  if (!oRowsDropAllowed() || !data->hasText() || !oReadFolderDropText(data->text().toStdWString(), rows) ||
      !oAcceptsFolderDrop(rows, miKind, target)) {
    DragLeaveCtrl();
    return FALSE;
  }
  // Text with nothing but its leading triple names no rows; that counts as a successful drop and
  // spares the server call.
  if (rows.mvDocListIds.empty()) return TRUE;
  if (!oRpcMoveFilesToFolder(rSession(), target, rows.mvDocListIds)) {
    DragLeaveCtrl();
    return FALSE;
  }
  // The files are already moved on the server by now, so the drop is reported as done whatever the
  // rebuild returns.
  oRebuild(true, nullptr, true, false);
  return TRUE;
}

// Copies the folder structure of this tree's kind into a chosen project and then offers to open
// that project. Each early return comes before gProject and gSession are changed, so the current
// project stays open after a cancel, a refusal or a failed call.
void CFolderCtrl::TransferStructure() {
  CDlgProjOpen dialog(0, nullptr);
  dialog.muCaptionID = 50570;
  std::wstring name;
  unsigned projectId = 0;
  if (dialog.exec() != QDialog::Accepted || !dialog.oGetProject(name, projectId)) return;
  if (static_cast<std::int32_t>(projectId) == rSession().miProjectId) {
    oErrorMsg(quillon_msg::kCannotSelectCurrentProjectAs);
    return;
  }
  // A copy of the session with the other project's id asks for the rights there, while the running
  // session keeps its own project.
  SSessionContext target = rSession();
  target.miProjectId = static_cast<std::int32_t>(projectId);
  SUserRights rights{};
  if (!oRpcGetUserRights(target, rights)) return;
  // Levels 0 to 4 pass here, one more than oRowsDropAllowed takes; the unsigned cast refuses
  // negative levels.
  if (static_cast<std::uint32_t>(miKind == 0 ? rights.miDocuments : rights.miGraphics) > 4) {
    oErrorMsg(quillon_msg::kDoNotSufficientRightsSelected);
    return;
  }
  if (!oRpcTransferFolderStructure(rSession(), miKind == 0, target.miProjectId)) return;
  // The transfer is complete at this point, so answering No just keeps the current project open.
  if (iErrorMsgBox(sListMessage(quillon_msg::kShouldTargetProjectOpenedNow).c_str(), MB_YESNO | MB_ICONQUESTION) != IDYES) return;
  QDockWidget* tocPane = rFrameServices().pGetPane(IFrameServices::kPaneToc);
  quillon::CTocCtrl* toc = tocPane ? tocPane->findChild<quillon::CTocCtrl*>() : nullptr;
  // Has to come before the switch below, while gSession still names the project that the open TOC
  // belongs to. A false result gives up the switch, not the transfer.
  if (toc && !toc->oSaveModified(true)) return;
  gProject.msName = name;
  gSession.miProjectId = target.miProjectId;
  oRefreshProjectFlags();
  if (IMainView* view = pMainView()) view->OpenProject();
}
