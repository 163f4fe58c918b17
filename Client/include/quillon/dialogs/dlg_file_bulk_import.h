// The bulk-import dialog: the folders of the documents and graphics to
// import, optionally the Excel table that names the files, checked when the
// user leaves an edit.
#pragma once

#include <functional>

#include <cstdint>
#include <string>

#include "fenestra/dialogs.h"
#include "fundel/message_ids.h"
#include "quillon/base/message_ids.h"

class QCheckBox;
class QLineEdit;
class QToolButton;

namespace quillon {

// What the dialog holds, without its widgets.
struct SBulkImportState {
  std::wstring msExcel, msDocuments, msGraphics;
  bool mbDocumentsEdited = false, mbGraphicsEdited = false, mbDocumentsInvalid = false, mbGraphicsInvalid = false;
  int miExcel = 0, miDocuments = 1, miGraphics = 1;
  // Rights levels of the session user (5 and above: no import).
  std::int32_t miDocumentsLevel = 0, miGraphicsLevel = 0;

  void Open(std::int32_t documentsLevel, std::int32_t graphicsLevel);
  bool oDocumentsBoxEnabled() const { return miDocumentsLevel < 5; }
  bool oGraphicsBoxEnabled() const { return miGraphicsLevel < 5; }
  bool oExcelRowEnabled() const { return miExcel != 0; }
  bool oDocumentsRowEnabled() const { return miDocuments != 0 && miDocumentsLevel <= 4; }
  bool oGraphicsRowEnabled() const { return miGraphics != 0 && miGraphicsLevel <= 4; }
  // The Documents box ticks the Graphics box; the Graphics box chooses graphics only.
  void ClickDocuments(bool ticked);
  void ClickGraphics();
  // Leaving an edited folder: 0, or the message of an invalid folder (50158, 50209).
  DWORD uLeaveDocuments();
  DWORD uLeaveGraphics();
  // Before the table chooser: 0, or 39037 for a text that is no path.
  DWORD uCheckExcel() const;
  // The Excel path always; a folder still marked invalid as an empty text.
  void GetPaths(std::wstring& excel, std::wstring& documents, std::wstring& graphics) const;
};

class CDlgFileBulkImport : public CDialogVX {
  Q_OBJECT
 public:
  static constexpr MsgId kMsgInvalidDocuments = quillon_msg::kInvalidPathImportDocuments, kMsgInvalidGraphics = quillon_msg::kInvalidPathImportGraphics, kMsgInvalidPath = fundel_msg::kNotValidPath;
  explicit CDlgFileBulkImport(CWnd* parent = nullptr);

  void SetPaths(const std::wstring& excel, const std::wstring& documents, const std::wstring& graphics);
  void GetPaths(std::wstring& excel, std::wstring& documents, std::wstring& graphics) const;
  int iGetExcelBox() const { return mState.miExcel; }
  int iGetDocumentsBox() const { return mState.miDocuments; }
  const SBulkImportState& rGetState() const { return mState; }

  QCheckBox* pGetBox(int which) const { return mpBoxes[which]; }
  QLineEdit* pGetEdit(int which) const { return mpEdits[which]; }
  // Rows: 0 Excel table, 1 documents, 2 graphics.
  void OnLeaveFolder(int which);
  void OnChooseFolder(int which);
  void OnChooseTable();
  // The document-language button: runs the language choice and shows the
  // client's document language afterwards; the button is unticked.
  void OnDocumentLanguage();
  // The client's document-language choice (the view's); none: nothing runs.
  std::function<void()> mfnChooseLanguage;
  QToolButton* pGetLanguageButton() const { return mpLanguage; }

 protected:
  BOOL OnInitDialog() override;

 private:
  void TakeValues();
  void EnableRows();

  SBulkImportState mState;
  QCheckBox* mpBoxes[3] = {};
  QLineEdit* mpEdits[3] = {};
  QToolButton* mpChoose[3] = {};
  QToolButton* mpLanguage = nullptr;
  void ShowDocumentLanguage();
};

}  // namespace quillon
