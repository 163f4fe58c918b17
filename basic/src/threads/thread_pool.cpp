// The type-independent part of the worker pool: failures, hand-out state,
// the wake event and the join.
#include "fundel/thread_pool.h"

#include <algorithm>
#include <numeric>

#include "fundel/machine.h"
#include "fundel/message_ids.h"
#include "xml/error.h"

// Returns indices and leaves the costs alone. The stable sort keeps equal costs in index order:
// costs 5, 9, 5 give 1, 0, 2.
std::vector<DWORD> vLargestFirst(const std::vector<std::uint64_t>& costs) {
  std::vector<DWORD> order(costs.size());
  std::iota(order.begin(), order.end(), DWORD {0});
  std::stable_sort(order.begin(), order.end(), [&](DWORD a, DWORD b) { return costs[a] > costs[b]; });
  return order;
}

// Rounds down, so 10 items at 4 per worker give 2 workers. The result is at least 1; a limit of 0
// counts as 1, which also keeps the clamp bounds in order.
DWORD uWorkersForItems(std::size_t items, std::size_t perWorker, DWORD limit) {
  const std::size_t shares = perWorker == 0 ? items : items / perWorker;
  return static_cast<DWORD>(std::clamp<std::size_t>(shares, 1, limit == 0 ? 1 : limit));
}

CThreadPoolBase::CThreadPoolBase() : muMaxThreads(uGetNumberOfProcessors()) {}

CThreadPoolBase::~CThreadPoolBase() = default;

void CThreadPoolBase::StoreCopy(std::unique_ptr<std::exception> copy) {
  CCritSect lock(&mLock);
  // Stops the hand-out, as uItemTaken then wakes nobody. Only the first failure is kept; later
  // ones are dropped.
  muNextIndex = guStopIndex;
  if (!mpException) mpException = std::move(copy);
}

void CThreadPoolBase::SetException(const CVXAbort& e) { StoreCopy(std::make_unique<CVXAbort>(e)); }
void CThreadPoolBase::SetException(const CVXExceptionA& e) { StoreCopy(std::make_unique<CVXExceptionA>(e)); }
void CThreadPoolBase::SetException(const CVXExceptionW& e) { StoreCopy(std::make_unique<CVXExceptionW>(e)); }

// Call only from inside a catch block: the bare throw needs a current exception. Each type is
// copied as itself so that JoinAndThrow can throw it again after the join.
void CThreadPoolBase::StoreCurrentException() {
  try {
    throw;
  } catch (const CVXAbort& e) {
    SetException(e);
  } catch (const CVXExceptionA& e) {
    SetException(e);
  } catch (const CVXExceptionW& e) {
    SetException(e);
  } catch (const CXmlError& e) {
    const std::wstring text = e.rsGetText().empty() ? std::wstring(L"COM error") : e.rsGetText();
    SetException(CVXExceptionW(fundel_msg::kThreadPoolFailure, text, eLogError));
  } catch (...) {
    SetException(CVXAbort());
  }
}

// Takes the workers off muWaiting at once, before they run, so oIdleEnds does not count them as
// idle. The count must not exceed muWaiting. The wake-ups stay recorded until used, so NotifyWoken
// can signal later.
void CThreadPoolBase::Wake(DWORD count) {
  if (count == 0) return;
  muWaiting -= count;
  {
    std::lock_guard<std::mutex> guard(mWakeGuard);
    muWakeUps += count;
  }
}

void CThreadPoolBase::NotifyWoken(DWORD count) {
  // One notification per wake-up: the other waiters sleep on.
  for (DWORD i = 0; i < count; ++i) mWake.notify_one();
}

// The flag is set under mWakeGuard, so a worker cannot miss it between testing the condition and
// falling asleep.
void CThreadPoolBase::EndAll() {
  muWaiting = 0;
  {
    std::lock_guard<std::mutex> guard(mWakeGuard);
    moEnded = true;
  }
  mWake.notify_all();
}

DWORD CThreadPoolBase::uItemTaken(DWORD size) {
  if (muNextIndex == guStopIndex) return 0;
  ++muNextIndex;
  // Items appended meanwhile are left for the waiting workers; the taker
  // itself comes back once its item is done.
  if (muWaiting == 0 || muNextIndex >= size) return 0;
  // With 10 items, 4 taken and 2 workers waiting, min(2, 6) wakes both. The returned count is what
  // NotifyWoken still has to signal.
  const DWORD count = std::min(muWaiting, size - muNextIndex);
  Wake(count);
  return count;
}

void CThreadPoolBase::NoteTaken(DWORD place, DWORD count, void* item) {
  std::lock_guard<std::mutex> guard(mTakenGuard);
  mvTaken.push_back(STaken{place, count, item});
}

