#include "quillon/shell/command_handlers.h"

#include <algorithm>
#include <type_traits>

#include "quillon/base/globals.h"
#include "quillon/base/main_view.h"
#include "quillon/base/session_snapshot.h"
#include "quillon/base/wait_cursor.h"
#include "quillon/list/chosen_list.h"
#include "quillon/list/commands/doc_list_cmd.h"
#include "quillon/list/doc_list_ctrl.h"
#include "quillon/list/folder_ctrl.h"
#include "quillon/list/list_panes.h"
#include "quillon/operations/thread_doc_list_action.h"
#include "quillon/shell/frame_services.h"
#include "quillon/admin/dlg_wf_history.h"
#include "quillon/list/frame_lists.h"
#include "quillon/shell/view_operations.h"
#include "quillon/toc/dlg_toc_admin.h"
#include "quillon/toc/pub_instructions.h"
#include "quillon/toc/toc_ctrl.h"
#include "quillon/tools/data_import.h"

namespace {

using C = eCommand;
using P = eHandlerPlace;
using S = eHandlerStep;
using Cmd = CDocumListCmd;
using Ctrl = CDocumListCtrl;
using quillon::CTocCtrl;
using Doc = quillon::CTocDocCommands;
using Editor = quillon::CTocEditor;

constexpr int kDocuments = 0, kGraphics = 1, kVersions = 2;

// The list a command acts on: where it was chosen, else the active one.
CDocumListCtrl* pTargetList() { return pCommandList(pFrameWindow()); }

template <class Object>
Object* pObject();
template <>
CDocumListCtrl* pObject() { return pTargetList(); }
template <>
CFolderCtrl* pObject() { return dynamic_cast<CFolderCtrl*>(rGetListPanes().pActiveFolderTree()); }
template <>
CTocCtrl* pObject() { return quillon::gpTocCtrl; }

// A member of the list's commands (on the active list), or of the active
// list, the active folder tree or the TOC editor, with fixed arguments.
template <class Object, class T, class R, class... A, class... B>
void CallMember(R (T::*member)(A...), B... arguments) {
  static_assert(std::is_base_of_v<T, Object>);
  if constexpr (std::is_same_v<Object, CDocumListCmd>) {
    if (CDocumListCtrl* list = pTargetList()) {
      CDocumListCmd command(list);
      (command.*member)(arguments...);
    }
  } else if (Object* object = pObject<Object>()) {
    (object->*member)(arguments...);
  }
}

template <class Object, class T, class R, class... A>
SPlaceHandler OnObject(P place, R (T::*member)(A...), std::type_identity_t<A>... arguments) {
  return {place, [member, arguments...](const SCommandCall&) { CallMember<Object>(member, arguments...); }};
}

// The object of a member is the class that declares it, or the one of the
// list, the folder tree and the TOC editor that derives from it; a member
// of a base more of them share names its object (OnObject).
template <class T>
constexpr int iObjectsOf() {
  return std::is_base_of_v<T, CDocumListCtrl> + std::is_base_of_v<T, CFolderCtrl> + std::is_base_of_v<T, CTocCtrl>;
}
template <class T>
using ObjectOf = std::conditional_t<
    std::is_same_v<T, CDocumListCmd>, CDocumListCmd,
    std::conditional_t<std::is_base_of_v<T, CDocumListCtrl>, CDocumListCtrl,
                       std::conditional_t<std::is_base_of_v<T, CFolderCtrl>, CFolderCtrl, CTocCtrl>>>;

template <class T, class R, class... A>
SPlaceHandler On(P place, R (T::*member)(A...), std::type_identity_t<A>... arguments) {
  static_assert(std::is_same_v<T, CDocumListCmd> || iObjectsOf<T>() == 1, "a member of a shared base: OnObject");
  return OnObject<ObjectOf<T>>(place, member, arguments...);
}

// Read With and Edit With themselves open the program dialog; the commands
// of their blocks carry the program's id; Read and Edit take the default one.
constexpr std::uint32_t kProgramDialog = 0;
constexpr std::int32_t kDefaultProgram = -1;

// A member of the list's commands that takes the command's id (a program of the block).
SPlaceHandler OnListWithId(void (CDocumListCmd::*member)(std::uint32_t)) {
  return {P::kList, [member](const SCommandCall& call) { CallMember<CDocumListCmd>(member, call.muId); }};
}

// The selected TOC entry's document: the TOC editor runs the step on it
// when its record allows the command.
template <class... A>
SPlaceHandler OnTocEntry(void (quillon::CTocDocCommands::*step)(A...), std::type_identity_t<A>... arguments) {
  return {P::kToc, [step, arguments...](const SCommandCall& call) {
            if (quillon::gpTocCtrl)
              quillon::gpTocCtrl->RunOnDocument(
                  call.muId, [&](quillon::CTocDocCommands& documents) { (documents.*step)(arguments...); });
          }};
}
// A step of the entry's document that takes the command's id (a program of the block).
SPlaceHandler OnTocEntryWithId(void (quillon::CTocDocCommands::*step)(std::int32_t)) {
  return {P::kToc, [step](const SCommandCall& call) {
            if (quillon::gpTocCtrl)
              quillon::gpTocCtrl->RunOnDocument(call.muId, [&](quillon::CTocDocCommands& documents) {
                (documents.*step)(static_cast<std::int32_t>(call.muId));
              });
          }};
}

// A step of the TOC editor that changes the tree, which the tree shows again.
SPlaceHandler OnTocTree(void (quillon::CTocEditor::*step)()) { return On(P::kTocEditor, &CTocCtrl::ChangeTree, step); }
// A new entry of the kind (eTocEntry).
SPlaceHandler OnTocNewEntry(std::uint32_t kind) { return On(P::kTocEditor, &CTocCtrl::AddEntry, kind); }
const std::vector<SCommandHandler>& rHandlers() {
  static const std::vector<SCommandHandler> handlers = [] {
    std::vector<SCommandHandler> rows = {
      // The folder trees.
      HandlerRow(C::kDeleteFolder, {On(P::kFolderTree, &CFolderCtrl::DeleteFolder)}),
      HandlerRow(C::kNewFolder, {On(P::kFolderTree, &CFolderCtrl::NewFolder)}),
      HandlerRow(C::kRenameFolder, {On(P::kFolderTree, &CFolderCtrl::RenameFolder)}),
      HandlerRow(C::kTransferFolderStructure, {On(P::kFolderTree, &CFolderCtrl::TransferStructure)}),
      HandlerRow(C::kCollapseTree, {OnObject<CFolderCtrl>(P::kFolderTree, &CFolderCtrl::CollapseAll)}),
      HandlerRow(C::kExpandTree, {OnObject<CFolderCtrl>(P::kFolderTree, &CFolderCtrl::ExpandAll)}),
      HandlerRow(C::kFilterFolderData, {On(P::kFolderTree, &Ctrl::FilterData, true)}),
      // The documents of the list or of the TOC editor's entry.
      HandlerRow(C::kCheckIn, {On(P::kList, &Cmd::CheckIn, false), OnTocEntry(&Doc::CheckInDocument)}),
      HandlerRow(C::kTempCheckIn, {On(P::kList, &Cmd::CheckIn, true), OnTocEntry(&Doc::TempCheckInDocument)}),
      HandlerRow(C::kCheckOut, {On(P::kList, &Cmd::CheckOut), OnTocEntry(&Doc::CheckOutDocument)}),
      HandlerRow(C::kUndoCheckout, S::kWaitCursor,
                 {On(P::kList, &Cmd::UndoCheckOut), OnTocEntry(&Doc::UndoCheckOutDocument)}),
      HandlerRow(C::kEdit, S::kWaitCursor,
                 {On(P::kList, &Cmd::Edit, false), OnTocEntry(&Doc::EditDocument, kDefaultProgram)}),
      HandlerRow(C::kEditWith, S::kWaitCursor,
                 {On(P::kList, &Cmd::EditWith, kProgramDialog), OnTocEntry(&Doc::EditDocument, kProgramDialog)}),
      HandlerRow(kEditWithBlock, S::kWaitCursor,
                 {OnListWithId(&Cmd::EditWith), OnTocEntryWithId(&Doc::EditDocument)}),
      HandlerRow(C::kRead, {On(P::kList, &Cmd::Read, false), OnTocEntry(&Doc::ReadDocument, kDefaultProgram)}),
      HandlerRow(C::kReadWith,
                 {On(P::kList, &Cmd::ReadWith, kProgramDialog), OnTocEntry(&Doc::ReadDocument, kProgramDialog)}),
      HandlerRow(kReadWithBlock, S::kNone,
                 {OnListWithId(&Cmd::ReadWith), OnTocEntryWithId(&Doc::ReadDocument)}),
      HandlerRow(C::kExport, {On(P::kList, &Cmd::Export), OnTocEntry(&Doc::ExportDocument)}),
      HandlerRow(C::kProperties, {On(P::kList, &Cmd::Properties), OnTocEntry(&Doc::ShowDocumentProperties)}),
      HandlerRow(C::kDataModuleView, {On(P::kList, &Cmd::DataModuleView), OnTocEntry(&Doc::ShowDataModuleView)}),
      // The list's documents.
      HandlerRow(C::kDocChecks, {On(P::kList, &Cmd::Checks)}),
      HandlerRow(C::kCheckInTempServerVersion, {On(P::kList, &Cmd::CheckInTempServerVersion)}),
      HandlerRow(C::kLoadTemporaryVersion, {On(P::kList, &Cmd::LoadTemporaryVersion)}),
      HandlerRow(C::kCompareFileVersions, {On(P::kList, &Cmd::CompareVersions)}),
      HandlerRow(C::kCopyFilenameToClipboard, {On(P::kList, &Cmd::CopyFileNames)}),
      HandlerRow(C::kWriteDMRL, {On(P::kList, &Cmd::WriteDMRL)}),
      HandlerRow(C::kMissingReferencedDataModules, {On(P::kList, &Cmd::MissingReferencedDMs)}),
      HandlerRow(C::kUpdateReferencedGraphics, {On(P::kList, &Cmd::UpdateReferencedGraphics)}),
      HandlerRow(C::kCreateNextIssue, {On(P::kList, &Cmd::CreateNextIssue)}),
      HandlerRow(C::kExportNotes, {On(P::kList, &Cmd::ExportNotes)}),
      HandlerRow(C::kChangeISSDATE, {On(P::kList, &Cmd::ChangeISSDATE)}),
      HandlerRow(C::kCreateLabel, {On(P::kList, &Cmd::CreateLabel)}),
      HandlerRow(C::kAnalyseLanguages, {On(P::kList, &Cmd::AnalyseLanguages)}),
      HandlerRow(C::kMarkDocumentsGraphics, {On(P::kList, &Cmd::MarkInMainList)}),
      HandlerRow(C::kMetadata, {On(P::kList, &Cmd::Metadata)}),
      HandlerRow(C::kCreateNewGraphicWithICN, {On(P::kList, &Cmd::NewGraphicWithICN)}),
      HandlerRow(C::kPublish, {On(P::kList, &Cmd::Publish)}),
      HandlerRow(C::kPurge, {On(P::kList, &Cmd::Purge)}),
      HandlerRow(C::kChangeQA, {On(P::kList, &Cmd::ChangeQA)}),
      HandlerRow(C::kReactivate, {On(P::kList, &Cmd::Reactivate)}),
      HandlerRow(C::kUpdateSlaves, {On(P::kList, &Cmd::UpdateSlaves)}),
      HandlerRow(C::kTranslate, {On(P::kList, &Cmd::Translate)}),
      HandlerRow(C::kWriteCache, {On(P::kList, &Cmd::WriteCache)}),
      HandlerRow(C::kSynchronizeLanguages, {On(P::kList, &Cmd::SynchronizeLanguages)}),
      HandlerRow(C::kAbortActivityAndPassOn, {On(P::kList, &Cmd::WfAbortActivity)}),
      HandlerRow(C::kAcceptActivity, {On(P::kList, &Cmd::WfAcceptActivity)}),
      HandlerRow(C::kCancel, {On(P::kList, &Cmd::WfCancel)}),
      HandlerRow(C::kFinishActivityAndPassOn, {On(P::kList, &Cmd::WfFinishActivity)}),
      HandlerRow(C::kStart, {On(P::kList, &Cmd::WfStart)}),
      {C::kMarkReferencedGraphics, C::kMarkReferencingDocuments, S::kNone, {On(P::kList, &Cmd::MarkReferenced)}},
      HandlerRow(C::kMarkDocumentAttachment, {On(P::kList, &Cmd::MarkInToc)}),
      HandlerRow(C::kRemoveDocumentAttachment, {On(P::kList, &Cmd::RemoveTocAttachments)}),
      HandlerRow(C::kChangeISSNO, {On(P::kList, &Cmd::ChangeISSNO)}),
      HandlerRow(C::kChangeRFU, {{P::kList, [](const SCommandCall&) {
                             if (CDocumListCtrl* list = pTargetList())
                               CDocumListCmd(list).ChangeTextProperty(kActionRfu, 50725, 50724, 179);
                           }}}),
      HandlerRow(C::kChangeREMARKS, {{P::kList, [](const SCommandCall&) {
                                 if (CDocumListCtrl* list = pTargetList())
                                   CDocumListCmd(list).ChangeTextProperty(kActionRemarks, 50893, 50892, 180);
                               }}}),
      HandlerRow(C::kCreateZeranLink, {On(P::kList, &Cmd::CreateZeranLink)}),
      HandlerRow(C::kNotificationAtCheckIn, {On(P::kList, &Cmd::NotifyAtCheckIn)}),
      HandlerRow(C::kFillREFS, {On(P::kList, &Cmd::FillREFS)}),
      HandlerRow(C::kChangeISSTYPE, {On(P::kList, &Cmd::ChangeISSTYPE)}),
      HandlerRow(C::kChangeINWORK, {On(P::kList, &Cmd::ChangeINWORK)}),
      HandlerRow(C::kTOCReferenceList, S::kSaveFirst, {On(P::kList, &Cmd::TocReferenceList)}),
      HandlerRow(C::kEditNote, S::kSaveFirst, {On(P::kList, &Cmd::EditNote)}),
      HandlerRow(C::kAttachments, S::kSaveFirst, {On(P::kList, &Cmd::Attachments)}),
      HandlerRow(C::kDeleteAsked, S::kAskDelete, {{P::kList, [](const SCommandCall& call) {
                                              CallMember<CDocumListCmd>(&Cmd::Delete, call.miAnswer != 0);
                                            }}}),
      HandlerRow(C::kDelete, S::kDelete, {On(P::kList, &Cmd::Delete, false)}),
      // Commands only some lists have.
      HandlerRow(C::kLock, {On(P::kMainLists, &Cmd::Lock)}),
      HandlerRow(C::kUnlock, {On(P::kFileLists, &Cmd::Unlock)}),
      HandlerRow(C::kStackVersions, {On(P::kMainGraphics, &Cmd::StackVersions)}),
      HandlerRow(C::kUnstackVersions, {On(P::kMainGraphics, &Cmd::UnstackVersions)}),
      HandlerRow(C::kChangeStatus, {On(P::kMainDocuments, &Cmd::ChangeStatus)}),
      HandlerRow(C::kLatestInProcessReviews, {On(P::kDocumentLists, &Cmd::InProcessReviews)}),
      // The list's workflow, else the project's.
      HandlerRow(C::kHistory, S::kSaveFirst,
          {On(P::kList, &Cmd::WfHistory), OnDialog<CDlgWfHistory>(nullptr)}),
      HandlerRow(C::kOpenActivities, S::kSaveFirst,
          {On(P::kList, &Cmd::WfOpenActivities), OnFrame(OpenActivitiesDialog)}),
      // The TOC menu and the TOC editor's own commands.
      HandlerRow(C::kTocNew, S::kSaveFirst, {On(P::kTocEditor, &CTocCtrl::NewToc)}),
      HandlerRow(C::kTocOpen, S::kSaveFirst, {On(P::kTocEditor, &CTocCtrl::OpenToc)}),
      HandlerRow(C::kTocSave, {OnTocTree(&Editor::SaveToc)}),
      HandlerRow(C::kTocLastOpened, S::kSaveFirst, {OnTocTree(&Editor::OpenLastToc)}),
      HandlerRow(C::kTocUndo, {OnTocTree(&Editor::Undo)}),
      HandlerRow(C::kTocRedo, {OnTocTree(&Editor::Redo)}),
      HandlerRow(C::kTocAdministration, S::kSaveFirst, {OnFrame([] {
                    quillon::CDlgTocAdmin dialog(nullptr);
                    dialog.DoModal();
                    if (dialog.moStatusChanged) RefillMainLists();
                  })}),
      HandlerRow(C::kTocPublishing, S::kSaveFirst, {OnFrame([] {
                    // The documents flag is set on every call from the menu.
                    quillon::CDlgTocPublish dialog(true, true, nullptr, nullptr);
                    dialog.DoModal();
                  })}),
      HandlerRow(C::kTocChecks, S::kSaveFirst, {On(P::kTocEditor, &CTocCtrl::CheckToc)}),
      HandlerRow(C::kTocImport, {On(P::kTocEditor, &CTocCtrl::ImportToc)}),
      HandlerRow(C::kImportWithIOPM, {OnFrame([] { ImportTocWithIoPm(); })}),
      HandlerRow(C::kTocExport, {On(P::kTocEditor, &CTocCtrl::ExportToc)}),
      HandlerRow(C::kTocDocument, {OnTocNewEntry(quillon::eTocEntryDocument)}),
      HandlerRow(C::kTocTitlepage, {OnTocNewEntry(quillon::eTocEntryTitlePage)}),
      HandlerRow(C::kTocTableOfContents, {OnTocNewEntry(quillon::eTocEntryToc)}),
      HandlerRow(C::kTocListOfFigures, {OnTocNewEntry(quillon::eTocEntryFigures)}),
      HandlerRow(C::kTocListOfTables, {OnTocNewEntry(quillon::eTocEntryTables)}),
      HandlerRow(C::kTocListOfVersions, {OnTocNewEntry(quillon::eTocEntryVersions)}),
      HandlerRow(C::kTocIndex, {OnTocNewEntry(quillon::eTocEntryIndex)}),
      HandlerRow(C::kTocChapter, {OnTocNewEntry(quillon::eTocEntryChapter)}),
      HandlerRow(C::kTocAppendix, {OnTocNewEntry(quillon::eTocEntryAppendix)}),
      HandlerRow(C::kTocSparePartsCatalog, {OnTocNewEntry(quillon::eTocEntrySpareParts)}),
      HandlerRow(C::kTocSubToc, {OnTocNewEntry(quillon::eTocEntrySubToc)}),
      HandlerRow(C::kTocAdditionalChapter, {OnTocNewEntry(quillon::eTocEntryAddChapter)}),
      HandlerRow(C::kTocAdditionalFile, {OnTocNewEntry(quillon::eTocEntryAddFile)}),
      HandlerRow(C::kTocDeleteEntry, {OnTocTree(&Editor::DeleteEntry)}),
      HandlerRow(C::kTocRenameEntry, {OnTocTree(&Editor::RenameEntry)}),
      HandlerRow(C::kTocRemoveDocumentAttachment, {On(P::kTocEditor, &CTocCtrl::RemoveAttachment)}),
      HandlerRow(C::kTocRemoveAllAttachments, {On(P::kTocEditor, &CTocCtrl::RemoveAllAttachments)}),
      HandlerRow(C::kTocMarkDocuments, {On(P::kTocEditor, &CTocCtrl::MarkDocuments, false)}),
      HandlerRow(C::kTocMarkAllDocuments, {On(P::kTocEditor, &CTocCtrl::MarkDocuments, true)}),
      HandlerRow(C::kTocShiftUpwards, {OnTocTree(&Editor::MoveUp)}),
      HandlerRow(C::kTocShiftDownwards, {OnTocTree(&Editor::MoveDown)}),
      HandlerRow(C::kTocExpandTree, {OnObject<CTocCtrl>(P::kTocEditor, &CTocCtrl::ExpandAll)}),
      HandlerRow(C::kTocCollapseTree, {OnObject<CTocCtrl>(P::kTocEditor, &CTocCtrl::CollapseAll)}),
      HandlerRow(C::kTocVariables, {On(P::kTocEditor, &CTocCtrl::EditTocVariables)}),
      HandlerRow(C::kTocSubTocOf, {On(P::kTocEditor, &CTocCtrl::ShowParentTocs)}),
      HandlerRow(C::kTocShowSubToc, {On(P::kTocEditor, &CTocCtrl::ShowSubToc)}),
      HandlerRow(C::kTocProperties, {On(P::kTocEditor, &CTocCtrl::ShowTocProperties)}),
      // The active list's view of its rows.
      HandlerRow(C::kCreateListOfFiles, {On(P::kList, &Ctrl::CreateListOfFiles)}),
      HandlerRow(C::kApplyValueAsFilter, {On(P::kList, &Ctrl::ApplyValueAsFilter)}),
      HandlerRow(C::kFilterData, {{P::kList, [](const SCommandCall&) {
                                     // Chosen in a list: that list's folder mode; else the active pane's.
                                     if (CDocumListCtrl* chosen = pChosenList())
                                       chosen->FilterData(!chosen->oIsFolderList());
                                     else if (CDocumListCtrl* list = pTargetList())
                                       list->FilterData(!oIsActiveListInFolderView(pFrameWindow()));
                                   }}}),
      HandlerRow(C::kShowAllColumns, {On(P::kList, &Ctrl::ShowAllColumns)}),
      HandlerRow(C::kResetFilters, {On(P::kList, &Ctrl::ResetFilters)}),
      HandlerRow(C::kSortAccordingToCheckout, {On(P::kList, &Ctrl::SortByCheckout)}),
      HandlerRow(C::kSortAccordingToExtension, {On(P::kList, &Ctrl::SortByExtension)}),
      HandlerRow(C::kSortAccordingToLocked, {On(P::kList, &Ctrl::SortByLocked)}),
      HandlerRow(C::kSortAccordingToSelection, {On(P::kList, &Ctrl::SortBySelection)}),
      HandlerRow(C::kSortAccordingToGenerated, {On(P::kList, &Ctrl::SortByGenerated)}),
      HandlerRow(C::kSortAccordingToNotes, {On(P::kList, &Ctrl::SortByNotes)}),
      HandlerRow(C::kOpenContainingFolder, {On(P::kList, &Ctrl::OpenContainingFolder)}),
      HandlerRow(C::kInvertSelection, {On(P::kList, &Ctrl::InvertSelection)}),
      HandlerRow(C::kSearch, {On(P::kList, &Ctrl::SearchStart)}),
      HandlerRow(C::kSearchForward, {On(P::kList, &Ctrl::SearchGoOn, false)}),
      HandlerRow(C::kSearchBackward, {On(P::kList, &Ctrl::SearchGoOn, true)}),
      HandlerRow(C::kCopyValues, {On(P::kList, &Ctrl::CopyValues)}),
    };
    for (auto family : {&vProjectCommandRows, &vMainCommandRows, &vWorkflowCommandRows})
      for (SCommandHandler& row : family()) rows.push_back(std::move(row));
    return rows;
  }();
  return handlers;
}

bool oPlaceHasObject(eHandlerPlace place, const SViewTargets& targets, eCommandPlace chosenIn) {
  const bool inToc = chosenIn == eCommandPlace::kToc;
  const bool list = !inToc && targets.miListKind >= 0;
  switch (place) {
    case P::kFolderTree: return targets.mbFolderTree;
    case P::kList: return list;
    case P::kMainLists: return list && (targets.mbMainDocuments || targets.mbMainGraphics);
    case P::kMainDocuments: return list && targets.mbMainDocuments;
    case P::kMainGraphics: return list && targets.mbMainGraphics;
    case P::kFileLists:
      return list && (targets.miListKind == kDocuments || targets.miListKind == kGraphics ||
                      targets.miListKind == kVersions);
    case P::kDocumentLists: return list && targets.miListKind == kDocuments;
    case P::kToc: return inToc || targets.mbTocFocused;
    case P::kTocEditor:
    case P::kFrame:
    case P::kView: return true;
  }
  return false;
}

// The row's step; false when it ends the command. The delete steps need a
// list where the command was chosen; a passed delete question leaves its
// answer in the call.
bool oTakeStep(eHandlerStep step, IViewOperations& operations, eCommandPlace place, SCommandCall& call) {
  switch (step) {
    case S::kNone:
    case S::kWaitCursor: return true;
    case S::kSaveFirst: return operations.oSaveQuestion();
    case S::kDelete:
    case S::kAskDelete: {
      const SViewTargets targets = operations.Targets();
      if (!targets.mbMayDelete || !oPlaceHasObject(P::kList, targets, place) || !operations.oSaveQuestion())
        return false;
      if (step == S::kAskDelete && (targets.miListKind == kDocuments || targets.miListKind == kGraphics)) {
        const int answer = operations.iAskDelete(targets.miListKind == kDocuments);
        if (answer < 0) return false;
        call.miAnswer = answer;
      }
      return true;
    }
  }
  return false;
}

}  // namespace

