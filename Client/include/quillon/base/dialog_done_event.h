// A manual-reset event: set stays set until reset; waiters return while set.
#pragma once

#include <condition_variable>
#include <mutex>

class CManualResetEvent {
 public:
  void Set();
  void Reset();
  void Wait();
  bool oIsSet();

 private:
  std::mutex mLock;
  std::condition_variable mChanged;
  bool mbSet = false;
};

// Signalled when the dialog of a posted worker report (12, 13) has ended.
extern CManualResetEvent ghDialogDoneEvent;
