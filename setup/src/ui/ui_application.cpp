#include "ui/ui_application.h"

#include <QApplication>
#include <QEventLoop>
#include <cstdlib>

namespace {
int giArgc = 1;
char gaProgramName[] = "zeran-setup";
char* gaArgv[] = {gaProgramName, nullptr};
}  // namespace

CUiApplication::CUiApplication(bool withoutDisplay) {
  if (QApplication::instance()) return;
  if (!oHasDisplay()) {
    if (!withoutDisplay) return;
    // A display named but not answering would end the process in Qt.
    qputenv("QT_QPA_PLATFORM", "offscreen");
  }
  mpApplication = std::make_unique<QApplication>(giArgc, gaArgv);
}

CUiApplication::~CUiApplication() = default;

bool CUiApplication::oHasApplication() const { return QApplication::instance() != nullptr; }

void CUiApplication::ProcessEvents(bool wait) {
  if (!oHasApplication()) return;
  QCoreApplication::processEvents(wait ? QEventLoop::WaitForMoreEvents : QEventLoop::AllEvents);
}
