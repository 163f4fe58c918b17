// What the document actions and their workers need of a list: the marked
// rows with the list attached, the bits and ids the workers gather, and row
// changes, which always run on the user-interface thread.
#include "quillon/base/ui_thread.h"
#include "quillon/list/doc_list_ctrl.h"
#include "quillon/list/list_panes.h"

bool CDocumListCtrl::oGetSelectedActions(std::vector<CDocumAction>& rows) {
  const auto& self = static_cast<const CDocumListCtrl&>(*this);
  const std::size_t first = rows.size();
  const bool any = self.oGetSelectedActions(rows);
  for (std::size_t i = first; i < rows.size(); ++i) {
    rows[i].mpList = this;
    rows[i].mpActionList = this;
  }
  return any;
}

bool CDocumListCtrl::oGetShownFolder(std::int32_t& folderId) const {
  if (!mbFolderList || miFolder <= 0) return false;
  folderId = miFolder;
  return true;
}

void CDocumListCtrl::RemoveRow(const CDocumAction& row) {
  const CDocum record = row;
  RunOnUserInterfaceThread([this, &record] { RemoveRow(record); });
}

void CDocumListCtrl::SetRowReactions(bool bOn) {
  RunOnUserInterfaceThread([this, bOn] {
    mbSelectionTimer = bOn;
    setUpdatesEnabled(bOn);
  });
}

void CDocumListCtrl::ProcessActionUpdates() {
  std::uint32_t bits = 0;
  std::vector<std::int32_t> ids;
  mActionUpdates.Take(bits, ids);
  mvIdsToSelect.insert(mvIdsToSelect.end(), ids.begin(), ids.end());
  AddUpdate(bits);
  ProcessUpdates();
  // The operation's progress window has just gone and the focus is not back
  // on the list yet: the active list's status line is shown all the same.
  IListPanes& panes = rGetListPanes();
  if ((bits & list_update::kStatusText) && panes.pActiveList() == this) panes.SetStatusBarText(msStatusText);
}
