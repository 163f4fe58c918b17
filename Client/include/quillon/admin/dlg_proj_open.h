// The project open dialog: the projects of the user (or of one user group,
// as a read-only listing) with a text filter per column and three class
// buttons; it returns the chosen project's name and id.
#pragma once

#include <array>
#include <string>

#include "fenestra/buttons.h"
#include "fenestra/dialogs.h"
#include "fenestra/filter_list.h"
#include "fenestra/list_view.h"
#include "rpcmain/records_session.h"

class CDlgProjOpen : public CDialogVX {
  Q_OBJECT
 public:
  // 0 lists the user's projects; a user group id its projects, read-only.
  explicit CDlgProjOpen(unsigned userGroupId, CWnd* parent = nullptr);
  ~CDlgProjOpen() override;

  // The project selected when the list is first filled.
  void SetProjID(int projectId) { miProjectId = projectId; }
  // After IDOK: false when no project was chosen.
  bool oGetProject(std::wstring& name, unsigned& id) const;
  // Refills the list from the loaded records; true when the preset's row is listed (and selected).
  bool FillList(int presetId);
  void OnOK() override;

  // Text id of the caption; 0 keeps "Open Project".
  UINT muCaptionID = 0;

  CFilterListCtrl& rGetList() { return mList; }
  CSortListView* pGetView() const { return mpView; }
  // The class button of bit 1, 2 or 4.
  CMFCButtonVX* pClassButton(unsigned classBit) const;
  QPushButton* pOkButton() const { return mpOk; }
  QPushButton* pCancelButton() const { return mpCancel; }
  int iSelectedProjectId() const { return miSelectedId; }

 protected:
  BOOL OnInitDialog() override;
  void keyPressEvent(QKeyEvent* event) override;

 private:
  void InitList();
  void LoadProjects();
  void ToggleClass(unsigned classBit);
  void OnSelectionChanged();
  LRESULT lOnListMessage(UINT message, LPARAM lParam);
  const SProject* pSelectedRecord() const;

  CFilterListCtrl mList{256};
  CSortListView* mpView = nullptr;
  SProjectList* mpProjects = nullptr;
  std::wstring msChosenName;
  int miProjectId = 0;
  int miSelectedId = -1;
  unsigned muUserGroupId;
  std::array<CMFCButtonVX*, 3> mClassButtons{};
  unsigned muClassMask = 7;
  QPushButton* mpOk = nullptr;
  QPushButton* mpCancel = nullptr;
};

// The project open command's dialog: lists the user's projects with the
// open project preset; true with the chosen project's name and id when the
// user chose one (the caller opens it).
bool oChooseProjectToOpen(std::wstring& name, unsigned& projectId);
