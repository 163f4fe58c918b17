// The view's commands on documents, lists and folders: each row names the
// operation of the active list and, where a TOC entry also makes sense, the
// TOC editor's operation on the document of its selected entry. A few
// commands check the kind of the active list themselves.
#include <QGuiApplication>
#include <algorithm>
#include <iterator>

#include "quillon/base/wait_cursor.h"
#include "quillon/shell/view_commands.h"
#include "quillon/shell/zeran_view.h"

namespace {

using O = eViewOperation;

constexpr std::int64_t kCommandId = kRouteCommandId;
constexpr int kDocuments = 0, kGraphics = 1, kVersions = 2;

using R = eRoute;
const SDocumentRoute kRoutes[] = {
    {32786, 32786, R::kList, O::kListChecks, 0, O::kNone, 0},
    {32787, 32787, R::kListToc, O::kListCheckIn, 0, O::kTocCheckInDocument, 0},
    {32788, 32788, R::kListToc, O::kListCheckIn, 1, O::kTocTempCheckInDocument, 0},
    {32789, 32789, R::kList, O::kListCheckInTempServerVersion, 0, O::kNone, 0},
    {32790, 32790, R::kList, O::kListLoadTemporaryVersion, 0, O::kNone, 0},
    {32791, 32791, R::kListToc, O::kListCheckOut, 0, O::kTocCheckOutDocument, 0},
    {32792, 32792, R::kList, O::kListCompareVersions, 0, O::kNone, 0},
    {32793, 32793, R::kList, O::kListCopyFileNames, 0, O::kNone, 0},
    {32796, 32796, R::kList, O::kListWriteDMRL, 0, O::kNone, 0},
    {32797, 32797, R::kList, O::kListMissingReferencedDMs, 0, O::kNone, 0},
    {32798, 32798, R::kList, O::kListUpdateReferencedGraphics, 0, O::kNone, 0},
    {32799, 32799, R::kListTocWait, O::kListEdit, 0, O::kTocEditDocument, -1},
    {32800, 32800, R::kListTocWait, O::kListEditWith, 0, O::kTocEditDocument, 0},
    {34031, 34060, R::kListTocWait, O::kListEditWith, kCommandId, O::kTocEditDocument, kCommandId},
    {32801, 32801, R::kList, O::kListCreateNextIssue, 0, O::kNone, 0},
    {32802, 32802, R::kListToc, O::kListExport, 0, O::kTocExportDocument, 0},
    {32803, 32803, R::kList, O::kListCtrlCreateListOfFiles, 0, O::kNone, 0},
    {32804, 32804, R::kList, O::kListExportNotes, 0, O::kNone, 0},
    {32805, 32805, R::kList, O::kListCtrlApplyValueAsFilter, 0, O::kNone, 0},
    {32809, 32809, R::kList, O::kListChangeISSDATE, 0, O::kNone, 0},
    {32810, 32810, R::kList, O::kListCreateLabel, 0, O::kNone, 0},
    {32813, 32813, R::kList, O::kListAnalyseLanguages, 0, O::kNone, 0},
    {32815, 32815, R::kList, O::kListMarkInMainList, 0, O::kNone, 0},
    {32816, 32816, R::kList, O::kListMetadata, 0, O::kNone, 0},
    {32818, 32818, R::kList, O::kListNewGraphicWithICN, 0, O::kNone, 0},
    {32821, 32821, R::kListToc, O::kListProperties, 0, O::kTocShowDocumentProperties, 0},
    {32822, 32822, R::kList, O::kListPublish, 0, O::kNone, 0},
    {32823, 32823, R::kList, O::kListPurge, 0, O::kNone, 0},
    {32824, 32824, R::kList, O::kListChangeQA, 0, O::kNone, 0},
    {32825, 32825, R::kList, O::kListReactivate, 0, O::kNone, 0},
    {32827, 32827, R::kListToc, O::kListRead, 0, O::kTocReadDocument, -1},
    {32828, 32828, R::kListToc, O::kListReadWith, 0, O::kTocReadDocument, 0},
    {34001, 34030, R::kListToc, O::kListReadWith, kCommandId, O::kTocReadDocument, kCommandId},
    {32829, 32829, R::kList, O::kListUpdateSlaves, 0, O::kNone, 0},
    {32831, 32831, R::kList, O::kListTranslate, 0, O::kNone, 0},
    {32832, 32832, R::kListTocWait, O::kListUndoCheckOut, 0, O::kTocUndoCheckOutDocument, 0},
    {32835, 32835, R::kList, O::kListWriteCache, 0, O::kNone, 0},
    {32836, 32836, R::kList, O::kListSynchronizeLanguages, 0, O::kNone, 0},
    {32837, 32837, R::kListToc, O::kListDataModuleView, 0, O::kTocShowDataModuleView, 0},
    {32838, 32838, R::kList, O::kListWfAbortActivity, 0, O::kNone, 0},
    {32839, 32839, R::kList, O::kListWfAcceptActivity, 0, O::kNone, 0},
    {32840, 32840, R::kList, O::kListWfCancel, 0, O::kNone, 0},
    {32841, 32841, R::kList, O::kListWfFinishActivity, 0, O::kNone, 0},
    {32842, 32842, R::kList, O::kListWfStart, 0, O::kNone, 0},
    {32852, 32852, R::kList, O::kListCtrlShowAllColumns, 0, O::kNone, 0},
    {32854, 32854, R::kList, O::kListCtrlResetFilters, 0, O::kNone, 0},
    {32855, 32855, R::kList, O::kListCtrlSortByCheckout, 0, O::kNone, 0},
    {32856, 32856, R::kList, O::kListCtrlSortByExtension, 0, O::kNone, 0},
    {32857, 32857, R::kList, O::kListCtrlSortByLocked, 0, O::kNone, 0},
    {32858, 32858, R::kList, O::kListCtrlSortBySelection, 0, O::kNone, 0},
    {32859, 32859, R::kList, O::kListCtrlSortByGenerated, 0, O::kNone, 0},
    {32860, 32860, R::kList, O::kListCtrlSortByNotes, 0, O::kNone, 0},
    {32927, 32928, R::kList, O::kListMarkReferenced, 0, O::kNone, 0},
    {32946, 32946, R::kList, O::kListCtrlOpenContainingFolder, 0, O::kNone, 0},
    {32947, 32947, R::kList, O::kListMarkInToc, 0, O::kNone, 0},
    {32948, 32948, R::kList, O::kListRemoveTocAttachments, 0, O::kNone, 0},
    {32949, 32949, R::kList, O::kListCtrlInvertSelection, 0, O::kNone, 0},
    {32952, 32952, R::kList, O::kListChangeISSNO, 0, O::kNone, 0},
    {32953, 32953, R::kList, O::kListChangeTextProperty, 21, O::kNone, 0},
    {32954, 32954, R::kList, O::kListCreateZeranLink, 0, O::kNone, 0},
    {32955, 32955, R::kList, O::kListNotifyAtCheckIn, 0, O::kNone, 0},
    {32956, 32956, R::kList, O::kListCtrlSearchStart, 0, O::kNone, 0},
    {32957, 32957, R::kList, O::kListCtrlSearchGoOn, 1, O::kNone, 0},
    {32958, 32958, R::kList, O::kListCtrlSearchGoOn, 0, O::kNone, 0},
    {32960, 32960, R::kList, O::kListFillREFS, 0, O::kNone, 0},
    {32961, 32961, R::kList, O::kListChangeTextProperty, 22, O::kNone, 0},
    {32962, 32962, R::kList, O::kListChangeISSTYPE, 0, O::kNone, 0},
    {32969, 32969, R::kList, O::kListChangeINWORK, 0, O::kNone, 0},
    {34221, 34221, R::kList, O::kListCtrlCopyValues, 0, O::kNone, 0},
    {32808, 32808, R::kSaveList, O::kListTocReferenceList, 0, O::kNone, 0},
    {32820, 32820, R::kSaveList, O::kListEditNote, 0, O::kNone, 0},
    {32933, 32933, R::kSaveList, O::kListAttachments, 0, O::kNone, 0},
    {32848, 32848, R::kFolder, O::kFolderDeleteFolder, 0, O::kNone, 0},
    {32849, 32849, R::kFolder, O::kFolderNewFolder, 0, O::kNone, 0},
    {32850, 32850, R::kFolder, O::kFolderRenameFolder, 0, O::kNone, 0},
    {32868, 32868, R::kFolder, O::kFolderTransferStructure, 0, O::kNone, 0},
    {32950, 32950, R::kFolder, O::kFolderTreeCollapseAll, 0, O::kNone, 0},
    {32951, 32951, R::kFolder, O::kFolderTreeExpandAll, 0, O::kNone, 0},
};

std::int64_t iArgument(std::int64_t argument, std::uint32_t id) { return argument == kCommandId ? id : argument; }

void RunRoute(const SDocumentRoute& route, std::uint32_t id, IViewOperations& operations) {
  const SViewTargets targets = operations.Targets();
  const bool list = targets.miListKind >= 0;
  switch (route.meRoute) {
    case R::kFolder:
      if (targets.mbFolderTree) operations.oRun(route.meListOperation);
      return;
    case R::kSaveList:
      if (operations.oSaveQuestion() && list) operations.oRun(route.meListOperation, route.miListArgument);
      return;
    case R::kList:
      if (list) operations.oRun(route.meListOperation, iArgument(route.miListArgument, id));
      return;
    case R::kListToc:
    case R::kListTocWait: {
      if (!list && !targets.mbTocFocused) return;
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
  if (id == 32794 && (targets.miListKind == kDocuments || targets.miListKind == kGraphics)) {
    const int answer = operations.iAskDelete(targets.miListKind == kDocuments);
    if (answer < 0) return;
    deactivate = answer == 1;
  }
  operations.oRun(O::kListDelete, deactivate ? 1 : 0);
}

// The commands whose operation runs only on some lists.
bool oRunChecked(std::uint32_t id, IViewOperations& operations) {
  const auto run = [&](bool allowed, eViewOperation operation) {
    if (allowed) operations.oRun(operation);
    return true;
  };
  const auto targets = [&] { return operations.Targets(); };
  switch (id) {
    case 32794:
    case 32795: Delete(id, operations); return true;
    case 32814: {
      const SViewTargets t = targets();
      return run(t.mbMainDocuments || t.mbMainGraphics, O::kListLock);
    }
    case 32830: return run(targets().mbMainGraphics, O::kListStackVersions);
    case 32834: return run(targets().mbMainGraphics, O::kListUnstackVersions);
    case 32940: return run(targets().mbMainDocuments, O::kListChangeStatus);
    case 32833: {
      const int kind = targets().miListKind;
      return run(kind == kDocuments || kind == kGraphics || kind == kVersions, O::kListUnlock);
    }
    case 32935: return run(targets().miListKind == kDocuments, O::kListInProcessReviews);
    case 32932:
    case 32843: {
      if (!operations.oSaveQuestion()) return true;
      const bool history = id == 32932;
      if (targets().miListKind >= 0)
        operations.oRun(history ? O::kListWfHistory : O::kListWfOpenActivities);
      else if (history)
        operations.oRun(O::kCDlgWfHistory);
      else if (operations.oRun(O::kCDlgWfTodo) && gpMainView)
        gpMainView->RefreshProjectViews(false);
      return true;
    }
    case 32853: {
      const SViewTargets t = targets();
      if (t.miListKind >= 0) operations.oRun(O::kListCtrlFilterData, t.mbListInFolderView ? 0 : 1);
      return true;
    }
    case 32968:
      if (targets().mbFolderTree) operations.oRun(O::kListCtrlFilterData, 1);
      return true;
    default: return false;
  }
}

}  // namespace

const SDocumentRoute* pFindDocumentRoute(std::uint32_t id) {
  const auto it = std::find_if(std::begin(kRoutes), std::end(kRoutes),
                               [id](const SDocumentRoute& route) { return id >= route.muFirst && id <= route.muLast; });
  return it == std::end(kRoutes) ? nullptr : &*it;
}

bool oRunDocumentCommand(std::uint32_t id, IViewOperations& operations) {
  if (oRunChecked(id, operations)) return true;
  const SDocumentRoute* route = pFindDocumentRoute(id);
  if (!route) return false;
  RunRoute(*route, id, operations);
  return true;
}
