// The main frame's panes as the document lists reach them (the panes in
// force unless a test puts its own in place), and the lists that the frame's
// list panes hold.
#include "quillon/list/frame_lists.h"

#include <QApplication>
#include <QDockWidget>

#include "quillon/base/frame_services.h"
#include "quillon/base/main_view.h"
#include "quillon/base/not_built.h"
#include "quillon/list/combo_list_ctrl.h"
#include "quillon/list/doc_list_ctrl.h"
#include "quillon/list/folder_ctrl.h"
#include "quillon/list/list_panes.h"
#include "quillon/list/note_ctrl.h"
#include "quillon/list/preview_ctrl.h"
#include "quillon/list/splitter_list_ctrl.h"
#include "quillon/toc/toc_ctrl.h"
#include "quillon/toc/toc_documents.h"

namespace {

using F = IFrameServices;

// The frame whose panes hold the lists: from the attachment of its lists until it goes.
IFrameServices* gpListFrame = nullptr;

// Finds the list by its type anywhere below the pane, so it also reaches one nested inside a
// folder frame. Without a frame, a pane or a list the result is null, and callers must expect
// that.
CDocumListCtrl* pPaneList(int paneId) {
  QDockWidget* pane = gpListFrame ? gpListFrame->pGetPane(paneId) : nullptr;
  return pane ? pane->findChild<CDocumListCtrl*>() : nullptr;
}

// Holds no pointers of its own: the panes and their controls are looked up again at each call, so
// nothing here goes stale when gpListFrame is cleared. A control that isn't there turns the call
// into a no-op, or into false or null.
class CFrameListPanes : public IListPanes {
 public:
  CDocumListCtrl* pVersionsList() override { return pPaneList(F::kPaneVersions); }
  CDocumListCtrl* pMainList(bool documents) override {
    return pPaneList(documents ? F::kPaneDocuments : F::kPaneGraphics);
  }
  // 0, 1 and 2 stand for documents, graphics and versions. The range is tested before the array is
  // indexed, and any other number gives null.
  QWidget* pListPane(int which) override {
    static const int kPanes[] = {F::kPaneDocuments, F::kPaneGraphics, F::kPaneVersions};
    return gpListFrame && which >= 0 && which < 3 ? gpListFrame->pGetPane(kPanes[which]) : nullptr;
  }
  // On false, kind and documents are left as the caller set them.
  bool oReferences(std::int32_t& kind, bool& documents) override {
    CComboListCtrl* references = pFrameReferences();
    if (!references) return false;
    kind = references->eGetKind();
    documents = references->oIsDocuments();
    return true;
  }
  void RefreshReferences(bool withList) override {
    if (CComboListCtrl* references = pFrameReferences()) references->RefreshView(withList);
  }
  void ReferencesShowForFile(std::int32_t id, bool documents, const std::wstring& name, std::int32_t version) override {
    if (CComboListCtrl* references = pFrameReferences()) references->ShowForFile(id, documents, name, version);
  }
  bool oShowOnlyLatest() override {
    CComboListCtrl* references = pFrameReferences();
    return references && references->oIsOnlyLatest();
  }
  void ClearPreview() override {
    if (CPreviewCtrl* preview = pFramePreview()) preview->Clear();
  }
  void ShowPreview(std::int32_t id, const std::wstring& name) override {
    if (CPreviewCtrl* preview = pFramePreview()) preview->ShowFile(id, name);
  }
  void ClearNote() override {
    if (CNoteCtrl* note = pFrameNote()) note->Clear();
  }
  void ShowNote(const CDocum& record) override {
    if (CNoteCtrl* note = pFrameNote()) note->oShowFileNote(record);
  }
  void FillFolderTree(bool documents, int collapse, int keepMarked, int resetFilters) override {
    if (CSplitterListCtrl* frame = pFrameFolders(documents))
      frame->oFillFolderTree(collapse != 0, keepMarked != 0, resetFilters != 0);
  }
  // Gives a tree only while it has the keyboard focus itself; focus in the list beside it gives
  // null.
  QWidget* pActiveFolderTree() override {
    for (const bool documents : {true, false})
      if (CSplitterListCtrl* frame = pFrameFolders(documents); frame && frame->pGetTree()->hasFocus())
        return frame->pGetTree();
    return nullptr;
  }
  void SelectFolder(bool documents, bool remembered) override {
    if (CSplitterListCtrl* frame = pFrameFolders(documents)) frame->SelectListFolder(remembered);
  }
  bool oSelectFolderID(bool documents, std::int32_t folderId) override {
    CSplitterListCtrl* frame = pFrameFolders(documents);
    return frame && frame->pGetTree()->oSelectFolder(folderId);
  }
  void SetStatusBarText(const std::wstring& text) override {
    if (gpListFrame) gpListFrame->ShowStatusMessage(text);
  }
  // Turns a list back into its pane by comparing it with what the three panes hold now. A list
  // found in none of them leaves the active pane unchanged.
  void SetActiveList(CDocumListCtrl* list) override {
    if (!gpListFrame) return;
    for (int pane : {F::kPaneDocuments, F::kPaneGraphics, F::kPaneVersions})
      if (pPaneList(pane) == list) gpListFrame->SetActiveListPane(pane);
  }
  // The references list is fetched through its own accessor, by its own class; other pane ids go
  // through pPaneList, which gives null for a pane without a list.
  CDocumListCtrl* pActiveList() override {
    if (!gpListFrame) return nullptr;
    const int pane = gpListFrame->iGetActiveListPane();
    return pane == F::kPaneReferences ? pFrameReferences() : pPaneList(pane);
  }
  void SendCommand(std::uint32_t id) override {
    if (gpListFrame) gpListFrame->RunCommand(id);
  }
  QWidget* pFocusWindow() override { return QApplication::focusWidget(); }
  // The pointer leads into the main view, so it shouldn't be kept beyond the view's life.
  CommandFlags* pCommandFlags() override {
    IMainView* view = pMainView();
    return view ? &view->rGetCommandFlags() : nullptr;
  }
  bool oTocOpen() override { return quillon::gpTocCtrl && quillon::gpTocCtrl->rEditor().iGetActiveToc() != 0; }
  // oTocOpen() must be asked first, since it is what rules out a null gpTocCtrl before the editor
  // is reached.
  bool oTocHasEntry(std::int32_t docListId) override {
    return oTocOpen() && quillon::hFindDocEntry(quillon::gpTocCtrl->rEditor().pGetRoot(), docListId) != nullptr;
  }
  void SetCaption(QWidget* pane, const std::wstring& text) override { rFrameServices().SetPaneCaption(pane, text); }
  std::wstring sGetCaption(QWidget* pane) override { return pane ? pane->windowTitle().toStdWString() : L""; }
  void ShowWaitCursor() override {}
};

CFrameListPanes gFramePanes;
// Not owned here: whoever sets other panes must keep them alive until they are taken out again.
IListPanes* gpPanes = nullptr;

// The same lookup as pPaneList for any control class; the pFrame... accessors below differ just in
// the type and the pane they pass.
template <class T>
T* pPaneChild(int paneId) {
  QDockWidget* pane = gpListFrame ? gpListFrame->pGetPane(paneId) : nullptr;
  return pane ? pane->findChild<T*>() : nullptr;
}

// Builds the folder tree and list of one pane; kind is 0 for documents and 1 for graphics.
// setWidget() hands the control to the pane, which from then on owns it and lets findChild reach
// it. The pane must exist.
CSplitterListCtrl* pAttachFolders(IFrameServices* frame, int paneId, int baseId, int kind) {
  QDockWidget* pane = frame->pGetPane(paneId);
  auto* folders = new CSplitterListCtrl;
  folders->oCreate(pane, baseId, kind);
  folders->Init(true, true);
  pane->setWidget(folders);
  return folders;
}

// The counterpart for a pane with a plain list and no folder tree, again owned by the pane after
// setWidget().
CDocumListCtrl* pAttach(IFrameServices* frame, int paneId, int controlId, eDocListKind kind) {
  QDockWidget* pane = frame->pGetPane(paneId);
  auto* list = new CDocumListCtrl;
  list->oCreate(pane, controlId, kind, false);
  list->oInit(true, true);
  pane->setWidget(list);
  return list;
}

}  // namespace

