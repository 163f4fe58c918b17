// The notes and review-notes imports.
#include "quillon/base/message_ids.h"
#include "quillon/tools/notes_import.h"

#include "fenestra/threads.h"
#include "fundel/messages.h"
#include "quillon/base/globals.h"
#include "quillon/base/session_snapshot.h"
#include "quillon/base/worker_reports.h"
#include "quillon/server/file_transfer.h"
#include "quillon/server/review_calls.h"
#include "tools/imports/import_messages.h"

namespace {

using namespace import_msg;

// Begins the server's note import and uploads the file to it.
bool oUploadNotes(const std::wstring& file, SContextHandle& handle) {
  std::wstring serverPath;
  // The begin call fills in the server path, so it has to succeed before the upload can start.
  return oRpcNoteImportBegin(handle, rSession(), serverPath) && oRpcUploadFile(file.c_str(), serverPath.c_str());
}

void OpenLogWindow(DWORD titleId) {
  SProgressOpen open;
  open.msTitle = sText(MsgId{titleId});
  open.miKind = 1;
  ReportToFrame(kReportOpenProgress, &open);
}

}  // namespace

// The window opens only after the upload, so a cancelled choice or a failed upload leaves none to
// close. The shown notes are cleared and the lists refilled only once the server has finished the
// import; on failure they stay as they were.
void ImportNotes(IImportChoices& choices) {
  std::wstring file;
  if (!choices.oChooseFile(quillon_msg::kImportNotes, quillon_msg::kXMLFilesXmlXml, file)) return;
  SContextHandle handle{};
  if (!oUploadNotes(file, handle)) return;
  OpenLogWindow(quillon_msg::kImportNotes);
  if (oRpcNoteImportEnd(handle)) {
    choices.ClearNotes();
    choices.RefillLists();
  }
  ReportToFrame(kReportCloseProgress, nullptr);
}

// Unlike ImportNotes, this clears the notes before the import starts. The thread object deletes
// itself at the end of uRun, so no pointer is kept here.
void ImportReviewNotes(IImportChoices& choices) {
  std::wstring file;
  if (!choices.oChooseFile(quillon_msg::kImportProcessReviews50586, quillon_msg::kZIPFilesZipZip, file)) return;
  choices.ClearNotes();
  StartWorkerThread(new CThreadNoteImportMUROK(file));
}

DWORD CThreadNoteImportMUROK::uRun() {
  SContextHandle handle{};
  if (oUploadNotes(msZipPath, handle)) {
    OpenLogWindow(quillon_msg::kImportProcessReviews50586);
    DWORD steps = 1;
    ReportToFrame(kReportStepCount, &steps);
    ReportToFrame(kReportRestartBar, nullptr);
    ReportToFrame(kReportInfoLine, sText(quillon_msg::kImportProcessReviews));
    const bool imported = oRpcNoteImportFinish(handle, iDocLanguage());
    ReportToFrame(kReportCloseProgress, nullptr);
    // The frame hears of the end of the review only after success, and after the progress window
    // has been closed.
    if (imported) ReportToFrame(kReportEndReview, nullptr);
  }
  // The object was created with new for this one run; no member may be used after this line.
  delete this;
  return 0;
}
