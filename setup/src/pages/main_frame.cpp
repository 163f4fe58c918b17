// The wizard frame: one current page in a stack, the four frame messages
// handled on the frame's thread while the sending thread waits.
#include <QAbstractButton>
#include <QApplication>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QMessageBox>
#include <QSocketNotifier>
#include <QMetaObject>
#include <QPushButton>
#include <QStackedWidget>
#include <QThread>
#include <QVBoxLayout>
#include <chrono>

#include "description/language.h"
#include "entry/command_line.h"
#include "entry/entry.h"
#include "entry/verbose_log.h"
#include "fenestra/messages.h"
#include "fundel/convert.h"
#include "pages/wizard_frame.h"
#include "run/run.h"

namespace {
PageFactory gpPageFactory = pCreateWizardPage;

// A message of another thread for the frame, posted to the frame's thread;
// its sender waits until `rHandled` is set under the frame's close lock.
class CFrameMessageEvent : public QEvent {
 public:
  static QEvent::Type eKind() {
    static const QEvent::Type kind = static_cast<QEvent::Type>(QEvent::registerEventType());
    return kind;
  }
  CFrameMessageEvent(UINT message, DWORD id, const std::string& text, bool& handled)
      : QEvent(eKind()), muMessage(message), muId(id), mrText(text), mrHandled(handled) {}
  const UINT muMessage;
  const DWORD muId;
  const std::string& mrText;
  bool& mrHandled;
};
}  // namespace

void SetPageFactory(PageFactory factory) { gpPageFactory = factory ? factory : pCreateWizardPage; }

setup::CMainFrame::CMainFrame() : mpStack(new QStackedWidget(this)) {
  // A stop signal wakes this thread through its pipe.
  if (const int fd = iGetStopSignalFd(); fd >= 0) {
    auto* notifier = new QSocketNotifier(fd, QSocketNotifier::Read, this);
    connect(notifier, &QSocketNotifier::activated, this, [this] {
      DrainStopSignals();
      if (oIsStopRequested()) StopByRequest();
    });
  }
  setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(mpStack);
  resize(640, 420);
  LoadWizardIcons();
  if (!ghIconLarge.isNull()) {
    QIcon icon(ghIconLarge.pixmap(64, 64));
    if (!ghIconSmall.isNull()) icon.addPixmap(ghIconSmall.pixmap(32, 32));
    setWindowIcon(icon);
  }
  SetWizardHost(this);
}

setup::CMainFrame::~CMainFrame() {
  BeginClose();
  if (pGetWizardHost() == this) SetWizardHost(nullptr);
  ReleaseWizardIcons();
}

void setup::CMainFrame::SendFrameMessage(UINT message, DWORD id, const std::string& text) {
  if (QThread::currentThread() == thread()) {
    if (!oIsClosing()) mFlow.OnFrameMessage(message, id, text);
    return;
  }
  // Posted, and waited for on the frame's own lock rather than through a
  // blocking queued call: the same order, but every step of it in sight of
  // a thread sanitizer (Qt's own wait and queue are not).
  bool handled = false;
  auto* event = new CFrameMessageEvent(message, id, text, handled);
  {
    std::lock_guard lock(mCloseMutex);
    if (moClosing) {
      delete event;
      return;
    }
    ++miSendsInFlight;
  }
  QCoreApplication::postEvent(this, event);
  std::unique_lock lock(mCloseMutex);
  mSendsDone.wait(lock, [&] { return handled; });
  // Only a closing frame waits for the count.
  if (--miSendsInFlight == 0 && moClosing) mSendsDone.notify_all();
}

void setup::CMainFrame::customEvent(QEvent* event) {
  // The lock first: it orders what the sender wrote into the event, and
  // before it posted, before what is read here.
  { std::lock_guard lock(mCloseMutex); }
  if (event->type() != CFrameMessageEvent::eKind()) return QWidget::customEvent(event);
  const auto& posted = *static_cast<CFrameMessageEvent*>(event);
  if (!oIsClosing()) mFlow.OnFrameMessage(posted.muMessage, posted.muId, posted.mrText);
  std::lock_guard lock(mCloseMutex);
  posted.mrHandled = true;
  mSendsDone.notify_all();
}

void setup::CMainFrame::BeginClose() {
  std::unique_lock lock(mCloseMutex);
  moClosing = true;
  // A sender counted in flight has posted its call or is about to: answer
  // the posted ones until every sender has returned.
  while (miSendsInFlight > 0) {
    lock.unlock();
    QCoreApplication::sendPostedEvents(this, CFrameMessageEvent::eKind());
    QCoreApplication::sendPostedEvents(this, QEvent::MetaCall);
    lock.lock();
    mSendsDone.wait_for(lock, std::chrono::milliseconds(5), [this] { return miSendsInFlight == 0; });
  }
}

bool setup::CMainFrame::oIsClosing() const { return moClosing; }

