// The worker pool: one per-item operation run over a vector of item
// pointers on several threads.
//
// Items are handed out one at a time under the pool lock, in vector order or
// in a hand-out order set before Run (the costliest first, so that a long
// item does not start last and hold the phase alone); the vector is read
// afresh at every take, so items appended under the pool lock while the pool
// runs are processed too (after the ordered ones, in vector order). Each
// worker takes items as soon as it runs, while the later ones are still being
// started. The first failure of any worker stops the hand-out; Run throws it
// after every worker has ended.
// The pool owns neither the vector nor its items; it lives for one Run on
// its creator's stack.
#pragma once

#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>
#include <vector>

#include "fundel/exception.h"
#include "fundel/locks.h"
#include "fundel/machine.h"
#include "fundel/threads.h"
#include "win/types.h"

// What a listener keeps of the items of one pool run: each item's output
// kept apart while the item runs and handed on in the items' vector order,
// so that it comes as one worker would make it.
class CPoolItemOutput {
 public:
  virtual ~CPoolItemOutput() = default;
  // On the worker, before the operation of the item at the vector index
  // (also of a null item, which is skipped): what the worker writes until
  // EndItem is the item's.
  virtual void BeginItem(DWORD index) = 0;
  // On the worker, after the item's operation ended (also by a failure):
  // the item is complete; hands on what may go on. May throw a failure of
  // handing on (the pool stores it).
  virtual void EndItem(DWORD index) = 0;
  // After every worker ended: hands on what is left, in vector order.
  virtual void Finish() = 0;
};

// Progress of a worker pool: told of every item as it is taken, in hand-out
// order and before the item's operation starts, under the pool lock. Where
// the listener says so, it is told outside the pool lock instead, one item
// at a time and still in hand-out order, by whichever worker is telling
// (an item's operation may have started by then; all are told before Run
// returns): a listener that waits for a lock of its own then holds up
// neither the hand-out, nor the operations' shared data under the pool
// lock, nor the worker that took the item. It must neither wait for workers
// nor call back into the pool.
class CThreadPoolNextListener {
 public:
  virtual ~CThreadPoolNextListener() = default;
  // True: told outside the pool lock (see above).
  virtual bool oToldOutsideLock() const { return false; }
  // index: the item's place in the hand-out from 0 (its vector index when
  // no hand-out order is set); count: the size of the vector at that moment.
  virtual void Next(DWORD index, DWORD count, void* item) = 0;
  // The keeper of the items' output for one Run on that many workers, made
  // on the thread that runs the pool before any worker starts; null (the
  // default): the workers' output goes on as they make it.
  virtual std::unique_ptr<CPoolItemOutput> pNewItemOutput(DWORD) { return nullptr; }
};

// The part of the pool that does not depend on the item type. Its lock is
// also the lock of the item operations' shared data (appends to the vector,
// registries filled by the operations).
class CThreadPoolBase {
 public:
  // The limit starts as the number of logical processors.
  CThreadPoolBase();
  // Must not run while a worker runs (Run always joins before it returns).
  ~CThreadPoolBase();
  CThreadPoolBase(const CThreadPoolBase&) = delete;
  CThreadPoolBase& operator=(const CThreadPoolBase&) = delete;

  // The largest number of workers Run starts; 0 runs one worker.
  void SetMaxThreads(DWORD limit) { muMaxThreads = limit; }
  DWORD uGetMaxThreads() const { return muMaxThreads; }
  // The workers started by the last Run.
  DWORD uGetNumThreads() const { return muNumThreads; }
  CCritSectObj& rGetLock() { return mLock; }
  // The vector indices in the order to hand them out (a permutation of the
  // first order.size() items, e.g. from vLargestFirst); items beyond follow
  // in vector order. Empty: vector order. Set before Run; kept for later runs.
  void SetHandOutOrder(std::vector<DWORD> order) { mvuOrder = std::move(order); }

  // Store a failure: no further item is taken; the first one stored wins.
  void SetException(const CVXAbort& e);
  void SetException(const CVXExceptionA& e);
  void SetException(const CVXExceptionW& e);

  // The index value that stops the hand-out.
  static constexpr DWORD guStopIndex = 0xFFFFFFFFu;

