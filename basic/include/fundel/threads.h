// Threads: the thread body IRunnable and the launcher CThread.
//
// A thread handle is our own: wait for it with WaitForThread /
// WaitForThreads, read its exit code with oGetThreadExitCode and release it
// with CloseThreadHandle. Every handle that Run leaves open is the caller's.
#pragma once

#include <cstddef>

#include "win/types.h"

constexpr DWORD INFINITE_WAIT = 0xFFFFFFFFu;
constexpr DWORD WAIT_THREAD_ENDED = 0;     // the thread (all threads) ended
constexpr DWORD WAIT_THREAD_TIMEOUT = 258;  // the time passed first
constexpr DWORD WAIT_THREAD_FAILED = 0xFFFFFFFFu;  // null or closed handle

// Thread priorities as Windows numbers them. A thread's nice value counts
// from the nice value the process started with: normal keeps it, each level
// above or below moves it by five, idle is 19 and time critical -20 (always
// within -20 to 19). A raise the process may not make is skipped (one line on
// standard error per process); the thread still runs.
constexpr int THREAD_PRIORITY_IDLE = -15;
constexpr int THREAD_PRIORITY_LOWEST = -2;
constexpr int THREAD_PRIORITY_BELOW_NORMAL = -1;
constexpr int THREAD_PRIORITY_NORMAL = 0;
constexpr int THREAD_PRIORITY_ABOVE_NORMAL = 1;
constexpr int THREAD_PRIORITY_HIGHEST = 2;
constexpr int THREAD_PRIORITY_TIME_CRITICAL = 15;

class IRunnable {
 public:
  // The work of the thread; the result becomes its exit code.
  virtual DWORD uRun() = 0;

 protected:
  IRunnable() = default;
  IRunnable(const IRunnable&) = default;
  IRunnable(IRunnable&&) = default;
  IRunnable& operator=(const IRunnable&) = default;
  IRunnable& operator=(IRunnable&&) = default;
  ~IRunnable() = default;  // deleted through its own type
};

class CThread {
 public:
  // The runnable is not owned and must live until its uRun returns.
  explicit CThread(IRunnable* runnable) : mpRunnable(runnable) {}
  CThread(const CThread&) = default;
  CThread(CThread&&) = default;
  CThread& operator=(const CThread&) = default;
  CThread& operator=(CThread&&) = default;

  // Stored for the next Run.
  void SetPriority(int priority) { miPriority = priority; }
  // Starts a new thread on the runnable; waits up to waitMilliseconds for it
  // (0 not at all, INFINITE_WAIT for ever); closes the handle when asked (the
  // stored value must not be used then). A failed start leaves a null handle.
  void Run(DWORD waitMilliseconds, bool bCloseHandle);
  // Starts a new thread on the runnable without waiting until it runs (the
  // id stays 0): a creator of many threads pays no wake-up for each. The
  // handle is the caller's; null when the thread cannot start.
  HANDLE hStart();
  HANDLE hGetHandle() const { return mhThread; }
  DWORD uGetID() const { return muThreadID; }

 protected:
  // The thread's entry: uRun of the runnable given.
  static DWORD ThreadFunc(void* runnable);

 private:
  int miPriority = THREAD_PRIORITY_NORMAL;
  IRunnable* mpRunnable;
  DWORD muThreadID = 0;
  HANDLE mhThread = nullptr;
};

// Waits until the thread ends or the time passes.
DWORD WaitForThread(HANDLE thread, DWORD milliseconds);
// Waits for all (bWaitAll) or any of the threads; with any, the result is
// WAIT_THREAD_ENDED plus the index of an ended thread.
DWORD WaitForThreads(std::size_t count, const HANDLE* threads, bool bWaitAll, DWORD milliseconds);
// The result of uRun once the thread ended; false while it runs.
bool oGetThreadExitCode(HANDLE thread, DWORD& exitCode);
// Releases the handle; the thread runs on. False for null.
bool CloseThreadHandle(HANDLE thread);
// The kernel's id of the calling thread.
DWORD uGetCurrentThreadId();
// Frees the calling thread's state in the libraries that keep one per
// thread (the crypto library's), as the end of a thread started here does.
// For a thread that lets another end the process before it returns: the
// process's end frees those libraries, and must not meet the thread's
// clean-up still under way.
void FreeThreadLibraryState();
