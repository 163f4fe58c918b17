// The window in which one viewer publishing job of the publishing library
// runs inside the client: it creates and starts the run, shows the run's
// messages as a colour-coded flow trace with a progress bar, lets the user
// stop the run, save the trace or open the run's XML log, and closes with a
// follow-up report that depends on the kind of run.
//
// The run reaches the window through its handle (WM_PUB_MESSAGE, sent from
// the run's threads); each message is copied and handled on the window's
// thread while the sender waits. SetRunData and oStartRun may be called from
// a worker thread; they too run on the window's thread.
#pragma once

#include <memory>
#include <string>

#include "pressel/listeners.h"
#include "pressel/run.h"
#include "quillon/tools/dlg_progress.h"
#include "win/window.h"

class QLabel;

class CDlgTocPublishPubIETD : public CDlgProgress {
 public:
  // Run states (bits).
  static constexpr DWORD kStarting = 1;
  static constexpr DWORD kRunning = 2;
  static constexpr DWORD kCritical = 4;

  CDlgTocPublishPubIETD(QWidget* parent, bool cancelEnabled);
  ~CDlgTocPublishPubIETD() override;

  void SetRunData(const std::wstring& jobFolder, eCreation kind, const std::wstring& previewFile);
  // Creates Log.xml, sets the folder and starts the run; false when the log
  // cannot be created (39018).
  bool oStartRun();
  // Handles one message of the run (codes 1 to 17).
  void OnPublishMessage(DWORD code, const std::wstring& text, std::uint64_t value);

  void OnCancel() override;
  // Step reports of workers do not move this window's bar.
  void Finish(bool) override {}
  void NextStep() override {}
  void SetStepHalfway() override {}
  void NextSubStep() override {}
  // Reported texts go to the detail line.
  void SetText(const std::wstring& text) override;
  void SetDetail(const std::wstring& text) override;
  // Reported lines are not written into this log (the frame shows them).
  bool oHasLog() override { return false; }

  // Asks for a file and saves the trace as RTF; true when a file was chosen.
  bool oSaveFlowTrace();
  // Saves the trace without asking (the dialog's end).
  bool oSaveFlowTraceTo(const std::wstring& file);
  void ShowPublicationLog();
  // Asks the frame to close the window: 18, 19 (release) or 25 (preview).
  void CloseAndFollowUp();
  DWORD uGetFollowUp() const;

  HWND hGetHandle() const { return mhWnd; }
  DWORD uGetRunState() const { return muRunState; }
  CRichLogCtrl& rGetLog() { return mLog; }
  QLabel* pGetPercentText() const { return mpPercent; }
  QLabel* pGetDetailText() const { return mpDetailText; }
  QPushButton* pGetSaveButton() const { return mpSave; }
  QPushButton* pGetLogButton() const { return mpShowLog; }
  bool oHasRun() const { return mpPubMain != nullptr; }

  // The open page, if any (the frame holds one progress window at a time).
  static CDlgTocPublishPubIETD* pGetOpen();

 protected:
  BOOL OnInitDialog() override;
  void keyPressEvent(QKeyEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  // Creates the run object and starts it (steps that may throw).
  virtual void StartLibraryRun();

 private:
  bool oStartRunHere();
  void AfterWrite();
  void WriteLine(const std::wstring& text, COLORREF colour, bool bold);
  void WriteLines(DWORD code, const std::wstring& text);
  void WriteTime(COLORREF colour);
  void SetPercent(int value);
  void EndOfRun();
  void PickPreviewFile();
  void DeleteRunLater();

  std::wstring msJobFolder;
  eCreation meRunKind = CREA_NONE;
  DWORD muRunState = 0;
  std::wstring msPreviewFile;
  SPublish mPublish;
  CPubMain* mpPubMain = nullptr;
  CMessageListenerRich mRichListener;
  std::string msSavedCurDir;
  bool moCriticalSeen = false;
  bool moFirstOfLines = false;  // a multi-line message is replacing the file line
  HWND mhWnd = nullptr;

  CRichLogCtrl mLog;
  QLabel* mpPercent = nullptr;
  QLabel* mpDetailText = nullptr;
  QPushButton* mpSave = nullptr;
  QPushButton* mpShowLog = nullptr;
};

// The progress window of kind 3 (the shell's iOpenProgress).
std::unique_ptr<CDlgProgress> pNewTocPublishPage(QWidget* parent, bool cancelEnabled);
