// The attachment dialogs: all attachments of one type in the project, the
// attachments of one file (version), and the question for a new attachment.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "fenestra/buttons.h"
#include "fenestra/dialogs.h"
#include "fenestra/edits.h"
#include "fenestra/list_view.h"
#include "fenestra/lists.h"
#include "quillon/dialogs/attachment_rules.h"

namespace quillon {
// Only a pointer to this type is stored here, so a declaration is enough; code that creates,
// deletes or looks inside one needs the full definition.
struct SListExportChoice;
}

class QComboBox;
class QLabel;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;

namespace quillon {

// What both list dialogs share: the attachment list of the last refresh,
// the columns, selection, keys, export and read.
class CDlgAttachList : public CDialogVX {
  Q_OBJECT
 public:
  CDlgAttachList(UINT templateId, CWnd* parent);
  ~CDlgAttachList() override;
  CSortListCtrl& rGetList() { return mList; }
  QPushButton* pGetButton(int id) const;
  // Refetches the list and shows it; the button states follow.
  void Refresh();
  // The selected records in list order.
  std::vector<const SAttachment*> vSelected() const;
  void DeleteSelected();
  void ExportSelected();

 protected:
  virtual bool oFetch(SAttachmentList*& list) = 0;
  // One text per list column, so an override has to keep the order and number of its dialog's
  // columns.
  virtual std::vector<std::wstring> vCells(const SAttachment& attachment) const = 0;
  virtual void UpdateButtons() = 0;
  // The delete button has a different control id in each dialog, 1650 for the type dialog and 1634
  // for the file dialog; shared code asks here instead of fixing one.
  virtual int iDeleteButton() const = 0;
  // A mutable reference, so shared code can store a newly chosen folder straight into the place
  // the derived dialog supplies.
  virtual std::wstring& rsExportFolder() = 0;
  // The default is a null icon; the file dialog overrides this, the type dialog keeps it.
  virtual QIcon KindIcon() const { return QIcon(); }
  void keyPressEvent(QKeyEvent* event) override;
  // The description and date cells as both dialogs show them.
  static std::wstring sDescriptionCell(const SAttachment& attachment);
  static std::wstring sDateCell(const SAttachment& attachment);

  // vSelected hands out pointers to records, not copies, so finish with them before Refresh
  // fetches the list anew.
  SAttachmentList* mpAttachments = nullptr;
  CSortListCtrl mList;
  CSortListView* mpView = nullptr;
  CToolTipCtrl mTips;
  // Keyed by control id, the same number that pGetButton takes and iDeleteButton returns.
  std::map<int, QPushButton*> mButtons;
  SListExportChoice* mpExportChoice = nullptr;
};

class CDlgAttachType : public CDlgAttachList {
  Q_OBJECT
 public:
  explicit CDlgAttachType(CWnd* parent = nullptr);
  ~CDlgAttachType() override;
  QComboBox* pGetTypes() const { return mpTypes; }
  // Takes a yes/no, not an object kind: kAttachGraphics (2) would convert to true and return the
  // documents button.
  QRadioButton* pGetKindRadio(bool documents) const { return documents ? mpDocuments : mpGraphics; }
  // Static references, so kind and type id outlive one dialog and are shared by every instance;
  // writing through them changes what the next one finds.
  static int& riKind();
  static int& riTypeId();
  void MarkFiles();

 protected:
  BOOL OnInitDialog() override;
  bool oFetch(SAttachmentList*& list) override;
  std::vector<std::wstring> vCells(const SAttachment& attachment) const override;
  void UpdateButtons() override;
  int iDeleteButton() const override { return 1650; }
  std::wstring& rsExportFolder() override;

 private:
  void FillTypes();
  QComboBox* mpTypes = nullptr;
  QRadioButton* mpDocuments = nullptr;
  QRadioButton* mpGraphics = nullptr;
  SAttachTypeList* mpTypeList = nullptr;
};

class CDlgFileAttach : public CDlgAttachList {
  Q_OBJECT
 public:
  // isCurrentVersion and inDeactivatedList have their counterparts in mContext; its third flag,
  // moServerAdministration, has no parameter and needs another source.
  CDlgFileAttach(int fileId, int objectKind, bool isCurrentVersion, const std::wstring& fileName, int version,
                 bool inDeactivatedList, CWnd* parent = nullptr);
  // Starts false for each dialog object, so the caller must ask before destroying it.
  bool oChanged() const { return moChanged; }
  void Import();
  void ReactivateSelected();

 protected:
  BOOL OnInitDialog() override;
  bool oFetch(SAttachmentList*& list) override;
  std::vector<std::wstring> vCells(const SAttachment& attachment) const override;
  void UpdateButtons() override;
  int iDeleteButton() const override { return 1634; }
  std::wstring& rsExportFolder() override;
  QIcon KindIcon() const override;

 private:
  int miFileId;
  int miObjectKind;
  SFileAttachContext mContext;
  std::wstring msFileName;
  int miVersion;
  bool moChanged = false;
};

class CDlgFileAttachImport : public CDialogVX {
  Q_OBJECT
 public:
  explicit CDlgFileAttachImport(CWnd* parent = nullptr);
  ~CDlgFileAttachImport() override;
  // Fills all three arguments and leaves the dialog unchanged.
  void GetData(int& typeId, std::wstring& path, std::wstring& description) const;
  void OnOK() override;
  CEditDrop* pGetFileEdit() const { return mpFile; }
  QComboBox* pGetTypes() const { return mpTypes; }
  QPushButton* pGetOk() const { return mpOk; }
  static std::wstring& rsFolder();
  static int& riTypeId();

 protected:
  BOOL OnInitDialog() override;

 private:
  void UpdateOk();
  void Browse();

  CEditDrop* mpFile = nullptr;
  QComboBox* mpTypes = nullptr;
  QPlainTextEdit* mpDescription = nullptr;
  QPushButton* mpOk = nullptr;
  SAttachTypeList* mpTypeList = nullptr;
  // Starts at -1, meaning no type taken yet, unlike the remembered riTypeId, which is shared
  // between instances.
  int miTypeId = -1;
  std::wstring msPath;
  std::wstring msDescription;
};

}  // namespace quillon
