// The client's own set of the operations the view's command handlers call:
// each name runs the class that is built, and every other name is a named
// step that warns "<name>: not built yet" and answers false.
#include "quillon/shell/view_operations.h"

#include <QApplication>
#include <QFileDialog>
#include <QProcess>
#include <QStringList>
#include <functional>
#include <map>

#include "fenestra/messages.h"
#include "fenestra/msgbox.h"
#include "fundel/messages.h"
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
#include "quillon/dialogs/dlg_file_questions.h"
#include "quillon/dialogs/dlg_iprf.h"
#include "quillon/dialogs/dlg_labels.h"
#include "quillon/list/doc_list_ctrl.h"
#include "quillon/list/folder_ctrl.h"
#include "quillon/list/frame_lists.h"
#include "quillon/list/list_panes.h"
#include "quillon/list/splitter_list_ctrl.h"
#include "quillon/operations/bulk_import.h"
#include "quillon/operations/doc_list_cmd.h"
#include "quillon/shell/command_line.h"
#include "quillon/shell/frame_services.h"
#include "quillon/shell/help_documents.h"
#include "quillon/base/globals.h"
#include "quillon/shell/main_frame.h"
#include "quillon/base/not_built.h"
#include "quillon/shell/recent_projects.h"
#include "quillon/shell/toc_link.h"
#include "quillon/shell/zeran_view.h"
#include "quillon/toc/dlg_toc_admin.h"
#include "quillon/toc/pub_instructions.h"
#include "quillon/toc/toc_ctrl.h"
#include "quillon/tools/data_import.h"
#include "quillon/tools/dlg_app_feedback.h"
#include "quillon/tools/dlg_options.h"
#include "quillon/tools/mru_projects.h"
#include "quillon/tools/notes_import.h"
#include "quillon/tools/tool_functions.h"

