// The "General" page of the project administration: the project's DTD, its
// responsible person and the general bits of the settings word, read and
// stored with the project settings.
#pragma once

#include <string>

#include "fenestra/buttons.h"
#include "fenestra/dialogs.h"
#include "quillon/admin/proj_admin_protocol.h"
#include "rpcmain/records_basic.h"

class QCheckBox;
class QComboBox;
class QRadioButton;

class CDlgProjAdminGeneral : public CDialogEmbedded, public IProjAdminPage {
  Q_OBJECT
 public:
  explicit CDlgProjAdminGeneral(CProjAdminProtocol& dialog);
  ~CDlgProjAdminGeneral() override;

  void Load(int projectId, bool readOnly) override;
  // Stores when a project is loaded and the page is modified; a failed
  // store keeps the page modified.
  void Save() override;
  bool oModified() const override { return moModified; }
  void ClearModified() override { moModified = false; }
  void MarkModified() override { moModified = true; }

  // Kind flags of the chosen DTD (0 none).
  int iDtdKind() const { return miDtdKind; }
  int iDtdId() const { return miDtdId; }
  int iResponsibleUser() const { return miResponsible; }

  QComboBox* pDtdCombo() const { return mpDtd; }
  QComboBox* pResponsibleCombo() const { return mpResponsible; }
  QCheckBox* pPreviews() const { return mpPreviews; }
  QCheckBox* pSyncLanguages() const { return mpSyncLanguages; }
  QCheckBox* pSuggestMetadata() const { return mpSuggest; }
  QCheckBox* pCaseView() const { return mpCaseView; }
  QRadioButton* pUpperCase() const { return mpUpper; }
  QRadioButton* pLowerCase() const { return mpLower; }
  CMFCButtonVX* pRemoveDtd() const { return mpRemoveDtd; }

  // The handlers of the controls.
  void OnDtdChosen();
  void OnRemoveDtd();
  void OnPreviewsClicked();
  void OnCaseViewChanged();

 private:
  void FillUsers();
  void ApplyCaseView(bool enable);
  void EnableControls(bool enable);
  SSessionContext Context() const;

  CProjAdminProtocol& mrDialog;
  bool moModified = false;
  int miProjectId = 0;
  int miDtdId = -1;
  int miResponsible = -1;
  int miDtdKind = 0;
  bool moReadOnly = true;
  bool moFilling = false;
  SIdKindTextList* mpDtds = nullptr;

  QComboBox* mpResponsible = nullptr;
  QComboBox* mpDtd = nullptr;
  CMFCButtonVX* mpRemoveDtd = nullptr;
  QCheckBox* mpSuggest = nullptr;
  QCheckBox* mpSyncLanguages = nullptr;
  QCheckBox* mpPreviews = nullptr;
  QCheckBox* mpCaseView = nullptr;
  QRadioButton* mpUpper = nullptr;
  QRadioButton* mpLower = nullptr;
};
