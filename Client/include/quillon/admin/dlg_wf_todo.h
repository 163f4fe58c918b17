// The open activities: the user's workflow entries of documents, graphics
// or TOCs with the buttons that move them on. Callers that show their own
// marked objects call SetObjects before DoModal; moChanged afterwards tells
// whether a step was sent.
#pragma once

#include <QCheckBox>
#include <QPushButton>
#include <QRadioButton>

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "fenestra/dialogs.h"
#include "fenestra/lists.h"
#include "quillon/admin/wf_todo_core.h"
#include "rpcmain/records_toc.h"

class CSortListView;

// The choice of one user of a group for "accept activity" on behalf of
// another user: (title, prompt, users, preset user id, out chosen id),
// false when cancelled. The selection dialog of the client plugs in here.
using WfUserChooser = std::function<bool(const std::wstring& title, const std::wstring& prompt,
                                         const std::vector<std::pair<int, std::wstring>>& users, int preset,
                                         int& chosen)>;
void SetWfUserChooser(WfUserChooser chooser);

class CDlgWfTodo : public CDialogVX {
 public:
  explicit CDlgWfTodo(CWnd* parent);
  ~CDlgWfTodo() override;

  void SetObjects(const std::vector<std::uint32_t>& ids, int kind);
  BOOL OnInitDialog() override;

  // The buttons, callable as the user presses them.
  void OnStep(int step);  // 2, 4, 6, 7, 8, 10; 3 through OnAccept
  void OnAccept();
  void OnAllUsers(bool checked);
  void OnKind(std::uint32_t kind);
  void OnRefresh();
  void OnMarkAnyState();
  void OnSortByCheckOut();
  // 1051: the marked rows' files marked in the main documents or graphics list.
  void MarkInMainList();
  void OnSortBySelection();
  void UpdateButtons();

  QPushButton* pButton(int id) const;

  bool moChanged = false;
  bool moAllUsers = false;
  CSortListCtrl mList;

 private:
  bool oBuildList();
  bool oLoad();
  std::vector<int> vSelectedRows() const;
  const STodo& rRecord(int row) const;
  void SelectAgain(const std::vector<std::uint32_t>& ids, bool byObject, bool deselectOthers);
  void keyPressEvent(QKeyEvent* event) override;

  std::vector<std::wstring> mvsStateNames;
  STodoList* mpTodos = nullptr;
  int miDateCell = 0, miIndexCell = 0, miCheckOutCell = 0, miSelectionCell = 0;
  std::vector<std::uint32_t> mvuReselEntries, mvuReselObjects;
  int miObjKind = 0;
  bool moPreset = false;
  std::wstring msExportFile;
  unsigned long muExportFormat = 0;
  CSortListView* mpListView = nullptr;
  QCheckBox* mpAllUsers = nullptr;
  std::map<std::uint32_t, QRadioButton*> mmapKindButtons;
};