void ShowMarkedProperties(IViewOperations& operations, bool tocOpen) {
  // The TOC's right that reaches its properties.
  constexpr std::int32_t kTocPropertiesLevel = 4;
  const SViewTargets targets = operations.Targets();
  if (targets.miListKind >= 0) {
    oRunCommandHandler(uCommandId(C::kProperties), operations, eCommandPlace::kList);
    return;
  }
  if (static_cast<std::uint32_t>(rUserRights().miToc) <= kTocPropertiesLevel && gActiveLabel.miId == 0 && tocOpen &&
      targets.mbTocPaneVisible)
    oRunCommandHandler(uCommandId(C::kTocProperties), operations);
}

SCommandHandler HandlerRow(eCommand command, std::vector<SPlaceHandler> handlers) {
  return HandlerRow(command, S::kNone, std::move(handlers));
}
SCommandHandler HandlerRow(eCommand command, eHandlerStep step, std::vector<SPlaceHandler> handlers) {
  return {command, command, step, std::move(handlers)};
}
SCommandHandler HandlerRow(const SCommandBlock& block, eHandlerStep step, std::vector<SPlaceHandler> handlers) {
  return {block.meFirst, block.meLast, step, std::move(handlers)};
}

SPlaceHandler OnView(FnViewHandler handler) {
  return {P::kView, [handler](const SCommandCall& call) {
            if (call.mpView && call.mpOperations) handler(*call.mpView, *call.mpOperations, call);
          }};
}
SPlaceHandler OnFrame(std::function<void()> open) {
  return {P::kFrame, [open = std::move(open)](const SCommandCall&) { open(); }};
}

const std::vector<SCommandHandler>& rGetCommandHandlers() { return rHandlers(); }

const SCommandHandler* pFindCommandHandler(std::uint32_t id) {
  const std::vector<SCommandHandler>& handlers = rHandlers();
  const auto it =
      std::find_if(handlers.begin(), handlers.end(), [id](const SCommandHandler& row) { return row.oHolds(id); });
  return it == handlers.end() ? nullptr : &*it;
}

bool oRunCommandHandler(std::uint32_t id, IViewOperations& operations, eCommandPlace place, CZeranView* view) {
  const SCommandHandler* row = pFindCommandHandler(id);
  if (row == nullptr) return false;
  SCommandCall call{id, 0, view, &operations};
  if (!oTakeStep(row->meStep, operations, place, call)) return true;
  const SViewTargets targets = operations.Targets();
  for (const SPlaceHandler& handler : row->mvHandlers) {
    if (!oPlaceHasObject(handler.mePlace, targets, place) || (handler.mePlace == P::kView && view == nullptr)) continue;
    CShellWaitCursor wait(row->meStep == S::kWaitCursor);
    operations.RunHandler(handler.mePlace, handler.mfnRun, call);
    return true;
  }
  return true;
}
