// CDlgTocAdmin: the TOCs of the open project with their activity, date,
// user, size and state, and the commands on them (new, edit, delete, copy,
// status, refresh, export, label, workflow, variables, show). CDlgTocCopy
// is its copy dialog.
#pragma once

#include <string>
#include <vector>

#include "fenestra/dialogs.h"
#include "quillon/toc/toc_rules.h"

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTreeWidget;
struct SToc;

namespace quillon {

struct STocRecord {
  int miId = 0;
  int miObjectId = 0;
  std::wstring msName, msDescription, msActivity, msColors;
  double mdDate = 0.0;
  std::wstring msUser;
  int miSize = 0;
  int miStatus = 0;
};

class CDlgTocAdmin : public CDialogVX {
 public:
  explicit CDlgTocAdmin(CWnd* parent);

  // True after a successful status change (read by the caller).
  bool moStatusChanged = false;

  bool oRefresh(const SToc* store);
  bool oSelectById(int tocId);
  bool oSelectByName(const std::wstring& name);
  // The TOC name check: not empty (37066), not another TOC's name in any case (37013).
  bool oCheckTocName(const std::wstring& name, int editedTocId) const;
  void NewToc();
  void EditToc();
  void DeleteToc();
  void CopyToc();
  void ChangeStatus();
  void Refresh();
  void StartWorkflow(bool start);
  void ShowToc();

  const std::vector<STocRecord>& rvGetRecords() const { return mvRecords; }
  QTreeWidget& rGetList() { return *mpList; }
  QPushButton& rGetButton(int id);
  int iGetSelectedTocId() const { return miSelectedTocId; }

 protected:
  BOOL OnInitDialog() override;
  void keyPressEvent(QKeyEvent* event) override;

 private:
  void OnSelectionChanged();
  std::vector<const STocRecord*> vSelected() const;

  std::vector<STocRecord> mvRecords;
  int miSelectedTocId = -1;
  bool mbWorkflow;
  QTreeWidget* mpList;
  std::vector<std::pair<int, QPushButton*>> mvButtons;
};

class CDlgTocCopy : public CDialogVX {
 public:
  CDlgTocCopy(int sourceTocId, CWnd* parent);
  STocCopyChoice mChoice;
  void OnOK() override;
  QCheckBox& rGetOtherProject() { return *mpOtherProject; }
  QCheckBox& rGetStructureOnly() { return *mpStructureOnly; }

 protected:
  BOOL OnInitDialog() override;

 private:
  void UpdateControls();
  QLineEdit* mpOldName;
  QLineEdit* mpNewName;
  QPlainTextEdit* mpDescription;
  QCheckBox* mpStructureOnly;
  QCheckBox* mpOtherProject;
  QComboBox* mpProjects;
  QCheckBox* mpSubTocs;
  QCheckBox* mpVariables;
  QPushButton* mpOK;
};

}  // namespace quillon
