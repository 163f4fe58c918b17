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

constexpr std::int64_t kCommandId = kRouteCommandId;
constexpr int kDocuments = 0, kGraphics = 1, kVersions = 2;

using R = eRoute;
const SDocumentRoute kRoutes[] = {
    {32786, 32786, R::kList, "CDocumListCmd::Checks", 0, nullptr, 0},
    {32787, 32787, R::kListToc, "CDocumListCmd::CheckIn", 0, "CTocCtrl::CheckInDocument", 0},
    {32788, 32788, R::kListToc, "CDocumListCmd::CheckIn", 1, "CTocCtrl::TempCheckInDocument", 0},
    {32789, 32789, R::kList, "CDocumListCmd::CheckInTempServerVersion", 0, nullptr, 0},
    {32790, 32790, R::kList, "CDocumListCmd::LoadTemporaryVersion", 0, nullptr, 0},
    {32791, 32791, R::kListToc, "CDocumListCmd::CheckOut", 0, "CTocCtrl::CheckOutDocument", 0},
    {32792, 32792, R::kList, "CDocumListCmd::CompareVersions", 0, nullptr, 0},
    {32793, 32793, R::kList, "CDocumListCmd::CopyFileNames", 0, nullptr, 0},
    {32796, 32796, R::kList, "CDocumListCmd::WriteDMRL", 0, nullptr, 0},
    {32797, 32797, R::kList, "CDocumListCmd::MissingReferencedDMs", 0, nullptr, 0},
    {32798, 32798, R::kList, "CDocumListCmd::UpdateReferencedGraphics", 0, nullptr, 0},
    {32799, 32799, R::kListTocWait, "CDocumListCmd::Edit", 0, "CTocCtrl::EditDocument", -1},
    {32800, 32800, R::kListTocWait, "CDocumListCmd::EditWith", 0, "CTocCtrl::EditDocument", 0},
    {34031, 34060, R::kListTocWait, "CDocumListCmd::EditWith", kCommandId, "CTocCtrl::EditDocument", kCommandId},
    {32801, 32801, R::kList, "CDocumListCmd::CreateNextIssue", 0, nullptr, 0},
    {32802, 32802, R::kListToc, "CDocumListCmd::Export", 0, "CTocCtrl::ExportDocument", 0},
    {32803, 32803, R::kList, "CDocumListCtrl::CreateListOfFiles", 0, nullptr, 0},
    {32804, 32804, R::kList, "CDocumListCmd::ExportNotes", 0, nullptr, 0},
    {32805, 32805, R::kList, "CDocumListCtrl::ApplyValueAsFilter", 0, nullptr, 0},
    {32809, 32809, R::kList, "CDocumListCmd::ChangeISSDATE", 0, nullptr, 0},
    {32810, 32810, R::kList, "CDocumListCmd::CreateLabel", 0, nullptr, 0},
    {32813, 32813, R::kList, "CDocumListCmd::AnalyseLanguages", 0, nullptr, 0},
    {32815, 32815, R::kList, "CDocumListCmd::MarkInMainList", 0, nullptr, 0},
    {32816, 32816, R::kList, "CDocumListCmd::Metadata", 0, nullptr, 0},
    {32818, 32818, R::kList, "CDocumListCmd::NewGraphicWithICN", 0, nullptr, 0},
    {32821, 32821, R::kListToc, "CDocumListCmd::Properties", 0, "CTocCtrl::ShowDocumentProperties", 0},
    {32822, 32822, R::kList, "CDocumListCmd::Publish", 0, nullptr, 0},
    {32823, 32823, R::kList, "CDocumListCmd::Purge", 0, nullptr, 0},
    {32824, 32824, R::kList, "CDocumListCmd::ChangeQA", 0, nullptr, 0},
    {32825, 32825, R::kList, "CDocumListCmd::Reactivate", 0, nullptr, 0},
    {32827, 32827, R::kListToc, "CDocumListCmd::Read", 0, "CTocCtrl::ReadDocument", -1},
    {32828, 32828, R::kListToc, "CDocumListCmd::ReadWith", 0, "CTocCtrl::ReadDocument", 0},
    {34001, 34030, R::kListToc, "CDocumListCmd::ReadWith", kCommandId, "CTocCtrl::ReadDocument", kCommandId},
    {32829, 32829, R::kList, "CDocumListCmd::UpdateSlaves", 0, nullptr, 0},
    {32831, 32831, R::kList, "CDocumListCmd::Translate", 0, nullptr, 0},
    {32832, 32832, R::kListTocWait, "CDocumListCmd::UndoCheckOut", 0, "CTocCtrl::UndoCheckOutDocument", 0},
    {32835, 32835, R::kList, "CDocumListCmd::WriteCache", 0, nullptr, 0},
    {32836, 32836, R::kList, "CDocumListCmd::SynchronizeLanguages", 0, nullptr, 0},
    {32837, 32837, R::kListToc, "CDocumListCmd::DataModuleView", 0, "CTocCtrl::ShowDataModuleView", 0},
    {32838, 32838, R::kList, "CDocumListCmd::WfAbortActivity", 0, nullptr, 0},
    {32839, 32839, R::kList, "CDocumListCmd::WfAcceptActivity", 0, nullptr, 0},
    {32840, 32840, R::kList, "CDocumListCmd::WfCancel", 0, nullptr, 0},
    {32841, 32841, R::kList, "CDocumListCmd::WfFinishActivity", 0, nullptr, 0},
    {32842, 32842, R::kList, "CDocumListCmd::WfStart", 0, nullptr, 0},
    {32852, 32852, R::kList, "CDocumListCtrl::ShowAllColumns", 0, nullptr, 0},
    {32854, 32854, R::kList, "CDocumListCtrl::ResetFilters", 0, nullptr, 0},
    {32855, 32855, R::kList, "CDocumListCtrl::SortByCheckout", 0, nullptr, 0},
    {32856, 32856, R::kList, "CDocumListCtrl::SortByExtension", 0, nullptr, 0},
    {32857, 32857, R::kList, "CDocumListCtrl::SortByLocked", 0, nullptr, 0},
    {32858, 32858, R::kList, "CDocumListCtrl::SortBySelection", 0, nullptr, 0},
    {32859, 32859, R::kList, "CDocumListCtrl::SortByGenerated", 0, nullptr, 0},
    {32860, 32860, R::kList, "CDocumListCtrl::SortByNotes", 0, nullptr, 0},
    {32927, 32928, R::kList, "CDocumListCmd::MarkReferenced", 0, nullptr, 0},
    {32946, 32946, R::kList, "CDocumListCtrl::OpenContainingFolder", 0, nullptr, 0},
    {32947, 32947, R::kList, "CDocumListCmd::MarkInToc", 0, nullptr, 0},
    {32948, 32948, R::kList, "CDocumListCmd::RemoveTocAttachments", 0, nullptr, 0},
    {32949, 32949, R::kList, "CDocumListCtrl::InvertSelection", 0, nullptr, 0},
    {32952, 32952, R::kList, "CDocumListCmd::ChangeISSNO", 0, nullptr, 0},
    {32953, 32953, R::kList, "CDocumListCmd::ChangeTextProperty", 21, nullptr, 0},
    {32954, 32954, R::kList, "CDocumListCmd::CreateZeranLink", 0, nullptr, 0},
    {32955, 32955, R::kList, "CDocumListCmd::NotifyAtCheckIn", 0, nullptr, 0},
    {32956, 32956, R::kList, "CDocumListCtrl::SearchStart", 0, nullptr, 0},
    {32957, 32957, R::kList, "CDocumListCtrl::SearchGoOn", 1, nullptr, 0},
    {32958, 32958, R::kList, "CDocumListCtrl::SearchGoOn", 0, nullptr, 0},
    {32960, 32960, R::kList, "CDocumListCmd::FillREFS", 0, nullptr, 0},
    {32961, 32961, R::kList, "CDocumListCmd::ChangeTextProperty", 22, nullptr, 0},
    {32962, 32962, R::kList, "CDocumListCmd::ChangeISSTYPE", 0, nullptr, 0},
    {32969, 32969, R::kList, "CDocumListCmd::ChangeINWORK", 0, nullptr, 0},
    {34221, 34221, R::kList, "CDocumListCtrl::CopyValues", 0, nullptr, 0},
    {32808, 32808, R::kSaveList, "CDocumListCmd::TocReferenceList", 0, nullptr, 0},
    {32820, 32820, R::kSaveList, "CDocumListCmd::EditNote", 0, nullptr, 0},
    {32933, 32933, R::kSaveList, "CDocumListCmd::Attachments", 0, nullptr, 0},
    {32848, 32848, R::kFolder, "CFolderCtrl::DeleteFolder", 0, nullptr, 0},
    {32849, 32849, R::kFolder, "CFolderCtrl::NewFolder", 0, nullptr, 0},
    {32850, 32850, R::kFolder, "CFolderCtrl::RenameFolder", 0, nullptr, 0},
    {32868, 32868, R::kFolder, "CFolderCtrl::TransferStructure", 0, nullptr, 0},
    {32950, 32950, R::kFolder, "CTreeCtrlVX::CollapseAll", 0, nullptr, 0},
    {32951, 32951, R::kFolder, "CTreeCtrlVX::ExpandAll", 0, nullptr, 0},
};

