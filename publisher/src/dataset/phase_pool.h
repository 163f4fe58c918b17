// The worker pool of a phase: built over a vector of items, limited to the
// run's used cores, published in a static pointer while it runs; with a cost
// per item and more than one worker, the costliest items are started first.
#pragma once

#include <cstdint>
#include <vector>

#include "fundel/machine.h"
#include "fundel/thread_pool.h"
#include "pressel/engine.h"
#include "pressel/messages.h"
#include "pressel/run_query.h"

namespace pressel_dataset {
// Publishes a pool in a static pointer for the guard's lifetime; the pointer
// is null again also when the run of the pool throws.
class CPublishedPool {
 public:
  CPublishedPool(CThreadPoolBase** published, CThreadPoolBase* pool) : mppPublished(published) {
    if (mppPublished != nullptr) *mppPublished = pool;
  }
  ~CPublishedPool() {
    if (mppPublished != nullptr) *mppPublished = nullptr;
  }
  CPublishedPool(const CPublishedPool&) = delete;
  CPublishedPool& operator=(const CPublishedPool&) = delete;

 private:
  CThreadPoolBase** mppPublished;
};

// Builds the pool (at most the run's used cores; without a run as many as
// the pool has), publishes it, runs it and makes the stop check when asked
// to. With cost (null items cost nothing) and more than one worker, items
// are handed out largest cost first; one worker keeps the vector order.
template <class T>
void RunPhasePool(const CPubMainBase* run, std::vector<T*>& items, bool (*operation)(T*), CThreadPoolBase** published,
                  bool stopCheck, std::uint64_t (*cost)(const T*) = nullptr) {
  {
    CThreadPool<T> pool(items);
    if (run != nullptr && run->uGetUsedCores() < pool.uGetMaxThreads()) pool.SetMaxThreads(run->uGetUsedCores());
    if (cost != nullptr && pool.uGetMaxThreads() > 1 && items.size() > 1) {
      std::vector<std::uint64_t> costs;
      costs.reserve(items.size());
      for (const T* item : items) costs.push_back(item != nullptr ? cost(item) : 0);
      pool.SetHandOutOrder(vLargestFirst(costs));
    }
    pool.SetNextListener(&rCGetMsgInst());
    CPublishedPool guard(published, &pool);
    pool.Run(operation);
  }
  // What the phase's workers freed goes back to the system when it is much:
  // the next phase's workers would not reuse it.
  oReturnFreedHeap();
  if (stopCheck) CheckPubDllStop();
}

}  // namespace pressel_dataset
