/*
 * Carries out the reports that workers send as a code with an untyped payload. OnWorkerReport
 * casts the payload to the type that belongs to the code and passes it to the progress window, a
 * dialog or, through mrHost, the frame. One progress window is held at a time: opening another
 * closes the first, and reports on steps, texts and cancelling have no effect while none is open.
 * Some payloads also carry the answer back, so they must stay valid and writable until the handler
 * returns.
 */
#include "quillon/shell/frame_reports.h"

#include <algorithm>

#include "fenestra/messages.h"
#include "fenestra/wnd.h"
#include "fundel/convert.h"
#include "fundel/files.h"
#include "fundel/messages.h"
#include "fundel/shell.h"
#include "quillon/base/message_ids.h"
#include "quillon/base/session_snapshot.h"
#include "quillon/dialogs/dlg_file_meta_values.h"
#include "quillon/dialogs/dlg_file_questions.h"
#include "quillon/list/doc_list_ctrl.h"
#include "quillon/list/frame_lists.h"
#include "quillon/base/globals.h"
#include "quillon/tools/link_resolution.h"
#include "quillon/base/worker_questions.h"
#include "quillon/toc/publish_worker.h"
#include "quillon/toc/viewer_env.h"
#include "quillon/operations/tool_functions.h"

namespace {

// A null payload becomes an empty text, so a text report without one blanks the line in the
// progress window.
std::wstring sText(const void* payload) { return payload ? static_cast<const wchar_t*>(payload) : L""; }

eLanguage eReportLanguage() { return static_cast<eLanguage>(rSession().miLanguage); }

// The viewer's web server listens on a port number; anything else in the
// setting is treated as no port.
bool oIsPortNumber(const std::wstring& port) {
  return !port.empty() && port.size() <= 5 &&
         std::all_of(port.begin(), port.end(), [](wchar_t c) { return c >= L'0' && c <= L'9'; });
}

}  // namespace

bool IFrameReportHost::oOpenInBrowser(const std::wstring& address) { return oOpenWithBrowser(address, true); }

// The old window is closed first, while mProgressRecord still describes it, because CloseProgress
// hands that record to the host. The cancel flag is cleared so that a cancel of the previous job
// does not stop the new one. A null record gives a default one.
void CFrameReports::OpenProgress(const SProgressOpen* record) {
  CloseProgress(false);
  gbCancelRequested = false;
  mProgressRecord = record ? *record : SProgressOpen{};
  mpProgress = mrHost.pCreateProgressWindow(mProgressRecord);
}

void CFrameReports::CloseProgress(bool keepOpen) {
  // Without a window the host is not told either, so closing twice is harmless.
  if (!mpProgress) return;
  mpProgress->Finish(keepOpen);
  // The window is released before the host hears of it, so a report arriving from within
  // ProgressWindowClosed finds no window. This object lets go of it even when keepOpen is true.
  mpProgress.reset();
  mrHost.ProgressWindowClosed(mProgressRecord);
}

// Writes to the progress window's log if there is one. Otherwise warnings and errors come up as
// message boxes, while information lines are dropped.
void CFrameReports::ShowLine(DWORD code, const wchar_t* text) {
  if (!text) {
    if (code == kReportInfoLine || code == kReportWarningLine || code == kReportIndentedWarning)
      text = L"";
    else
      return;  // an error line without a text says nothing
  }
  // The tab indents the line in the log; the message boxes below get the text without it.
  const bool indented = code == kReportIndentedWarning || code == kReportIndentedError;
  const std::wstring line = indented ? L"\t" + std::wstring(text) : std::wstring(text);
  const bool log = mpProgress && mpProgress->oHasLog();
  switch (code) {
    case kReportInfoLine:
      if (log) mpProgress->LogInfo(text);
      break;
    case kReportWarningLine: case kReportIndentedWarning:
      if (log) mpProgress->LogWarning(line);
      else oErrorWarn(quillon_msg::kWorkerReportText, text);
      break;
    default:
      if (log) mpProgress->LogError(line);
      else oErrorMsg(quillon_msg::kWorkerReportText, text);
      break;
  }
}

void CFrameReports::Ask(SWorkerQuestion& question) {
  AnswerQuestion(question, [this](const SWorkerQuestion& q) { return mrHost.iShowOwnBox(q); });
}

void CFrameReports::CloseClient() {
  bool hasFiles = false;
  // Evaluated from left to right: with the option set the host is not asked at all. A query that
  // fails, or finds no files, leads straight to closing without a question.
  if (!rOptions().mbCloseOnFilesCO && mrHost.oAskCheckedOutFiles(hasFiles) && hasFiles) {
    SWorkerQuestion question;
    question.miKind = 4;
    question.msText = sGetErrorTextW(static_cast<eLanguage>(rSession().miLanguage), quillon_msg::kCheckedOutFilesDoWant);
    question.miNumber = 363;
    question.mbOwnBox = true;
    // Just an explicit No keeps the client open; other answers go on to close it.
    if (mrHost.iShowOwnBox(question) == IDNO) return;
  }
  mrHost.CloseFrame();
}

