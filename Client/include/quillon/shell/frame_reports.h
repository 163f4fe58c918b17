// What the main frame does with each worker report (codes 0 to 30), without
// widgets: the progress window and the boxes are reached through interfaces
// that the frame's widget layer fills and tests replace.
#pragma once

#include <memory>
#include <string>

#include "quillon/base/progress_window.h"
#include "quillon/base/worker_reports.h"

// The frame's windows as the reports need them.
class IFrameReportHost {
 public:
  virtual ~IFrameReportHost() = default;
  // Disables the owner (the frame when none), creates, centres and shows the
  // window of the record's kind.
  virtual std::unique_ptr<IProgressWindow> pCreateProgressWindow(const SProgressOpen& record) = 0;
  // Enables the owner of a closed progress window again and focuses it.
  virtual void ProgressWindowClosed(const SProgressOpen& record) = 0;
  // Shows one of the client's own boxes (kinds 0, 1, 3, 4, 13, 14, 15) and
  // returns its end code.
  virtual int iShowOwnBox(const SWorkerQuestion& question) = 0;
  // Whether the user still has checked-out files; false when the server did
  // not answer.
  virtual bool oAskCheckedOutFiles(bool& hasFiles) = 0;
  // Closes the frame without further questions.
  virtual void CloseFrame() = 0;
  // The folder of a document's graphics (the document's folder on entry);
  // false when the user cancelled.
  virtual bool oChooseGraphicsFolder(std::wstring& /*folder*/) { return false; }
  // Gives the focus to the documents list.
  virtual void FocusDocumentsList() {}
  // Opens a web address or a local file in the browser's application
  // window; false when no browser opened it.
  virtual bool oOpenInBrowser(const std::wstring& address);
};

class CFrameReports : public IWorkerReportHandler {
 public:
  explicit CFrameReports(IFrameReportHost& host) : mrHost(host) {}

  void OnWorkerReport(SWorkerReport& report) override;

  // Opens the progress window of the record (null: plain, no Cancel, the
  // frame as owner, the resource title). A window still open is closed
  // first, so at most one exists.
  void OpenProgress(const SProgressOpen* record);
  // Finishes, closes and forgets the open progress window, if any.
  void CloseProgress(bool keepOpen);
  IProgressWindow* pGetProgress() const { return mpProgress.get(); }

 private:
  void ShowLine(DWORD code, const wchar_t* text);
  void Ask(SWorkerQuestion& question);
  void CloseClient();
  // After a viewer publication: the question whether to show it now.
  void OfferViewer();
  // After a module preview: the preview file in the browser.
  void OpenPreview();

  IFrameReportHost& mrHost;
  std::unique_ptr<IProgressWindow> mpProgress;
  SProgressOpen mProgressRecord;
};