// Null until AttachFrameLists has run and again after DetachFrameLists, as with the three
// accessors that follow.
CSplitterListCtrl* pFrameFolders(bool documents) {
  return pPaneChild<CSplitterListCtrl>(documents ? F::kPaneDocuments : F::kPaneGraphics);
}
CComboListCtrl* pFrameReferences() { return pPaneChild<CComboListCtrl>(F::kPaneReferences); }
CNoteCtrl* pFrameNote() { return pPaneChild<CNoteCtrl>(F::kPaneNote); }
CPreviewCtrl* pFramePreview() { return pPaneChild<CPreviewCtrl>(F::kPanePreview); }

// Shows a pane with its folder tree or as one flat list. With folders the tree's filling takes
// over all three flags; without them the tree is emptied and collapse has no use. False also means
// that the frame isn't there.
bool oShowFrameFolders(bool documents, bool withFolders, bool collapse, bool keepMarked, bool resetFilters) {
  CSplitterListCtrl* frame = pFrameFolders(documents);
  if (!frame) return false;
  frame->ShowFolderTree(withFolders);
  if (withFolders) return frame->oFillFolderTree(collapse, keepMarked, resetFilters);
  frame->pGetTree()->Clear();
  // Folder -1 stands for no single folder, so the list shows all files; it has to be set before
  // oFill() reads the list.
  frame->pGetList()->SetFolderID(-1);
  // Mind the order: oFill() takes resetFilters before keepMarked, while oFillFolderTree() takes
  // them the other way round.
  return frame->pGetList()->oFill(resetFilters, keepMarked);
}

