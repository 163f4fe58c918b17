// The "File Attachments" page of the project administration: the project's
// attachment types, edited in a working copy and stored as one change list.
#pragma once

#include <functional>
#include <string>

#include "fenestra/buttons.h"
#include "fenestra/dialogs.h"
#include "fenestra/list_view.h"
#include "fenestra/lists.h"
#include "quillon/admin/attach_types.h"
#include "quillon/admin/proj_admin_protocol.h"

class CDlgProjAdminAttach : public CDialogEmbedded, public IProjAdminPage {
  Q_OBJECT
 public:
  // Asks for a type's name and description (titled by the text id); true on
  // OK. except is the working-copy index of the edited type (-1 for New).
  using FnInput = std::function<bool(DWORD titleId, std::wstring& name, std::wstring& description, int except)>;

  explicit CDlgProjAdminAttach(CProjAdminProtocol& dialog);
  ~CDlgProjAdminAttach() override;

  void Load(int projectId, bool readOnly) override;
  void Save() override;
  bool oModified() const override { return moModified; }
  void ClearModified() override { moModified = false; }
  // Set by a save in which the project went from no type to some or back.
  bool oExistenceChanged() const { return moExistenceChanged; }
  void ClearExistenceChanged() { moExistenceChanged = false; }

  // Replaces the input dialog (the standard one checks the name).
  void SetInput(FnInput input) { mfnInput = std::move(input); }
  void OnNew();
  void OnEdit();
  void OnDelete();
  // The name test of the input dialog: false (37061 shown) when another
  // type that is not deleted has the name.
  bool oCheckName(const std::wstring& name, int except) const;

  CSortListCtrl& rGetList() { return mList; }
  const CAttachWorkingCopy& rGetCopy() const { return mCopy; }
  QPushButton* pNewButton() const { return mpNew; }
  QPushButton* pEditButton() const { return mpEdit; }
  QPushButton* pDeleteButton() const { return mpDelete; }

 protected:
  void keyPressEvent(QKeyEvent* event) override;

 private:
  void Fill();
  void UpdateButtons();
  // The working-copy index of the selected row; -1 without one.
  int iSelectedIndex() const;
  void TakeServerList();

  CProjAdminProtocol& mrDialog;
  CSortListCtrl mList;
  CSortListView* mpView = nullptr;
  CMFCButtonEx* mpNew = nullptr;
  CMFCButtonVX* mpEdit = nullptr;
  CMFCButtonVX* mpDelete = nullptr;
  CAttachWorkingCopy mCopy;
  SAttachTypeList* mpServerList = nullptr;
  FnInput mfnInput;
  bool moModified = false;
  bool moExistenceChanged = false;
  int miKnownCount = 0;
  int miProjectId = 0;
  bool moReadOnly = true;
};
