// The progress windows of the workers: CDlgProgress shows a main and a detail
// text over a bar of steps and sub-steps with Cancel; CDlgProgressRich logs
// info, warning and error lines instead and, once finished with findings,
// waits for the user to close it (the reporting worker waits with it).
//
// The windows are modeless; their owner shows and destroys them. A cancel
// request sets the window's own flag and the client's gbCancelRequested.
#pragma once

#include <memory>
#include <string>

#include "fenestra/dialogs.h"
#include "fenestra/richlog.h"
#include "quillon/base/progress_window.h"
#include "quillon/tools/progress_steps.h"

class QEventLoop;
class QLabel;
class QProgressBar;
class QPushButton;

class CDlgProgress : public CDialogVX, public IProgressWindow {
  Q_OBJECT
 public:
  static constexpr UINT kTemplatePlain = 554;
  static constexpr UINT kTemplateLog = 555;
  static constexpr UINT kTemplatePublish = 591;

  CDlgProgress(QWidget* parent, bool cancelEnabled, UINT templateId = kTemplatePlain);

  // Shows the window modeless; OK and Cancel do not destroy it.
  bool oCreate();

  void ResetProgress() override;
  void NextStep() override;
  void NextSubStep() override;
  void SetStepHalfway() override;
  void SetSteps(DWORD steps) override { mSteps.SetSteps(steps); }
  void SetSubSteps(DWORD steps) override { mSteps.SetSubSteps(steps); }
  bool SetPosPerMille(int value) override;
  bool oIsCancelled() override { return moCancelled; }
  void SetText(const std::wstring& text) override;
  void SetDetail(const std::wstring& text) override;
  bool oHasLog() override { return false; }
  void LogInfo(const std::wstring&) override {}
  void LogWarning(const std::wstring&) override {}
  void LogError(const std::wstring&) override {}
  // Plain window: 1000 and "Ready" when every step was begun, else an empty
  // main text; the detail text is emptied and the cancel flag cleared.
  void Finish(bool force) override;

  // The cancel request (Cancel, Escape); with Shift the window is dismissed too.
  void OnCancel() override;
  void OnOK() override {}

  int iGetBarPos() const;
  QPushButton* pGetCancelButton() const { return mpCancel; }

 protected:
  BOOL OnInitDialog() override;
  void keyPressEvent(QKeyEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  // The bar's colour (a style sheet, 0xBBGGRR values).
  void SetBarColour(COLORREF bar);
  // Disables Cancel and raises the cancel request; dismiss also hides the window.
  void RequestCancel(bool dismiss);
  void ShowBar();
  QProgressBar* pGetBar() const { return mBar; }

  UINT miTemplate;
  QWidget* mpParent;
  CProgressSteps mSteps;
  bool moCancelEnabled;
  bool moCancelled = false;
  QProgressBar* mBar = nullptr;
  QPushButton* mpCancel = nullptr;

 private:
  QLabel* mpText = nullptr;
  QLabel* mpDetail = nullptr;
};

// The log of the window: the rich edit with its two tab stops.
class CProgressLog : public CRichEditCtrlEx {
 public:
  explicit CProgressLog(QWidget* parent) : CRichEditCtrlEx(parent) {}
  void InitTabs() { ApplyDefaultFormat({400, 800}); }
};

class CDlgProgressRich : public CDlgProgress {
  Q_OBJECT
 public:
  CDlgProgressRich(QWidget* parent, bool cancelEnabled);

  void SetText(const std::wstring& text) override;
  void SetDetail(const std::wstring& text) override;
  bool oHasLog() override { return true; }
  void LogInfo(const std::wstring& text) override;
  void LogWarning(const std::wstring& text) override;
  void LogError(const std::wstring& text) override;
  // 1000; with force or findings: colours the bar, offers Close and Save and
  // runs the event loop until the user closes the window.
  void Finish(bool force) override;
  void OnCancel() override;

  // Writes the log as RTF; false (nothing written) when the file is locked
  // or cannot be written.
  bool oSaveLog(const std::wstring& file);
  bool oIsWaiting() const { return moWaiting; }
  CProgressLog& rGetLog() { return mLog; }
  QPushButton* pGetSaveButton() const { return mpSave; }
  DWORD uGetErrors() const { return muErrors; }
  DWORD uGetWarnings() const { return muWarnings; }

 protected:
  BOOL OnInitDialog() override;
  void keyPressEvent(QKeyEvent* event) override;
  void closeEvent(QCloseEvent* event) override;

 private:
  void EndWaiting();
  // Asks for the file and saves; false when no file was chosen.
  bool oAskAndSave();

  CProgressLog mLog;
  QPushButton* mpSave = nullptr;
  std::wstring msMainText;
  bool moWaiting = false;
  QEventLoop* mpWaitLoop = nullptr;
  DWORD muErrors = 0;
  DWORD muWarnings = 0;
};
