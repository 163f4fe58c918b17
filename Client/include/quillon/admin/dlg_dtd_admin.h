// The DTD administration: the DTDs and schemas of the server with New,
// Edit, Delete, Import (the files again) and Export (the server folder into
// a local one), and the properties dialog of one record.
#pragma once

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "fenestra/dialogs.h"
#include "fenestra/lists.h"
#include "quillon/admin/dtd_admin_core.h"

class CSortListView;
class CDlgDtdAdmin;

// The DTD transfers: the upload of a base folder's files as a DTD's folder
// and the download of a server folder into a local folder; by default the
// tools' (oUploadDtdFiles, oDownloadServerFolder), which refuse server names
// that could leave the local folder. A test sets its own.
struct SDtdTransfer {
  std::function<bool(const std::wstring& baseFolder, const std::wstring& dtdName,
                     const std::vector<std::wstring>& files)>
      fnUploadDtdFolder;
  std::function<bool(const std::wstring& serverFolder, const std::wstring& localFolder)> fnDownloadServerFolder;
};
// An empty transfer sets the tools' again.
void SetDtdTransfer(SDtdTransfer transfer);

class CDlgDtdEdit : public CDialogVX {
 public:
  // id 0: a new DTD; owner: the administration, whose list is checked.
  CDlgDtdEdit(std::int32_t dtdId, CDlgDtdAdmin* owner);
  BOOL OnInitDialog() override;
  void OnOK() override;

  std::wstring msName, msExtraction, msCatalog;
  bool moSchema = false, moS1000D = false;
  QLineEdit *mpName, *mpExtraction, *mpCatalog;
  QCheckBox *mpSchema, *mpS1000D;
  QLabel* mpCatalogLabel;

 private:
  std::int32_t miDtdId;
  CDlgDtdAdmin* mpOwner;
};

class CDlgDtdAdmin : public CDialogVX {
 public:
  explicit CDlgDtdAdmin(CWnd* parent);
  ~CDlgDtdAdmin() override;

  BOOL OnInitDialog() override;
  // Stores the record (none: only reads) and shows the list again.
  bool oRefreshDtdList(const SDtd* record);
  bool oSelectDtd(std::int32_t id);
  void OnNew();
  void OnEdit();
  void OnDelete();
  void OnImport();
  void OnExport();
  // Picks a base folder (and the catalog unless it is a schema or catalog
  // is null), asks for the transfer and runs it.
  bool oUploadDtdFiles(const std::wstring& name, std::wstring* catalog, bool schema);
  void OnSelectionChanged();

  const SDtdList* pRecords() const { return mpDtds; }
  // The record of the selected row; null without one.
  const SDtd* pSelected() const;
  QWidget* pControl(int id) const { return GetDlgItem(id); }

  // The windows the commands open; a test answers them itself.
  std::function<int(CDlgDtdEdit&)> mfnRunEdit;
  std::function<std::optional<std::wstring>(DWORD title, const std::wstring& start)> mfnChooseFolder;
  std::function<std::optional<std::wstring>(const std::wstring& baseFolder)> mfnChooseCatalog;
  std::function<int()> mfnAskFolderNotEmpty;

  CSortListCtrl mList;

 private:
  void keyPressEvent(QKeyEvent* event) override;
  void FreeDtds();
  void EnableButtons(bool selected, bool builtIn);
  bool oStore(SDtd record, bool* answeredWithMessage = nullptr);

  SDtdList* mpDtds = nullptr;
  CSortListView* mpListView = nullptr;
};
