// Work that must run on the user-interface thread (a dialog, a widget) done
// from any thread: directly when the caller is that thread or there is no
// application object, else as a queued call the caller waits for.
#pragma once

#include <QCoreApplication>
#include <QMetaObject>
#include <QThread>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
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

// Whether the caller is the user-interface thread (true without an
// application object).
inline bool oOnUserInterfaceThread() {
  QCoreApplication* app = QCoreApplication::instance();
  return !app || QThread::currentThread() == app->thread();
}

// On the user-interface thread: runs the queued calls of
// RunOnUserInterfaceThread that wait for it now, for a loop that waits there
// for a thread which may make such calls.
inline void DeliverQueuedCalls() {
  if (QCoreApplication* app = QCoreApplication::instance(); app && QThread::currentThread() == app->thread())
    QCoreApplication::sendPostedEvents(app, QEvent::MetaCall);
}

// Waits under the lock (held on entry and return) for done() up to the time
// given, woken by the condition; on the user-interface thread it runs the
// queued calls every 10 ms meanwhile, so that the threads it waits for do
// not wait for it in turn. The last done().
template <class Done>
bool oWaitDelivering(std::unique_lock<std::mutex>& lock, std::condition_variable& changed,
                     std::chrono::steady_clock::time_point end, Done done) {
  const bool deliver = oOnUserInterfaceThread();
  while (!done()) {
    const auto now = std::chrono::steady_clock::now();
    if (now >= end) return false;
    if (!deliver) {
      changed.wait_until(lock, end);
      continue;
    }
    changed.wait_until(lock, std::min(end, now + std::chrono::milliseconds(10)));
    if (done()) break;
    lock.unlock();
    DeliverQueuedCalls();
    lock.lock();
  }
  return true;
}

template <class F>
void RunOnUserInterfaceThread(F&& work) {
  if (oOnUserInterfaceThread()) {
    work();
    return;
  }
  CHandover there, back;
  there.Give();
  QMetaObject::invokeMethod(
      QCoreApplication::instance(),
      [&] {
        there.Take();
        work();
        back.Give();
      },
      Qt::BlockingQueuedConnection);
  back.Take();
}
