// "Change Metadata Definition": one metadata definition of the project
// metadata page, its extraction rule and its names by language.
#pragma once


#include "fenestra/dialogs.h"
#include "quillon/dialogs/meta_edit_core.h"

class QCheckBox;
class QComboBox;
class QTableWidget;

class CDlgFileMetaEdit : public CDialogVX {
  Q_OBJECT
 public:
  // Owner: whose definition list is consulted for duplicates.
  CDlgFileMetaEdit(const IMetaDefOwner& owner, bool extractionEditable, bool keywordsAllowed, int projectId,
                   CWnd* parent = nullptr);
  ~CDlgFileMetaEdit() override;

  // Set before DoModal: the definition (and SetHelpID: 72 new, 71 change).
  CMetaEditCore& rCore() { return mCore; }
  // After IDOK: the definition into the owner's entry.
  void GetDefinition(SMetaDefEntry& entry) const { mCore.GetDefinition(entry); }

  void OnOK() override;
  // Opens the edit of a row's name; the end of the edit is EndNameEdit.
  void EditName(int row);
  void EndNameEdit(int row, const QString& text);
  QComboBox* pExtraction() const { return mpExtraction; }
  QCheckBox* pNeutral() const { return mpNeutral; }
  QTableWidget* pNames() const { return mpNames; }

 protected:
  BOOL OnInitDialog() override;
  void keyPressEvent(QKeyEvent* event) override;

 private:
  void Fill();

  CMetaEditCore mCore;
  int miProjectId;
  bool mbEditing = false;
  QComboBox* mpExtraction = nullptr;
  QCheckBox* mpNeutral = nullptr;
  QTableWidget* mpNames = nullptr;
};

// The definition dialog on an entry of the owner's list (names: one for each
// of the project's languages, or one when language-neutral); true on OK.
bool oEditMetaDefinition(const IMetaDefOwner& owner, int languages, bool extractionEditable, bool keywordsAllowed,
                         int projectId, bool documents, SMetaDefEntry& entry);
