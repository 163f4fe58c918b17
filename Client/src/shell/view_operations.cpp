// The client's own set of the operations the view's command handlers call.
#include "fundel/message_ids.h"
#include "quillon/shell/desktop_open.h"
#include "quillon/shell/view_operations.h"

#include <QApplication>
#include <QFileDialog>
#include <QStringList>

#include "fenestra/messages.h"
#include "fenestra/msgbox.h"
#include "fundel/messages.h"
#include "fundel/processes.h"
#include "quillon/admin/dlg_dtd_admin.h"
#include "quillon/admin/dlg_group_admin.h"
#include "quillon/admin/dlg_proj_admin.h"
#include "quillon/admin/dlg_proj_open.h"
#include "quillon/admin/dlg_server_admin.h"
#include "quillon/admin/dlg_user_admin.h"
#include "quillon/admin/dlg_wf_act_overview.h"
#include "quillon/admin/dlg_wf_editor.h"
#include "quillon/admin/dlg_wf_history.h"
#include "quillon/admin/dlg_wf_todo.h"
#include "quillon/base/session_snapshot.h"
#include "quillon/cache/local_cache.h"
#include "quillon/dialogs/dlg_attach.h"
#include "quillon/dialogs/dlg_dmrl_import.h"
#include "quillon/dialogs/dlg_embedded_lists.h"
#include "quillon/dialogs/dlg_file_bulk_import.h"
#include "quillon/dialogs/dlg_iprf.h"
#include "quillon/dialogs/dlg_labels.h"
#include "quillon/list/doc_list_ctrl.h"
#include "quillon/list/folder_ctrl.h"
#include "quillon/list/frame_lists.h"
#include "quillon/list/list_panes.h"
#include "quillon/list/splitter_list_ctrl.h"
#include "quillon/operations/bulk_import.h"
#include "quillon/list/commands/doc_list_cmd_ui.h"
#include "quillon/operations/thread_doc_list_action.h"
#include "quillon/shell/command_line.h"
#include "quillon/shell/frame_services.h"
#include "quillon/shell/help_documents.h"
#include "quillon/base/globals.h"
#include "quillon/shell/shell_view.h"
#include "quillon/tools/recent_projects.h"
#include "quillon/shell/toc_link.h"
#include "quillon/toc/dlg_toc_admin.h"
#include "quillon/toc/pub_instructions.h"
#include "quillon/toc/toc_ctrl.h"
#include "quillon/tools/data_import.h"
#include "quillon/tools/dlg_app_feedback.h"
#include "quillon/tools/dlg_options.h"
#include "quillon/tools/mru_projects.h"
#include "quillon/tools/notes_import.h"
#include "quillon/operations/tool_functions.h"

