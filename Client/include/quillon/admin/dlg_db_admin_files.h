// The database files dialog: what the server finds wrong between its
// records and its file store; Delete removes selected unreferenced files.
#pragma once

#include "fenestra/dialogs.h"
#include "fenestra/lists.h"
#include "rpcmain/records_session.h"

class CSortListView;

class CDlgDBAdminFiles : public CDialogVX {
 public:
  explicit CDlgDBAdminFiles(CWnd* parent);
  ~CDlgDBAdminFiles() override;

  BOOL OnInitDialog() override;
  void FillFileList();
  // Deletes the selected files after asking, only when every one is "not
  // referenced"; the list is read again after a deletion.
  void DeleteUnreferencedFiles();

  CSortListCtrl mList;

 private:
  void keyPressEvent(QKeyEvent* event) override;
  void FreeFindings();

  SFileDiscrepancyList* mpFindings = nullptr;
  CSortListView* mpListView = nullptr;
};
