// The in-process review dialogs: the review form, the latest reviews of
// marked files, the review history of one file and the review imports.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "fenestra/buttons.h"
#include "fenestra/dialogs.h"
#include "fenestra/list_view.h"
#include "fenestra/lists.h"
#include "quillon/dialogs/iprf_form.h"
#include "quillon/dialogs/iprf_lists.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QPushButton;

namespace quillon {

class CDlgIPRF : public CDialogVX {
  Q_OBJECT
 public:
  CDlgIPRF(const SIprfRecord& selected, const SIprfRecord& current, int mode, CWnd* parent = nullptr);
  void OnOK() override;
  CIprfForm& rGetForm() { return mForm; }

 protected:
  BOOL OnInitDialog() override;

 private:
  void ShowFields();
  void TakeFields();

  const SIprfRecord& mrSelected;
  CIprfForm mForm;
  std::wstring msServerPath;
  std::map<unsigned long, QComboBox*> mCombos;
  QLabel* mpTypeText = nullptr;
};

// The latest reviews of several files, filtered by the remembered class.
class CDlgFileIPRF : public CDialogVX {
  Q_OBJECT
 public:
  CDlgFileIPRF(const std::vector<int>* fileIds, CWnd* parent = nullptr);
  ~CDlgFileIPRF() override;
  CSortListCtrl& rGetList() { return mList; }
  QPushButton* pGetButton(int id) const;
  // Refills from the server; false when the call failed.
  bool oFill();
  void MarkDocuments();

 protected:
  BOOL OnInitDialog() override;
  void keyPressEvent(QKeyEvent* event) override;

 private:
  void UpdateButtons();
  void SetFilter(int filter);
  const SIprfRecord* pSelected() const;

  const std::vector<int>* mpFileIds;
  SIprfList* mpRecords = nullptr;
  CSortListCtrl mList;
  CSortListView* mpView = nullptr;
  CToolTipCtrl mTips;
  std::map<int, QPushButton*> mButtons;
};

// The review history of one file across its versions.
class CDlgFileIPRFVers : public CDialogVX {
  Q_OBJECT
 public:
  CDlgFileIPRFVers(const std::vector<int>* fileId, const std::wstring& fileName, int language, CWnd* parent = nullptr);
  ~CDlgFileIPRFVers() override;
  CSortListCtrl& rGetList() { return mList; }
  QPushButton* pGetButton(int id) const;
  QCheckBox* pGetHideBox() const { return mpHide; }
  const CIprfHistory& rGetHistory() const { return mHistory; }
  void Fill();
  void UpdateButtons();

 protected:
  BOOL OnInitDialog() override;
  void keyPressEvent(QKeyEvent* event) override;

 private:
  const SIprfRecord* pSelected() const;
  void OpenForm(bool newResponse);
  void DeleteSelected();

  const std::vector<int>* mpFileId;
  std::wstring msFileName;
  int miLanguage;
  SIprfList* mpRecords = nullptr;
  CIprfHistory mHistory;
  CSortListCtrl mList;
  CSortListView* mpView = nullptr;
  QCheckBox* mpHide = nullptr;
  CToolTipCtrl mTips;
  std::map<int, QPushButton*> mButtons;
};

// The review imports, of which the selected ones are deleted.
class CDlgIPRFImport : public CDialogVX {
  Q_OBJECT
 public:
  explicit CDlgIPRFImport(CWnd* parent = nullptr);
  ~CDlgIPRFImport() override;
  CSortListCtrl& rGetList() { return mList; }
  void Fill();
  void DeleteSelected();

 protected:
  BOOL OnInitDialog() override;
  void keyPressEvent(QKeyEvent* event) override;

 private:
  void UpdateButtons();

  SIprfImportList* mpImports = nullptr;
  CSortListCtrl mList;
  CSortListView* mpView = nullptr;
  CToolTipCtrl mTips;
  QPushButton* mpDelete = nullptr;
  QPushButton* mpExport = nullptr;
};

}  // namespace quillon
