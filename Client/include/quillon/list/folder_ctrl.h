// The folder tree of a folder frame: one of the project's two folder
// hierarchies (documents or graphics), its folder commands, folder drags
// inside the tree and drops of list rows on a folder. Every change goes to
// the server and the tree is rebuilt from the folder list it sends back.
#pragma once

#include <cstdint>
#include <string>

#include "fenestra/dragdrop.h"
#include "fenestra/trees.h"
#include "quillon/list/folder_tree_build.h"

class CDocumListCtrl;
class QMimeData;

// The private format of a folder dragged inside a tree (its folder id).
inline constexpr const char* kFolderDragMime = "application/x-zeran-folder";

class CFolderCtrl : public CTreeCtrlVX, public CDnDCtrlVX {
  Q_OBJECT

 public:
  static constexpr DWORD eNewFolderEdit = 0x01;
  static constexpr DWORD eRowsDragOver = 0x20;
  static constexpr DWORD eRebuilding = 0x100;

  explicit CFolderCtrl(QWidget* parent = nullptr);
  ~CFolderCtrl() override;

  void SetKindAndList(int kind, CDocumListCtrl* list);
  void Init();
  // Sends the change (a null name deletes), rebuilds from the server, refills the list.
  bool oRebuild(bool keepExpansion, const SFolderRequest* change, bool keepMarked, bool resetFilters);
  bool oRefill(bool collapse, bool keepMarked, bool resetFilters);
  bool oSelectFolder(int folderId);
  void Clear();
  void NewFolder();
  void RenameFolder();
  void DeleteFolder();
  void TransferStructure();
  void UpdateFolderCommandFlags();
  void UpdateCaption(HTREEITEM item);
  void SetHighlight(bool on);

  int iGetKind() const { return miKind; }
  std::int32_t iGetCurrentFolder() const { return miCurrentFolder; }
  const std::wstring& sGetFolderPath() const { return msFolderPath; }
  HTREEITEM pItemOfFolder(std::int32_t folderId) const;
  std::int32_t iFolderOf(HTREEITEM item) const;
  // Ends a label edit as the user does: with a text, or cancelled (Esc).
  void EndLabelEdit(HTREEITEM item, const std::wstring* text);
  // Moves (or copies) a folder onto another item, as a release of a drag does.
  bool oDropFolder(std::int32_t folderId, HTREEITEM target, bool copy);

  // CDnDCtrlVX: list rows and folders dropped on an item.
  BOOL oDropCtrl(const QMimeData* data, DROPEFFECT effect, QPoint point) override;
  DROPEFFECT uDragEnterCtrl(const QMimeData* data, DWORD keyState, QPoint point) override;
  void DragLeaveCtrl() override;
  DROPEFFECT uDragOverCtrl(const QMimeData* data, DWORD keyState, QPoint point) override;
  DROPEFFECT uGetDropEffectCtrl() override { return DROPEFFECT_MOVE; }
  QWidget* hGetDropCtrlWnd() override { return viewport(); }
  void DeleteItemData(HTREEITEM) override {}

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  void contextMenuEvent(QContextMenuEvent* event) override;
  void focusInEvent(QFocusEvent* event) override;
  bool edit(const QModelIndex& index, EditTrigger trigger, QEvent* event) override;
  void startDrag(Qt::DropActions actions) override;

 private:
  bool oMayEdit() const;
  bool oRowsDropAllowed() const;
  DROPEFFECT uRowsDropEffect(const QMimeData* data, QPoint point);
  void OnSelectionChanged();
  void FillItems(const FolderRoots& roots);
  void StoreExpansion(FolderRoots& roots) const;
  void FillList(bool resetFilters, bool keepMarked, std::uint32_t extraBits);

  int miKind = 0;
  CDocumListCtrl* mpList = nullptr;
  std::int32_t miCurrentFolder = 0;
  std::wstring msFolderPath;
  std::wstring msProposedName;
  FolderRoots mRoots;  // the last tree built, in the shape of the items
};
