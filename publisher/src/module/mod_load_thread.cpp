#include "module/mod_load_thread.h"

#include <condition_variable>
#include <exception>
#include <memory>
#include <mutex>
#include <system_error>

#include <unistd.h>

#include "fundel/threads.h"

namespace pressel_mod_load_thread {
// The load thread: takes one job at a time from its caller. It is started
// as the library's threads are, on a kept stack.
class CLoadThread final : public IRunnable {
 public:
  CLoadThread() : mhThread(CThread(this).hStart()) {
    if (mhThread == nullptr) throw std::system_error(std::make_error_code(std::errc::resource_unavailable_try_again));
  }
  ~CLoadThread() {
    {
      std::lock_guard<std::mutex> lock(mMutex);
      moEnd = true;
    }
    mChanged.notify_all();
    WaitForThread(mhThread, INFINITE_WAIT);
    CloseThreadHandle(mhThread);
  }
  CLoadThread(const CLoadThread&) = delete;
  CLoadThread& operator=(const CLoadThread&) = delete;

  void Run(const std::function<void()>& job) {
    std::exception_ptr failure;
    {
      std::unique_lock<std::mutex> lock(mMutex);
      mpJob = &job;
      mpFailure = &failure;
      mChanged.notify_all();
      mChanged.wait(lock, [this] { return mpJob == nullptr; });
    }
    if (failure) std::rethrow_exception(failure);
  }

 private:
  DWORD uRun() override {
    std::unique_lock<std::mutex> lock(mMutex);
    for (;;) {
      mChanged.wait(lock, [this] { return moEnd || mpJob != nullptr; });
      if (mpJob == nullptr) return 0;
      lock.unlock();
      try {
        (*mpJob)();
      } catch (...) {
        *mpFailure = std::current_exception();
      }
      lock.lock();
      mpJob = nullptr;
      mChanged.notify_all();
    }
  }

  std::mutex mMutex;
  std::condition_variable mChanged;
  const std::function<void()>* mpJob = nullptr;  // the job running or waiting
  std::exception_ptr* mpFailure = nullptr;
  bool moEnd = false;
  HANDLE mhThread;  // last: starts once the members above are made
};
}  // namespace pressel_mod_load_thread

namespace pressel_mod {
void RunOnLoadThread(const std::function<void()>& job) {
  thread_local std::unique_ptr<pressel_mod_load_thread::CLoadThread> loader;
  thread_local pid_t process = 0;
  // A process forked from this thread has the object but not its thread:
  // it is left as it is (neither used nor ended) and a new one started.
  if (loader && process != getpid()) static_cast<void>(loader.release());
  if (!loader) {
    loader = std::make_unique<pressel_mod_load_thread::CLoadThread>();
    process = getpid();
  }
  loader->Run(job);
}
}  // namespace pressel_mod
