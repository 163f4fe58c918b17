// The server administration: the open sessions (Delete ends the selected
// one), the database lock switch of the account with id 3, the database
// files dialog and the diagnostic data collector.
#pragma once

#include <QPushButton>

#include "fenestra/dialogs.h"
#include "fenestra/lists.h"
#include "rpcmain/records_session.h"

class CSortListView;

class CDlgServerAdmin : public CDialogVX {
 public:
  explicit CDlgServerAdmin(CWnd* parent);
  ~CDlgServerAdmin() override;

  BOOL OnInitDialog() override;
  // The lock state and the sessions again (button 1355, F5).
  void Refresh();
  // A click on the lock switch: ticking asks first, unticking unlocks at once.
  void OnLockSwitch();
  // The Delete key: ends the first selected session after asking.
  void OnEndSession();
  void OnOrphanFiles();
  void OnDiagnostics();

  QWidget* pControl(int id) const { return GetDlgItem(id); }
  QPushButton* pLockSwitch() const { return mpLockSwitch; }

  CSortListCtrl mList;

 private:
  void keyPressEvent(QKeyEvent* event) override;
  void FreeSessions();

  SSessionInfoList* mpSessions = nullptr;
  CSortListView* mpListView = nullptr;
  QPushButton* mpLockSwitch = nullptr;
};
