/*
 * Runs a runnable on a detached thread and passes its exit code back through a state block shared
 * by that thread and the CThreadAfx object. Run can wait a limited time for the end, and
 * oGetExitCode asks later.
 */
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <system_error>
#include <thread>

#include "fenestra/threads.h"

struct CThreadAfx::SState {
  std::mutex mutex;
  std::condition_variable ended;
  bool bDone = false;
  DWORD uExitCode = 0;
};

unsigned CThreadAfx::ThreadFuncAfx(void* runnable) {
  return runnable ? static_cast<IRunnable*>(runnable)->uRun() : 0;
}

void CThreadAfx::Run(DWORD waitMs) {
  auto state = std::make_shared<SState>();
  try {
    // The thread holds its own reference to the state, which therefore outlives the CThreadAfx
    // object if need be. The runnable is a plain pointer and must live until uRun returns.
    std::thread([state, runnable = mpRunnable] {
      unsigned code = ThreadFuncAfx(runnable);
      std::lock_guard lock(state->mutex);
      state->uExitCode = code;
      state->bDone = true;
      state->ended.notify_all();
    }).detach();
  } catch (const std::system_error&) {
    // When no thread could be started there is no state, and oGetExitCode returns false.
    mpState.reset();
    return;
  }
  mpState = state;
  if (waitMs == 0) return;
  std::unique_lock lock(state->mutex);
  state->ended.wait_for(lock, std::chrono::milliseconds(waitMs), [&] { return state->bDone; });
}

bool CThreadAfx::oGetExitCode(DWORD& code) const {
  if (!mpState) return false;
  std::lock_guard lock(mpState->mutex);
  if (!mpState->bDone) return false;
  code = mpState->uExitCode;
  return true;
}
