// The workflow history: pages of 100 steps of the whole project or of the
// objects given by SetObjects, newest first; with the project
// administration flag the history can be deleted up to a date.
#pragma once

#include <QCheckBox>
#include <QPushButton>

#include <map>
#include <vector>

#include "fenestra/dialogs.h"
#include "fenestra/lists.h"
#include "quillon/admin/wf_history_core.h"

class CSortListView;

class CDlgWfHistory : public CDialogVX {
 public:
  explicit CDlgWfHistory(CWnd* parent);
  ~CDlgWfHistory() override;

  void SetObjects(const std::vector<std::uint32_t>& ids, int kind);
  BOOL OnInitDialog() override;

  bool oLoadPage();
  void Reload();
  void OnAllUsers(bool checked);
  void OnKindBox(std::uint32_t bit);
  void OnSortByKind();
  void OnSortByStep();
  // The delete button: the calendar, then DeleteUpTo.
  void OnDelete();
  // Asks again for a date after now; false when nothing was deleted.
  bool oDeleteUpTo(double oleDate);

  QWidget* pControl(int id) const { return GetDlgItem(id); }

  CSortListCtrl mList;
  CWfHistoryPaging mPaging;
  bool moAllUsers = false;

 private:
  void keyPressEvent(QKeyEvent* event) override;
  void ShowLoaded();

  int miObjKind = 0;
  std::vector<std::uint32_t> mvuObjIds;
  std::vector<SExportHidden> mvExportHidden;
  std::wstring msExportFile;
  unsigned long muExportFormat = 0;
  int miDateCell = 5, miStepSortCell = 6, miStepTextCell = 7, miKindCell = 8, miKindTextCell = 9;
  CSortListView* mpListView = nullptr;
  std::map<std::uint32_t, QCheckBox*> mmapKindBoxes;
};