bool setup::CMainFrame::oBuildPage(const SPageKind& kind, const SPageRef& record) {
  CDlgBase* page = gpPageFactory(kind);
  if (!page) return false;
  page->SetIcon(record.iIcon);
  mpStack->addWidget(page);
  page->ShowPage(record);
  mpStack->setCurrentWidget(page);
  page->FocusTheDefaultButton();
  setWindowTitle(page->windowTitle());
  // The page left last is dropped once its successor stands.
  if (mpCurrentPage) DropPage(mpCurrentPage);
  mpCurrentPage = page;
  return true;
}

void setup::CMainFrame::DropPage(CDlgBase* page) {
  if (page == mpCurrentPage && mpStack->currentWidget() == page) return;
  if (mpStack->indexOf(page) < 0) return;
  mpStack->removeWidget(page);
  page->deleteLater();
}

void setup::CMainFrame::closeEvent(QCloseEvent* event) {
  if (oIsUiRunning())
    event->ignore();
  else
    event->accept();
}

void setup::CMainFrame::CloseWizard() { QMetaObject::invokeMethod(this, &QWidget::close, Qt::QueuedConnection); }

void setup::CMainFrame::PostNextPress() {
  QMetaObject::invokeMethod(
      this,
      [this, page = mpCurrentPage] {
        if (!page || page != mpCurrentPage) return;
        // After a stop signal a page is left by its Cancel (Close) where it can be.
        if (oIsStopRequested() && !page->rCancel().isHidden() && page->rCancel().isEnabled())
          page->rCancel().click();
        else if (!page->rNext().text().isEmpty())
          page->rNext().click();
      },
      Qt::QueuedConnection);
}

void setup::CMainFrame::StopByRequest() {
  WriteVerboseLog("Stop signal: the run stops at its next step and is undone as after Cancel\r\n");
  // A box that waits for an answer gets the one that gives up.
  if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
    QAbstractButton* answer = box->escapeButton();
    if (!answer && !box->buttons().isEmpty()) answer = box->buttons().last();
    if (answer) answer->click();
  }
  StopAndResumeRunThread();
  if (dynamic_cast<IRunPage*>(mpCurrentPage)) {
    DisableRunCancel();
    return;  // the run's end marker moves on
  }
  PostNextPress();
}

void setup::CMainFrame::keyPressEvent(QKeyEvent* event) {
  if (mpCurrentPage && (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter || event->key() == Qt::Key_Escape))
    return QCoreApplication::sendEvent(mpCurrentPage, event), void();
  QWidget::keyPressEvent(event);
}

void setup::CMainFrame::ShowErrorBox(const std::string& text) {
  // After a stop signal nobody is asked any more: one signal ends the run,
  // also when a command's report is followed by its details.
  if (oIsStopRequested()) {
    WriteVerboseLog("Not shown after the stop signal: \"" + text + "\"\r\n");
    return;
  }
  // The box stands over the wizard: after an earlier box has closed no window
  // may be active, and a box without one would open loose on the screen.
  if (isVisible() && QApplication::activeWindow() != this && !QApplication::activeModalWidget())
    QApplication::setActiveWindow(this);
  MessageBoxExW(sMultiByteToWString(text).c_str(), L"Veltrona\u00ae Setup", MB_ICONERROR, uGetSetupBoxLanguage());
}

void setup::CMainFrame::SetRunStatus(const std::string& text) {
  if (auto* page = dynamic_cast<IRunPage*>(mpCurrentPage)) page->SetStatus(text);
}

void setup::CMainFrame::SetRunProgress(int position) {
  if (auto* page = dynamic_cast<IRunPage*>(mpCurrentPage)) page->SetProgress(position);
}

void setup::CMainFrame::LeaveRunPage(const std::string& button) {
  if (mpCurrentPage) mpCurrentPage->LeavePage(button);
}

void setup::CMainFrame::DestroyRunPage() {
  if (!mpCurrentPage) return;
  mpStack->removeWidget(mpCurrentPage);
  mpCurrentPage->deleteLater();
  mpCurrentPage = nullptr;
}

void setup::CMainFrame::DisableRunCancel() {
  if (mpCurrentPage) mpCurrentPage->rCancel().setEnabled(false);
}

void setup::CMainFrame::SetStartProgress(int position) {
  if (auto* page = dynamic_cast<IStartPage*>(mpCurrentPage)) page->SetProgress(position);
}

void setup::CMainFrame::MakeStartPageReady() {
  if (!mpCurrentPage) return;
  mpCurrentPage->rNext().setEnabled(true);
  mpCurrentPage->rNext().setDefault(true);
  mpCurrentPage->rNext().setFocus();
  mpCurrentPage->rCancel().setDefault(false);
  if (auto* page = dynamic_cast<IStartPage*>(mpCurrentPage)) page->MakeReady();
}

void setup::CMainFrame::InsertErrorRow(const std::string& text) {
  if (auto* page = dynamic_cast<IErrorsPage*>(mpCurrentPage)) page->InsertRow(text);
}
