// CThread over POSIX threads, with a handle record of our own. A new thread
// starts with its creator's locale and UI language, so that the messages of
// workers come in the language of the run that started them.
#include "fundel/threads.h"

#include <pthread.h>
#include <sys/resource.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <vector>

#include "crypto/crypto_library.h"
#include "threads/thread_stacks.h"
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

// The nice value the process started with; thread priorities count from it.
int iReadProcessNice() {
  errno = 0;
  const int nice = getpriority(PRIO_PROCESS, static_cast<id_t>(getpid()));
  return errno != 0 ? 0 : nice;
}
const int giProcessNice = iReadProcessNice();

int iClampNice(int nice) { return nice > 19 ? 19 : (nice < -20 ? -20 : nice); }

// Windows priorities to nice values relative to the process's own: idle is
// always the lowest (19), time critical the highest (-20), the others five
// steps a level.
int iNiceOf(int priority) {
  int offset = -5 * priority;
  if (priority <= THREAD_PRIORITY_IDLE) offset = 39;
  if (priority >= THREAD_PRIORITY_TIME_CRITICAL) offset = -39;
  return iClampNice(giProcessNice + offset);
}

// Gives the calling thread the nice value of the priority. A raise that the
// process may not make leaves the thread where it is, said once a process.
void ApplyPriority(int priority) {
  const auto thread = static_cast<id_t>(syscall(SYS_gettid));
  const int wanted = iNiceOf(priority);
  errno = 0;
  const int current = getpriority(PRIO_PROCESS, thread);
  if (errno != 0 || current == wanted) return;
  if (setpriority(PRIO_PROCESS, thread, wanted) == 0 || (errno != EACCES && errno != EPERM)) return;
  static std::atomic<bool> said{false};
  if (said.exchange(true)) return;
  std::fprintf(stderr, "thread priority: nice %d is not allowed for this process, the thread keeps nice %d\n",
               wanted, current);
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
  ApplyPriority(start->iPriority);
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
  fundel_crypto::StopThreadState();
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

HANDLE CThread::hStart() {
  auto state = std::make_shared<SThreadState>();
  mhThread = nullptr;
  muThreadID = 0;
  auto* start = new SStart{state, mpRunnable, miPriority, GetThreadLocale(), GetThreadUILanguage()};
  pthread_t thread;
  if (fundel_threads::iCreateThreadOnKeptStack(&thread, pThreadEntry, start) != 0) {
    delete start;
    return nullptr;
  }
  mhThread = new SThreadHandle{state};
  return mhThread;
}

void CThread::Run(DWORD waitMilliseconds, bool bCloseHandle) {
  if (!hStart()) return;
  {
    const std::shared_ptr<SThreadState> state = pStateOf(mhThread);
    std::unique_lock<std::mutex> lock(state->guard);
    state->changed.wait(lock, [&] { return state->bStarted; });
    muThreadID = state->uThreadID;
  }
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

void FreeThreadLibraryState() { fundel_crypto::StopThreadState(); }

DWORD uGetCurrentThreadId() { return static_cast<DWORD>(syscall(SYS_gettid)); }
