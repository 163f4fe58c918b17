// "Access Rights": every member of a set of user groups with the rights he
// has through them, read only.
#pragma once

#include <cstdint>
#include <vector>

#include "fenestra/dialogs.h"
#include "fenestra/list_view.h"
#include "fenestra/lists.h"
#include "rpcmain/records_session.h"

class CDlgEffRights : public CDialogVX {
  Q_OBJECT
 public:
  CDlgEffRights();
  ~CDlgEffRights() override;
  // Appends the ids of the groups to show; before DoModal.
  void SetGroupIds(const std::vector<std::uint32_t>& ids);
  CSortListCtrl& rGetList() { return mList; }

 protected:
  BOOL OnInitDialog() override;
  void keyPressEvent(QKeyEvent* event) override;

 private:
  std::vector<std::uint32_t> mvGroupIds;
  SGroupList* mpRights = nullptr;
  CSortListCtrl mList;
  CSortListView* mpView = nullptr;
};
