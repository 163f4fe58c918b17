#include "quillon/shell/command_handlers.h"

#include <algorithm>
#include <type_traits>

#include "quillon/base/main_view.h"
#include "quillon/base/wait_cursor.h"
#include "quillon/list/commands/doc_list_cmd.h"
#include "quillon/list/doc_list_ctrl.h"
#include "quillon/list/folder_ctrl.h"
#include "quillon/list/list_panes.h"
#include "quillon/operations/thread_doc_list_action.h"
#include "quillon/shell/frame_services.h"
#include "quillon/shell/view_operations.h"
#include "quillon/toc/toc_ctrl.h"

namespace {

using C = eCommand;
using P = eHandlerPlace;
using S = eHandlerStep;
using Cmd = CDocumListCmd;
using Ctrl = CDocumListCtrl;
using quillon::CTocCtrl;

constexpr int kDocuments = 0, kGraphics = 1, kVersions = 2;

CDocumListCtrl* pActiveList() { return pActiveFrameList(pFrameWindow()); }

template <class Object>
Object* pObject();
template <>
CDocumListCtrl* pObject() { return pActiveList(); }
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
    if (CDocumListCtrl* list = pActiveList()) {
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

// A member of the list's commands that takes the command's id (a program of the block).
SPlaceHandler OnListWithId(void (CDocumListCmd::*member)(std::uint32_t)) {
  return {P::kList, [member](const SCommandCall& call) { CallMember<CDocumListCmd>(member, call.muId); }};
}

// The selected TOC entry's document: the TOC editor runs the command on it.
SPlaceHandler OnTocEntry() {
  return {P::kToc, [](const SCommandCall& call) {
            if (quillon::gpTocCtrl) quillon::gpTocCtrl->RunDocumentCommand(call.muId);
          }};
}

// One of the view's project-wide windows through the operations, with its
// argument; what follows when the window answers that it changed something.
SPlaceHandler OnFrameWindow(eViewOperation window, std::int64_t argument = 0, void (*afterChange)() = nullptr) {
  return {P::kFrame, [window, argument, afterChange](const SCommandCall&) {
            if (rGetViewOperations().oRun(window, argument) && afterChange) afterChange();
          }};
}
void RefreshProjectViews() {
  if (pMainView()) pMainView()->RefreshProjectViews(false);
}
void RefillLists() { rGetViewOperations().oRun(eViewOperation::kRefillLists); }

// A command of the TOC editor's own (its menu and its keys run the same),
// the new entries of each kind among them.
SPlaceHandler OnTocEditor() {
  return {P::kTocEditor, [](const SCommandCall& call) {
            if (quillon::gpTocCtrl) quillon::gpTocCtrl->oRunCommand(call.muId);
          }};
}
SCommandHandler Row(C command, S step, std::vector<SPlaceHandler> handlers) {
  return {command, command, step, std::move(handlers)};
}
SCommandHandler Row(C command, std::vector<SPlaceHandler> handlers) {
  return Row(command, S::kNone, std::move(handlers));
}

const std::vector<SCommandHandler>& rHandlers() {
  static const std::vector<SCommandHandler> handlers = {
      // The folder trees.
      Row(C::kDeleteFolder, {On(P::kFolderTree, &CFolderCtrl::DeleteFolder)}),
      Row(C::kNewFolder, {On(P::kFolderTree, &CFolderCtrl::NewFolder)}),
      Row(C::kRenameFolder, {On(P::kFolderTree, &CFolderCtrl::RenameFolder)}),
      Row(C::kTransferFolderStructure, {On(P::kFolderTree, &CFolderCtrl::TransferStructure)}),
      Row(C::kCollapseTree, {OnObject<CFolderCtrl>(P::kFolderTree, &CFolderCtrl::CollapseAll)}),
      Row(C::kExpandTree, {OnObject<CFolderCtrl>(P::kFolderTree, &CFolderCtrl::ExpandAll)}),
      Row(C::kFilterFolderData, {On(P::kFolderTree, &Ctrl::FilterData, true)}),
      // The documents of the list or of the TOC editor's entry.
      Row(C::kCheckIn, {On(P::kList, &Cmd::CheckIn, false), OnTocEntry()}),
      Row(C::kTempCheckIn, {On(P::kList, &Cmd::CheckIn, true), OnTocEntry()}),
      Row(C::kCheckOut, {On(P::kList, &Cmd::CheckOut), OnTocEntry()}),
      Row(C::kUndoCheckout, S::kWaitCursor, {On(P::kList, &Cmd::UndoCheckOut), OnTocEntry()}),
      Row(C::kEdit, S::kWaitCursor, {On(P::kList, &Cmd::Edit, false), OnTocEntry()}),
      Row(C::kEditWith, S::kWaitCursor, {OnListWithId(&Cmd::EditWith), OnTocEntry()}),
      {C::kEditWithFirst, C::kEditWithLast, S::kWaitCursor, {OnListWithId(&Cmd::EditWith), OnTocEntry()}},
      Row(C::kRead, {On(P::kList, &Cmd::Read, false), OnTocEntry()}),
      Row(C::kReadWith, {OnListWithId(&Cmd::ReadWith), OnTocEntry()}),
      {C::kReadWithFirst, C::kReadWithLast, S::kNone, {OnListWithId(&Cmd::ReadWith), OnTocEntry()}},
      Row(C::kExport, {On(P::kList, &Cmd::Export), OnTocEntry()}),
      Row(C::kProperties, {On(P::kList, &Cmd::Properties), OnTocEntry()}),
      Row(C::kDataModuleView, {On(P::kList, &Cmd::DataModuleView), OnTocEntry()}),
      // The list's documents.
      Row(C::kDocChecks, {On(P::kList, &Cmd::Checks)}),
      Row(C::kCheckInTempServerVersion, {On(P::kList, &Cmd::CheckInTempServerVersion)}),
      Row(C::kLoadTemporaryVersion, {On(P::kList, &Cmd::LoadTemporaryVersion)}),
      Row(C::kCompareFileVersions, {On(P::kList, &Cmd::CompareVersions)}),
      Row(C::kCopyFilenameToClipboard, {On(P::kList, &Cmd::CopyFileNames)}),
      Row(C::kWriteDMRL, {On(P::kList, &Cmd::WriteDMRL)}),
      Row(C::kMissingReferencedDataModules, {On(P::kList, &Cmd::MissingReferencedDMs)}),
      Row(C::kUpdateReferencedGraphics, {On(P::kList, &Cmd::UpdateReferencedGraphics)}),
      Row(C::kCreateNextIssue, {On(P::kList, &Cmd::CreateNextIssue)}),
      Row(C::kExportNotes, {On(P::kList, &Cmd::ExportNotes)}),
      Row(C::kChangeISSDATE, {On(P::kList, &Cmd::ChangeISSDATE)}),
      Row(C::kCreateLabel, {On(P::kList, &Cmd::CreateLabel)}),
      Row(C::kAnalyseLanguages, {On(P::kList, &Cmd::AnalyseLanguages)}),
      Row(C::kMarkDocumentsGraphics, {On(P::kList, &Cmd::MarkInMainList)}),
      Row(C::kMetadata, {On(P::kList, &Cmd::Metadata)}),
      Row(C::kCreateNewGraphicWithICN, {On(P::kList, &Cmd::NewGraphicWithICN)}),
      Row(C::kPublish, {On(P::kList, &Cmd::Publish)}),
      Row(C::kPurge, {On(P::kList, &Cmd::Purge)}),
      Row(C::kChangeQA, {On(P::kList, &Cmd::ChangeQA)}),
      Row(C::kReactivate, {On(P::kList, &Cmd::Reactivate)}),
      Row(C::kUpdateSlaves, {On(P::kList, &Cmd::UpdateSlaves)}),
      Row(C::kTranslate, {On(P::kList, &Cmd::Translate)}),
      Row(C::kWriteCache, {On(P::kList, &Cmd::WriteCache)}),
      Row(C::kSynchronizeLanguages, {On(P::kList, &Cmd::SynchronizeLanguages)}),
      Row(C::kAbortActivityAndPassOn, {On(P::kList, &Cmd::WfAbortActivity)}),
      Row(C::kAcceptActivity, {On(P::kList, &Cmd::WfAcceptActivity)}),
      Row(C::kCancel, {On(P::kList, &Cmd::WfCancel)}),
      Row(C::kFinishActivityAndPassOn, {On(P::kList, &Cmd::WfFinishActivity)}),
      Row(C::kStart, {On(P::kList, &Cmd::WfStart)}),
      {C::kMarkReferencedGraphics, C::kMarkReferencingDocuments, S::kNone, {On(P::kList, &Cmd::MarkReferenced)}},
      Row(C::kMarkDocumentAttachment, {On(P::kList, &Cmd::MarkInToc)}),
      Row(C::kRemoveDocumentAttachment, {On(P::kList, &Cmd::RemoveTocAttachments)}),
      Row(C::kChangeISSNO, {On(P::kList, &Cmd::ChangeISSNO)}),
      Row(C::kChangeRFU, {{P::kList, [](const SCommandCall&) {
                             if (CDocumListCtrl* list = pActiveList())
                               CDocumListCmd(list).ChangeTextProperty(kActionRfu, 50725, 50724, 179);
                           }}}),
      Row(C::kChangeREMARKS, {{P::kList, [](const SCommandCall&) {
                                 if (CDocumListCtrl* list = pActiveList())
                                   CDocumListCmd(list).ChangeTextProperty(kActionRemarks, 50893, 50892, 180);
                               }}}),
      Row(C::kCreateZeranLink, {On(P::kList, &Cmd::CreateZeranLink)}),
      Row(C::kNotificationAtCheckIn, {On(P::kList, &Cmd::NotifyAtCheckIn)}),
      Row(C::kFillREFS, {On(P::kList, &Cmd::FillREFS)}),
      Row(C::kChangeISSTYPE, {On(P::kList, &Cmd::ChangeISSTYPE)}),
      Row(C::kChangeINWORK, {On(P::kList, &Cmd::ChangeINWORK)}),
      Row(C::kTOCReferenceList, S::kSaveFirst, {On(P::kList, &Cmd::TocReferenceList)}),
      Row(C::kEditNote, S::kSaveFirst, {On(P::kList, &Cmd::EditNote)}),
      Row(C::kAttachments, S::kSaveFirst, {On(P::kList, &Cmd::Attachments)}),
      Row(C::kDeleteAsked, S::kAskDelete, {{P::kList, [](const SCommandCall& call) {
                                              CallMember<CDocumListCmd>(&Cmd::Delete, call.miAnswer != 0);
                                            }}}),
      Row(C::kDelete, S::kDelete, {On(P::kList, &Cmd::Delete, false)}),
      // Commands only some lists have.
      Row(C::kLock, {On(P::kMainLists, &Cmd::Lock)}),
      Row(C::kUnlock, {On(P::kFileLists, &Cmd::Unlock)}),
      Row(C::kStackVersions, {On(P::kMainGraphics, &Cmd::StackVersions)}),
      Row(C::kUnstackVersions, {On(P::kMainGraphics, &Cmd::UnstackVersions)}),
      Row(C::kChangeStatus, {On(P::kMainDocuments, &Cmd::ChangeStatus)}),
      Row(C::kLatestInProcessReviews, {On(P::kDocumentLists, &Cmd::InProcessReviews)}),
      // The list's workflow, else the project's.
      Row(C::kHistory, S::kSaveFirst,
          {On(P::kList, &Cmd::WfHistory), OnFrameWindow(eViewOperation::kCDlgWfHistory)}),
      Row(C::kOpenActivities, S::kSaveFirst,
          {On(P::kList, &Cmd::WfOpenActivities), OnFrameWindow(eViewOperation::kCDlgWfTodo, 0, RefreshProjectViews)}),
      // The TOC menu and the TOC editor's own commands.
      Row(C::kTocNew, S::kSaveFirst, {On(P::kTocEditor, &CTocCtrl::NewToc)}),
      Row(C::kTocOpen, S::kSaveFirst, {On(P::kTocEditor, &CTocCtrl::OpenToc)}),
      Row(C::kTocSave, {OnTocEditor()}),
      Row(C::kTocLastOpened, S::kSaveFirst, {OnTocEditor()}),
      Row(C::kTocUndo, {OnTocEditor()}),
      Row(C::kTocRedo, {OnTocEditor()}),
      Row(C::kTocAdministration, S::kSaveFirst, {OnFrameWindow(eViewOperation::kCDlgTocAdmin, 0, RefillLists)}),
      Row(C::kTocPublishing, S::kSaveFirst, {OnFrameWindow(eViewOperation::kCDlgTocPublish, 1)}),
      Row(C::kTocChecks, S::kSaveFirst, {OnTocEditor()}),
      Row(C::kTocImport, {OnTocEditor()}),
      Row(C::kImportWithIOPM, {OnFrameWindow(eViewOperation::kImportTocWithIoPm)}),
      Row(C::kTocExport, {OnTocEditor()}),
      Row(C::kTocDocument, {OnTocEditor()}),
      Row(C::kTocTitlepage, {OnTocEditor()}),
      Row(C::kTocTableOfContents, {OnTocEditor()}),
      Row(C::kTocListOfFigures, {OnTocEditor()}),
      Row(C::kTocListOfTables, {OnTocEditor()}),
      Row(C::kTocListOfVersions, {OnTocEditor()}),
      Row(C::kTocIndex, {OnTocEditor()}),
      Row(C::kTocChapter, {OnTocEditor()}),
      Row(C::kTocAppendix, {OnTocEditor()}),
      Row(C::kTocSparePartsCatalog, {OnTocEditor()}),
      Row(C::kTocSubToc, {OnTocEditor()}),
      Row(C::kTocAdditionalChapter, {OnTocEditor()}),
      Row(C::kTocAdditionalFile, {OnTocEditor()}),
      Row(C::kTocDeleteEntry, {OnTocEditor()}),
      Row(C::kTocRenameEntry, {OnTocEditor()}),
      Row(C::kTocRemoveDocumentAttachment, {OnTocEditor()}),
      Row(C::kTocRemoveAllAttachments, {OnTocEditor()}),
      Row(C::kTocMarkDocuments, {OnTocEditor()}),
      Row(C::kTocMarkAllDocuments, {OnTocEditor()}),
      Row(C::kTocShiftUpwards, {OnTocEditor()}),
      Row(C::kTocShiftDownwards, {OnTocEditor()}),
      Row(C::kTocExpandTree, {OnObject<CTocCtrl>(P::kTocEditor, &CTocCtrl::ExpandAll)}),
      Row(C::kTocCollapseTree, {OnObject<CTocCtrl>(P::kTocEditor, &CTocCtrl::CollapseAll)}),
      Row(C::kTocVariables, {OnTocEditor()}),
      Row(C::kTocSubTocOf, {On(P::kTocEditor, &CTocCtrl::ShowParentTocs)}),
      Row(C::kTocShowSubToc, {OnTocEditor()}),
      Row(C::kTocProperties, {OnTocEditor()}),
      // The active list's view of its rows.
      Row(C::kCreateListOfFiles, {On(P::kList, &Ctrl::CreateListOfFiles)}),
      Row(C::kApplyValueAsFilter, {On(P::kList, &Ctrl::ApplyValueAsFilter)}),
      Row(C::kFilterData, {{P::kList, [](const SCommandCall&) {
                              if (CDocumListCtrl* list = pActiveList())
                                list->FilterData(!oIsActiveListInFolderView(pFrameWindow()));
                            }}}),
      Row(C::kShowAllColumns, {On(P::kList, &Ctrl::ShowAllColumns)}),
      Row(C::kResetFilters, {On(P::kList, &Ctrl::ResetFilters)}),
      Row(C::kSortAccordingToCheckout, {On(P::kList, &Ctrl::SortByCheckout)}),
      Row(C::kSortAccordingToExtension, {On(P::kList, &Ctrl::SortByExtension)}),
      Row(C::kSortAccordingToLocked, {On(P::kList, &Ctrl::SortByLocked)}),
      Row(C::kSortAccordingToSelection, {On(P::kList, &Ctrl::SortBySelection)}),
      Row(C::kSortAccordingToGenerated, {On(P::kList, &Ctrl::SortByGenerated)}),
      Row(C::kSortAccordingToNotes, {On(P::kList, &Ctrl::SortByNotes)}),
      Row(C::kOpenContainingFolder, {On(P::kList, &Ctrl::OpenContainingFolder)}),
      Row(C::kInvertSelection, {On(P::kList, &Ctrl::InvertSelection)}),
      Row(C::kSearch, {On(P::kList, &Ctrl::SearchStart)}),
      Row(C::kSearchForward, {On(P::kList, &Ctrl::SearchGoOn, false)}),
      Row(C::kSearchBackward, {On(P::kList, &Ctrl::SearchGoOn, true)}),
      Row(C::kCopyValues, {On(P::kList, &Ctrl::CopyValues)}),
  };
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
    case P::kFrame: return true;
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

const std::vector<SCommandHandler>& rGetCommandHandlers() { return rHandlers(); }

const SCommandHandler* pFindCommandHandler(std::uint32_t id) {
  const std::vector<SCommandHandler>& handlers = rHandlers();
  const auto it =
      std::find_if(handlers.begin(), handlers.end(), [id](const SCommandHandler& row) { return row.oHolds(id); });
  return it == handlers.end() ? nullptr : &*it;
}

bool oRunCommandHandler(std::uint32_t id, IViewOperations& operations, eCommandPlace place) {
  const SCommandHandler* row = pFindCommandHandler(id);
  if (row == nullptr) return false;
  SCommandCall call{id, 0};
  if (!oTakeStep(row->meStep, operations, place, call)) return true;
  const SViewTargets targets = operations.Targets();
  for (const SPlaceHandler& handler : row->mvHandlers) {
    if (!oPlaceHasObject(handler.mePlace, targets, place)) continue;
    CShellWaitCursor wait(row->meStep == S::kWaitCursor);
    operations.RunHandler(handler.mePlace, handler.mfnRun, call);
    return true;
  }
  return true;
}