void CFrameReports::OnWorkerReport(SWorkerReport& report) {
  void* payload = report.mpPayload;
  // Taken once at entry and null while no progress window is open. It must not be used after
  // OpenProgress or CloseProgress, which replace or destroy the window behind it.
  IProgressWindow* window = mpProgress.get();
  switch (report.muCode) {
    case kReportOpenProgress: OpenProgress(static_cast<const SProgressOpen*>(payload)); break;
    case kReportRestartBar: if (window) window->ResetProgress(); break;
    case kReportCloseProgress: case kReportCloseProgress2: CloseProgress(false); break;
    case kReportNextStep: case kReportNextSubStep:
      if (!window) break;
      if (report.muCode == kReportNextStep) window->NextStep();
      else window->NextSubStep();
      // Unlike kReportDetailText, a step without a payload leaves the detail line as it was.
      if (payload) window->SetDetail(sText(payload));
      break;
    case kReportStepHalfway: if (window) window->SetStepHalfway(); break;
    case kReportStepCount: if (window && payload) window->SetSteps(*static_cast<const DWORD*>(payload)); break;
    case kReportSubStepCount: if (window && payload) window->SetSubSteps(*static_cast<const DWORD*>(payload)); break;
    case kReportServerProgress:
      if (window && payload) {
        // Works both ways: the worker's position goes in, and whether the user has cancelled comes
        // back in the same record.
        auto* query = static_cast<SProgressQuery*>(payload);
        query->mbCancelled = window->SetPosPerMille(query->miValue);
      }
      break;
    // With no window the worker's flag is left untouched, so the sender must set it to a definite
    // value beforehand.
    case kReportCancelQuery: if (window && payload) *static_cast<bool*>(payload) = window->oIsCancelled(); break;
    case kReportMainText: if (window) window->SetText(sText(payload)); break;
    case kReportDetailText: if (window) window->SetDetail(sText(payload)); break;
    case kReportMetadataValues: ShowMetaValuesDialog(static_cast<SMetaValuesRequest*>(payload)); break;
    case kReportGraphicsFolder:
      // The string is handed to the host to be changed in place; an empty string on return tells
      // the worker that no folder was chosen.
      if (payload && !mrHost.oChooseGraphicsFolder(*static_cast<std::wstring*>(payload)))
        static_cast<std::wstring*>(payload)->clear();  // a cancelled choice
      break;
    case kReportOpenWithChoice: if (payload) quillon::AskResultProgram(*static_cast<quillon::SResultProgram*>(payload)); break;
    case kReportCheckInAfterEdit: if (payload) ShowAutoCheckInDialog(*static_cast<SAutoCheckIn*>(payload)); break;
    case kReportListUpdates: if (payload) static_cast<IDocActionList*>(payload)->ProcessActionUpdates(); break;
    case kReportListRow: UpdateListRow(static_cast<const CDocumAction*>(payload)); break;
    case kReportOfferViewer: OfferViewer(); break;
    case kReportInfoLine: case kReportWarningLine: case kReportErrorLine: case kReportIndentedWarning:
    case kReportIndentedError:
      ShowLine(report.muCode, static_cast<const wchar_t*>(payload));
      break;
    case kReportOpenPreview: OpenPreview(); break;
    case kReportCloseClient: CloseClient(); break;
    case kReportCloseProgressWait: CloseProgress(true); break;
    case kReportEndReview: oEndReview(); break;
    case kReportQuestion: if (payload) Ask(*static_cast<SWorkerQuestion*>(payload)); break;
    case kReportLinkRequest: if (payload) static_cast<const SZeranLinkTarget*>(payload)->Show(); break;
    default: break;  // codes above 30 are ignored
  }
}

void CFrameReports::OfferViewer() {
  CloseProgress(false);
  mrHost.FocusDocumentsList();
  const eLanguage language = eReportLanguage();
  SWorkerQuestion question;
  question.miKind = 4;
  question.msText = sEscapeMfc(sGetErrorTextW(language, quillon_msg::kWantViewPublicationVeltronaLeafscope));
  question.miNumber = 225;
  question.mbOwnBox = true;
  // The address is worked out after a Yes, so a bad port setting comes to light only once the user
  // wants the viewer.
  if (mrHost.iShowOwnBox(question) != IDYES) return;
  const std::wstring port = sGetPortHTTP();
  // The code indexes a table of language names, so a language outside 0 to 6 is replaced by index
  // 2: language 9 becomes 2, language 4 stays 4.
  const int code = language >= 0 && language < 7 ? static_cast<int>(language) : 2;
  const std::wstring address =
      L"http://localhost:" + port + L"/lumo/?Lang=" + gppcLangShortW[code] + L"&ShowPub=Latest";
  // A port that is not a number goes directly to the message, and the browser is not started with
  // a broken address.
  if (!oIsPortNumber(port) || !mrHost.oOpenInBrowser(address))
    MessageBoxExW(L"Sorry! Could not open URL...", L"Veltrona\u00ae ZERAN", MB_OK, 0);
}

void CFrameReports::OpenPreview() {
  CloseProgress(false);
  mrHost.FocusDocumentsList();
  const std::wstring preview = sViewerJobFolder() + L"/__Work/Preview.xml";
  // A missing preview file and a browser that does not start end in the same message; the file is
  // tested first, so no browser opens for a missing one.
  if (!oFileExist(preview) || !mrHost.oOpenInBrowser(preview)) oErrorMsg(quillon_msg::kCouldNotOpenDataModule);
}