 protected:
  // Called inside a catch block: stores the exception in flight. CXmlError
  // becomes CVXExceptionW 39035 "ThreadPool: " + its text (or "COM error"),
  // anything unknown a default CVXAbort.
  void StoreCurrentException();
  // Under the lock: the vector index of the hand-out's place (the place
  // itself when no order covers it).
  DWORD uItemIndex(DWORD place) const { return place < mvuOrder.size() ? mvuOrder[place] : place; }
  // Under the lock: hands out the next index and sends as many waiting
  // workers a wake-up as there are places left of the size items; returns
  // how many, to notify outside the lock.
  DWORD uItemTaken(DWORD size);
  // Outside the lock: notifies count waiting workers of the wake-ups sent.
  void NotifyWoken(DWORD count);
  // Under the lock: notes the place taken for a listener told outside it.
  void NoteTaken(DWORD place, DWORD count, void* item);
  // Outside the lock: tells the listener of the places noted, in their
  // order, unless another worker is telling (which then tells them too);
  // with wait, waits for that worker's end and tells what is left.
  void TellTaken(CThreadPoolNextListener* listener, bool wait);
  // Whether the current Run started more than one worker.
  bool oRanSeveral();
  // Under the lock, when nothing is left: true when the worker ends (every
  // other worker waits: all end); else the worker is counted as waiting.
  bool oIdleEnds();
  // Outside the lock, after oIdleEnds said false: waits until the worker is
  // woken for an item (false) or all end (true).
  bool oWaitWake();
  // Starts one worker thread at normal priority without waiting until it
  // runs; null when it cannot start.
  static HANDLE hStartWorker(IRunnable* worker);
  // Under the lock: resets the run state for up to count workers; returns
  // how many to start.
  DWORD uBeginRun(DWORD items);
  // Under the lock, after the starts (the first workers may have run and
  // gone idle by then): counts only the workers that run, so that those
  // waiting end once the started ones are idle.
  void SetStarted(DWORD started);
  // Joins the workers, closes their handles, tells a listener told outside
  // the lock what is left to tell, hands on the items' output left and
  // throws the stored failure; a default CVXAbort when no worker started.
  void JoinAndThrow(std::vector<HANDLE>& handles, CThreadPoolNextListener* listener);
  // On the worker, around the operation of the item at the vector index:
  // tells the items' output keeper of the run, if any, of the item (its
  // failure is stored).
  void TellItemOutput(void (CPoolItemOutput::*tell)(DWORD), DWORD index);

  CCritSectObj mLock;
  DWORD muMaxThreads;
  DWORD muNumThreads = 0;
  DWORD muWaiting = 0;  // workers waiting that no wake-up was sent to
  DWORD muNextIndex = guStopIndex;  // the next place in the hand-out
  std::vector<DWORD> mvuOrder;
  // The items' output keeper of the current Run, if the listener keeps
  // one; set before the workers start.
  std::unique_ptr<CPoolItemOutput> mpItemOutput;

 private:
  // Under the lock: sends count wake-ups to waiting workers (notified
  // after the lock by NotifyWoken).
  void Wake(DWORD count);
  // Under the lock: every waiting worker ends.
  void EndAll();
  void StoreCopy(std::unique_ptr<std::exception> copy);

  std::mutex mWakeGuard;
  std::condition_variable mWake;
  DWORD muWakeUps = 0;  // sent, not yet taken by a waiting worker
  bool moEnded = false;  // all workers end
  struct STaken {
    DWORD uPlace, uCount;
    void* pItem;
  };
  std::mutex mTellGuard;  // held by the worker telling
  std::mutex mTakenGuard;
  std::vector<STaken> mvTaken;  // noted, not yet told, in hand-out order
  std::size_t muTakenTold = 0;  // of mvTaken
  std::unique_ptr<std::exception> mpException;
};

// The indices of the costs, the largest cost first (equal costs in index
// order): a hand-out order for SetHandOutOrder.
std::vector<DWORD> vLargestFirst(const std::vector<std::uint64_t>& costs);

// The workers for a pool of small items, each worker to get at least
// perWorker of them (one worker at the least, limit at the most): a worker
// whose share takes less than its start and end is not worth starting.
DWORD uWorkersForItems(std::size_t items, std::size_t perWorker, DWORD limit);

