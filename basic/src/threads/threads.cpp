// CThread over POSIX threads, with a handle record of our own. A new thread
// starts with its creator's locale and UI language, so that the messages of
// workers come in the language of the run that started them.
#include "fundel/threads.h"

#include <openssl/crypto.h>
#include <pthread.h>
#include <sys/resource.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <vector>

#include "win/module.h"

namespace {
struct SThreadState {
  std::mutex guard;
  std::condition_variable changed;
  bool bStarted = false;
  bool bEnded = false;
  DWORD uThreadID = 0;
  DWORD uExitCode = 0;
};

struct SThreadHandle {
  std::shared_ptr<SThreadState> pState;
};

struct SStart {
  std::shared_ptr<SThreadState> pState;
  IRunnable* pRunnable;
  int iPriority;
  LCID uLocale;
  LANGID uUILanguage;
};

// Windows priorities to nice values (19 lowest .. -20 highest).
int iNiceOf(int priority) {
  if (priority <= THREAD_PRIORITY_IDLE) return 19;
  if (priority >= THREAD_PRIORITY_TIME_CRITICAL) return -20;
  int nice = -5 * priority;
  return nice > 19 ? 19 : (nice < -20 ? -20 : nice);
}

std::shared_ptr<SThreadState> pStateOf(HANDLE thread) {
  return thread ? static_cast<SThreadHandle*>(thread)->pState : nullptr;
}

bool oWaitUntil(std::vector<std::shared_ptr<SThreadState>>& states, bool all, DWORD ms, std::size_t& which) {
  using clock = std::chrono::steady_clock;
  auto deadline = clock::now() + std::chrono::milliseconds(ms);
  for (;;) {
    bool allDone = true;
    for (std::size_t i = 0; i < states.size(); ++i) {
      std::unique_lock<std::mutex> lock(states[i]->guard);
      if (states[i]->bEnded) {
        if (!all) {
          which = i;
          return true;
        }
        continue;
      }
      allDone = false;
      // Wait on the first unfinished thread; with "any", in short slices.
      auto limit = all ? deadline : std::min(deadline, clock::now() + std::chrono::milliseconds(5));
      if (ms == INFINITE_WAIT && all) {
        states[i]->changed.wait(lock, [&] { return states[i]->bEnded; });
      } else {
        states[i]->changed.wait_until(lock, limit, [&] { return states[i]->bEnded; });
      }
      break;
    }
    if (all && allDone) return true;
    if (ms != INFINITE_WAIT && clock::now() >= deadline) {
      if (all) {
        for (auto& s : states) {
          std::lock_guard<std::mutex> lock(s->guard);
          if (!s->bEnded) return false;
        }
        return true;
      }
      return false;
    }
  }
}

void* pThreadEntry(void* arg) {
  std::unique_ptr<SStart> start(static_cast<SStart*>(arg));
  auto state = start->pState;
  if (start->iPriority != THREAD_PRIORITY_NORMAL) setpriority(PRIO_PROCESS, 0, iNiceOf(start->iPriority));
  SetThreadLocale(start->uLocale);
  SetThreadUILanguage(start->uUILanguage);
  {
    std::lock_guard<std::mutex> lock(state->guard);
    state->uThreadID = uGetCurrentThreadId();
    state->bStarted = true;
  }
  state->changed.notify_all();
  struct SCaller : CThread {
    static DWORD uCall(void* r) { return ThreadFunc(r); }
  };
  DWORD code = SCaller::uCall(start->pRunnable);
  // The thread's crypto state is freed before a waiter can end the process:
  // a detached thread's own clean-up may come after the library's.
  OPENSSL_thread_stop();
  {
    std::lock_guard<std::mutex> lock(state->guard);
    state->uExitCode = code;
    state->bEnded = true;
  }
  state->changed.notify_all();
  return nullptr;
}
}  // namespace

DWORD CThread::ThreadFunc(void* runnable) { return static_cast<IRunnable*>(runnable)->uRun(); }

void CThread::Run(DWORD waitMilliseconds, bool bCloseHandle) {
  auto state = std::make_shared<SThreadState>();
  mhThread = nullptr;
  muThreadID = 0;
  auto* start = new SStart{state, mpRunnable, miPriority, GetThreadLocale(), GetThreadUILanguage()};
  pthread_t thread;
  if (pthread_create(&thread, nullptr, pThreadEntry, start) != 0) {
    delete start;
    return;
  }
  pthread_detach(thread);
  {
    std::unique_lock<std::mutex> lock(state->guard);
    state->changed.wait(lock, [&] { return state->bStarted; });
    muThreadID = state->uThreadID;
  }
  mhThread = new SThreadHandle{state};
  if (waitMilliseconds != 0) WaitForThread(mhThread, waitMilliseconds);
  if (bCloseHandle) CloseThreadHandle(mhThread);
}

DWORD WaitForThread(HANDLE thread, DWORD milliseconds) { return WaitForThreads(1, &thread, true, milliseconds); }

DWORD WaitForThreads(std::size_t count, const HANDLE* threads, bool bWaitAll, DWORD milliseconds) {
  std::vector<std::shared_ptr<SThreadState>> states;
  for (std::size_t i = 0; i < count; ++i) {
    auto s = pStateOf(threads[i]);
    if (!s) return WAIT_THREAD_FAILED;
    states.push_back(std::move(s));
  }
  if (states.empty()) return WAIT_THREAD_FAILED;
  std::size_t which = 0;
  if (!oWaitUntil(states, bWaitAll, milliseconds, which)) return WAIT_THREAD_TIMEOUT;
  return WAIT_THREAD_ENDED + static_cast<DWORD>(bWaitAll ? 0 : which);
}

bool oGetThreadExitCode(HANDLE thread, DWORD& exitCode) {
  auto s = pStateOf(thread);
  if (!s) return false;
  std::lock_guard<std::mutex> lock(s->guard);
  if (!s->bEnded) return false;
  exitCode = s->uExitCode;
  return true;
}

bool CloseThreadHandle(HANDLE thread) {
  if (!thread) return false;
  delete static_cast<SThreadHandle*>(thread);
  return true;
}

DWORD uGetCurrentThreadId() { return static_cast<DWORD>(syscall(SYS_gettid)); }