IListPanes& rGetListPanes() { return gpPanes ? *gpPanes : gFramePanes; }
// Null brings the frame's own panes back into force.
void SetListPanes(IListPanes* panes) { gpPanes = panes; }

// Creates the controls of all six panes and gives each to its pane. The frame must not be null and
// must already have these panes, because they are used without a test.
void AttachFrameLists(IFrameServices* frame) {
  // Set before anything is built, so that a control that looks up its neighbours through
  // rGetListPanes() while it is being set up already reaches this frame.
  gpListFrame = frame;
  pAttachFolders(frame, F::kPaneDocuments, kDocumentsFrameId, 0);
  pAttachFolders(frame, F::kPaneGraphics, kGraphicsFrameId, 1);
  pAttach(frame, F::kPaneVersions, kVersionsListId, eDocListVersions);
  QDockWidget* referencesPane = frame->pGetPane(F::kPaneReferences);
  auto* references = new CComboListCtrl;
  references->oCreate(referencesPane, CComboListCtrl::kControlId, eDocListReferences);
  references->oInit(true, true);
  references->pGetToolBar()->AddButtons(references);
  referencesPane->setWidget(references);
  QDockWidget* notePane = frame->pGetPane(F::kPaneNote);
  auto* note = new CNoteCtrl(notePane);
  note->setObjectName(QStringLiteral("1322"));
  note->InitCtrl();
  notePane->setWidget(note);
  QDockWidget* previewPane = frame->pGetPane(F::kPanePreview);
  auto* preview = new CPreviewCtrl;
  preview->oCreate(previewPane);
  previewPane->setWidget(preview);
}

// Refills the list of one pane with its filters and marked rows kept. A null frame, a missing pane
// or a pane without a list is passed over.
void FillFrameList(IFrameServices* frame, int paneId) {
  QDockWidget* pane = frame ? frame->pGetPane(paneId) : nullptr;
  if (auto* list = pane ? pane->findChild<CDocumListCtrl*>() : nullptr) list->oFill(false, true);
}

// Drops just the pointer; the controls stay with their panes. Later lookups give null instead of
// reaching into a frame that is going away.
void DetachFrameLists() { gpListFrame = nullptr; }

// Works on the frame it is given and not on gpListFrame, so it doesn't depend on whether the lists
// are still attached. The three panes must exist, but one without a list is skipped.
void SaveFrameListColumns(IFrameServices* frame) {
  if (!frame) return;
  for (int pane : {F::kPaneDocuments, F::kPaneGraphics, F::kPaneVersions})
    if (auto* list = frame->pGetPane(pane)->findChild<CDocumListCtrl*>()) list->SaveColumns();
}

// Goes through rGetListPanes(), so panes set by SetListPanes() are refilled in place of the
// frame's.
void RefillMainLists() {
  for (const bool documents : {true, false})
    if (CDocumListCtrl* list = rGetListPanes().pMainList(documents)) list->oFill(false, true);
}

// An action that was started without a list has no row to update and is ignored.
void UpdateListRow(const CDocumAction* action) {
  if (action && action->mpList) action->mpList->UpdateRow(*action);
}
