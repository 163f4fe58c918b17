// Opening, closing and refreshing a project, and the document language.
#include <QApplication>
#include <QGuiApplication>
#include <QInputDialog>
#include <QStatusBar>

#include "fenestra/messages.h"
#include "quillon/base/globals.h"
#include "quillon/base/message_ids.h"
#include "quillon/base/session_snapshot.h"
#include "quillon/base/wait_cursor.h"
#include "quillon/cache/local_cache.h"
#include "quillon/dialogs/dlg_file_lang_sel.h"
#include "quillon/list/combo_list_ctrl.h"
#include "quillon/list/doc_list_ctrl.h"
#include "quillon/list/frame_lists.h"
#include "quillon/list/list_panes.h"
#include "quillon/list/splitter_list_ctrl.h"
#include "quillon/server/call_context.h"
#include "quillon/server/project_calls.h"
#include "quillon/server/project_flags.h"
#include "quillon/server/session_calls.h"
#include "quillon/shell/command_table.h"
#include "quillon/shell/command_texts.h"
#include "quillon/shell/frame_services.h"
#include "quillon/shell/main_frame.h"
#include "quillon/tools/recent_projects.h"
#include "quillon/shell/toc_link.h"
#include "quillon/shell/view_operations.h"
#include "quillon/shell/zeran_view.h"
#include "quillon/tools/link_resolution.h"
#include "rpcmain/free.h"

namespace {

// The first level that grants nothing. LoadProjectData compares unsigned, so negative levels count
// as no access too.
constexpr std::int32_t kNoAccess = 6;

// Handles documents first, then graphics, and skips a folder frame that does not exist.
void FillFolderTrees(bool collapse, bool keepMarked, bool resetFilters) {
  for (const bool documents : {true, false})
    if (CSplitterListCtrl* frame = pFrameFolders(documents)) frame->oFillFolderTree(collapse, keepMarked, resetFilters);
}

void LoadToc(bool keepExpansion) { LoadActiveToc(keepExpansion); }

}  // namespace

// Expects the session's project id and the project name to be set already, as oSwitchToProject
// does. Returns false only when LoadProjectData finds a named project in which the user has no
// rights.
bool CZeranView::OpenProject() {
  gbProjectOpened = true;
  ResetHtmlPrvwID();
  // When the call fails the rights are reset, so that none from the previous project stay in
  // force.
  if (!oRpcGetUserRights(gSession, gUserRights)) ResetUserRights(gUserRights);
  try {
    gLocalCache.SetProjectName(rOpenProject().msName);
  } catch (const CVXExceptionW& error) {
    // A failure to set the cache's project name is reported, but opening goes on.
    oErrorMsg(error);
  }
  gLocalCache.oLoad();
  gLocalCache.ReleaseVanishedCheckouts(rSession().miProjectId);
  gActiveLabel = {};
  ClearTocHistory();
  SetActiveToc(0);
  IRecentProjects& recent = rGetRecentProjects();
  const std::int32_t project = rSession().miProjectId;
  // A negative value means that no language is remembered for this project: the current one is
  // recorded. Otherwise the remembered one takes over.
  if (const std::int32_t remembered = recent.iGetDocLanguage(project); remembered < 0)
    recent.SetDocLanguage(project, iDocLanguage());
  else
    ChangeDocLanguage(remembered);
  SetActiveToc(static_cast<int>(recent.uGetLastToc(project)));
  for (const bool documents : {true, false})
    if (CSplitterListCtrl* frame = pFrameFolders(documents)) {
      // The remembered folder is set here because LoadProjectData fills the trees further down.
      frame->Clear();
      frame->pGetList()->SetFolderID(recent.iGetFolderId(project, documents ? 2 : 3));
    }
  RefreshVersionsAndReferences();
  rGetListPanes().ClearPreview();
  rGetListPanes().ClearNote();
  const bool usable = LoadProjectData();
  UpdateFrameTitle(gpMainFrame);
  AllowOptionCommands(eOptionWord::kOptions1, rOpenProject().miOptions1);
  AllowOptionCommands(eOptionWord::kOptions2, rOpenProject().miOptions2);
  return usable;
}

