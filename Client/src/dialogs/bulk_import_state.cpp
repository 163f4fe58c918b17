// The bulk-import dialog's values and checks.
#include "fundel/paths.h"
#include "quillon/dialogs/dlg_file_bulk_import.h"

namespace quillon {

// Resets flags, levels and ticks but leaves the three path texts as they were.
void SBulkImportState::Open(std::int32_t documentsLevel, std::int32_t graphicsLevel) {
  mbDocumentsEdited = mbGraphicsEdited = mbDocumentsInvalid = mbGraphicsInvalid = false;
  miDocumentsLevel = documentsLevel;
  miGraphicsLevel = graphicsLevel;
  miExcel = 0;
  // Level 4 starts with documents ticked, level 5 without.
  miDocuments = documentsLevel < 5 ? 1 : 0;
  miGraphics = 1;
}

void SBulkImportState::ClickDocuments(bool ticked) {
  miDocuments = ticked ? 1 : 0;
  miGraphics = 1;
}

void SBulkImportState::ClickGraphics() {
  miDocuments = 0;
  miGraphics = 1;
}

// A field that was not edited is not checked and gives 0, meaning no message. The flag set here is
// what GetPaths later goes by.
DWORD SBulkImportState::uLeaveDocuments() {
  if (!mbDocumentsEdited) return 0;
  mbDocumentsInvalid = !oIsPathValid(msDocuments, true);
  return mbDocumentsInvalid ? CDlgFileBulkImport::kMsgInvalidDocuments : 0;
}

DWORD SBulkImportState::uLeaveGraphics() {
  if (!mbGraphicsEdited) return 0;
  mbGraphicsInvalid = !oIsPathValid(msGraphics, true);
  return mbGraphicsInvalid ? CDlgFileBulkImport::kMsgInvalidGraphics : 0;
}

// An empty path is accepted. No flag is kept, so GetPaths hands the Excel path out unchanged even
// if this check fails.
DWORD SBulkImportState::uCheckExcel() const {
  return msExcel.empty() || oIsPathValid(msExcel, false) ? 0 : CDlgFileBulkImport::kMsgInvalidPath;
}

// A folder marked invalid is handed out as an empty string, while the typed text stays in the
// state for correction.
void SBulkImportState::GetPaths(std::wstring& excel, std::wstring& documents, std::wstring& graphics) const {
  excel = msExcel;
  documents = mbDocumentsInvalid ? std::wstring() : msDocuments;
  graphics = mbGraphicsInvalid ? std::wstring() : msGraphics;
}

}  // namespace quillon