namespace {

constexpr DWORD kProcessNotStarted = 39081;  // "Process '%1' could not be started.\n%2"

using quillon::gpTocCtrl;
using FnOperation = std::function<bool(std::int64_t argument)>;

CDocumListCtrl* pActiveList() {
  if (!gpMainFrame) return nullptr;
  IListPanes& panes = rGetListPanes();
  switch (gpMainFrame->iGetActiveListPane()) {
    case CMainFrame::kPaneDocuments: return panes.pMainList(true);
    case CMainFrame::kPaneGraphics: return panes.pMainList(false);
    case CMainFrame::kPaneVersions: return panes.pVersionsList();
    default: return nullptr;
  }
}

CFolderCtrl* pActiveFolderTree() { return dynamic_cast<CFolderCtrl*>(rGetListPanes().pActiveFolderTree()); }

// A modal dialog of the shell's kind built on the stack.
template <class Dialog, class... Arguments>
bool oModal(Arguments&&... arguments) {
  Dialog dialog(std::forward<Arguments>(arguments)...);
  return dialog.DoModal() == IDOK;
}

// A list command on the active list.
FnOperation ListCommand(void (CDocumListCmd::*member)()) {
  return [member](std::int64_t) {
    if (CDocumListCtrl* list = pActiveList()) {
      CDocumListCmd command(list);
      (command.*member)();
    }
    return false;
  };
}
FnOperation ListCommandWith(std::function<void(CDocumListCmd&, std::int64_t)> call) {
  return [call = std::move(call)](std::int64_t argument) {
    if (CDocumListCtrl* list = pActiveList()) {
      CDocumListCmd command(list);
      call(command, argument);
    }
    return false;
  };
}
FnOperation ListCtrlCommand(void (CDocumListCtrl::*member)()) {
  return [member](std::int64_t) {
    if (CDocumListCtrl* list = pActiveList()) (list->*member)();
    return false;
  };
}
FnOperation ListCtrlCommandWith(std::function<void(CDocumListCtrl&, std::int64_t)> call) {
  return [call = std::move(call)](std::int64_t argument) {
    if (CDocumListCtrl* list = pActiveList()) call(*list, argument);
    return false;
  };
}
FnOperation TocCommand(UINT command) {
  return [command](std::int64_t) {
    if (gpTocCtrl) gpTocCtrl->RunCommand(command);
    return false;
  };
}
// A document command on the selected TOC entry's document; the program
// argument -1 is the command itself, 0 its Select Program..., else the
// program's command id.
FnOperation TocDocumentCommand(UINT command, UINT chooseCommand = 0) {
  return [command, chooseCommand](std::int64_t program) {
    const UINT id = program == -1 || chooseCommand == 0 ? command
                    : program == 0                       ? chooseCommand
                                                         : static_cast<UINT>(program);
    if (gpTocCtrl) gpTocCtrl->RunDocumentCommand(id);
    return false;
  };
}
FnOperation FolderCommand(void (CFolderCtrl::*member)()) {
  return [member](std::int64_t) {
    if (CFolderCtrl* tree = pActiveFolderTree()) (tree->*member)();
    return false;
  };
}
FnOperation Plain(std::function<void()> call) {
  return [call = std::move(call)](std::int64_t) {
    call();
    return false;
  };
}

const std::map<std::string, FnOperation>& rOperations() {
  using C = CDocumListCmd;
  static const std::map<std::string, FnOperation> operations = {
      {"CDocumListCmd::Checks", ListCommand(&C::Checks)},
      {"CDocumListCmd::CheckIn", ListCommandWith([](C& c, std::int64_t temporary) { c.CheckIn(temporary != 0); })},
      {"CDocumListCmd::CheckInTempServerVersion", ListCommand(&C::CheckInTempServerVersion)},
      {"CDocumListCmd::LoadTemporaryVersion", ListCommand(&C::LoadTemporaryVersion)},
      {"CDocumListCmd::CheckOut", ListCommand(&C::CheckOut)},
      {"CDocumListCmd::CompareVersions", ListCommand(&C::CompareVersions)},
      {"CDocumListCmd::CopyFileNames", ListCommand(&C::CopyFileNames)},
      {"CDocumListCmd::Delete", ListCommandWith([](C& c, std::int64_t deactivate) { c.Delete(deactivate != 0); })},
      {"CDocumListCmd::WriteDMRL", ListCommand(&C::WriteDMRL)},
      {"CDocumListCmd::MissingReferencedDMs", ListCommand(&C::MissingReferencedDMs)},
      {"CDocumListCmd::UpdateReferencedGraphics", ListCommand(&C::UpdateReferencedGraphics)},
      {"CDocumListCmd::Edit", ListCommandWith([](C& c, std::int64_t) { c.Edit(false); })},
      {"CDocumListCmd::EditWith",
       ListCommandWith([](C& c, std::int64_t id) { c.EditWith(static_cast<std::uint32_t>(id)); })},
      {"CDocumListCmd::CreateNextIssue", ListCommand(&C::CreateNextIssue)},
      {"CDocumListCmd::Export", ListCommand(&C::Export)},
      {"CDocumListCmd::ExportNotes", ListCommand(&C::ExportNotes)},
      {"CDocumListCmd::ChangeISSDATE", ListCommand(&C::ChangeISSDATE)},
      {"CDocumListCmd::CreateLabel", ListCommand(&C::CreateLabel)},
      {"CDocumListCmd::AnalyseLanguages", ListCommand(&C::AnalyseLanguages)},
      {"CDocumListCmd::MarkInMainList", ListCommand(&C::MarkInMainList)},
      {"CDocumListCmd::Metadata", ListCommand(&C::Metadata)},
      {"CDocumListCmd::NewGraphicWithICN", ListCommand(&C::NewGraphicWithICN)},
      {"CDocumListCmd::Properties", ListCommand(&C::Properties)},
      {"CDocumListCmd::Publish", ListCommand(&C::Publish)},
      {"CDocumListCmd::Purge", ListCommand(&C::Purge)},
      {"CDocumListCmd::ChangeQA", ListCommand(&C::ChangeQA)},
      {"CDocumListCmd::Reactivate", ListCommand(&C::Reactivate)},
      {"CDocumListCmd::Read", ListCommandWith([](C& c, std::int64_t) { c.Read(false); })},
      {"CDocumListCmd::ReadWith",
       ListCommandWith([](C& c, std::int64_t id) { c.ReadWith(static_cast<std::uint32_t>(id)); })},
      {"CDocumListCmd::UpdateSlaves", ListCommand(&C::UpdateSlaves)},
      {"CDocumListCmd::Translate", ListCommand(&C::Translate)},
      {"CDocumListCmd::UndoCheckOut", ListCommand(&C::UndoCheckOut)},
      {"CDocumListCmd::WriteCache", ListCommand(&C::WriteCache)},
      {"CDocumListCmd::SynchronizeLanguages", ListCommand(&C::SynchronizeLanguages)},
      {"CDocumListCmd::DataModuleView", ListCommand(&C::DataModuleView)},
      {"CDocumListCmd::WfAbortActivity", ListCommand(&C::WfAbortActivity)},
      {"CDocumListCmd::WfAcceptActivity", ListCommand(&C::WfAcceptActivity)},
      {"CDocumListCmd::WfCancel", ListCommand(&C::WfCancel)},
      {"CDocumListCmd::WfFinishActivity", ListCommand(&C::WfFinishActivity)},
      {"CDocumListCmd::WfStart", ListCommand(&C::WfStart)},
      {"CDocumListCmd::WfHistory", ListCommand(&C::WfHistory)},
      {"CDocumListCmd::WfOpenActivities", ListCommand(&C::WfOpenActivities)},
      {"CDocumListCmd::Lock", ListCommand(&C::Lock)},
      {"CDocumListCmd::Unlock", ListCommand(&C::Unlock)},
      {"CDocumListCmd::StackVersions", ListCommand(&C::StackVersions)},
      {"CDocumListCmd::UnstackVersions", ListCommand(&C::UnstackVersions)},
      {"CDocumListCmd::ChangeStatus", ListCommand(&C::ChangeStatus)},
      {"CDocumListCmd::InProcessReviews", ListCommand(&C::InProcessReviews)},
      {"CDocumListCmd::MarkReferenced", ListCommand(&C::MarkReferenced)},
      {"CDocumListCmd::MarkInToc", ListCommand(&C::MarkInToc)},
      {"CDocumListCmd::RemoveTocAttachments", ListCommand(&C::RemoveTocAttachments)},
      {"CDocumListCmd::ChangeISSNO", ListCommand(&C::ChangeISSNO)},
      {"CDocumListCmd::ChangeTextProperty", ListCommandWith([](C& c, std::int64_t action) {
         if (action == kActionRfu)
           c.ChangeTextProperty(kActionRfu, 50725, 50724, 179);
         else
           c.ChangeTextProperty(kActionRemarks, 50893, 50892, 180);
       })},
      {"CDocumListCmd::CreateZeranLink", ListCommand(&C::CreateZeranLink)},
      {"CDocumListCmd::NotifyAtCheckIn", ListCommand(&C::NotifyAtCheckIn)},
      {"CDocumListCmd::FillREFS", ListCommand(&C::FillREFS)},
      {"CDocumListCmd::ChangeISSTYPE", ListCommand(&C::ChangeISSTYPE)},
      {"CDocumListCmd::ChangeINWORK", ListCommand(&C::ChangeINWORK)},
      {"CDocumListCmd::TocReferenceList", ListCommand(&C::TocReferenceList)},
      {"CDocumListCmd::EditNote", ListCommand(&C::EditNote)},
      {"CDocumListCmd::Attachments", ListCommand(&C::Attachments)},
      // The active list's own commands.
      {"CDocumListCtrl::ApplyValueAsFilter", ListCtrlCommand(&CDocumListCtrl::ApplyValueAsFilter)},
      {"CDocumListCtrl::CopyValues", ListCtrlCommand(&CDocumListCtrl::CopyValues)},
      {"CDocumListCtrl::CreateListOfFiles", ListCtrlCommand(&CDocumListCtrl::CreateListOfFiles)},
      {"CDocumListCtrl::FilterData",
       ListCtrlCommandWith([](CDocumListCtrl& list, std::int64_t mode) { list.FilterData(mode != 0); })},
      {"CDocumListCtrl::InvertSelection", ListCtrlCommand(&CDocumListCtrl::InvertSelection)},
      {"CDocumListCtrl::OpenContainingFolder", ListCtrlCommand(&CDocumListCtrl::OpenContainingFolder)},
      {"CDocumListCtrl::ResetFilters", ListCtrlCommand(&CDocumListCtrl::ResetFilters)},
      {"CDocumListCtrl::SearchGoOn",
       ListCtrlCommandWith([](CDocumListCtrl& list, std::int64_t forwards) { list.SearchGoOn(forwards == 0); })},
      {"CDocumListCtrl::SearchStart", ListCtrlCommand(&CDocumListCtrl::SearchStart)},
      {"CDocumListCtrl::ShowAllColumns", ListCtrlCommand(&CDocumListCtrl::ShowAllColumns)},
      {"CDocumListCtrl::SortByCheckout", ListCtrlCommand(&CDocumListCtrl::SortByCheckout)},
      {"CDocumListCtrl::SortByExtension", ListCtrlCommand(&CDocumListCtrl::SortByExtension)},
      {"CDocumListCtrl::SortByGenerated", ListCtrlCommand(&CDocumListCtrl::SortByGenerated)},
      {"CDocumListCtrl::SortByLocked", ListCtrlCommand(&CDocumListCtrl::SortByLocked)},
      {"CDocumListCtrl::SortByNotes", ListCtrlCommand(&CDocumListCtrl::SortByNotes)},
      {"CDocumListCtrl::SortBySelection", ListCtrlCommand(&CDocumListCtrl::SortBySelection)},
      // The folder trees.
      {"CFolderCtrl::DeleteFolder", FolderCommand(&CFolderCtrl::DeleteFolder)},
      {"CFolderCtrl::NewFolder", FolderCommand(&CFolderCtrl::NewFolder)},
      {"CFolderCtrl::RenameFolder", FolderCommand(&CFolderCtrl::RenameFolder)},
      {"CFolderCtrl::TransferStructure", FolderCommand(&CFolderCtrl::TransferStructure)},
      {"CTreeCtrlVX::CollapseAll", FolderCommand(&CFolderCtrl::CollapseAll)},
      {"CTreeCtrlVX::ExpandAll", FolderCommand(&CFolderCtrl::ExpandAll)},
      // The TOC editor.
      {"CTocCtrl::SaveToc", TocCommand(quillon::kCmdSave)},
      {"CTocCtrl::OpenPreviousToc", TocCommand(quillon::kCmdLastToc)},
      {"CTocCtrl::Undo", TocCommand(quillon::kCmdUndo)},
      {"CTocCtrl::Redo", TocCommand(quillon::kCmdRedo)},
      {"CTocCtrl::CheckToc", TocCommand(quillon::kCmdChecks)},
      {"CTocCtrl::ImportToc", TocCommand(32874)},
      {"CTocCtrl::ExportToc", TocCommand(quillon::kCmdExport)},
      {"CTocCtrl::DeleteEntry", TocCommand(quillon::kCmdDeleteEntry)},
      {"CTocCtrl::RenameEntry", TocCommand(quillon::kCmdRename)},
      {"CTocCtrl::RemoveAttachment", TocCommand(32871)},
      {"CTocCtrl::RemoveAllAttachments", TocCommand(quillon::kCmdRemoveAllAttachments)},
      {"CTocCtrl::MarkEntryDocuments", TocCommand(32876)},
      {"CTocCtrl::MarkAllDocuments", TocCommand(quillon::kCmdMarkAll)},
      {"CTocCtrl::MoveEntryUp", TocCommand(quillon::kCmdMoveUp)},
      {"CTocCtrl::MoveEntryDown", TocCommand(quillon::kCmdMoveDown)},
      {"CTocCtrl::EditTocVariables", TocCommand(quillon::kCmdVariables)},
      {"CTocCtrl::ShowSubToc", TocCommand(quillon::kCmdShowSubToc)},
      {"CTocCtrl::ShowTocProperties", TocCommand(quillon::kCmdProperties)},
      {"CTocCtrl::NewEntry",
       [](std::int64_t kind) {
         if (gpTocCtrl) {
           gpTocCtrl->rEditor().NewEntry(static_cast<std::uint32_t>(kind));
           gpTocCtrl->TreeChanged();
         }
         return false;
       }},
      {"CTocCtrl::NewToc", Plain([] { if (gpTocCtrl) gpTocCtrl->NewToc(); })},
      {"CTocCtrl::OpenToc", Plain([] { if (gpTocCtrl) gpTocCtrl->OpenToc(); })},
      {"CTocCtrl::ShowParentTocs", Plain([] { if (gpTocCtrl) gpTocCtrl->ShowParentTocs(); })},
      {"CTocCtrl::CheckInDocument", TocDocumentCommand(quillon::kCmdDocCheckIn)},
      {"CTocCtrl::TempCheckInDocument", TocDocumentCommand(quillon::kCmdDocTempCheckIn)},
      {"CTocCtrl::CheckOutDocument", TocDocumentCommand(quillon::kCmdDocCheckOut)},
      {"CTocCtrl::UndoCheckOutDocument", TocDocumentCommand(quillon::kCmdDocUndoCheckOut)},
      {"CTocCtrl::EditDocument", TocDocumentCommand(quillon::kCmdDocEdit, quillon::kCmdDocEditWith)},
      {"CTocCtrl::ReadDocument", TocDocumentCommand(quillon::kCmdDocRead, quillon::kCmdDocReadWith)},
      {"CTocCtrl::ExportDocument", TocDocumentCommand(quillon::kCmdDocExport)},
      {"CTocCtrl::ShowDataModuleView", TocDocumentCommand(quillon::kCmdDocModuleView)},
      {"CTocCtrl::ShowDocumentProperties", TocDocumentCommand(quillon::kCmdDocProperties)},
      {"CTocCtrl::ExpandAll", Plain([] { if (gpTocCtrl) gpTocCtrl->ExpandAll(); })},
      {"CTocCtrl::CollapseAll", Plain([] { if (gpTocCtrl) gpTocCtrl->CollapseAll(); })},
      {"CDlgTocAdmin",
       [](std::int64_t) {
         quillon::CDlgTocAdmin dialog(nullptr);
         dialog.DoModal();
         return dialog.moStatusChanged;
       }},
      {"CDlgTocPublish", [](std::int64_t tocMode) {
         // The second flag is set on every call from the view.
         quillon::CDlgTocPublish dialog(tocMode != 0, true, nullptr, nullptr);
         dialog.DoModal();
         return false;
       }},
      {"ImportTocWithIoPm", Plain([] { ImportTocWithIoPm(); })},
      {"RefillLists", Plain(RefillMainLists)},
      // Project-wide dialogs and imports.
      {"CDlgDtdAdmin", [](std::int64_t) { return oModal<CDlgDtdAdmin>(nullptr); }},
      {"CDlgAppFeedback", [](std::int64_t) { return oModal<CDlgAppFeedback>(nullptr); }},
      {"CDlgAttachType", [](std::int64_t) { return oModal<quillon::CDlgAttachType>(nullptr); }},
      {"CDlgFileReactivate", [](std::int64_t) { return oModal<quillon::CDlgFileReactivate>(nullptr); }},
      {"CDlgFindCheckouts", [](std::int64_t) { return oModal<quillon::CDlgFindCheckouts>(nullptr); }},
      {"CDlgIPRFImport", [](std::int64_t) { return oModal<quillon::CDlgIPRFImport>(nullptr); }},
      {"CDlgLabelAdmin", [](std::int64_t) { return oModal<quillon::CDlgLabelAdmin>(nullptr); }},
      // On OK the dialog sets the active label and refreshes the views itself.
      {"CDlgLabelView", [](std::int64_t) { return oModal<quillon::CDlgLabelView>(nullptr); }},
      {"ImportFiles", [](std::int64_t documents) { return ImportFiles(documents != 0); }},
      // The bulk import takes the folders and the Excel list the dialog left in the view.
      {"StartImportExcel", [](std::int64_t documents) {
         if (gpMainView)
           StartImportExcel(documents != 0, gpMainView->rGetPathSettings().msExcelTable, gsImportDocFolder,
                            gsImportImgFolder);
         return false;
       }},
      {"StartImportFolders", [](std::int64_t documents) {
         StartImportFolders(documents != 0, gsImportDocFolder, gsImportImgFolder, gpMainFrame, 0);
         return false;
       }},
      {"ImportNotes", Plain([] { ImportNotes(); })},
      {"ImportReviewNotes", Plain([] { ImportReviewNotes(); })},
      {"ImportWithDdn", Plain([] { ImportWithDdn(); })},
      {"ImportWithInfoObject", Plain([] { ImportWithInfoObject(); })},
      {"ImportWithPubModule", Plain([] { ImportWithPubModule(); })},
      {"oEndReview", Plain([] { oEndReview(); })},
      {"OpenDocument", [](std::int64_t document) {
         const std::wstring name = sHelpDocumentName(document, rSession().miLanguage);
         if (!name.empty()) OpenInstalledDocument(name.c_str());
         return false;
       }},
      {"CDlgOptions", [](std::int64_t) { return gpMainView && oRunSettingsDialog(gpMainView->rGetPathSettings()); }},
      {"CLocalCache::ReleaseVanishedCheckouts", [](std::int64_t project) {
         gLocalCache.ReleaseVanishedCheckouts(static_cast<std::int32_t>(project));
         return false;
       }},
      {"CLocalCache::Clear", Plain([] { gLocalCache.Clear(); })},
      // Administration and the workflow dialogs.
      {"CDlgProjAdmin", [](std::int64_t) { return oModal<CDlgProjAdmin>(); }},
      {"CDlgGroupAdmin", [](std::int64_t) { return oModal<CDlgGroupAdmin>(nullptr); }},
      {"CDlgServerAdmin", [](std::int64_t) { return oModal<CDlgServerAdmin>(nullptr); }},
      {"CDlgUserAdmin", [](std::int64_t) { return oModal<CDlgUserAdmin>(nullptr); }},
      {"CDlgUserAdmin::EditUserProperties", [](std::int64_t) {
         CDlgUserAdmin dialog(nullptr);
         dialog.EditUserProperties(true);
         return false;
       }},
      {"CDlgWfHistory", [](std::int64_t) { return oModal<CDlgWfHistory>(nullptr); }},
      {"CDlgWfTodo", [](std::int64_t) {
         CDlgWfTodo dialog(nullptr);
         dialog.DoModal();
         return dialog.moChanged;
       }},
      {"CDlgWfActOverview", [](std::int64_t) {
         CDlgWfActOverview dialog(nullptr);
         dialog.DoModal();
         return dialog.moChanged;
       }},
      {"RefreshViews", Plain([] {
         RefreshVersionsAndReferences();
         rGetListPanes().ClearNote();
         for (const bool documents : {true, false})
           if (CSplitterListCtrl* frame = pFrameFolders(documents)) frame->oFillFolderTree(false, true, false);
         LoadActiveToc(true);
       })},
  };
  return operations;
}

class CClientViewOperations : public IViewOperations {
 public:
  SViewTargets Targets() override {
    SViewTargets targets;
    if (CDocumListCtrl* list = pActiveList()) {
      IListPanes& panes = rGetListPanes();
      targets.miListKind = static_cast<int>(list->eGetKind());
      targets.mbMainDocuments = list == panes.pMainList(true);
      targets.mbMainGraphics = list == panes.pMainList(false);
    }
    targets.mbListInFolderView = gpMainFrame && oIsActiveListInFolderView(gpMainFrame);
    targets.mbMayDelete = gpMainView && gpMainView->rGetCommandFlags()[2] != 0;
    targets.mbTocFocused = gpTocCtrl && gpTocCtrl->hasFocus();
    targets.mbFolderTree = pActiveFolderTree() != nullptr;
    targets.mbTocPaneVisible = gpMainFrame && oIsPaneVisible(gpMainFrame->pGetPane(CMainFrame::kPaneToc));
    if (gpTocCtrl) {
      targets.miActiveToc = gpTocCtrl->rEditor().iGetActiveToc();
      targets.msTocName = gpTocCtrl->rEditor().rsGetTocName();
    }
    return targets;
  }
  bool oSaveQuestion() override { return oTocSaveModified(true); }
  bool oRun(const std::string& name, std::int64_t argument) override {
    const auto& operations = rOperations();
    if (const auto it = operations.find(name); it != operations.end()) return it->second(argument);
    WarnNotBuiltYet(name.c_str());
    return false;
  }
  int iAskDelete(bool documents) override {
    CDlgFileDelAsk dialog(documents, nullptr);
    if (dialog.DoModal() != IDOK) return -1;
    return dialog.iGetChoice() == 1 ? 0 : 1;  // the dialog's 1 is "delete definitely"
  }
  bool oChooseFile(bool save, DWORD titleId, DWORD filterId, const wchar_t* defaultExtension,
                   std::wstring& path) override {
    const auto language = static_cast<eLanguage>(rSession().miLanguage);
    const QString title = QString::fromStdWString(sGetErrorTextW(language, titleId));
    const QString filter = QString::fromStdWString(sQtFileFilter(sGetErrorTextW(language, filterId)));
    QFileDialog dialog(gpMainFrame, title, QString(), filter);
    dialog.setAcceptMode(save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    dialog.setFileMode(save ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
    if (defaultExtension) dialog.setDefaultSuffix(QString::fromWCharArray(defaultExtension));
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return false;
    path = dialog.selectedFiles().front().toStdWString();
    return true;
  }
  void StartProgram(const std::vector<std::wstring>& arguments) override {
    if (arguments.empty()) return;
    QStringList rest;
    for (std::size_t i = 1; i < arguments.size(); ++i) rest << QString::fromStdWString(arguments[i]);
    if (!QProcess::startDetached(QString::fromStdWString(arguments.front()), rest))
      oErrorMsg(kProcessNotStarted, arguments.front(), sJoinCommandLine({arguments.begin() + 1, arguments.end()}));
  }
  bool oEditWorkflow(std::wstring& xpdl) override {
    CDlgWfEditor editor(xpdl, nullptr);
    if (!editor.oImportXpdl() || editor.DoModal() != IDOK) return false;
    xpdl = editor.mWorkflow.mpDoc.sXml();
    return true;
  }
  bool oBulkImportDialog(SBulkImportChoice& choice) override {
    quillon::CDlgFileBulkImport dialog;
    dialog.SetPaths(choice.msExcel, choice.msDocuments, choice.msGraphics);
    dialog.mfnChooseLanguage = [] {
      if (gpMainView) gpMainView->OnDocLanguageDialog();
    };
    if (dialog.DoModal() != IDOK) return false;
    std::wstring documents, graphics;
    dialog.GetPaths(choice.msExcel, documents, graphics);
    const quillon::SBulkImportState& state = dialog.rGetState();
    choice.msDocuments = state.miDocuments != 0 ? documents : L"";
    choice.msGraphics = state.miGraphics != 0 ? graphics : L"";
    choice.mbExcel = state.miExcel != 0;
    // Documents are imported in the document language.
    choice.mbDocumentLanguage = state.miDocuments != 0;
    return true;
  }
  void ShowLanguageChanged(const std::wstring& text) override {
    CDlgOK box(static_cast<eLanguage>(rSession().miLanguage), 50784, text, 1076);
    if (!box.oDontAskAgain(50000, &gsetDontAskAgain)) box.DoModal();
  }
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

IViewOperations* gpOperations = nullptr;

}  // namespace

IViewOperations& rGetViewOperations() {
  static CClientViewOperations client;
  return gpOperations ? *gpOperations : client;
}

void SetViewOperations(IViewOperations* operations) { gpOperations = operations; }

std::wstring sQtFileFilter(const std::wstring& filter) {
  std::wstring result;
  std::size_t start = 0;
  while (start < filter.size()) {
    const std::size_t bar = filter.find(L'|', start);
    if (bar == std::wstring::npos || bar == start) break;
    const std::size_t end = filter.find(L'|', bar + 1);
    const std::wstring description = filter.substr(start, bar - start);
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