// Also runs without a project: it then warns, withdraws the rights and still returns true.
bool CZeranView::LoadProjectData() {
  oRpcUpdateSession(rSession());
  if (rSession().miProjectId != 0) {
    int first = rOpenProject().miOptions1, second = rOpenProject().miOptions2;
    // The options start from the known values and are stored only when the server call succeeds.
    if (oRpcGetProjectState(rSession(), first, second)) {
      gProject.miOptions1 = first;
      gProject.miOptions2 = second;
    }
  }
  if (rSession().miProjectId != 0) rGetRecentProjects().AddProject(rSession().miProjectId);
  if (CComboListCtrl* references = pFrameReferences()) references->pGetToolBar()->UpdateButtons();
  if (gpMainFrame) gpMainFrame->UpdateToolbarsByRights();
  ResetAllCommandFlags();
  {
    CShellWaitCursor wait;
    // A newly opened project starts with collapsed trees, no kept marks and reset filters, whereas
    // RefreshProjectViews passes the opposite flags.
    FillFolderTrees(true, false, true);
    LoadToc(false);
  }
  const auto none = [](std::int32_t level) { return static_cast<std::uint32_t>(level) >= kNoAccess; };
  if (!rOpenProject().msName.empty()) {
    // One right out of the three is enough to go on. The false result makes oSwitchToProject close
    // the project again.
    if (none(rUserRights().miDocuments) && none(rUserRights().miGraphics) && none(rUserRights().miToc)) {
      oErrorWarn(quillon_msg::kNoRightsProject, rOpenProject().msName);
      return false;
    }
    return true;
  }
  oErrorWarn(quillon_msg::kNoProjectOpen);
  // Rights without an open project are withdrawn, and the toolbars, already updated above, have to
  // follow the change.
  if (!none(rUserRights().miDocuments) || !none(rUserRights().miGraphics) || !none(rUserRights().miToc)) {
    gUserRights.miDocuments = gUserRights.miGraphics = gUserRights.miToc = kNoAccess;
    if (gpMainFrame) gpMainFrame->UpdateToolbarsByRights();
  }
  return true;
}

// The order matters: the name is cleared before the cache is given it, and the project id is
// zeroed before the rights are fetched again, so that they are not those of the closed project.
void CZeranView::CloseProject() {
  gProject.msName.clear();
  gLocalCache.SetProjectName(rOpenProject().msName);
  gProject.miFlags = 0;
  gSession.miProjectId = 0;
  gActiveLabel = {};
  if (!oRpcGetUserRights(gSession, gUserRights)) ResetUserRights(gUserRights);
  UpdateFrameTitle(gpMainFrame);
  if (gpMainFrame) gpMainFrame->statusBar()->clearMessage();
  ResetAllCommandFlags();
}

// A full refresh skips the save question and also renews the title, the preview and the TOC. A
// partial one asks first, stops on a refusal and leaves those three alone.
void CZeranView::RefreshProjectViews(bool full) {
  if (!full && !oTocSaveModified(true)) return;
  {
    CShellWaitCursor wait;
    if (full) UpdateFrameTitle(gpMainFrame);
    RefreshVersionsAndReferences();
    if (full) rGetListPanes().ClearPreview();
  }
  rGetListPanes().ClearNote();
  FillFolderTrees(false, true, false);
  if (full) LoadToc(true);
}

void CZeranView::OnDocLanguageDialog() {
  if (!oTocSaveModified(true)) return;
  quillon::CDlgFileLangSel dialog(true);
  dialog.SetLanguage(iDocLanguage());
  std::int32_t language = 0;
  // The choice is turned into a command id, so that the dialog and the direct language commands
  // share OnDocLanguage: language 2 becomes uFirst() + 2, and the subtraction there gives 2 again.
  if (dialog.DoModal() == IDOK && dialog.oGetLanguage(&language))
    OnDocLanguage(kDocLanguageBlock.uFirst() + static_cast<std::uint32_t>(language));
}

void CZeranView::OnDocLanguage(std::uint32_t id) {
  const auto language = static_cast<std::int32_t>(id - kDocLanguageBlock.uFirst());
  if (!oTocSaveModified(true) || language == iDocLanguage()) return;
  // Changed only after the save question has passed, because LoadToc then reads the TOC anew.
  giDocLanguage = language;
  if (rSession().miProjectId != 0) {
    rGetRecentProjects().SetDocLanguage(rSession().miProjectId, language);
    LoadToc(true);
  }
  UpdateFrameTitle(gpMainFrame);
  UpdateDocLangButton(gpMainFrame);
}

// The id and name go in first because OpenProject reads them. When it refuses, no project is left
// open; the previous one is not restored.
bool CZeranView::oSwitchToProject(std::int32_t projectId, const std::wstring& name) {
  gSession.miProjectId = projectId;
  gProject.msName = name;
  oRefreshProjectFlags();
  if (OpenProject()) return true;
  CloseProject();
  return false;
}
