// The project administration dialog: the server's projects in a list with
// the commands New, Change, Copy, Delete and Show, and beside it the seven
// settings pages of the selected project under the pages' protocol.
#pragma once

#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "fenestra/buttons.h"
#include "fenestra/dialogs.h"
#include "fenestra/list_view.h"
#include "fenestra/lists.h"
#include "fenestra/panes.h"
#include "quillon/admin/proj_admin_protocol.h"
#include "rpcmain/records_session.h"

class CDlgProjAdminAttach;
class CDlgProjAdminExport;
class CDlgProjAdminGeneral;
class CDlgProjAdminGroup;
class CDlgProjAdminS1000D;

class CDlgProjAdmin : public CDialogVX {
  Q_OBJECT
 public:
  // The texts of a project (name, description, note) as the input dialog asks
  // for them, titled by the text id; true on OK. The name test is applied.
  struct SProjectTexts {
    std::wstring msName, msDescription, msNote;
  };
  using FnInput = std::function<bool(DWORD titleId, SProjectTexts& texts)>;

  CDlgProjAdmin();
  ~CDlgProjAdmin() override;

  CProjAdminProtocol& rGetProtocol() { return mProtocol; }
  // Replaces the input dialog (tests).
  void SetInput(FnInput input) { mfnInput = std::move(input); }

  void OnNew();
  void OnChange();
  void OnCopy();
  void OnDelete();
  void OnShow();
  void OnApply();
  void OnOK() override;
  void ToggleCategory(unsigned classBit);
  void ToggleWithoutGroups();
  // The name test of the input dialog: false (with its message) for a name
  // with a forbidden character or one that another listed row has.
  bool oCheckProjectName(const std::wstring& name) const;

  // The selected row's record; null without one.
  const SProject* pSelectedRecord() const;
  const SProject* pLoadedRecord() const;
  bool oSelectProject(int projectId);
  CSortListCtrl& rGetList() { return mList; }
  CSortListView* pGetView() const { return mpView; }
  CTabCtrlEx* pGetTabs() const { return mpTabs; }
  CDlgProjAdminGeneral* pGeneral() const { return mpGeneral; }
  CDlgProjAdminS1000D* pS1000D() const { return mpS1000D; }
  CDlgProjAdminAttach* pAttach() const { return mpAttach; }
  CDlgProjAdminGroup* pGroups() const { return mpGroups; }
  CDlgProjAdminExport* pExport() const { return mpExport; }
  CMFCButtonVX* pClassButton(unsigned classBit) const;
  CMFCButtonVX* pWithoutGroupsButton() const { return mpWithoutGroups; }
  QPushButton* pApplyButton() const { return mpApply; }
  QPushButton* pShowButton() const { return mpShow; }
  bool oWithoutGroups() const { return moWithoutGroups; }
  unsigned uClassMask() const { return muClassMask; }

 protected:
  BOOL OnInitDialog() override;
  void keyPressEvent(QKeyEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  bool oReloadProjects(const SProject* record);
  bool oFillList(int presetId);
  void LoadPages(int projectId, bool readOnly);
  void LoadRecord(int recordIndex);
  void EmptyPages();
  void UpdateShowButton();
  void EnableProjectCommands(bool enable);
  bool oAskSaveChanges(const SProject* record, bool& discarded);
  void WarnNoUserGroup();
  void OnSelectionChanged();
  void Reselect();
  void SetWithoutGroups(bool on);
  void UpdateGroupCount();
  int iRowOfRecord(int recordIndex) const;
  // The id of the project that a store added: the one not listed before.
  int iAddedProject(const std::set<int>& before) const;
  std::set<int> setListedIds() const;

  CProjAdminProtocol mProtocol;
  CSortListCtrl mList;
  CSortListView* mpView = nullptr;
  CTabCtrlEx* mpTabs = nullptr;
  SProjectList* mpProjects = nullptr;
  unsigned muClassMask = 7;
  bool moWithoutGroups = false;
  int miLoadedRecord = -1;
  bool moSuppress = false;
  FnInput mfnInput;

  CDlgProjAdminGeneral* mpGeneral = nullptr;
  CDlgProjAdminS1000D* mpS1000D = nullptr;
  CDlgProjAdminAttach* mpAttach = nullptr;
  CDlgProjAdminGroup* mpGroups = nullptr;
  CDlgProjAdminExport* mpExport = nullptr;
  std::vector<QWidget*> mvPages;

  CMFCButtonEx* mpNew = nullptr;
  CMFCButtonVX* mpChange = nullptr;
  CMFCButtonVX* mpDelete = nullptr;
  CMFCButtonVX* mpCopy = nullptr;
  std::array<CMFCButtonVX*, 3> mClassButtons{};
  CMFCButtonVX* mpWithoutGroups = nullptr;
  QPushButton* mpShow = nullptr;
  QPushButton* mpApply = nullptr;
};

// The administration command: asks the TOC editor to save first, then runs
// the dialog modally.
void RunProjectAdministration();
