// The server administration's and the database files' rules.
#include "quillon/admin/dlg_server_admin_core.h"

bool oIsSessionListed(const SSessionInfo& session) { return session.mpwName != nullptr || session.mdTime != 0.0; }

bool oShowsLockSwitch(std::int32_t loggedOnUserId) { return loggedOnUserId == kLockSwitchUserId; }

eEndSession EndSessionStep(const SSessionInfo* firstSelected, std::int32_t loggedOnUserId) {
  if (!firstSelected) return eEndSession::Nothing;
  return firstSelected->miUserId == loggedOnUserId ? eEndSession::OwnSession : eEndSession::Ask;
}

std::vector<std::wstring> vUnreferencedPaths(const SFileDiscrepancyList* findings,
                                             const std::vector<std::int32_t>& selectedIndexes) {
  std::vector<std::wstring> paths;
  for (std::int32_t index : selectedIndexes) {
    if (!findings || index < 0 || index >= findings->miCount) return {};
    const SFileDiscrepancy& finding = findings->pItems()[index];
    if (static_cast<DWORD>(finding.miNumber) != kFindingNotReferenced) return {};
    paths.push_back(finding.mpwText2 ? finding.mpwText2 : L"");
  }
  return paths;
}
