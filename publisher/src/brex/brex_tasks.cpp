/*
 * Spreads a list of tasks over a thread pool, or runs them in a plain loop on the calling thread
 * when at most one thread would be used, which includes an empty list.
 */
#include "brex/brex_tasks.h"

#include <algorithm>

#include "brex/brex_path_trials.h"
#include "fundel/thread_pool.h"

namespace pressel_brex {
void RunBrexTasks(const CPubMainBase* run, std::vector<std::function<void()>>& tasks, std::size_t rules) {
  const DWORD threads = std::min<DWORD>(uBrexThreads(run, rules), static_cast<DWORD>(tasks.size()));
  if (threads <= 1) {
    for (std::function<void()>& task : tasks) task();
    return;
  }
  // The items point into tasks, so that vector must not be resized until Run returns.
  std::vector<std::function<void()>*> items;
  items.reserve(tasks.size());
  for (std::function<void()>& task : tasks) items.push_back(&task);
  CThreadPool<std::function<void()>> pool(items);
  pool.SetMaxThreads(threads);
  pool.Run([](std::function<void()>* task) {
    (*task)();
    return true;
  });
}
}  // namespace pressel_brex
