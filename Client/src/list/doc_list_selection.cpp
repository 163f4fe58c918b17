// The marked rows of a document list, the command flags they give and the
// rights per project of the checked-out list.
#include "fundel/files.h"
#include "fundel/paths.h"
#include "fundel/strings.h"
#include "quillon/base/globals.h"
#include "quillon/base/session_snapshot.h"
#include "quillon/list/doc_list_ctrl.h"
#include "quillon/list/doc_list_flags.h"
#include "quillon/list/doc_list_rows.h"
#include "quillon/list/list_panes.h"
#include "quillon/server/call_context.h"
#include "quillon/server/session_calls.h"

void CDocumListCtrl::CollectMarkedRows(std::vector<CDocum*>& records) const {
  for (int row = 0; row < mInner.GetItemCount(); ++row)
    if (mInner.oIsSelected(row))
      if (CDocum* record = pRowRecord(row)) records.push_back(record);
}

bool CDocumListCtrl::oGetSelected(std::vector<CDocum*>& records) const {
  const std::size_t before = records.size();
  CollectMarkedRows(records);
  return records.size() > before;
}

bool CDocumListCtrl::oGetSelectedIDs(std::vector<std::int32_t>& ids) const {
  std::vector<CDocum*> records;
  CollectMarkedRows(records);
  for (const CDocum* record : records) ids.push_back(record->miFileID);
  return !records.empty();
}

bool CDocumListCtrl::GetSelectedIDSet(std::map<std::int32_t, CDocum*>& map) const {
  std::vector<CDocum*> records;
  CollectMarkedRows(records);
  for (CDocum* record : records) map[record->miFileID] = record;
  return !map.empty();
}

bool CDocumListCtrl::oGetSelectedActions(std::vector<CDocumAction>& actions) const {
  std::vector<CDocum*> records;
  CollectMarkedRows(records);
  for (const CDocum* record : records) actions.emplace_back(*record);
  return !records.empty();
}

bool CDocumListCtrl::oGetFirstSelected(CDocum*& record) const {
  std::vector<CDocum*> records;
  CollectMarkedRows(records);
  record = records.empty() ? nullptr : records.front();
  return record != nullptr;
}

bool CDocumListCtrl::oGetFirstSelectedAction(CDocumAction& action) const {
  CDocum* record = nullptr;
  if (!oGetFirstSelected(record)) return false;
  static_cast<CDocum&>(action) = *record;
  return true;
}

void CDocumListCtrl::GetFirstSelectedFolder(std::wstring& folder) const {
  CDocum* record = nullptr;
  folder = oGetFirstSelected(record) ? record->msFolder : std::wstring();
}

namespace {

SFlagInputs FlagInputs(const CDocumListCtrl& list, const std::vector<CDocum*>& records) {
  SFlagInputs in;
  in.meKind = list.eGetKind();
  in.mbDocuments = list.oIsDocuments();
  in.mvRows.assign(records.begin(), records.end());
  in.mRights = rUserRights();
  in.miSessionUser = rSession().miUserId;
  in.miProjectFlags = rOpenProject().miFlags;
  in.miOptions1 = rOpenProject().miOptions1;
  in.miOptions2 = rOpenProject().miOptions2;
  in.muQueryFlags = list.uGetQueryFlags();
  IListPanes& panes = rGetListPanes();
  in.mbTocOpen = panes.oTocOpen();
  in.mfnTocHasEntry = [&panes](std::int32_t docListId) { return panes.oTocHasEntry(docListId); };
  return in;
}

}  // namespace

void CDocumListCtrl::RefreshCommandFlags() {
  // Another pane's flags are in force (the TOC editor's, say).
  if (rGetListPanes().pActiveList() != this) return;
  std::vector<CDocum*> marked;
  CollectMarkedRows(marked);
  OnSelChange(marked);
}

std::uint8_t CDocumListCtrl::OnSelChange(const std::vector<CDocum*>& records) {
  CommandFlags* flags = rGetListPanes().pCommandFlags();
  if (!flags) return 0;
  return uListFlags(FlagInputs(*this, records), *flags);
}

const SUserRights* CDocumListCtrl::pGetUserRights(std::int32_t /*projectId*/) { return &rUserRights(); }

const SUserRights* CDocumListCtrlFindCO::pGetUserRights(std::int32_t projectId) {
  if (projectId == rSession().miProjectId) return &rUserRights();
  auto found = mmapRights.find(projectId);
  if (found != mmapRights.end()) return &found->second;
  // A failed call leaves "no rights" in the cache.
  SUserRights& rights = mmapRights[projectId];
  ResetUserRights(rights);
  SSessionContext session = rSession();
  session.miProjectId = projectId;
  SUserRights answer{};
  if (oRpcGetUserRights(session, answer)) rights = answer;
  return &rights;
}

std::uint8_t CDocumListCtrlFindCO::OnSelChange(const std::vector<CDocum*>& records) {
  if (CommandFlags* flags = rGetListPanes().pCommandFlags()) {
    SFlagInputs in = FlagInputs(*this, records);
    in.mfnProjectRights = [this](std::int32_t project) { return pGetUserRights(project); };
    in.mfnWorkingCopyExists = [](const CDocum& record) {
      const std::wstring path = sWorkingCopyPath(record);
      return !path.empty() && oFileExist(path);
    };
    CheckedOutListFlags(in, *flags);
  }
  emit FlagsChanged(kListFlagsChanged);
  return 0;
}

std::uint8_t CDocumListCtrlFileReact::OnSelChange(const std::vector<CDocum*>& records) {
  if (CommandFlags* flags = rGetListPanes().pCommandFlags()) ReactivateListFlags(FlagInputs(*this, records), *flags);
  emit FlagsChanged(kListFlagsChanged);
  return 0;
}
