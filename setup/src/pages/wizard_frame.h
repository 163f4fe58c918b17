// The wizard's windows: the frame, which holds the one current page and
// handles the messages of the run and pre-read threads, and the base of
// every page with its Back, Next and Cancel buttons.
#pragma once

#include <QFont>
#include <QIcon>
#include <QWidget>
#include <atomic>
#include <condition_variable>
#include <mutex>
#include <string>

#include "wizard/wizard.h"

class QCloseEvent;
class QLabel;
class QPushButton;
class QStackedWidget;

// A narrow (Latin-1) text of the language file or the engine for a widget.
QString sQt(const char* text);
// A value for a widget: the variables, paths and names are UTF-8; a value
// that is no UTF-8 (as older installs stored it) is read as Latin-1.
QString sQtValue(const std::string& text);
// A widget's text as a value (UTF-8).
std::string sValueText(const QString& text);

// The installer's pictures by their bitmap or icon id (the heading icons,
// the flags of the languages, the read-me and the state icons, the frame's
// own); an empty icon for an id without one.
QIcon gGetSetupIcon(unsigned id);

// The wizard's window and taskbar icons, 64 x 64 and 32 x 32: "res/Appl.ico"
// of the set-up folder, else the library's icon 129 for both. The frame
// loads them when it is made, on the thread of the application, and drops
// them when it goes: no icon outlives the application.
extern QIcon ghIconLarge;
extern QIcon ghIconSmall;
void LoadWizardIcons();
void ReleaseWizardIcons();

// The fonts of the pages: the title line, the start page's product line and
// the fixed-width lists.
QFont gCFontTitle();
QFont gCFontTitle2();
QFont gCFontFixed();

class CDlgBase : public QWidget {
 public:
  // An empty Next key means "DlgButtonNext".
  explicit CDlgBase(const std::string& nextKey);
  // Makes the record the current page, sets the texts and the heading icon
  // and takes the Back flag; the frame then shows the page.
  void ShowPage(const SPageRef& record);
  // The single exit of a page: moves on (or back) for the button, then
  // leaves the frame to drop this page.
  void LeavePage(const std::string& button);
  virtual void OnCancel() { LeavePage("Cancel"); }
  virtual void OnNext() { LeavePage("Next"); }

  void SetIcon(unsigned icon) { miIcon = icon; }
  unsigned uGetIcon() const { return miIcon; }
  QPushButton& rBack() const { return *mpBack; }
  QPushButton& rNext() const { return *mpNext; }
  QPushButton& rCancel() const { return *mpCancel; }
  QLabel& rTitle() const { return *mpTitle; }
  QLabel& rText1() const { return *mpText1; }
  QLabel& rHeadingIcon() const { return *mpHeadingIcon; }
  // The area between the text lines and the buttons for the page's controls.
  QWidget& rBody() const { return *mpBody; }

 protected:
  // Called once the base's texts are set.
  virtual void InitPage() {}
  // The title, first line, caption and buttons in the setup language.
  void SetBaseTexts();
  // On a page whose only button is Close (Cancel), Return presses it.
  void MakeCloseTheDefault();
  // Escape acts as the Cancel button while that is enabled; Return and
  // Enter press the focused button, else the page's default button (Next,
  // or on the closing pages the Close button), when it is shown and enabled.
  void keyPressEvent(QKeyEvent* event) override;

 public:
  // The button Return presses: the focused push button, else the default
  // one; null when that is hidden or disabled.
  QPushButton* pReturnButton() const;
  // A shown page starts with the focus on its default button, so that Return
  // presses it, unless the page gave the focus to a field of its own.
  void FocusTheDefaultButton();

 private:
  std::string mcNextKey;
  unsigned miIcon = 0;
  QLabel* mpHeadingIcon;
  QLabel* mpTitle;
  QLabel* mpText1;
  QWidget* mpBody;
  QPushButton* mpBack;
  QPushButton* mpNext;
  QPushButton* mpCancel;
};

// Builds the page of a page kind; null (after "<class>: not built yet" in
// the verbose log) for a class this installer does not have.
using PageFactory = CDlgBase* (*)(const SPageKind& kind);
CDlgBase* pCreateWizardPage(const SPageKind& kind);
// The factory of the frame; null: pCreateWizardPage.
void SetPageFactory(PageFactory factory);

// The installer's frame (in its namespace: the client has a main frame of its
// own).
namespace setup {
class CMainFrame : public QWidget, public ISetupFrame, public IWizardHost {
 public:
  CMainFrame();
  ~CMainFrame() override;

  // From any thread: handled on the frame's thread, the caller waits. Once
  // the frame is closing a message is answered without being acted on, so
  // a worker never waits for an event loop that has ended.
  void SendFrameMessage(UINT message, DWORD id, const std::string& text) override;
  // Called on the frame's thread when its event loop has ended: refuses
  // later messages and answers those already queued.
  void BeginClose();
  bool oIsClosing() const;

  bool oBuildPage(const SPageKind& kind, const SPageRef& record) override;
  void CloseWizard() override;
  void PostNextPress() override;
  void ShowErrorBox(const std::string& text) override;
  void SetRunStatus(const std::string& text) override;
  void SetRunProgress(int position) override;
  void LeaveRunPage(const std::string& button) override;
  void DestroyRunPage() override;
  void DisableRunCancel() override;
  void SetStartProgress(int position) override;
  void MakeStartPageReady() override;
  void InsertErrorRow(const std::string& text) override;
  // A stop signal: an open box is answered by its escape (else its last)
  // button, the run stops at its next step, and a page other than the run
  // page is left by Cancel (PostNextPress while a stop is requested).
  void StopByRequest();

  CDlgBase* pGetCurrentPage() const { return mpCurrentPage; }
  const CPageFlow& rGetFlow() const { return mFlow; }
  // Drops a page that was left, unless it is the current one.
  void DropPage(CDlgBase* page);

 protected:
  // The wizard is left through its pages only: the close box is ignored
  // while the user interface runs.
  void closeEvent(QCloseEvent* event) override;
  // Return and Enter outside a page's own widgets go to the current page.
  void keyPressEvent(QKeyEvent* event) override;
  // A message that another thread posted.
  void customEvent(QEvent* event) override;

 private:
  CPageFlow mFlow{*this};
  mutable std::mutex mCloseMutex;
  std::condition_variable mSendsDone;
  std::atomic<bool> moClosing = false;  // written under the mutex
  int miSendsInFlight = 0;
  QStackedWidget* mpStack;
  CDlgBase* mpCurrentPage = nullptr;
};
}  // namespace setup

// The page roles that carry more than the base: the frame reaches them
// through these hooks of the page classes.
class IRunPage {
 public:
  virtual ~IRunPage() = default;
  virtual void SetStatus(const std::string& text) = 0;
  virtual void SetProgress(int position) = 0;
};
class IStartPage {
 public:
  virtual ~IStartPage() = default;
  virtual void SetProgress(int position) = 0;
  virtual void MakeReady() = 0;
};
class IErrorsPage {
 public:
  virtual ~IErrorsPage() = default;
  virtual void InsertRow(const std::string& text) = 0;
};