namespace {

using quillon::gpTocCtrl;

// The main window as the owner of the dialogs; null while there is none.
QWidget* pFrameWidget() { return pFrameWindow() ? pFrameWindow()->pMainWindow() : nullptr; }

// The list a command acts on: where it was chosen, else the active one.
CDocumListCtrl* pTargetList() { return pCommandList(pFrameWindow()); }

// The cast gives null both when no folder tree is active and when the active one is of another
// class, so one null test covers both cases.
CFolderCtrl* pActiveFolderTree() { return dynamic_cast<CFolderCtrl*>(rGetListPanes().pActiveFolderTree()); }

// It holds no data of its own: each method works on the panes, the session and the import globals
// as they are at the time of the call. That is why one shared instance is enough for the handlers.
class CClientViewOperations : public IViewOperations {
 public:
  // The result is a snapshot. Each source is tested before use, and where one is absent, the
  // fields that depend on it keep the defaults of SViewTargets or become false.
  SViewTargets Targets() override {
    SViewTargets targets;
    if (CDocumListCtrl* list = pTargetList()) {
      IListPanes& panes = rGetListPanes();
      targets.miListKind = static_cast<int>(list->eGetKind());
      // The kind alone does not identify the main lists, so the pointers are compared. Any other
      // target list leaves both flags false.
      targets.mbMainDocuments = list == panes.pMainList(true);
      targets.mbMainGraphics = list == panes.pMainList(false);
    }
    targets.mbMayDelete = pMainView() && oFlag(pMainView()->rGetCommandFlags(), eViewFlag::kDelete);
    targets.mbTocFocused = gpTocCtrl && gpTocCtrl->hasFocus();
    targets.mbFolderTree = pActiveFolderTree() != nullptr;
    targets.mbTocPaneVisible = pFrameWindow() && oIsPaneVisible(pFrameWindow()->pGetPane(IFrameServices::kPaneToc));
    // Without a TOC control the id and the name are not filled in. StartReview takes an id of 0 to
    // mean that no TOC is open.
    if (gpTocCtrl) {
      targets.miActiveToc = gpTocCtrl->rEditor().iGetActiveToc();
      targets.msTocName = gpTocCtrl->rEditor().rsGetTocName();
    }
    return targets;
  }
  bool oSaveQuestion() override { return oTocSaveModified(true); }
  // Refreshes the list captions and references first, then the folder trees for documents and
  // graphics, and the TOC last. A side without a folder frame is skipped.
  void RefreshViews() override {
    RefreshVersionsAndReferences();
    rGetListPanes().ClearNote();
    for (const bool documents : {true, false})
      if (CSplitterListCtrl* frame = pFrameFolders(documents)) frame->oFillFolderTree(false, true, false);
    LoadActiveToc(true);
  }
  void RefillLists() override { RefillMainLists(); }
  // The two ways need different things: the folder import runs on the globals alone, while the
  // Excel import also needs the view for the path of its table and does nothing without one.
  // BulkImport stores the chosen paths before it calls this.
  void StartBulkImport(bool excel, bool documents) override {
    // The bulk import takes the folders and the Excel list the dialog left in the view.
    if (!excel)
      StartImportFolders(documents, gsImportDocFolder, gsImportImgFolder, pFrameWidget(), 0);
    else if (pShellView())
      StartImportExcel(documents, pShellView()->rGetPathSettings().msExcelTable, gsImportDocFolder, gsImportImgFolder);
  }
  // The leading :: selects the free function. Without it the name would resolve to this method,
  // which would call itself without end.
  void ImportFiles(bool documents) override { ::ImportFiles(documents); }
  // Without a shell view there are no settings to edit, and the false result makes the Settings
  // command stop as if the dialog had been cancelled.
  bool oSettingsDialog() override { return pShellView() && oRunSettingsDialog(pShellView()->rGetPathSettings()); }
  void ClearCache(std::int32_t projectId) override {
    gLocalCache.ReleaseVanishedCheckouts(projectId);
    gLocalCache.Clear();
  }
  // The place is ignored here, and the handler runs directly and is finished when this returns.
  void RunHandler(eHandlerPlace, const FnCommandHandler& handler, const SCommandCall& call) override { handler(call); }
  // Renumbers the dialog's answer: a negative choice becomes -1, 1 becomes 0, and anything else,
  // such as 0, becomes 1. Callers must test for -1 before they use the mode.
  int iAskDelete(bool documents) override {
    const int choice = rDocListCmdUI().iChooseDeleteMode(documents);
    if (choice < 0) return -1;
    return choice == 1 ? 0 : 1;  // the dialog's 1 is "delete definitely"
  }
  // The title and the filter are message ids, looked up in the session's current language. On
  // cancel the method returns false and leaves the path unchanged.
  bool oChooseFile(bool save, DWORD titleId, DWORD filterId, const wchar_t* defaultExtension,
                   std::wstring& path) override {
    const auto language = static_cast<eLanguage>(rSession().miLanguage);
    const QString title = QString::fromStdWString(sGetErrorTextW(language, MsgId{titleId}));
    const QString filter = QString::fromStdWString(sQtFileFilter(sGetErrorTextW(language, MsgId{filterId})));
    QFileDialog dialog(pFrameWidget(), title, QString(), filter);
    dialog.setAcceptMode(save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    // Saving must accept a name that does not exist yet, whereas opening insists on an existing
    // file.
    dialog.setFileMode(save ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
    // A null extension is allowed, as the DMRL command passes it; a typed name then gets no suffix
    // added.
    if (defaultExtension) dialog.setDefaultSuffix(QString::fromWCharArray(defaultExtension));
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return false;
    path = dialog.selectedFiles().front().toStdWString();
    return true;
  }
  void StartProgram(const std::vector<std::wstring>& arguments) override {
    if (arguments.empty()) return;
    // The desktop's opener is heard to its end: it fails when there is no program for the kind.
    if (arguments.size() == 2 && arguments.front() == L"xdg-open") return OpenOnDesktop(arguments[1]);
    // Detached, reaped and with its standard streams on /dev/null.
    if (!oStartProcessDetached(arguments.front(), {arguments.begin() + 1, arguments.end()}))
      oErrorMsg(fundel_msg::kProcessCouldNotStarted, arguments.front(), sJoinCommandLine({arguments.begin() + 1, arguments.end()}));
  }
  // The text is both input and output. It is replaced only after OK, so a workflow that cannot be
  // imported, or an editor that is cancelled, leaves the caller's text as it was.
  bool oEditWorkflow(std::wstring& xpdl) override {
    CDlgWfEditor editor(xpdl, nullptr);
    if (!editor.oImportXpdl() || editor.DoModal() != IDOK) return false;
    xpdl = editor.mWorkflow.mpDoc.sXml();
    return true;
  }
  // The incoming choice fills the dialog's paths, and the same structure carries the answer back.
  // It is not written before OK, so a cancelled dialog changes nothing.
  bool oBulkImportDialog(SBulkImportChoice& choice) override {
    quillon::CDlgFileBulkImport dialog;
    dialog.SetPaths(choice.msExcel, choice.msDocuments, choice.msGraphics);
    // The view is looked up when the button is used, not when the dialog is built, so no pointer
    // to it is kept.
    dialog.mfnChooseLanguage = [] {
      if (pShellView()) pShellView()->OnDocLanguageDialog();
    };
    if (dialog.DoModal() != IDOK) return false;
    std::wstring documents, graphics;
    dialog.GetPaths(choice.msExcel, documents, graphics);
    const quillon::SBulkImportState& state = dialog.rGetState();
    // A part that is not ticked returns an empty folder, whatever path stands in its field.
    // BulkImport reads the empty text as a sign to keep the folder it remembered before.
    choice.msDocuments = state.miDocuments != 0 ? documents : L"";
    choice.msGraphics = state.miGraphics != 0 ? graphics : L"";
    choice.mbExcel = state.miExcel != 0;
    // Documents are imported in the document language.
    choice.mbDocumentLanguage = state.miDocuments != 0;
    return true;
  }
  // The box shares the id 50000 and the set gsetDontAskAgain with SwitchLanguage, which checks
  // them before it even builds the text.
  void ShowLanguageChanged(const std::wstring& text) override {
    CDlgOK box(static_cast<eLanguage>(rSession().miLanguage), 50784, text, 1076);
    if (!box.oDontAskAgain(50000, &gsetDontAskAgain)) box.DoModal();
  }
  // The first parameter, the current project's id, is not used here. The name may already be
  // altered when the choice fails, so callers should use it only after true; the id is written
  // only then.
  bool oChooseProject(std::int32_t, std::wstring& name, std::uint32_t& projectId) override {
    unsigned id = 0;
    if (!oChooseProjectToOpen(name, id)) return false;
    projectId = id;
    return true;
  }
  bool oRecentProject(DWORD position, std::wstring& name, std::uint32_t& projectId) override {
    return rGetMruProjects().oGetProject(position, name, projectId);
  }
  void ReadDmrl(const std::wstring& path) override {
    // The reader shows its own messages, so a failed reading opens nothing.
    quillon::CDlgDMRLImport dialog(nullptr);
    if (dialog.rGetList().oRead(path)) dialog.DoModal();
  }
};

// Null means that the client's own set is in use.
IViewOperations* gpOperations = nullptr;

}  // namespace

// The client's set is created on the first call and lives until the program ends. The pointer is
// examined on each call, so a replacement takes effect at the next one, but a reference fetched
// earlier still leads to the old set.
IViewOperations& rGetViewOperations() {
  static CClientViewOperations client;
  return gpOperations ? *gpOperations : client;
}

// Only the pointer is stored and nothing is deleted, so the caller keeps ownership and must keep
// the object alive while it is set. Passing null brings back the client's own set.
void SetViewOperations(IViewOperations* operations) { gpOperations = operations; }

void RefreshVersionsAndReferences() {
  IListPanes& panes = rGetListPanes();
  if (CDocumListCtrl* versions = panes.pVersionsList()) versions->UpdateCaption();
  panes.RefreshReferences(true);
}

// Turns a filter of description and pattern pairs divided by bars into Qt's form.
// "Excel|*.xls;*.xlsx|All (*.*)|*.*" becomes "Excel (*.xls *.xlsx);;All (*.*)": the first pair
// gets its patterns in brackets, the second already has them.
std::wstring sQtFileFilter(const std::wstring& filter) {
  std::wstring result;
  std::size_t start = 0;
  while (start < filter.size()) {
    const std::size_t bar = filter.find(L'|', start);
    // A rest without a bar has no pattern, and an empty description marks the end. In "A|*.a||"
    // the second round starts directly on the last bar and stops, leaving "A (*.a)".
    if (bar == std::wstring::npos || bar == start) break;
    const std::size_t end = filter.find(L'|', bar + 1);
    const std::wstring description = filter.substr(start, bar - start);
    // The last pattern may lack a closing bar; npos as the length then takes the rest of the text.
    const std::wstring pattern = filter.substr(bar + 1, end == std::wstring::npos ? end : end - bar - 1);
    if (!result.empty()) result += L";;";
    std::wstring patterns = pattern;
    for (wchar_t& c : patterns)
      if (c == L';') c = L' ';
    // A description that already names its pattern keeps its text.
    result += description.find(L'(') != std::wstring::npos ? description : description + L" (" + patterns + L")";
    if (end == std::wstring::npos) break;
    start = end + 1;
  }
  return result;
}
