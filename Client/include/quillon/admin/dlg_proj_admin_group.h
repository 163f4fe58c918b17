// The "Usergroups" page of the project administration: every user group of
// the server either assigned to the project or not, moved between two lists
// and stored as one assignment; "Access Rights..." shows what the assigned
// groups (unsaved moves included) give, "Properties..." an unassigned group.
#pragma once

#include <functional>

#include "fenestra/buttons.h"
#include "fenestra/combos.h"
#include "fenestra/dialogs.h"
#include "quillon/admin/group_rules.h"
#include "quillon/admin/proj_admin_protocol.h"
#include "rpcmain/records_session.h"

class CDlgProjAdminGroup : public CDialogEmbedded, public IProjAdminPage {
  Q_OBJECT
 public:
  // Runs "Access Rights..." with the group ids, "Properties..." with a group
  // (name, description, id); the tests replace them.
  using FnRights = std::function<void(const std::vector<int>& groupIds)>;
  using FnProperties = std::function<void(const std::wstring& name, const std::wstring& description, int id)>;

  explicit CDlgProjAdminGroup(CProjAdminProtocol& dialog);
  ~CDlgProjAdminGroup() override;

  void Load(int projectId, bool readOnly) override;
  void Save() override;
  bool oModified() const override { return moModified; }
  void ClearModified() override { moModified = false; }
  // The number of groups assigned, unsaved moves included.
  int iAssignedCount() const { return static_cast<int>(mAssignment.vAssigned().size()); }

  void OnAdd();
  void OnRemove();
  void OnRights();
  void OnProperties();
  void SetRightsRunner(FnRights run) { mfnRights = std::move(run); }
  void SetPropertiesRunner(FnProperties run) { mfnProperties = std::move(run); }

  CListBoxEx* pAssignedList() const { return mpAssigned; }
  CListBoxEx* pUnassignedList() const { return mpUnassigned; }
  QPushButton* pAddButton() const { return mpAdd; }
  QPushButton* pRemoveButton() const { return mpRemove; }
  QPushButton* pRightsButton() const { return mpRights; }
  QPushButton* pPropertiesButton() const { return mpProperties; }
  const std::vector<int>& vAssigned() const { return mAssignment.vAssigned(); }

 private:
  void FreeLists();
  void Fill();
  void OnSelection(CListBoxEx* changed);
  // The group record of a row (its index is the row's item data).
  const SIdTwoTexts* pGroupOfRow(const CListBoxEx* list, int row) const;
  void MoveRow(CListBoxEx* from, CListBoxEx* to, int row);

  CProjAdminProtocol& mrDialog;
  CListBoxEx* mpUnassigned = nullptr;
  CListBoxEx* mpAssigned = nullptr;
  CMFCButtonVX* mpRemove = nullptr;
  CMFCButtonVX* mpAdd = nullptr;
  QPushButton* mpRights = nullptr;
  QPushButton* mpProperties = nullptr;
  SProjectGroups mLists{};
  CProjectGroupAssignment mAssignment;
  FnRights mfnRights;
  FnProperties mfnProperties;
  bool moModified = false;
  int miProjectId = 0;
  bool moReadOnly = true;
};