template <class T>
class CThreadPool : public CThreadPoolBase {
 public:
  // The per-item operation: false marks the item failed; Run then throws a
  // default CVXAbort after every item was processed.
  using PFItemOperation = bool (*)(T*);

  // The worker of one thread; it deletes itself at the end of its run.
  class CThreadWork final : public IRunnable {
   public:
    CThreadWork(CThreadPool* pool, PFItemOperation operation) : mpPool(pool), mpOperation(operation) {}
    DWORD uRun() override;

   private:
    CThreadPool* mpPool;
    PFItemOperation mpOperation;
  };

  // The vector must outlive the pool; it may grow while Run runs (under
  // the pool lock).
  explicit CThreadPool(std::vector<T*>& items) : mpvItems(&items) {}

  void SetNextListener(CThreadPoolNextListener* listener) { mpNextListener = listener; }
  // Runs the operation over every item (null items are skipped) on
  // min(items, limit) workers; returns when all have ended. An empty vector
  // starts nothing. Throws the first stored failure with its own type.
  void Run(PFItemOperation operation);

 private:
  std::vector<T*>* mpvItems;
  CThreadPoolNextListener* mpNextListener = nullptr;
};

template <class T>
void CThreadPool<T>::Run(PFItemOperation operation) {
  std::vector<HANDLE> handles;
  DWORD workers = 0;
  {
    CCritSect lock(&mLock);
    const DWORD count = static_cast<DWORD>(mpvItems->size());
    if (count == 0) return;
    workers = uBeginRun(count);
  }
  mpItemOutput = workers > 0 && mpNextListener != nullptr ? mpNextListener->pNewItemOutput(workers) : nullptr;
  // Outside the lock: the workers started take items while the later ones
  // start.
  try {
    for (DWORD i = 0; i < workers; ++i) {
      auto* worker = new CThreadWork(this, operation);
      HANDLE handle = hStartWorker(worker);
      if (handle)
        handles.push_back(handle);
      else
        delete worker;
    }
  } catch (...) {
    CCritSect lock(&mLock);
    muNextIndex = guStopIndex;
    StoreCurrentException();
  }
  {
    CCritSect lock(&mLock);
    SetStarted(static_cast<DWORD>(handles.size()));
  }
  JoinAndThrow(handles, mpNextListener);
}

template <class T>
DWORD CThreadPool<T>::CThreadWork::uRun() {
  ArmWorkerHeapReturn();
  bool failed = false;
  CThreadPool* pool = mpPool;
  for (;;) {
    T* item = nullptr;
    bool taken = false;
    DWORD place = 0;
    DWORD index = 0;
    DWORD size = 0;
    DWORD woken = 0;
    {
      CCritSect lock(&pool->mLock);
      const std::vector<T*>& items = *pool->mpvItems;
      size = static_cast<DWORD>(items.size());
      if (pool->muNextIndex < size) {
        place = pool->muNextIndex;
        index = pool->uItemIndex(place);
        item = index < size ? items[index] : nullptr;  // out of range: skipped
        taken = true;
        if (pool->mpNextListener != nullptr && pool->mpNextListener->oToldOutsideLock()) {
          pool->NoteTaken(place, size, item);
        } else if (pool->mpNextListener != nullptr) {
          try {
            pool->mpNextListener->Next(place, size, item);
          } catch (...) {
            pool->StoreCurrentException();
          }
        }
        woken = pool->uItemTaken(size);
      } else if (pool->oIdleEnds()) {
        break;
      }
    }
    if (!taken) {
      if (pool->oWaitWake()) break;
      continue;
    }
    // A woken worker does not find the pool lock held.
    pool->NotifyWoken(woken);
    if (pool->mpNextListener != nullptr && pool->mpNextListener->oToldOutsideLock())
      pool->TellTaken(pool->mpNextListener, false);
    pool->TellItemOutput(&CPoolItemOutput::BeginItem, index);
    if (item != nullptr) {
      try {
        if (!mpOperation(item)) failed = true;
      } catch (...) {
        pool->StoreCurrentException();
      }
    }
    pool->TellItemOutput(&CPoolItemOutput::EndItem, index);
  }
  if (failed) pool->SetException(CVXAbort());
  // One worker's heap is taken over by the next phase's one worker whole.
  if (pool->oRanSeveral()) ReturnWorkerHeapAtEnd();
  delete this;
  return 0;
}
