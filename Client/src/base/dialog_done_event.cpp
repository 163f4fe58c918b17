#include "quillon/base/dialog_done_event.h"

CManualResetEvent ghDialogDoneEvent;

void CManualResetEvent::Set() {
  {
    std::lock_guard lock(mLock);
    mbSet = true;
  }
  mChanged.notify_all();
}

void CManualResetEvent::Reset() {
  std::lock_guard lock(mLock);
  mbSet = false;
}

void CManualResetEvent::Wait() {
  std::unique_lock lock(mLock);
  mChanged.wait(lock, [this] { return mbSet; });
}

bool CManualResetEvent::oIsSet() {
  std::lock_guard lock(mLock);
  return mbSet;
}