// mTellGuard lets one thread at a time call the listener, in the order noted. mTakenGuard is held
// only to fetch an entry, so others can note more while Next runs.
void CThreadPoolBase::TellTaken(CThreadPoolNextListener* listener, bool wait) {
  for (;;) {
    std::unique_lock<std::mutex> telling(mTellGuard, std::defer_lock);
    if (wait)
      telling.lock();
    else if (!telling.try_lock())
      return;  // the worker telling looks again once it has let go
    for (;;) {
      STaken next{};
      {
        std::lock_guard<std::mutex> guard(mTakenGuard);
        if (muTakenTold == mvTaken.size()) {
          mvTaken.clear();
          muTakenTold = 0;
          break;
        }
        next = mvTaken[muTakenTold++];
      }
      try {
        listener->Next(next.uPlace, next.uCount, next.pItem);
      } catch (...) {
        StoreCurrentException();
      }
    }
    telling.unlock();
    // Looks again after letting go: an entry may have been noted after the last check by a worker
    // whose try_lock failed, and nobody else would tell it.
    std::lock_guard<std::mutex> guard(mTakenGuard);
    if (muTakenTold == mvTaken.size()) return;
  }
}

bool CThreadPoolBase::oRanSeveral() {
  CCritSect lock(&mLock);
  return muNumThreads > 1;
}

bool CThreadPoolBase::oIdleEnds() {
  // The 1 is the calling worker itself: with 4 threads and 3 waiting, it is the last one active.
  if (muWaiting + 1 >= muNumThreads) {
    EndAll();  // no other worker runs that could add an item
    return true;
  }
  ++muWaiting;
  return false;
}

bool CThreadPoolBase::oWaitWake() {
  std::unique_lock<std::mutex> guard(mWakeGuard);
  // The condition is tested again after every wake, so a spurious one does no harm. The end takes
  // precedence over wake-ups still pending.
  mWake.wait(guard, [this] { return moEnded || muWakeUps > 0; });
  if (moEnded) return true;
  --muWakeUps;
  return false;
}

HANDLE CThreadPoolBase::hStartWorker(IRunnable* worker) {
  CThread thread(worker);
  thread.SetPriority(THREAD_PRIORITY_NORMAL);
  return thread.hStart();
}

// Resets the state for a run and plans one worker per item up to the limit; no items mean no
// workers.
DWORD CThreadPoolBase::uBeginRun(DWORD items) {
  muNextIndex = 0;
  const DWORD limit = muMaxThreads == 0 ? 1 : muMaxThreads;
  const DWORD workers = items < limit ? items : limit;
  muNumThreads = workers;
  muWaiting = 0;
  std::lock_guard<std::mutex> guard(mWakeGuard);
  muWakeUps = 0;
  moEnded = false;
  return workers;
}

// Corrects the planned count. If 4 were planned but 2 started, both may already wait for the
// others; the check here ends the run for them.
void CThreadPoolBase::SetStarted(DWORD started) {
  muNumThreads = started;
  // Workers that never started are not to be waited for.
  if (started > 0 && muWaiting >= started) EndAll();
}

void CThreadPoolBase::JoinAndThrow(std::vector<HANDLE>& handles, CThreadPoolNextListener* listener) {
  // No handles means that no worker ran: the stored failure is thrown below, or an abort if there
  // is none.
  if (handles.empty()) {
    CCritSect lock(&mLock);
    if (!mpException) throw CVXAbort();
  } else {
    WaitForThreads(handles.size(), handles.data(), true, INFINITE_WAIT);
    for (HANDLE handle : handles) CloseThreadHandle(handle);
    handles.clear();
    // What a worker noted last may be left to tell.
    if (listener != nullptr && listener->oToldOutsideLock()) TellTaken(listener, true);
  }
  // Moving the output out makes sure it is finished once and destroyed before anything is thrown.
  // Its own failure counts only if no earlier one is stored.
  if (std::unique_ptr<CPoolItemOutput> output = std::move(mpItemOutput)) {
    try {
      output->Finish();
    } catch (...) {
      StoreCurrentException();
    }
  }
  CCritSect lock(&mLock);
  if (!mpException) return;
  // Throws by the real type, since throwing through the base pointer would cut the object down to
  // std::exception.
  if (auto* a = dynamic_cast<const CVXExceptionA*>(mpException.get())) throw CVXExceptionA(*a);
  if (auto* w = dynamic_cast<const CVXExceptionW*>(mpException.get())) throw CVXExceptionW(*w);
  if (auto* abort = dynamic_cast<const CVXAbort*>(mpException.get())) throw CVXAbort(*abort);
  throw CVXAbort();
}

// A failing output is stored like a worker's failure, so it stops the hand-out too.
void CThreadPoolBase::TellItemOutput(void (CPoolItemOutput::*tell)(DWORD), DWORD index) {
  if (!mpItemOutput) return;
  try {
    (mpItemOutput.get()->*tell)(index);
  } catch (...) {
    StoreCurrentException();
  }
}
