// The user administration: the users with New, Properties, Delete, the
// show-inactive box, the e-mail addresses to the clipboard and the Excel
// export; EditUserProperties also serves the own account's password change.
#pragma once

#include <QCheckBox>

#include <optional>

#include "fenestra/dialogs.h"
#include "fenestra/lists.h"
#include "quillon/admin/user_admin_core.h"

class CSortListView;
class CDlgUserProp;

class CDlgUserAdmin : public CDialogVX {
 public:
  explicit CDlgUserAdmin(CWnd* parent);
  ~CDlgUserAdmin() override;

  BOOL OnInitDialog() override;
  // Stores the record (none: only reads) and reads the list; fill: shows it.
  bool oRefresh(CUserStoreRecord* record, bool fill);
  // Edits the own account or the selected user.
  void EditUserProperties(bool ownAccount);
  void OnNew();
  void OnDelete();
  void OnShowInactive();
  void OnCopyMailAddresses();
  void OnExcelExport();

  // The dialog runs that the commands open; a test answers them itself.
  std::function<int(CDlgUserProp&)> mfnRunProperties;

  QWidget* pControl(int id) const { return GetDlgItem(id); }
  const SUserList* pRecords() const { return mpUsers; }

  CSortListCtrl mList;
  QCheckBox* mpShowInactive = nullptr;

 private:
  void keyPressEvent(QKeyEvent* event) override;
  void FreeUsers();
  void EnableRowButtons();
  int iRunProperties(CDlgUserProp& dialog);

  SUserList* mpUsers = nullptr;
  CSortListView* mpListView = nullptr;
};
