// CThreadAfx: runs an IRunnable on a detached worker thread and returns at
// once or after a bounded wait.
#pragma once

#include <memory>

#include "fundel/threads.h"
#include "win/types.h"

class CThreadAfx {
 public:
  explicit CThreadAfx(IRunnable* runnable) : mpRunnable(runnable) {}

  // Starts a new thread with the runnable; with a wait time other than 0
  // waits up to that many milliseconds for it to end. The runnable must stay
  // valid until its uRun returns; it is not deleted.
  void Run(DWORD waitMs);
  // The thread function: the runnable's uRun, whose result is the exit code.
  static unsigned ThreadFuncAfx(void* runnable);

  int iGetPriority() const { return miPriority; }
  // The exit code of the last thread started, once it has ended.
  bool oGetExitCode(DWORD& code) const;

 private:
  struct SState;
  int miPriority = 0;
  IRunnable* mpRunnable;
  // Completion of the last thread started, shared with that thread.
  std::shared_ptr<SState> mpState;
};
