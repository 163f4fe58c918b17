/*
 * Runs CThreadPool over small items and checks the hand-out, the failures thrown by Run and what a
 * listener is told. The operations are plain functions that get only their item, so they reach the
 * running test through gpState, which the fixture sets before each of its tests and clears
 * afterwards. They record every run in the item and in SState, and the tests read these records
 * once Run has returned. Operations that need two workers at once wait for the second with a
 * deadline, so a pool that runs items one by one fails a test instead of hanging it.
 */
#include "fundel/thread_pool.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <map>
#include <mutex>
#include <set>
#include <thread>
#include <utility>

#include "fundel/message_ids.h"
#include "xml/error.h"

namespace pool_test {

// iRuns is atomic so that an item wrongly handed out twice at once is still counted twice. The
// atomic makes the type impossible to copy or move, which is why items are held by unique_ptr.
struct SItem {
  int iValue = 0;
  std::atomic<int> iRuns{0};
  std::thread::id thread;
};

// State of one test's operation; the operations are plain functions.
struct SState {
  // Guards vOrder and threads; the counters are atomic and do without it.
  std::mutex guard;
  std::vector<int> vOrder;
  std::set<std::thread::id> threads;
  std::atomic<int> iRunning{0};
  std::atomic<int> iMaxRunning{0};
  // Set, like pvItems, only by tests whose operation appends items; otherwise null.
  CThreadPool<SItem>* pPool = nullptr;
  std::vector<SItem*>* pvItems = nullptr;
  // Owns the appended items, since the pool's vector holds bare pointers. Growing this vector
  // moves the owners, not the items.
  std::vector<std::unique_ptr<SItem>> vAppended;
};
SState* gpState = nullptr;

// The order recorded is that in which workers get the guard, so it equals the hand-out order only
// where one worker runs.
void Record(SItem* item) {
  item->iRuns++;
  item->thread = std::this_thread::get_id();
  std::lock_guard<std::mutex> lock(gpState->guard);
  gpState->vOrder.push_back(item->iValue);
  gpState->threads.insert(item->thread);
}

bool oRecord(SItem* item) {
  Record(item);
  return true;
}

// Holds each item until a second worker runs one too (at most ten seconds),
// so that several workers run at once.
bool oSlowRecord(SItem* item) {
  int now = ++gpState->iRunning;
  int seen = gpState->iMaxRunning;
  // Raises the maximum to this worker's count. A failed exchange reloads seen: with now at 2, a 3
  // stored meanwhile by another worker ends the loop and is kept.
  while (now > seen && !gpState->iMaxRunning.compare_exchange_weak(seen, now)) {
  }
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  // Waits on the maximum, not on iRunning, because the maximum never falls: a worker that wakes
  // after the other has left still sees it, and later items pass without waiting.
  while (gpState->iMaxRunning < 2 && std::chrono::steady_clock::now() < deadline)
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  Record(item);
  --gpState->iRunning;
  return true;
}

// The first item fails after 30 ms while the others take 5 ms each. With four workers the other
// three run about 6 items each by then, some 18 of 100, so plenty are left that must not be handed
// out.
bool oThrowOnFirst(SItem* item) {
  if (item->iValue == 0) {
    std::this_thread::sleep_for(std::chrono::milliseconds(30));
    Record(item);
    throw CVXExceptionW(MsgId{36236}, L"first");
  }
  std::this_thread::sleep_for(std::chrono::milliseconds(5));
  Record(item);
  return true;
}

// Returns false for the item of value 2, after recording it, so that it counts as run.
bool oFalseOnThird(SItem* item) {
  Record(item);
  return item->iValue != 2;
}

bool oThrowXmlWithText(SItem* item) {
  Record(item);
  throw CXmlError(E_FAIL, L"bad node");
}

bool oThrowXmlWithoutText(SItem* item) {
  Record(item);
  throw CXmlError(E_FAIL, L"");
}

// An int matches no handler for an exception class, so this stands for a failure of unknown type.
bool oThrowOther(SItem* item) {
  Record(item);
  throw 42;
}

bool oThrowNarrow(SItem* item) {
  Record(item);
  throw CVXExceptionA(fundel_msg::kFileNotFound, std::string("x.xml"));
}

bool oThrowAbort(SItem* item) {
  Record(item);
  throw CVXAbort(MsgId{36648});
}

// Appends the items 100 and 101 under the pool lock, after the other
// workers have gone idle.
void AppendTwoLater() {
  // The wait comes before the lock; held during it, the lock would keep the other workers from
  // finishing their items and going idle.
  std::this_thread::sleep_for(std::chrono::milliseconds(50));
  // Appending may reallocate the vector while other workers look for their next item, hence the
  // pool's lock. It covers both items, so no worker sees only one of them.
  CCritSect lock(&gpState->pPool->rGetLock());
  for (int v : {100, 101}) {
    gpState->vAppended.push_back(std::make_unique<SItem>());
    gpState->vAppended.back()->iValue = v;
    gpState->pvItems->push_back(gpState->vAppended.back().get());
  }
}

// The first item appends two more.
bool oAppendOnFirst(SItem* item) {
  // The items are appended in the middle of an operation, so the pool has to look at the vector
  // again and not rely on its size at the start.
  if (item->iValue == 0) AppendTwoLater();
  Record(item);
  return true;
}

// The first item appends two more; each appended one is held until both run
// at once (at most ten seconds).
bool oAppendPairOnFirst(SItem* item) {
  if (item->iValue == 0) {
    AppendTwoLater();
  } else if (item->iValue >= 100) {
    // This count is never lowered, so the first appended item is let go as soon as the second
    // arrives, even if that one finishes at once.
    ++gpState->iRunning;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (gpState->iRunning < 2 && std::chrono::steady_clock::now() < deadline)
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  Record(item);
  return true;
}

// Keeps the calls in the order they come, without a lock of its own because the pool makes them
// one at a time. The item pointers are not owned.
class CRecordingNext : public CThreadPoolNextListener {
 public:
  void Next(DWORD index, DWORD count, void* item) override {
    mvCalls.push_back({index, count, item});  // called under the pool lock
  }
  struct SCall {
    DWORD uIndex, uCount;
    void* pItem;
  };
  std::vector<SCall> mvCalls;
};

// mvOwned owns the items and mvItems is the vector the pool works on; tests may put nulls into the
// latter without touching the former.
class ThreadPoolTest : public ::testing::Test {
 protected:
  void SetUp() override { gpState = &mState; }
  void TearDown() override { gpState = nullptr; }
  // Adds to what is there and numbers from 0 again, so a loop that calls it repeatedly must clear
  // both vectors first. Make(3) gives the values 0, 1 and 2.
  void Make(int count) {
    for (int i = 0; i < count; ++i) {
      mvOwned.push_back(std::make_unique<SItem>());
      mvOwned.back()->iValue = i;
      mvItems.push_back(mvOwned.back().get());
    }
  }
  SState mState;
  std::vector<std::unique_ptr<SItem>> mvOwned;
  std::vector<SItem*> mvItems;
};

TEST_F(ThreadPoolTest, EmptyVectorStartsNothing) {
  CThreadPool<SItem> pool(mvItems);
  EXPECT_NO_THROW(pool.Run(&oRecord));
  EXPECT_EQ(pool.uGetNumThreads(), 0u);
}

TEST_F(ThreadPoolTest, WorkersAreCappedByItemsAndLimit) {
  Make(3);
  CThreadPool<SItem> pool(mvItems);
  // The limit is above the item count, so the items decide: three workers, not eight.
  pool.SetMaxThreads(8);
  CRecordingNext next;
  pool.SetNextListener(&next);
  pool.Run(&oSlowRecord);
  EXPECT_EQ(pool.uGetNumThreads(), 3u);
  // Two is all that can be asked for, as oSlowRecord lets its items go once two have run together.
  EXPECT_GE(mState.iMaxRunning.load(), 2) << "the items ran side by side";
  for (auto& item : mvOwned) EXPECT_EQ(item->iRuns, 1);
  ASSERT_EQ(next.mvCalls.size(), 3u);
  for (DWORD i = 0; i < 3; ++i) {
    EXPECT_EQ(next.mvCalls[i].uIndex, i) << "indices are handed out in order";
    EXPECT_EQ(next.mvCalls[i].uCount, 3u);
    EXPECT_EQ(next.mvCalls[i].pItem, mvItems[i]);
  }
}

TEST_F(ThreadPoolTest, LimitOfOneAndOfZeroRunOneWorkerInOrder) {
  // A limit of zero is treated as one. With a single worker vOrder is the hand-out order and can
  // be compared exactly.
  for (DWORD limit : {1u, 0u}) {
    mState.vOrder.clear();
    mState.threads.clear();
    mvOwned.clear();
    mvItems.clear();
    Make(20);
    CThreadPool<SItem> pool(mvItems);
    pool.SetMaxThreads(limit);
    pool.Run(&oRecord);
    EXPECT_EQ(pool.uGetNumThreads(), 1u) << "limit " << limit;
    EXPECT_EQ(mState.threads.size(), 1u) << "limit " << limit;
    std::vector<int> expected;
    for (int i = 0; i < 20; ++i) expected.push_back(i);
    EXPECT_EQ(mState.vOrder, expected) << "limit " << limit;
  }
}

TEST_F(ThreadPoolTest, FirstExceptionStopsTheHandOutAndIsThrownAfterTheJoin) {
  Make(100);
  CThreadPool<SItem> pool(mvItems);
  pool.SetMaxThreads(4);
  try {
    pool.Run(&oThrowOnFirst);
    FAIL() << "no exception";
  } catch (const CVXExceptionW& e) {
    EXPECT_EQ(e.uGetErrID(), 36236u);
    EXPECT_EQ(e.rsGetParam1(), L"first");
  }
  EXPECT_EQ(pool.uGetNumThreads(), 4u);
  // Every item taken ran to its end before Run returned; the rest were never taken.
  const std::size_t done = mState.vOrder.size();
  EXPECT_LT(done, 100u);
  // Items never taken have a count of zero, so the check is for at most one run; the sum below
  // must then match the number recorded.
  for (std::size_t i = 0; i < mvOwned.size(); ++i) EXPECT_LE(mvOwned[i]->iRuns, 1);
  std::size_t ran = 0;
  for (auto& item : mvOwned) ran += static_cast<std::size_t>(item->iRuns.load());
  EXPECT_EQ(ran, done);
}

// Unlike an exception, a false result does not stop the hand-out: all ten items run, and only then
// does Run throw the abort.
TEST_F(ThreadPoolTest, FalseResultProcessesEveryItemThenAborts) {
  Make(10);
  CThreadPool<SItem> pool(mvItems);
  pool.SetMaxThreads(3);
  try {
    pool.Run(&oFalseOnThird);
    FAIL() << "no exception";
  } catch (const CVXAbort& e) {
    EXPECT_EQ(e.uGetErrID(), 39044u);
  }
  for (auto& item : mvOwned) EXPECT_EQ(item->iRuns, 1);
}

TEST_F(ThreadPoolTest, FailuresAreThrownWithTheirType) {
  // The pool's own exception types arrive with their id and parameter intact. A CXmlError arrives
  // as a CVXExceptionW with its text as parameter, or "COM error" if it has none. Anything else
  // becomes an abort with id 39044, the same as after a false result.
  struct SCase {
    const char* name;
    bool (*op)(SItem*);
    int kind;  // 0 CVXExceptionW, 1 CVXExceptionA, 2 CVXAbort
    DWORD id;
    const wchar_t* param;
  } cases[] = {
      {"xml error with text", &oThrowXmlWithText, 0, 39152, L"bad node"},  // "ThreadPool: %1"
      {"xml error without text", &oThrowXmlWithoutText, 0, 39152, L"COM error"},
      {"narrow exception", &oThrowNarrow, 1, 39014, L"x.xml"},
      {"abort with id", &oThrowAbort, 2, 36648, L""},
      {"other exception", &oThrowOther, 2, 39044, L""},
  };
  for (const SCase& c : cases) {
    mvOwned.clear();
    mvItems.clear();
    // Each of the four items fails, so both workers may fail at once; still a single exception
    // must arrive.
    Make(4);
    CThreadPool<SItem> pool(mvItems);
    pool.SetMaxThreads(2);
    // Matches no expected kind, so a run that throws nothing fails the check below.
    int kind = -1;
    DWORD id = 0;
    std::wstring param;
    try {
      pool.Run(c.op);
    } catch (const CVXExceptionW& e) {
      kind = 0;
      id = e.uGetErrID();
      param = e.rsGetParam1();
      EXPECT_EQ(e.eGetLogLevel(), eLogError) << c.name;
    } catch (const CVXExceptionA& e) {
      kind = 1;
      id = e.uGetErrID();
      param = std::wstring(e.rsGetParam1().begin(), e.rsGetParam1().end());
    } catch (const CVXAbort& e) {
      kind = 2;
      id = e.uGetErrID();
    }
    EXPECT_EQ(kind, c.kind) << c.name;
    EXPECT_EQ(id, c.id) << c.name;
    EXPECT_EQ(param, c.param) << c.name;
  }
}

TEST_F(ThreadPoolTest, SecondFailureIsDropped) {
  CThreadPool<SItem> pool(mvItems);
  pool.SetException(CVXExceptionW(MsgId{36236}, L"one"));
  // The second failure must not replace the first. If it did, Run would throw a CVXAbort, which
  // the handler below does not catch, and the test would fail.
  pool.SetException(CVXAbort(MsgId{36648}));
  Make(1);
  // A stored failure survives into Run only until Run resets the hand-out;
  // it is thrown after the join.
  try {
    pool.Run(&oRecord);
    FAIL() << "no exception";
  } catch (const CVXExceptionW& e) {
    EXPECT_EQ(e.rsGetParam1(), L"one");
  }
}

TEST_F(ThreadPoolTest, ItemsAppendedWhileRunningAreProcessed) {
  Make(3);
  CThreadPool<SItem> pool(mvItems);
  pool.SetMaxThreads(3);
  mState.pPool = &pool;
  // The pool works on this very vector, not on a copy, which is what lets an operation add items
  // to a run.
  mState.pvItems = &mvItems;
  pool.Run(&oAppendOnFirst);
  ASSERT_EQ(mvItems.size(), 5u);
  for (SItem* item : mvItems) EXPECT_EQ(item->iRuns, 1) << item->iValue;
}

// Waiting workers are woken for items appended meanwhile: the two appended
// ones run at once on two workers.
TEST_F(ThreadPoolTest, ItemsAppendedWhileOthersWaitAreTakenByThem) {
  Make(3);
  CThreadPool<SItem> pool(mvItems);
  pool.SetMaxThreads(3);
  mState.pPool = &pool;
  mState.pvItems = &mvItems;
  pool.Run(&oAppendPairOnFirst);
  ASSERT_EQ(mvItems.size(), 5u);
  for (SItem* item : mvItems) EXPECT_EQ(item->iRuns, 1) << item->iValue;
  // Places 3 and 4 hold the appended items, after the three from Make. One worker running both
  // would hold the first until the deadline and leave the same thread in each.
  EXPECT_NE(mvItems[3]->thread, mvItems[4]->thread);
}

TEST_F(ThreadPoolTest, NullItemsAreSkipped) {
  Make(2);
  // Gives item 0, null, item 1. The operation must not be called for the null, as Record would
  // dereference it.
  mvItems.insert(mvItems.begin() + 1, nullptr);
  CThreadPool<SItem> pool(mvItems);
  CRecordingNext next;
  pool.SetNextListener(&next);
  pool.SetMaxThreads(2);
  EXPECT_NO_THROW(pool.Run(&oRecord));
  EXPECT_EQ(mState.vOrder.size(), 2u);
  EXPECT_EQ(next.mvCalls.size(), 3u) << "the null item is still announced";
}

TEST_F(ThreadPoolTest, ManyWorkersAreJoined) {
  Make(300);
  CThreadPool<SItem> pool(mvItems);
  // Far more workers than usual processors, yet fewer than the items. Once two have run together
  // the maximum stays at 2 or more, so the remaining items are not held.
  pool.SetMaxThreads(100);
  pool.Run(&oSlowRecord);
  EXPECT_EQ(pool.uGetNumThreads(), 100u);
  for (auto& item : mvOwned) EXPECT_EQ(item->iRuns, 1);
}

TEST(ThreadPoolOrder, LargestFirstKeepsTiesInIndexOrder) {
  struct SCase {
    std::vector<std::uint64_t> vCosts;
    std::vector<DWORD> vOrder;
  };
  // In the fourth row index 2 costs most (9) and comes first, the equal costs of 4 follow as 0, 1,
  // 3, and the zero cost at index 4 is last.
  const SCase cases[] = {
      {{}, {}},
      {{7}, {0}},
      {{1, 5, 3}, {1, 2, 0}},
      {{4, 4, 9, 4, 0}, {2, 0, 1, 3, 4}},
      {{0, 0, 0}, {0, 1, 2}},
  };
  for (const SCase& c : cases) EXPECT_EQ(vLargestFirst(c.vCosts), c.vOrder) << ::testing::PrintToString(c.vCosts);
}

// Whole shares only, never fewer than one worker nor more than the limit.
TEST(ThreadPoolOrder, WorkersForSmallItemsGetWholeShares) {
  struct SCase {
    std::size_t uItems, uPerWorker;
    DWORD uLimit, uWorkers;
  };
  // 35 items at 12 each fill two shares and the 11 left over add no worker; 1000 would fill 83 and
  // are cut to the limit of 15. A share of zero gives one worker per item, and a limit of zero
  // still gives one.
  const SCase cases[] = {
      {0, 12, 15, 1}, {11, 12, 15, 1}, {12, 12, 15, 1}, {35, 12, 15, 2},
      {73, 12, 15, 6}, {1000, 12, 15, 15}, {73, 12, 4, 4}, {73, 12, 0, 1}, {5, 0, 15, 5},
  };
  for (const SCase& c : cases)
    EXPECT_EQ(uWorkersForItems(c.uItems, c.uPerWorker, c.uLimit), c.uWorkers)
        << c.uItems << " items, " << c.uPerWorker << " each, limit " << c.uLimit;
}

// One worker shows the hand-out as it is: the ordered items, then those
// appended while the pool runs; the listener hears places, not indices.
TEST_F(ThreadPoolTest, HandOutOrderIsFollowedThenAppendedItemsInVectorOrder) {
  Make(4);
  CThreadPool<SItem> pool(mvItems);
  pool.SetMaxThreads(1);
  // The order lists vector indices. Item 0 appends its two at the second place, yet 3 and 1 still
  // come before them, because the appended items are not in the order and follow it.
  pool.SetHandOutOrder({2, 0, 3, 1});
  CRecordingNext next;
  pool.SetNextListener(&next);
  mState.pPool = &pool;
  mState.pvItems = &mvItems;
  pool.Run(&oAppendOnFirst);
  EXPECT_EQ(mState.vOrder, (std::vector<int> {2, 0, 3, 1, 100, 101}));
  ASSERT_EQ(next.mvCalls.size(), 6u);
  for (DWORD place = 0; place < 6; ++place) {
    // Place 0 carries item 2: the number passed to the listener counts hand-outs and does not
    // index the vector.
    EXPECT_EQ(next.mvCalls[place].uIndex, place);
    EXPECT_EQ(static_cast<SItem*>(next.mvCalls[place].pItem)->iValue, mState.vOrder[place]);
  }
}

// A listener told outside the pool lock that holds up its first call (as
// one waiting for a lock of its own would): the workers take and run the
// other items meanwhile, each item is told once in hand-out order, null and
// appended items too, and all are told before Run returns.
class CHoldingNext : public CThreadPoolNextListener {
 public:
  // Keeps a reference to the counter, which must therefore outlive the listener.
  CHoldingNext(std::atomic<int>& done, bool hold) : mrDone(done), moHold(hold) {}
  bool oToldOutsideLock() const override { return true; }
  void Next(DWORD index, DWORD count, void* item) override {
    // fetch_add returns the count before this call, so anything but zero means another call is
    // still inside. mvCalls has no lock and relies on that never happening.
    if (mActive.fetch_add(1) != 0) mOverlapped = true;
    if (index == 0 && moHold) {
      const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
      while (mrDone < 20 && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
      // Read while the first call is still held: 20 or more shows that workers went on meanwhile,
      // a smaller number that the deadline ended the wait.
      miDoneWhileHeld = mrDone;
    }
    mvCalls.push_back({index, count, item});
    mActive.fetch_sub(1);
  }
  std::atomic<int>& mrDone;
  const bool moHold;  // only where another worker can run the items
  std::atomic<int> mActive{0};
  std::atomic<bool> mOverlapped{false};
  int miDoneWhileHeld = 0;
  std::vector<CRecordingNext::SCall> mvCalls;
};

std::atomic<int>* gpDone = nullptr;
bool oRecordDone(SItem* item) {
  Record(item);
  // Counted after the item is recorded, so the listener sees only items that have run.
  ++*gpDone;
  return true;
}

TEST_F(ThreadPoolTest, ListenerToldOutsideTheLockHoldsUpNoWorker) {
  Make(40);
  mvItems.insert(mvItems.begin() + 5, nullptr);
  std::atomic<int> done{0};
  gpDone = &done;
  for (DWORD workers : {4u, 1u}) {
    done = 0;
    CThreadPool<SItem> pool(mvItems);
    pool.SetMaxThreads(workers);
    // A lone worker is not held up, since the items the listener waits for might then never run
    // before the deadline.
    CHoldingNext next(done, workers > 1);
    pool.SetNextListener(&next);
    pool.Run(&oRecordDone);
    if (workers > 1) {
      EXPECT_GE(next.miDoneWhileHeld, 20) << "items ran while the first was being told";
    }
    EXPECT_FALSE(next.mOverlapped) << "one call at a time";
    ASSERT_EQ(next.mvCalls.size(), mvItems.size()) << workers;
    for (DWORD place = 0; place < mvItems.size(); ++place) {
      EXPECT_EQ(next.mvCalls[place].uIndex, place);
      EXPECT_EQ(next.mvCalls[place].uCount, mvItems.size());
      // The null at place 5 is told like any other item, which makes 41 calls for 40 items.
      EXPECT_EQ(next.mvCalls[place].pItem, mvItems[place]);
    }
  }
  // The counter is local to this test, so the pointer must not outlast it.
  gpDone = nullptr;
}

// Keeps what it is told of the items' output; its EndItem of one index
// can fail.
class CRecordingItemOutput : public CPoolItemOutput {
 public:
  // Lives outside the output object, which the pool owns and may destroy before the test reads the
  // results.
  struct SLog {
    std::mutex guard;
    DWORD uWorkers = 0;
    std::vector<std::pair<DWORD, std::thread::id>> vBegun, vEnded;
    int iFinished = 0;
    bool oEndedAfterFinish = false;
    // The default matches no index in use, so nothing fails unless a case sets it.
    DWORD uFailingIndex = 0xFFFFFFFFu;
  };
  explicit CRecordingItemOutput(SLog& log) : mLog(log) {}
  void BeginItem(DWORD index) override {
    std::lock_guard<std::mutex> lock(mLog.guard);
    mLog.vBegun.emplace_back(index, std::this_thread::get_id());
  }
  void EndItem(DWORD index) override {
    std::lock_guard<std::mutex> lock(mLog.guard);
    mLog.vEnded.emplace_back(index, std::this_thread::get_id());
    if (mLog.iFinished != 0) mLog.oEndedAfterFinish = true;
    // Thrown after the entry is made, so the failing index still counts as ended.
    if (index == mLog.uFailingIndex) throw CVXExceptionW(fundel_msg::kThreadPoolFailure, L"hand-on failed", eLogError);
  }
  void Finish() override {
    std::lock_guard<std::mutex> lock(mLog.guard);
    ++mLog.iFinished;
  }

 private:
  SLog& mLog;
};

class CItemOutputNext : public CThreadPoolNextListener {
 public:
  explicit CItemOutputNext(CRecordingItemOutput::SLog& log) : mLog(log) {}
  void Next(DWORD, DWORD, void*) override {}
  // Hands the pool a new object for the run, while all its records go to the shared log.
  std::unique_ptr<CPoolItemOutput> pNewItemOutput(DWORD workers) override {
    mLog.uWorkers = workers;
    return std::make_unique<CRecordingItemOutput>(mLog);
  }

 private:
  CRecordingItemOutput::SLog& mLog;
};

// The items' output keeper is made for each run with its number of workers
// and told of every index (a null item's too) around its operation on the
// item's worker, then finished once after the last; a failure of handing on
// is thrown by Run.
TEST_F(ThreadPoolTest, ItemOutputIsToldAroundEveryItemOnItsWorker) {
  Make(40);
  mvItems[7] = nullptr;
  std::vector<DWORD> order;
  // Tests i before lowering it, so the unsigned counter yields 39 down to 0 and ends without
  // wrapping into another round.
  for (DWORD i = 40; i-- > 0;) order.push_back(i);
  struct SCase {
    DWORD uWorkers;
    std::vector<DWORD> order;
    // The rows cover vector order, reversed order, a single worker, and a failure while handing on
    // index 12.
    DWORD uFailingIndex;
  } cases[] = {{4, {}, 0xFFFFFFFFu}, {4, order, 0xFFFFFFFFu}, {1, {}, 0xFFFFFFFFu}, {4, {}, 12}};
  for (const SCase& c : cases) {
    const std::string name = std::to_string(c.uWorkers) + " workers, failing " + std::to_string(c.uFailingIndex);
    // The items are shared by all rows, so their run counts start again; the thread of each is
    // overwritten when it runs.
    for (auto& owned : mvOwned) owned->iRuns = 0;
    CRecordingItemOutput::SLog log;
    log.uFailingIndex = c.uFailingIndex;
    CItemOutputNext next(log);
    CThreadPool<SItem> pool(mvItems);
    pool.SetMaxThreads(c.uWorkers);
    pool.SetHandOutOrder(c.order);
    pool.SetNextListener(&next);
    if (c.uFailingIndex != 0xFFFFFFFFu) {
      EXPECT_THROW(pool.Run(&oRecord), CVXExceptionW) << name;
    } else {
      pool.Run(&oRecord);
      ASSERT_EQ(log.vEnded.size(), mvItems.size()) << name;
    }
    EXPECT_EQ(log.uWorkers, c.uWorkers) << name;
    // Finish must come once in the failing row too, and after the last EndItem.
    EXPECT_EQ(log.iFinished, 1) << name;
    EXPECT_FALSE(log.oEndedAfterFinish) << name;
    std::map<DWORD, std::thread::id> begun(log.vBegun.begin(), log.vBegun.end());
    std::map<DWORD, std::thread::id> ended(log.vEnded.begin(), log.vEnded.end());
    // A map keeps one entry per index, so equal sizes mean that no index was begun twice.
    EXPECT_EQ(begun.size(), log.vBegun.size()) << name << ": each index begun once";
    // Compares indices and threads together. It holds in the failing row as well: fewer items may
    // have begun there, but each of them must have ended.
    EXPECT_EQ(ended, begun) << name << ": each index ended once, on the worker that began it";
    for (const auto& [index, thread] : ended)
      if (index != 7) EXPECT_EQ(thread, mvItems[index]->thread) << name << ": index " << index << " ran there";
  }
}

TEST_F(ThreadPoolTest, LimitStartsAtTheProcessorCount) {
  CThreadPool<SItem> pool(mvItems);
  // The processor count depends on the machine, so only the lower bound of one is checked.
  EXPECT_GE(pool.uGetMaxThreads(), 1u);
}

}  // namespace pool_test