std::int64_t iArgument(std::int64_t argument, std::uint32_t id) { return argument == kCommandId ? id : argument; }

void RunRoute(const SDocumentRoute& route, std::uint32_t id, IViewOperations& operations) {
  const SViewTargets targets = operations.Targets();
  const bool list = targets.miListKind >= 0;
  switch (route.meRoute) {
    case R::kFolder:
      if (targets.mbFolderTree) operations.oRun(route.mpcListOperation);
      return;
    case R::kSaveList:
      if (operations.oSaveQuestion() && list) operations.oRun(route.mpcListOperation, route.miListArgument);
      return;
    case R::kList:
      if (list) operations.oRun(route.mpcListOperation, iArgument(route.miListArgument, id));
      return;
    case R::kListToc:
    case R::kListTocWait: {
      if (!list && !targets.mbTocFocused) return;
      CShellWaitCursor wait(route.meRoute == R::kListTocWait);
      if (list)
        operations.oRun(route.mpcListOperation, iArgument(route.miListArgument, id));
      else
        operations.oRun(route.mpcTocOperation, iArgument(route.miTocArgument, id));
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
  operations.oRun("CDocumListCmd::Delete", deactivate ? 1 : 0);
}

// The commands whose operation runs only on some lists.
bool oRunChecked(std::uint32_t id, IViewOperations& operations) {
  const auto run = [&](bool allowed, const char* name) {
    if (allowed) operations.oRun(name);
    return true;
  };
  const auto targets = [&] { return operations.Targets(); };
  switch (id) {
    case 32794:
    case 32795: Delete(id, operations); return true;
    case 32814: {
      const SViewTargets t = targets();
      return run(t.mbMainDocuments || t.mbMainGraphics, "CDocumListCmd::Lock");
    }
    case 32830: return run(targets().mbMainGraphics, "CDocumListCmd::StackVersions");
    case 32834: return run(targets().mbMainGraphics, "CDocumListCmd::UnstackVersions");
    case 32940: return run(targets().mbMainDocuments, "CDocumListCmd::ChangeStatus");
    case 32833: {
      const int kind = targets().miListKind;
      return run(kind == kDocuments || kind == kGraphics || kind == kVersions, "CDocumListCmd::Unlock");
    }
    case 32935: return run(targets().miListKind == kDocuments, "CDocumListCmd::InProcessReviews");
    case 32932:
    case 32843: {
      if (!operations.oSaveQuestion()) return true;
      const bool history = id == 32932;
      if (targets().miListKind >= 0)
        operations.oRun(history ? "CDocumListCmd::WfHistory" : "CDocumListCmd::WfOpenActivities");
      else if (history)
        operations.oRun("CDlgWfHistory");
      else if (operations.oRun("CDlgWfTodo") && gpMainView)
        gpMainView->RefreshProjectViews(false);
      return true;
    }
    case 32853: {
      const SViewTargets t = targets();
      if (t.miListKind >= 0) operations.oRun("CDocumListCtrl::FilterData", t.mbListInFolderView ? 0 : 1);
      return true;
    }
    case 32968:
      if (targets().mbFolderTree) operations.oRun("CDocumListCtrl::FilterData", 1);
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
