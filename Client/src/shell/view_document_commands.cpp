// The view's commands on documents and lists: each row names the operation
// of the active list and, where a TOC entry also makes sense, the TOC
// editor's operation on the document of its selected entry. A few commands
// check the kind of the active list themselves. The folder tree's commands
// have handler rows (command_handlers.h).
#include <QGuiApplication>
#include <algorithm>
#include <iterator>

#include "quillon/base/wait_cursor.h"
#include "quillon/shell/view_commands.h"
#include "quillon/shell/zeran_view.h"

namespace {

using C = eCommand;
using O = eViewOperation;

// Used as an argument in a row, this value makes iArgument pass on the id of the command itself,
// which a row covering a range of commands needs to tell them apart.
constexpr std::int64_t kCommandId = kRouteCommandId;
// Values of miListKind that the commands here distinguish. A negative kind means that no list is
// active.
constexpr int kDocuments = 0, kGraphics = 1, kVersions = 2;

using R = eRoute;
// A row holds the first and last command, the route, the list operation with its argument and the
// TOC operation with its argument. The first row whose range contains an id wins, so a new range
// must not cover ids of a later row. A row without a TOC operation has to use kList or kSaveList,
// because the other two routes run the TOC operation when no list is the target. Commands handled
// in oRunChecked never get as far as this table.
const SDocumentRoute kRoutes[] = {
    {C::kDocChecks, C::kDocChecks, R::kList, O::kListChecks, 0, O::kNone, 0},
    {C::kCheckIn, C::kCheckIn, R::kListToc, O::kListCheckIn, 0, O::kTocCheckInDocument, 0},
    {C::kTempCheckIn, C::kTempCheckIn, R::kListToc, O::kListCheckIn, 1, O::kTocTempCheckInDocument, 0},
    {C::kCheckInTempServerVersion, C::kCheckInTempServerVersion, R::kList, O::kListCheckInTempServerVersion, 0,
     O::kNone, 0},
    {C::kLoadTemporaryVersion, C::kLoadTemporaryVersion, R::kList, O::kListLoadTemporaryVersion, 0, O::kNone, 0},
    {C::kCheckOut, C::kCheckOut, R::kListToc, O::kListCheckOut, 0, O::kTocCheckOutDocument, 0},
    {C::kCompareFileVersions, C::kCompareFileVersions, R::kList, O::kListCompareVersions, 0, O::kNone, 0},
    {C::kCopyFilenameToClipboard, C::kCopyFilenameToClipboard, R::kList, O::kListCopyFileNames, 0, O::kNone, 0},
    {C::kWriteDMRL, C::kWriteDMRL, R::kList, O::kListWriteDMRL, 0, O::kNone, 0},
    {C::kMissingReferencedDataModules, C::kMissingReferencedDataModules, R::kList, O::kListMissingReferencedDMs, 0,
     O::kNone, 0},
    {C::kUpdateReferencedGraphics, C::kUpdateReferencedGraphics, R::kList, O::kListUpdateReferencedGraphics, 0,
     O::kNone, 0},
    {C::kEdit, C::kEdit, R::kListTocWait, O::kListEdit, 0, O::kTocEditDocument, -1},
    {C::kEditWith, C::kEditWith, R::kListTocWait, O::kListEditWith, 0, O::kTocEditDocument, 0},
    {C::kEditWithFirst, C::kEditWithLast, R::kListTocWait, O::kListEditWith, kCommandId, O::kTocEditDocument,
     kCommandId},
    {C::kCreateNextIssue, C::kCreateNextIssue, R::kList, O::kListCreateNextIssue, 0, O::kNone, 0},
    {C::kExport, C::kExport, R::kListToc, O::kListExport, 0, O::kTocExportDocument, 0},
    {C::kCreateListOfFiles, C::kCreateListOfFiles, R::kList, O::kListCtrlCreateListOfFiles, 0, O::kNone, 0},
    {C::kExportNotes, C::kExportNotes, R::kList, O::kListExportNotes, 0, O::kNone, 0},
    {C::kApplyValueAsFilter, C::kApplyValueAsFilter, R::kList, O::kListCtrlApplyValueAsFilter, 0, O::kNone, 0},
    {C::kChangeISSDATE, C::kChangeISSDATE, R::kList, O::kListChangeISSDATE, 0, O::kNone, 0},
    {C::kCreateLabel, C::kCreateLabel, R::kList, O::kListCreateLabel, 0, O::kNone, 0},
    {C::kAnalyseLanguages, C::kAnalyseLanguages, R::kList, O::kListAnalyseLanguages, 0, O::kNone, 0},
    {C::kMarkDocumentsGraphics, C::kMarkDocumentsGraphics, R::kList, O::kListMarkInMainList, 0, O::kNone, 0},
    {C::kMetadata, C::kMetadata, R::kList, O::kListMetadata, 0, O::kNone, 0},
    {C::kCreateNewGraphicWithICN, C::kCreateNewGraphicWithICN, R::kList, O::kListNewGraphicWithICN, 0, O::kNone, 0},
    {C::kProperties, C::kProperties, R::kListToc, O::kListProperties, 0, O::kTocShowDocumentProperties, 0},
    {C::kPublish, C::kPublish, R::kList, O::kListPublish, 0, O::kNone, 0},
    {C::kPurge, C::kPurge, R::kList, O::kListPurge, 0, O::kNone, 0},
    {C::kChangeQA, C::kChangeQA, R::kList, O::kListChangeQA, 0, O::kNone, 0},
    {C::kReactivate, C::kReactivate, R::kList, O::kListReactivate, 0, O::kNone, 0},
    {C::kRead, C::kRead, R::kListToc, O::kListRead, 0, O::kTocReadDocument, -1},
    {C::kReadWith, C::kReadWith, R::kListToc, O::kListReadWith, 0, O::kTocReadDocument, 0},
    {C::kReadWithFirst, C::kReadWithLast, R::kListToc, O::kListReadWith, kCommandId, O::kTocReadDocument, kCommandId},
    {C::kUpdateSlaves, C::kUpdateSlaves, R::kList, O::kListUpdateSlaves, 0, O::kNone, 0},
    {C::kTranslate, C::kTranslate, R::kList, O::kListTranslate, 0, O::kNone, 0},
    {C::kUndoCheckout, C::kUndoCheckout, R::kListTocWait, O::kListUndoCheckOut, 0, O::kTocUndoCheckOutDocument, 0},
    {C::kWriteCache, C::kWriteCache, R::kList, O::kListWriteCache, 0, O::kNone, 0},
    {C::kSynchronizeLanguages, C::kSynchronizeLanguages, R::kList, O::kListSynchronizeLanguages, 0, O::kNone, 0},
    {C::kDataModuleView, C::kDataModuleView, R::kListToc, O::kListDataModuleView, 0, O::kTocShowDataModuleView, 0},
    {C::kAbortActivityAndPassOn, C::kAbortActivityAndPassOn, R::kList, O::kListWfAbortActivity, 0, O::kNone, 0},
    {C::kAcceptActivity, C::kAcceptActivity, R::kList, O::kListWfAcceptActivity, 0, O::kNone, 0},
    {C::kCancel, C::kCancel, R::kList, O::kListWfCancel, 0, O::kNone, 0},
    {C::kFinishActivityAndPassOn, C::kFinishActivityAndPassOn, R::kList, O::kListWfFinishActivity, 0, O::kNone, 0},
    {C::kStart, C::kStart, R::kList, O::kListWfStart, 0, O::kNone, 0},
    {C::kShowAllColumns, C::kShowAllColumns, R::kList, O::kListCtrlShowAllColumns, 0, O::kNone, 0},
    {C::kResetFilters, C::kResetFilters, R::kList, O::kListCtrlResetFilters, 0, O::kNone, 0},
    {C::kSortAccordingToCheckout, C::kSortAccordingToCheckout, R::kList, O::kListCtrlSortByCheckout, 0, O::kNone, 0},
    {C::kSortAccordingToExtension, C::kSortAccordingToExtension, R::kList, O::kListCtrlSortByExtension, 0, O::kNone, 0},
    {C::kSortAccordingToLocked, C::kSortAccordingToLocked, R::kList, O::kListCtrlSortByLocked, 0, O::kNone, 0},
    {C::kSortAccordingToSelection, C::kSortAccordingToSelection, R::kList, O::kListCtrlSortBySelection, 0, O::kNone, 0},
    {C::kSortAccordingToGenerated, C::kSortAccordingToGenerated, R::kList, O::kListCtrlSortByGenerated, 0, O::kNone, 0},
    {C::kSortAccordingToNotes, C::kSortAccordingToNotes, R::kList, O::kListCtrlSortByNotes, 0, O::kNone, 0},
    {C::kMarkReferencedGraphics, C::kMarkReferencingDocuments, R::kList, O::kListMarkReferenced, 0, O::kNone, 0},
    {C::kOpenContainingFolder, C::kOpenContainingFolder, R::kList, O::kListCtrlOpenContainingFolder, 0, O::kNone, 0},
    {C::kMarkDocumentAttachment, C::kMarkDocumentAttachment, R::kList, O::kListMarkInToc, 0, O::kNone, 0},
    {C::kRemoveDocumentAttachment, C::kRemoveDocumentAttachment, R::kList, O::kListRemoveTocAttachments, 0, O::kNone,
     0},
    {C::kInvertSelection, C::kInvertSelection, R::kList, O::kListCtrlInvertSelection, 0, O::kNone, 0},
    {C::kChangeISSNO, C::kChangeISSNO, R::kList, O::kListChangeISSNO, 0, O::kNone, 0},
    {C::kChangeRFU, C::kChangeRFU, R::kList, O::kListChangeTextProperty, 21, O::kNone, 0},
    {C::kCreateZeranLink, C::kCreateZeranLink, R::kList, O::kListCreateZeranLink, 0, O::kNone, 0},
    {C::kNotificationAtCheckIn, C::kNotificationAtCheckIn, R::kList, O::kListNotifyAtCheckIn, 0, O::kNone, 0},
    {C::kSearch, C::kSearch, R::kList, O::kListCtrlSearchStart, 0, O::kNone, 0},
    {C::kSearchForward, C::kSearchForward, R::kList, O::kListCtrlSearchGoOn, 1, O::kNone, 0},
    {C::kSearchBackward, C::kSearchBackward, R::kList, O::kListCtrlSearchGoOn, 0, O::kNone, 0},
    {C::kFillREFS, C::kFillREFS, R::kList, O::kListFillREFS, 0, O::kNone, 0},
    {C::kChangeREMARKS, C::kChangeREMARKS, R::kList, O::kListChangeTextProperty, 22, O::kNone, 0},
    {C::kChangeISSTYPE, C::kChangeISSTYPE, R::kList, O::kListChangeISSTYPE, 0, O::kNone, 0},
    {C::kChangeINWORK, C::kChangeINWORK, R::kList, O::kListChangeINWORK, 0, O::kNone, 0},
    {C::kCopyValues, C::kCopyValues, R::kList, O::kListCtrlCopyValues, 0, O::kNone, 0},
    {C::kTOCReferenceList, C::kTOCReferenceList, R::kSaveList, O::kListTocReferenceList, 0, O::kNone, 0},
    {C::kEditNote, C::kEditNote, R::kSaveList, O::kListEditNote, 0, O::kNone, 0},
    {C::kAttachments, C::kAttachments, R::kSaveList, O::kListAttachments, 0, O::kNone, 0},
};

// For a command in the kEditWithFirst row the result is its own id, while the 21 of kChangeRFU
// comes through unchanged.
std::int64_t iArgument(std::int64_t argument, std::uint32_t id) { return argument == kCommandId ? id : argument; }

// Chooses between the active list and the TOC entry and runs at most one operation. When there is
// no suitable target it does nothing, and the command still counts as handled.
void RunRoute(const SDocumentRoute& route, std::uint32_t id, IViewOperations& operations, eCommandPlace place) {
  const SViewTargets targets = operations.Targets();
  const bool inToc = place == eCommandPlace::kToc;
  // A command given from the TOC does not go to the list, even if one is active.
  const bool list = !inToc && targets.miListKind >= 0;
  switch (route.meRoute) {
    case R::kSaveList:
      // The question is asked before the list is checked, so it appears without an active list
      // too. The argument is passed on as it stands, so a row on this route cannot use kCommandId.
      if (operations.oSaveQuestion() && list) operations.oRun(route.meListOperation, route.miListArgument);
      return;
    case R::kList:
      if (list) operations.oRun(route.meListOperation, iArgument(route.miListArgument, id));
      return;
    case R::kListToc:
    case R::kListTocWait: {
      // Without an active list the TOC is the target, but only if the command came from there or
      // the TOC has the focus.
      if (!list && !inToc && !targets.mbTocFocused) return;
      // Declared outside the branches so that it lasts until the operation has returned. Both
      // routes share this code, and the flag is true only for kListTocWait.
      CShellWaitCursor wait(route.meRoute == R::kListTocWait);
      if (list)
        operations.oRun(route.meListOperation, iArgument(route.miListArgument, id));
      else
        operations.oRun(route.meTocOperation, iArgument(route.miTocArgument, id));
      return;
    }
  }
}

// The delete commands: flag 2 set, a list active, the save question passed.
void Delete(std::uint32_t id, IViewOperations& operations) {
  const SViewTargets targets = operations.Targets();
  if (!targets.mbMayDelete || targets.miListKind < 0) return;
  if (!operations.oSaveQuestion()) return;
  bool deactivate = false;
  // Only kDeleteAsked on the documents or graphics list brings up the choice. With kDelete, or on
  // another kind of list, deactivate stays false and the operation gets 0.
  if (id == uCommandId(C::kDeleteAsked) && (targets.miListKind == kDocuments || targets.miListKind == kGraphics)) {
    const int answer = operations.iAskDelete(targets.miListKind == kDocuments);
    // A negative answer ends the command with nothing deleted. An answer of 1 is passed to the
    // operation as 1, and other answers as 0.
    if (answer < 0) return;
    deactivate = answer == 1;
  }
  operations.oRun(O::kListDelete, deactivate ? 1 : 0);
}

// The commands whose operation runs only on some lists.
bool oRunChecked(std::uint32_t id, IViewOperations& operations) {
  // Returns true even when the list does not fit: the command is handled, and oRunDocumentCommand
  // must not go on to look for a route.
  const auto run = [&](bool allowed, eViewOperation operation) {
    if (allowed) operations.oRun(operation);
    return true;
  };
  // Fetched only on demand, so an id that falls through to the default costs no query.
  const auto targets = [&] { return operations.Targets(); };
  switch (static_cast<eCommand>(id)) {
    case C::kDeleteAsked:
    case C::kDelete: Delete(id, operations); return true;
    case C::kLock: {
      // One snapshot serves both tests, so they judge the same state.
      const SViewTargets t = targets();
      return run(t.mbMainDocuments || t.mbMainGraphics, O::kListLock);
    }
    case C::kStackVersions: return run(targets().mbMainGraphics, O::kListStackVersions);
    case C::kUnstackVersions: return run(targets().mbMainGraphics, O::kListUnstackVersions);
    case C::kChangeStatus: return run(targets().mbMainDocuments, O::kListChangeStatus);
    case C::kUnlock: {
      const int kind = targets().miListKind;
      // Unlocking goes by the kind of the list and also accepts versions, whereas locking goes by
      // the two main list flags.
      return run(kind == kDocuments || kind == kGraphics || kind == kVersions, O::kListUnlock);
    }
    case C::kLatestInProcessReviews: return run(targets().miListKind == kDocuments, O::kListInProcessReviews);
    case C::kHistory:
    case C::kOpenActivities: {
      // The question comes before the targets are read, so the choice between list and dialog
      // rests on the state after the answer. A refusal ends the command as handled.
      if (!operations.oSaveQuestion()) return true;
      const bool history = id == uCommandId(C::kHistory);
      // An active list gets its own workflow operation. Without one the command opens a dialog
      // instead, which is why neither command is ignored when no list is active.
      if (targets().miListKind >= 0)
        operations.oRun(history ? O::kListWfHistory : O::kListWfOpenActivities);
      else if (history)
        operations.oRun(O::kCDlgWfHistory);
      else if (operations.oRun(O::kCDlgWfTodo) && gpMainView)
        gpMainView->RefreshProjectViews(false);
      return true;
    }
    case C::kFilterData: {
      const SViewTargets t = targets();
      // The argument is 0 for a list shown in the folder view and 1 for other lists.
      // kFilterFolderData below runs the same operation with 1, but depends on the folder tree
      // instead of the list kind.
      if (t.miListKind >= 0) operations.oRun(O::kListCtrlFilterData, t.mbListInFolderView ? 0 : 1);
      return true;
    }
    case C::kFilterFolderData:
      if (targets().mbFolderTree) operations.oRun(O::kListCtrlFilterData, 1);
      return true;
    default: return false;
  }
}

}  // namespace

// Both ends of a range belong to it; a row for one command has the same id twice. The result
// points into the constant table and stays valid for the whole run, or is null when no row fits.
const SDocumentRoute* pFindDocumentRoute(std::uint32_t id) {
  const auto it = std::find_if(std::begin(kRoutes), std::end(kRoutes), [id](const SDocumentRoute& route) {
    return id >= uCommandId(route.meFirst) && id <= uCommandId(route.meLast);
  });
  return it == std::end(kRoutes) ? nullptr : &*it;
}

// The result says whether the command is known here, not whether something ran: it is also true
// when no list was active or a question was refused. False lets the caller try other handlers.
bool oRunDocumentCommand(std::uint32_t id, IViewOperations& operations, eCommandPlace place) {
  // The commands with their own checks go first, and only an id they do not know is looked up in
  // the table. A row added for one of them would therefore have no effect.
  if (oRunChecked(id, operations)) return true;
  const SDocumentRoute* route = pFindDocumentRoute(id);
  if (!route) return false;
  RunRoute(*route, id, operations, place);
  return true;
}
