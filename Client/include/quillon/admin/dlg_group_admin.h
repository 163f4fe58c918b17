// The user group administration: every group of the server with New, Edit,
// Delete and "Projects..."; each change is stored at once and the list read
// again, so the dialog has no result.
#pragma once

#include <functional>

#include "fenestra/dialogs.h"
#include "fenestra/lists.h"
#include "rpcmain/records_session.h"

class CSortListView;
class CDlgGroupEdit;
class CDlgProjOpen;

class CDlgGroupAdmin : public CDialogVX {
 public:
  explicit CDlgGroupAdmin(CWnd* parent);
  ~CDlgGroupAdmin() override;

  BOOL OnInitDialog() override;
  // Stores the record (none: only reads) and reads the list again; after a
  // failed store the list shows the server's state. False when nothing
  // could be read.
  bool oRefreshGroupList(const SGroupInput* record);
  void OnNew();
  void OnEdit();
  void OnDelete();
  void OnProjects();

  // The dialog runs the commands open; a test answers them itself.
  std::function<int(CDlgGroupEdit&)> mfnRunGroupEdit;
  std::function<int(CDlgProjOpen&)> mfnRunProjects;

  QWidget* pControl(int id) const { return GetDlgItem(id); }
  const SGroupList* pGroups() const { return mpGroups; }

  CSortListCtrl mList;

 private:
  void keyPressEvent(QKeyEvent* event) override;
  void FreeGroups();
  void EnableRowButtons();
  int iSelectedRow() const;
  // Runs the properties dialog (preset unless id is 0) and stores its record.
  void EditGroup(const std::wstring& name, const std::wstring& description, int id);

  SGroupList* mpGroups = nullptr;
  CSortListView* mpListView = nullptr;
};
