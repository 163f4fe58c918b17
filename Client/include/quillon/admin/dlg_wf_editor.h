// The workflow editor: assigns every person and role of an imported XPDL
// workflow to a user or group of the project and, on OK, has the workflow
// rewritten for them. The caller constructs it with the XPDL text, calls
// oImportXpdl and only then DoModal; after IDOK it reads mWorkflow.mpDoc.
#pragma once

#include <QMenu>
#include <QPointer>
#include <QPushButton>

#include <map>
#include <string>

#include "fenestra/dialogs.h"
#include "fenestra/lists.h"
#include "quillon/admin/wf_editor_core.h"
#include "quillon/admin/xpdl_workflow.h"

class CSortListView;

class CDlgWfEditor : public CDialogVX {
 public:
  CDlgWfEditor(const std::wstring& xpdl, CWnd* parent);
  ~CDlgWfEditor() override;

  // Load of the workflow; a failure is shown and gives false.
  bool oImportXpdl();

  BOOL OnInitDialog() override;
  void OnOK() override;
  void OnCancel() override;

  // A click on a cell of the list (NM_CLICK): column 1 of a row opens the
  // assignment menu (non-blocking) at the position.
  void OnListClick(int row, int column, const QPoint& globalPosition);
  // A command of the assignment menu for the clicked row.
  void OnMenuCommand(std::uint32_t command);
  void OnAll2Admin();

  CXpdlWorkflow mWorkflow;
  CSortListCtrl mList;
  int miClickedRow = -1;
  std::map<std::uint32_t, std::uint32_t> mmapCmdToId;
  QPointer<QMenu> mpMenu;  // the open assignment menu

 private:
  std::vector<SWfEditorRow> vRows() const;
  void CloseMenu();
  void keyPressEvent(QKeyEvent* event) override;

  CSortListView* mpListView = nullptr;
  QPushButton* mpAll2Admin = nullptr;
};
