// zeran-setup with the fake service manager, its wizard driven as a person
// would on an offscreen display: Next on every page (Close where it has
// none), Cancel on the run page with the question answered Yes in its real
// box (with ZERAN_DRIVER_LET_RUN set the run page is left to its run; with
// ZERAN_DRIVER_LEAVE_BOXES set the boxes stay open). Timers of the user-interface thread press the buttons, so the driver
// goes with the application; a silent run is left alone.
#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "description/language.h"
#include "entry/command_line.h"
#include "fake_services_main.h"
#include "messages/messages.h"
#include "pages/wizard_frame.h"
#include "pages/wizard_pages.h"

namespace {
// An open box (a real one, with its own event loop) gets Yes, or its only
// button; what it said, its buttons and whether it stands over the wizard
// go to standard error, for the test to read.
void AnswerTheBox() {
  if (oIsSilent()) return;
  auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
  if (!box) return;
  QAbstractButton* answer = box->button(QMessageBox::Yes);
  if (!answer && !box->buttons().isEmpty()) answer = box->buttons().first();
  // A box belongs over the wizard's frame, not loose on the screen.
  const QWidget* owner = box->parentWidget() ? box->parentWidget()->window() : nullptr;
  const bool overFrame = owner && owner == dynamic_cast<setup::CMainFrame*>(pGetSetupFrame());
  QStringList captions;
  for (const QAbstractButton* button : box->buttons()) captions << button->text();
  // With ZERAN_DRIVER_LEAVE_BOXES set a box is reported once and left open.
  static const QMessageBox* reported = nullptr;
  const bool leave = std::getenv("ZERAN_DRIVER_LEAVE_BOXES") != nullptr;
  if (leave && reported == box) return;
  reported = box;
  std::fprintf(stderr, "box%s: %s [%s]: %s\n", overFrame ? "" : " (no owner)", box->windowTitle().toUtf8().constData(),
               captions.join(", ").toUtf8().constData(), box->text().toUtf8().constData());
  if (answer && !leave) answer->click();
}

void PressTheNextButton() {
  if (oIsSilent()) return;  // a silent run presses its own buttons
  if (QApplication::activeModalWidget()) return;
  auto* frame = dynamic_cast<setup::CMainFrame*>(pGetSetupFrame());
  CDlgBase* page = frame ? frame->pGetCurrentPage() : nullptr;
  if (!page) return;
  if (std::strcmp(pcGetCurrentPage(), "DlgRunInstall") == 0) {
    if (!std::getenv("ZERAN_DRIVER_LET_RUN") && page->rCancel().isEnabled()) page->rCancel().click();
    return;
  }
  if (auto* start = dynamic_cast<CDlgStart*>(page); start && !start->oIsReady()) return;
  for (QPushButton* button : {&page->rNext(), &page->rCancel()})
    if (!button->isHidden() && button->isEnabled()) return button->click();
}

// Two timers: a timer does not fire again while its own handler waits in
// the box that it opened.
void StartDriver() {
  for (void (*press)() : {&PressTheNextButton, &AnswerTheBox}) {
    auto* timer = new QTimer(QCoreApplication::instance());
    QObject::connect(timer, &QTimer::timeout, press);
    timer->start(10);
  }
}
Q_COREAPP_STARTUP_FUNCTION(StartDriver)
}  // namespace

// The driven wizard runs on an offscreen display of its own.
int main() {
  setenv("QT_QPA_PLATFORM", "offscreen", 1);
  return iGoWithFakeServices();
}
