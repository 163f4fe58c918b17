// CTocCtrl: the TOC editor's tree in the TOC pane of the main frame. It
// shows the core's tree (CTocEditor; each item's data is its STocNode with
// the STocItem), edits labels in place (at most 1024 characters), drags
// entries within the tree with QDrag (the base's 500 ms expand timer and
// edge scrolling) and takes documents dragged from the document list under
// the client's private type "application/x-zeran-doclist".
#pragma once

#include <QDockWidget>
#include <QMenu>
#include <functional>
#include <unordered_map>
#include <vector>

#include "fenestra/trees.h"
#include "quillon/toc/toc_display.h"
#include "quillon/toc/toc_doc_commands.h"
#include "quillon/toc/toc_editor.h"

namespace quillon {

// The document list's drag type, the only one taken from outside; its data
// is the drop text in UTF-8.
inline constexpr const char* kDocListMimeType = "application/x-zeran-doclist";
// The tree's own drag of an entry.
inline constexpr const char* kTocEntryMimeType = "application/x-zeran-tocentry";
// The tree's background in a label view (red 227, green 231, blue 234).
inline constexpr COLORREF guLabelViewColor = 0xEAE7E3;

class CTocCtrl : public CTreeCtrlVX, public CDnDCtrlVX, public ITocHost, public ITocDisplay {
 public:
  explicit CTocCtrl(QWidget* parent = nullptr);
  ~CTocCtrl() override;

  // Builds the 18 images, sets them on the tree and registers the drop target.
  void Init();
  CTocEditor& rEditor() { return mEditor; }

  // The operations the rest of the client calls.
  void LoadToc(bool keepExpansion) { mEditor.LoadToc(keepExpansion); }
  void SetToc(int tocId, bool quiet) { mEditor.SetToc(tocId, quiet); }
  bool oSaveModified(bool offerCancel) { return mEditor.oSaveModified(offerCancel); }
  void SaveToc() { mEditor.SaveToc(); }
  void SetLabelView(bool labelView);
  // The caption goes to this sink (the pane's title).
  void SetCaptionSink(std::function<void(const QString&)> sink) { mCaptionSink = std::move(sink); }

  // The widget item of a node and back.
  QTreeWidgetItem* pItemOf(const STocNode* node) const;
  STocNode* pNodeOf(const QTreeWidgetItem* item) const;

  // CTreeCtrlVX: the nodes belong to the editor's core.
  void DeleteItemData(HTREEITEM) override {}

  // CDnDCtrlVX
  BOOL oDropCtrl(const QMimeData* data, DROPEFFECT effect, QPoint point) override;
  DROPEFFECT uDragEnterCtrl(const QMimeData* data, DWORD keyState, QPoint point) override;
  void DragLeaveCtrl() override;
  DROPEFFECT uDragOverCtrl(const QMimeData* data, DWORD keyState, QPoint point) override;
  DROPEFFECT uGetDropEffectCtrl() override { return DROPEFFECT_MOVE; }
  QWidget* hGetDropCtrlWnd() override { return this; }

  // ITocHost
  void TreeChanged() override;
  void StopLabelEdit() override;
  void OpenLabelEdit(STocNode* node) override;
  void SetCaption(const std::wstring& caption) override;
  int iAskOKAllCancel(const std::wstring& text) override;
  bool oChooseSubToc(int tocId, int& objectId, std::wstring& name) override;

  // ITocDisplay
  void ShowToc(int tocId) override {
    SetToc(tocId, false);
    LoadToc(false);
  }

  // The label edit's end, from the item delegate.
  void CommitLabel(const QString& text);

  // The context menu at a point of the viewport (the entry there is
  // selected); the caller owns it. Its commands and those of the keys are
  // chosen in the editor: they go to the command dispatch, the main
  // window's path for every menu, which reaches the steps below through the
  // command's handler row; without a dispatch nothing runs.
  QMenu* pCreateContextMenu(QPoint point);
  void SetCommandDispatch(std::function<void(UINT)> dispatch) { mCommandDispatch = std::move(dispatch); }
  void ChooseCommand(UINT command);
  // The TOC commands with dialogs.
  void ShowTocProperties();
  void EditTocVariables();
  void CheckToc();
  void ShowSubToc();
  // New TOC and Open TOC with their dialogs, and the TOCs that use this one.
  void NewToc();
  void OpenToc();
  void ShowParentTocs();
  void ClearHistory() { mEditor.ClearHistory(); }
  // The steps of the editor's own commands that change the tree; each shows it again.
  void ChangeTree(void (CTocEditor::*step)());
  void AddEntry(std::uint32_t kind);  // eTocEntry
  void RemoveAttachment();
  void RemoveAllAttachments();
  // The TOC to a file and from one, with the file dialogs.
  void ExportToc();
  void ImportToc();
  // The documents of the TOC (all) or of the selected entry marked in the main documents list.
  void MarkDocuments(bool all);
  // The document of the selected entry and its commands: the command's step
  // runs on it when its record allows the command.
  CTocDocCommands& rDocuments() { return mDocuments; }
  void RunOnDocument(UINT command, const std::function<void(CTocDocCommands&)>& step);
  // The key table's action for a key-down; false lets the tree handle it.
  bool oHandleKey(int key, unsigned modifiers);

 protected:
  bool edit(const QModelIndex& index, EditTrigger trigger, QEvent* event) override;
  void closeEditor(QWidget* editor, QAbstractItemDelegate::EndEditHint hint) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void contextMenuEvent(QContextMenuEvent* event) override;

 private:
  QTreeWidgetItem* pAddItem(QTreeWidgetItem* parent, STocNode* node);
  STocNode* pNodeAt(QPoint point) const;
  void StartDrag(STocNode* node);

  CTocEditor mEditor{*this};
  CTocDocCommands mDocuments;
  std::unordered_map<const STocNode*, QTreeWidgetItem*> mmapItems;
  std::vector<QIcon> mvIcons;  // the image list's icons by index
  std::function<void(const QString&)> mCaptionSink;
  std::function<void(UINT)> mCommandDispatch;
  STocNode* mpEditedNode = nullptr;
  bool mbCommitted = false;
  bool mbRefreshing = false;
  QPoint mPressPoint;
  QTreeWidgetItem* mpDropHighlight = nullptr;
};

// The main frame's one TOC editor while it exists (null before).
extern CTocCtrl* gpTocCtrl;
// Puts a new TOC editor into the TOC pane: the pane's widget and caption.
CTocCtrl* pInstallTocCtrl(QDockWidget& pane);
// Reloads the TOC editor's TOC keeping its expansion when it shows one, as
// after documents were removed or came back; unsaved changes of the TOC get
// the save question first (Yes saves them, No drops them). Callable from any
// thread: the reload runs on the user-interface thread and the call waits.
void ReloadShownToc();

}  // namespace quillon
