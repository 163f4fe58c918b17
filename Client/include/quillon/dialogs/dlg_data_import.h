// The data-import dialogs: a data dispatch note, an info object or a
// publication module shown read-only, with the lists the import takes; and
// the list of the publication modules a dispatch note names.
#pragma once

#include <string>
#include <vector>

#include "fenestra/dialogs.h"
#include "fenestra/list_view.h"
#include "fenestra/lists.h"
#include "quillon/dialogs/data_import_core.h"

class QPushButton;

namespace quillon {

// The read-only fields of one kind of delivery file; the fields are filled
// from the file when the dialog opens.
class CDlgDataImportBase : public CDialogVX {
  Q_OBJECT
 public:
  CDlgDataImportBase(UINT templateId, DWORD helpId, eImportFile kind, CWnd* parent);

 protected:
  // Loads the document and fills the fields; a failure is shown and the
  // fields stay empty.
  void LoadAndFill(bool fromFile, const std::wstring& source);
  QPushButton* mpImport = nullptr;
  QPushButton* mpCancel = nullptr;
  eImportFile meKind;
  CDlg2XML mBinding;
};

class CDlgFileDDNImport : public CDlgDataImportBase {
  Q_OBJECT
 public:
  CDlgFileDDNImport(bool fromFile, const std::wstring& ddn, const std::wstring& folder, CWnd* parent = nullptr);
  void GetLists(std::vector<std::wstring>& modules, std::vector<std::wstring>& others,
                std::vector<std::wstring>& publicationModules) const;
  QPushButton* pGetPmListButton() const { return mpPmList; }

 protected:
  BOOL OnInitDialog() override;

 private:
  bool moFromFile;
  std::wstring msDdn;
  std::wstring msFolder;
  SDdnFileLists mLists;
  QPushButton* mpPmList = nullptr;
};

// The info object and publication module dialogs: "Import" hands back the
// referenced data module codes; without a title the import is refused.
class CDlgFileCodesImport : public CDlgDataImportBase {
  Q_OBJECT
 public:
  CDlgFileCodesImport(eImportFile kind, const std::wstring& path, bool viewOnly, CWnd* parent);
  void GetFiles(std::vector<std::wstring>& codes) const { codes = mvCodes; }
  void OnOK() override;

 protected:
  BOOL OnInitDialog() override;

 private:
  std::wstring msPath;
  bool moViewOnly;
  std::vector<std::wstring> mvCodes;
};

class CDlgFileIOImport : public CDlgFileCodesImport {
  Q_OBJECT
 public:
  CDlgFileIOImport(const std::wstring& path, CWnd* parent = nullptr);
};

class CDlgFilePMImport : public CDlgFileCodesImport {
  Q_OBJECT
 public:
  CDlgFilePMImport(const std::wstring& path, bool viewOnly, CWnd* parent = nullptr);
};

class CDlgFilePMList : public CDialogVX {
  Q_OBJECT
 public:
  CDlgFilePMList(const std::vector<std::wstring>& publicationModules, const std::wstring& folder,
                 CWnd* parent = nullptr);
  ~CDlgFilePMList() override;
  CSortListCtrl& rGetList() { return mList; }
  QPushButton* pGetShowButton() const { return mpShow; }
  // Shows the selected module in the viewer form; messages for a missing
  // file or one that is no publication module.
  void ShowSelected();

 protected:
  BOOL OnInitDialog() override;
  void keyPressEvent(QKeyEvent* event) override;

 private:
  const std::vector<std::wstring>& mvModules;
  std::wstring msFolder;
  CSortListCtrl mList;
  CSortListView* mpView = nullptr;
  QPushButton* mpShow = nullptr;
};

}  // namespace quillon
