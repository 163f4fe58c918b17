#include "threads/thread_stacks.h"

#include <sys/mman.h>
#include <unistd.h>

#include <cerrno>
#include <mutex>
#include <utility>
#include <vector>

namespace fundel_threads {
namespace {
// More free stacks than this are unmapped when their threads end.
constexpr std::size_t guMaxFreeStacks = 64;

struct SStack {
  void* pMapping = nullptr;  // the guard page first, then the stack
  std::size_t uMapped = 0;
  std::size_t uGuard = 0;
};

struct SKeeper {
  std::mutex guard;
  std::vector<SStack> vFree;
  std::vector<std::pair<pthread_t, SStack>> vRunning;
  std::size_t uStackSize = 0;
  std::size_t uGuardSize = 0;

  SKeeper() {
    const std::size_t page = static_cast<std::size_t>(sysconf(_SC_PAGESIZE));
    uStackSize = 8u << 20;
    uGuardSize = page;
    pthread_attr_t defaults;
    if (pthread_getattr_default_np(&defaults) == 0) {
      std::size_t size = 0, guardSize = 0;
      if (pthread_attr_getstacksize(&defaults, &size) == 0 && size >= static_cast<std::size_t>(PTHREAD_STACK_MIN)) uStackSize = size;
      if (pthread_attr_getguardsize(&defaults, &guardSize) == 0) uGuardSize = guardSize;
      pthread_attr_destroy(&defaults);
    }
    uStackSize = (uStackSize + page - 1) / page * page;
    uGuardSize = (uGuardSize + page - 1) / page * page;
  }

  // Under the lock: the stacks of the threads that have ended go free.
  void JoinEnded() {
    for (std::size_t i = 0; i < vRunning.size();) {
      if (pthread_tryjoin_np(vRunning[i].first, nullptr) != 0) {
        ++i;
        continue;
      }
      Release(vRunning[i].second);
      vRunning[i] = vRunning.back();
      vRunning.pop_back();
    }
  }

  // Under the lock.
  void Release(const SStack& stack) {
    if (vFree.size() < guMaxFreeStacks)
      vFree.push_back(stack);
    else
      munmap(stack.pMapping, stack.uMapped);
  }

  // Outside the lock: a new mapping, false when there is no room.
  bool oMap(SStack& stack) const {
    stack.uMapped = uStackSize + uGuardSize;
    stack.uGuard = uGuardSize;
    void* mapping = mmap(nullptr, stack.uMapped, PROT_READ | PROT_WRITE,
                         MAP_PRIVATE | MAP_ANONYMOUS | MAP_STACK | MAP_NORESERVE, -1, 0);
    if (mapping == MAP_FAILED) return false;
    if (uGuardSize > 0 && mprotect(mapping, uGuardSize, PROT_NONE) != 0) {
      munmap(mapping, stack.uMapped);
      return false;
    }
    stack.pMapping = mapping;
    return true;
  }
};

SKeeper* gpKeeper = nullptr;

// A process forked from one of several threads keeps the lock as it was at
// the fork, and none of the threads listed as running: the lock is held
// over the fork. The child joins the threads that had ended before the
// fork (their stacks go free, and no thread of the child is left unjoined)
// and forgets the others (their stacks stay mapped, unused).
void LockForFork() { gpKeeper->guard.lock(); }
void UnlockInParent() { gpKeeper->guard.unlock(); }
void UnlockInChild() {
  gpKeeper->JoinEnded();
  gpKeeper->vRunning.clear();
  gpKeeper->guard.unlock();
}

SKeeper& rKeeper() {
  // Never destroyed: threads may end after the process's clean-up.
  static SKeeper* keeper = [] {
    gpKeeper = new SKeeper;
    pthread_atfork(&LockForFork, &UnlockInParent, &UnlockInChild);
    return gpKeeper;
  }();
  return *keeper;
}
}  // namespace

#if defined(__has_feature)
#if __has_feature(thread_sanitizer)
#define FUNDEL_THREAD_SANITIZER 1
#endif
#endif
#if defined(__SANITIZE_THREAD__) || defined(FUNDEL_THREAD_SANITIZER)
bool oKeepsThreadStacks() { return false; }
#else
bool oKeepsThreadStacks() { return true; }
#endif

int iCreateThreadOnKeptStack(pthread_t* thread, void* (*entry)(void*), void* argument) {
  if (!oKeepsThreadStacks()) {
    const int result = pthread_create(thread, nullptr, entry, argument);
    if (result == 0) pthread_detach(*thread);
    return result;
  }
  SKeeper& keeper = rKeeper();
  SStack stack;
  {
    std::lock_guard<std::mutex> lock(keeper.guard);
    keeper.JoinEnded();
    if (!keeper.vFree.empty()) {
      stack = keeper.vFree.back();
      keeper.vFree.pop_back();
    }
  }
  if (stack.pMapping == nullptr && !keeper.oMap(stack)) return EAGAIN;
  pthread_attr_t attributes;
  int result = pthread_attr_init(&attributes);
  if (result == 0) {
    result = pthread_attr_setstack(&attributes, static_cast<char*>(stack.pMapping) + stack.uGuard,
                                   stack.uMapped - stack.uGuard);
    if (result == 0) result = pthread_create(thread, &attributes, entry, argument);
    pthread_attr_destroy(&attributes);
  }
  std::lock_guard<std::mutex> lock(keeper.guard);
  if (result == 0)
    keeper.vRunning.emplace_back(*thread, stack);
  else
    keeper.Release(stack);
  return result;
}

std::size_t uFreeKeptStacks() {
  SKeeper& keeper = rKeeper();
  std::lock_guard<std::mutex> lock(keeper.guard);
  keeper.JoinEnded();
  return keeper.vFree.size();
}

}  // namespace fundel_threads
