// The DMRL import: the data modules a DMRL workbook requires, compared with
// the project's documents, and the skeleton files of the chosen ones
// written into a private folder and imported into the project.
#pragma once

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>

#include <functional>
#include <set>
#include <string>
#include <vector>

#include "fenestra/buttons.h"
#include "fenestra/dialogs.h"
#include "fenestra/lists.h"
#include "quillon/model/dmrl_list.h"

class CSortListView;

namespace quillon {

class CDlgDMRLImport : public CDialogVX {
  Q_OBJECT
 public:
  explicit CDlgDMRLImport(CWnd* parent = nullptr);
  ~CDlgDMRLImport() override;

  // The view's handler reads the workbook into it before the dialog opens.
  CDMRLList& rGetList() { return mList; }
  BOOL OnInitDialog() override;
  void OnOK() override {}  // Enter does not close the dialog
  void OnCancel() override;
  void OnItemChanged();
  void OnMarkNotInProject();
  void OnMarkNotInDMRL();
  void OnSortBySelection();
  void OnImport();

  // The project flags the names and the issue dialog depend on (the open
  // project's by default), and the issue dialog run (tests answer it).
  std::uint32_t muProjectFlags;
  std::function<int(class CDlgDMRLSelS1000DVers&)> mfnRunIssueDialog;

  CSortListCtrl& rGetRows() { return mRows; }
  QPushButton* pImportButton() const { return mpImport; }
  QAbstractButton* pSortButton() const { return mpSort; }
  QCheckBox* pPrefixBox() const { return mpPrefix; }
  QCheckBox* pExtensionBox() const { return mpExtension; }
  QLabel* pCountText() const { return mpCount; }

 private:
  void keyPressEvent(QKeyEvent* event) override;
  void ShowCount();
  std::vector<std::int32_t> vSelectedIndexes() const;
  // The lower-case file names the rows are expected under, by row.
  std::wstring sExpectedName(int row) const;
  // The project's documents (all folders); false when the server refused.
  bool oProjectDocuments(struct SProjectDocuments& documents) const;

  CDMRLList mList;
  CSortListCtrl mRows;
  CSortListView* mpView = nullptr;
  int miHiddenColumn = 0;
  QPushButton* mpImport = nullptr;
  CMFCButtonVX* mpNotInDmrl = nullptr;
  CMFCButtonVX* mpNotInProject = nullptr;
  CMFCButtonVX* mpSort = nullptr;
  QCheckBox* mpPrefix = nullptr;
  QCheckBox* mpExtension = nullptr;
  QLabel* mpCount = nullptr;
};

}  // namespace quillon
