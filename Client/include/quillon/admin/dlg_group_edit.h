// The properties of one user group: name, description, the rights levels of
// documents, graphics and TOCs and the member users; read-only it only shows
// the group (the project's groups page). The caller stores the record.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "fenestra/buttons.h"
#include "fenestra/combos.h"
#include "fenestra/dialogs.h"
#include "quillon/admin/group_rules.h"
#include "rpcmain/records_session.h"

class QComboBox;
class QLineEdit;

class CDlgGroupEdit : public CDialogVX {
  Q_OBJECT
 public:
  // groups: the administration's list for the name test (may be null).
  explicit CDlgGroupEdit(bool readOnly, const SGroupList* groups = nullptr);
  ~CDlgGroupEdit() override;

  void SetGroup(const std::wstring& name, const std::wstring& description, int id);
  // After OK: the record to store; its member list is the caller's to free
  // (FreeRpcIntArray); its texts live as long as the dialog.
  void GetGroupRecord(SGroupInput& record);
  void OnOK() override;
  void OnAssign();
  void OnUnassign();

  QComboBox* pLevelCombo(int kind) const { return mpCombos[static_cast<std::size_t>(kind)]; }
  CListBoxEx* pAssignedList() const { return mpAssigned; }
  CListBoxEx* pUsersList() const { return mpUsers; }
  QPushButton* pOkButton() const { return mpOk; }
  QLineEdit* pNameEdit() const { return mpName; }
  const std::vector<int>& vMembers() const { return mvMembers; }

 protected:
  BOOL OnInitDialog() override;

 private:
  void FillLevels();
  void FillUsers();
  static void MoveSelected(CListBoxEx* from, CListBoxEx* to);

  bool moReadOnly;
  const SGroupList* mpGroups;
  int miId = 0;
  std::wstring msName, msDescription;
  std::vector<int> mvMembers;
  std::array<std::vector<SLevelChoice>, 3> mLevels;
  std::array<int, 3> mChosen{};
  SGroupDetails mDetail{};
  bool moRead = false;
  QLineEdit* mpName = nullptr;
  QLineEdit* mpDescription = nullptr;
  std::array<QComboBox*, 3> mpCombos{};
  CListBoxEx* mpAssigned = nullptr;
  CListBoxEx* mpUsers = nullptr;
  CMFCButtonVX* mpAssign = nullptr;
  CMFCButtonVX* mpUnassign = nullptr;
  QPushButton* mpOk = nullptr;
  QPushButton* mpClose = nullptr;
};
