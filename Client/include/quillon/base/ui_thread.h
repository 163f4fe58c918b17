// Work that must run on the user-interface thread (a dialog, a widget) done
// from any thread: directly when the caller is that thread or there is no
// application object, else as a queued call the caller waits for.
#pragma once

#include <QCoreApplication>
#include <QMetaObject>
#include <QThread>

#include <utility>

template <class F>
void RunOnUserInterfaceThread(F&& work) {
  QCoreApplication* app = QCoreApplication::instance();
  if (!app || QThread::currentThread() == app->thread())
    work();
  else
    QMetaObject::invokeMethod(app, std::forward<F>(work), Qt::BlockingQueuedConnection);
}
