// The main frame's panes as the document lists reach them, and the lists
// that the frame's list panes hold.
#include "quillon/list/list_panes.h"

#include <QApplication>
#include <QDockWidget>
#include <QStatusBar>

#include "quillon/list/doc_list_ctrl.h"
#include "quillon/list/frame_lists.h"
#include "quillon/shell/frame_services.h"
#include "quillon/shell/main_frame.h"
#include "quillon/shell/not_built.h"
#include "quillon/shell/zeran_view.h"

namespace {

// Asks gpMainFrame afresh at each call, so a frame that isn't there gives null, as does a pane
// that holds no list.
CDocumListCtrl* pPaneList(int paneId) {
  QDockWidget* pane = gpMainFrame ? gpMainFrame->pGetPane(paneId) : nullptr;
  return pane ? pane->findChild<CDocumListCtrl*>() : nullptr;
}

// Serves the three list panes, the status bar, the captions and the command flags for real. Calls
// for the references, preview, note and folder tree either warn or answer false or null, so
// callers take the same path as when those panes are empty.
class CFrameListPanes : public IListPanes {
 public:
  CDocumListCtrl* pVersionsList() override { return pPaneList(CMainFrame::kPaneVersions); }
  CDocumListCtrl* pMainList(bool documents) override {
    return pPaneList(documents ? CMainFrame::kPaneDocuments : CMainFrame::kPaneGraphics);
  }
  // Numbers the panes 0 for documents, 1 for graphics and 2 for versions, and tests the range
  // before indexing.
  QWidget* pListPane(int which) override {
    static const int kPanes[] = {CMainFrame::kPaneDocuments, CMainFrame::kPaneGraphics, CMainFrame::kPaneVersions};
    return gpMainFrame && which >= 0 && which < 3 ? gpMainFrame->pGetPane(kPanes[which]) : nullptr;
  }
  bool oReferences(std::int32_t&, bool&) override { return false; }  // the references pane comes with its list
  void RefreshReferences(bool) override { WarnNotBuiltYet("CComboListCtrl::RefreshView"); }
  void ReferencesShowForFile(std::int32_t, bool, const std::wstring&, std::int32_t) override {
    WarnNotBuiltYet("CComboListCtrl::ShowForFile");
  }
  bool oShowOnlyLatest() override { return false; }
  void ClearPreview() override { WarnNotBuiltYet("CPreviewCtrl::Clear"); }
  void ShowPreview(std::int32_t, const std::wstring&) override { WarnNotBuiltYet("CPreviewCtrl::ShowPreview"); }
  void ClearNote() override { WarnNotBuiltYet("CNoteCtrl::Clear"); }
  void ShowNote(const CDocum&) override { WarnNotBuiltYet("CNoteCtrl::ShowNote"); }
  void FillFolderTree(bool, int, int, int) override { WarnNotBuiltYet("CSplitterListCtrl::oFillFolderTree"); }
  QWidget* pActiveFolderTree() override { return nullptr; }
  void SelectFolder(bool, bool) override { WarnNotBuiltYet("CFolderCtrl::oSelectFolder"); }
  // No timeout is given, so the text stays until another message replaces it or it is cleared.
  void SetStatusBarText(const std::wstring& text) override {
    if (gpMainFrame) gpMainFrame->statusBar()->showMessage(QString::fromStdWString(text));
  }
  // Finds the pane by comparing the list with what each pane holds; a list in none of the three
  // changes nothing.
  void SetActiveList(CDocumListCtrl* list) override {
    if (!gpMainFrame) return;
    for (int pane : {CMainFrame::kPaneDocuments, CMainFrame::kPaneGraphics, CMainFrame::kPaneVersions})
      if (pPaneList(pane) == list) gpMainFrame->SetActiveListPane(pane);
  }
  QWidget* pFocusWindow() override { return QApplication::focusWidget(); }
  // Points into the main view and is null without one, so fetch it anew and don't store it.
  CommandFlags* pCommandFlags() override { return gpMainView ? &gpMainView->rGetCommandFlags() : nullptr; }
  bool oTocOpen() override { return false; }  // the TOC editor tells once it is in its pane
  bool oTocHasEntry(std::int32_t) override { return false; }
  void SetCaption(QWidget* pane, const std::wstring& text) override { SetPaneCaption(pane, text); }
  std::wstring sGetCaption(QWidget* pane) override { return pane ? pane->windowTitle().toStdWString() : L""; }
  void ShowWaitCursor() override {}
};

CFrameListPanes gFramePanes;
// Null means that gFramePanes is in force; a replacement isn't owned and must outlive its use.
IListPanes* gpPanes = nullptr;

// Creates a list, sets it up and puts it into its pane. The pane owns it after setWidget(), and
// that parentage is also what pPaneList relies on to find it.
CDocumListCtrl* pAttach(CMainFrame* frame, int paneId, int controlId, eDocListKind kind) {
  QDockWidget* pane = frame->pGetPane(paneId);
  auto* list = new CDocumListCtrl;
  list->oCreate(pane, controlId, kind, false);
  list->oInit(true, true);
  pane->setWidget(list);
  return list;
}

}  // namespace

IListPanes& rGetListPanes() { return gpPanes ? *gpPanes : gFramePanes; }
void SetListPanes(IListPanes* panes) { gpPanes = panes; }

// Puts the lists into their panes without filling them; FillFrameList does that pane by pane. The
// lookups above go through gpMainFrame and not through the frame given here, so they find these
// lists only if both are the same.
void AttachFrameLists(CMainFrame* frame) {
  // The documents and graphics panes show plain lists of all files until
  // the folder frames hold them.
  CDocumListCtrl* documents = pAttach(frame, CMainFrame::kPaneDocuments, CMainFrame::kPaneDocuments + 2, eDocListDocuments);
  CDocumListCtrl* graphics = pAttach(frame, CMainFrame::kPaneGraphics, CMainFrame::kPaneGraphics + 2, eDocListGraphics);
  // -1 ties the list to no single folder, and it has to be set before the first filling for that
  // to show all files.
  documents->SetFolderID(-1);
  graphics->SetFolderID(-1);
  pAttach(frame, CMainFrame::kPaneVersions, kVersionsListId, eDocListVersions);
}

// Refills without resetting anything on a null frame or an empty pane: both are simply passed
// over.
void FillFrameList(CMainFrame* frame, int paneId) {
  QDockWidget* pane = frame ? frame->pGetPane(paneId) : nullptr;
  if (auto* list = pane ? pane->findChild<CDocumListCtrl*>() : nullptr) list->oFill(false, true);
}

// A null frame is ignored and a pane without a list skipped, but the three panes themselves must
// exist.
void SaveFrameListColumns(CMainFrame* frame) {
  if (!frame) return;
  for (int pane : {CMainFrame::kPaneDocuments, CMainFrame::kPaneGraphics, CMainFrame::kPaneVersions})
    if (auto* list = frame->pGetPane(pane)->findChild<CDocumListCtrl*>()) list->SaveColumns();
}

// Passes the result of an action to the list it came from; without an action or a list there is
// nothing to update.
void UpdateListRow(const CDocumAction* action) {
  if (action && action->mpList) action->mpList->UpdateRow(*action);
}
