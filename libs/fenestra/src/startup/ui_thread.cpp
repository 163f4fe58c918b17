/*
 * Tells which kind of Qt application exists and carries work over to its thread, waiting until
 * that work has finished.
 */
#include "ui_thread.h"

#include <QCoreApplication>
#include <QMetaObject>
#include <QThread>

bool oHaveWidgetApp() {
  QCoreApplication* app = QCoreApplication::instance();
  return app && app->inherits("QApplication");
}

bool oHaveGuiApp() {
  QCoreApplication* app = QCoreApplication::instance();
  return app && app->inherits("QGuiApplication");
}

void RunOnUiThread(const std::function<void()>& work) {
  QCoreApplication* app = QCoreApplication::instance();
  // On the application's own thread a blocking queued call would wait for itself, so the work is
  // called directly.
  if (!app || QThread::currentThread() == app->thread()) {
    work();
    return;
  }
  QMetaObject::invokeMethod(app, [&work] { work(); }, Qt::BlockingQueuedConnection);
}
