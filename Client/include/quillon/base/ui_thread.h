// Work that must run on the user-interface thread (a dialog, a widget) done
// from any thread: directly when the caller is that thread or there is no
// application object, else as a queued call the caller waits for.
#pragma once

#include <QCoreApplication>
#include <QMetaObject>
#include <QThread>

#include <atomic>
#include <utility>

// The order of a queued call between two threads: what the caller did before
// the call is seen by it, what the call did is seen by the caller after it.
// Qt gives that order through locks of its own; these flags state it again in
// the atomics a thread sanitizer sees, since the system's Qt is not built for
// it. Give before the hand-over, Take on the other side.
class CHandover {
 public:
  void Give() { mbGiven.store(true, std::memory_order_release); }
  void Take() const { (void)mbGiven.load(std::memory_order_acquire); }

 private:
  std::atomic<bool> mbGiven{false};
};

template <class F>
void RunOnUserInterfaceThread(F&& work) {
  QCoreApplication* app = QCoreApplication::instance();
  if (!app || QThread::currentThread() == app->thread()) {
    work();
    return;
  }
  CHandover there, back;
  there.Give();
  QMetaObject::invokeMethod(
      app,
      [&] {
        there.Take();
        work();
        back.Give();
      },
      Qt::BlockingQueuedConnection);
  back.Take();
}
