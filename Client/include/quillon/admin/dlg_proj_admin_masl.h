// The "Master/Slave" page of the project administration: the project's
// rules that give a file with the master extension a slave file, for
// documents or graphics, edited in the rule dialog and stored as one change
// list; the open project's command that regenerates slaves follows.
#pragma once

#include <functional>

#include "fenestra/buttons.h"
#include "fenestra/dialogs.h"
#include "fenestra/list_view.h"
#include "fenestra/lists.h"
#include "quillon/admin/master_slave_rules.h"
#include "quillon/admin/proj_admin_protocol.h"

class CDlgProjAdminMaSl : public CDialogEmbedded, public IProjAdminPage {
  Q_OBJECT
 public:
  // Runs the rule dialog on the rule; true on OK (the tests replace it).
  using FnRuleDialog = std::function<bool(const IMasterSlaveRules& rules, SMasterSlaveMapping& rule)>;

  explicit CDlgProjAdminMaSl(CProjAdminProtocol& dialog);
  ~CDlgProjAdminMaSl() override;

  void Load(int projectId, bool readOnly) override;
  void Save() override;
  bool oModified() const override { return moModified; }
  void ClearModified() override { moModified = false; }

  void OnNew();
  void OnEdit();
  void OnDelete();
  void SetRuleDialog(FnRuleDialog run) { mfnRuleDialog = std::move(run); }
  const CMasterSlaveWorkingCopy& rGetCopy() const { return mCopy; }
  CSortListCtrl& rGetList() { return mList; }
  QPushButton* pNewButton() const { return mpNew; }
  QPushButton* pEditButton() const { return mpEdit; }
  QPushButton* pDeleteButton() const { return mpDelete; }

 protected:
  void keyPressEvent(QKeyEvent* event) override;

 private:
  void Fill();
  void UpdateButtons();
  int iSelectedId() const;
  void SelectId(int id);
  void TakeServerList(SMasterSlaveRuleList* rules);

  CProjAdminProtocol& mrDialog;
  CSortListCtrl mList;
  CSortListView* mpView = nullptr;
  CMFCButtonEx* mpNew = nullptr;
  CMFCButtonVX* mpEdit = nullptr;
  CMFCButtonVX* mpDelete = nullptr;
  CMasterSlaveWorkingCopy mCopy;
  FnRuleDialog mfnRuleDialog;
  bool moModified = false;
  int miProjectId = 0;
  bool moReadOnly = true;
  int miDocumentRules = 0, miGraphicRules = 0;  // at the last load or save
};
