// The messages of a pool's items reach the listeners in the items' vector
// order, as one worker writes them, whatever the workers and their timing:
// messages outside and inside blocks, pools in pools, a stop in the middle.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "library/message_ids.h"
#include "fundel/exception.h"
#include "fundel/message_ids.h"
#include "fundel/thread_pool.h"
#include "pressel/engine.h"
#include "pressel/messages.h"
#include "pressel_test_helpers.h"

namespace item_order_test {
enum class eStop { None, Critical, StopCheck };

// One item: writes around a block and in it, sleeping a random while in
// between; with inner workers it runs a pool of three parts of its own.
// The messages written once per subject name one of seven subjects outside
// the block and one of five in it.
struct SItem {
  int iNumber = 0;
  DWORD uInnerWorkers = 0;  // 0: no pool inside
  bool oOnce = false;  // also writes messages written once per subject
  eStop stop = eStop::None;
  std::atomic<bool>* pStopped = nullptr;   // set just before the item stops the run
  std::atomic<int>* pStartedAfter = nullptr;  // items begun after that
};

void Nap(int seed) {
  std::mt19937 random(static_cast<unsigned>(seed));
  std::this_thread::sleep_for(std::chrono::microseconds(std::uniform_int_distribution<int>(0, 400)(random)));
}

void Line(const std::wstring& text) { rCGetMsgInst().Write(MSG_INFO, fundel_msg::kFreeText, text); }

bool oRunPart(SItem* part) {
  Nap(part->iNumber);
  Line(L"part " + std::to_wstring(part->iNumber));
  return true;
}

void RunPool(std::vector<SItem*>& items, DWORD workers, bool (*operation)(SItem*), std::vector<DWORD> order = {}) {
  CThreadPool<SItem> pool(items);
  pool.SetMaxThreads(workers);
  pool.SetHandOutOrder(std::move(order));
  pool.SetNextListener(&rCGetMsgInst());
  pool.Run(operation);
}

bool oRunItem(SItem* item) {
  if (item->pStopped != nullptr && *item->pStopped) ++*item->pStartedAfter;
  const std::wstring name = std::to_wstring(item->iNumber);
  Line(L"before " + name);
  if (item->oOnce) rCGetMsgInst().Write(MSG_WARN, pressel_msg::kDataModuleTypeNotSupported, std::to_wstring(item->iNumber % 7), name);
  Nap(item->iNumber * 3);
  {
    CMessage::CBlock block(rCGetMsgInst(), pressel_msg::kParseDataModule, L"item " + name, L"");
    rCGetMsgInst().Write(MSG_ERROR, fundel_msg::kFreeText, L"in block " + name);
    if (item->oOnce)
      rCGetMsgInst().Write(MSG_WARN, pressel_msg::kDataModuleTypeNotSupported, L"b" + std::to_wstring(item->iNumber % 5), name);
    Nap(item->iNumber * 3 + 1);
    if (item->stop != eStop::None) {
      *item->pStopped = true;
      if (item->stop == eStop::Critical) rCGetMsgInst().Write(MSG_CRITICAL, fundel_msg::kFreeText, L"stop " + name);
      SetPubDllStop();
      CheckPubDllStop();
    }
  }
  if (item->uInnerWorkers != 0) {
    std::vector<SItem> parts(3);
    std::vector<SItem*> pointers;
    for (std::size_t i = 0; i < parts.size(); ++i) {
      parts[i].iNumber = item->iNumber * 10 + static_cast<int>(i);
      pointers.push_back(&parts[i]);
    }
    RunPool(pointers, item->uInnerWorkers, &oRunPart);
  }
  rCGetMsgInst().Write(MSG_WARN, fundel_msg::kFreeText, L"after " + name);
  return true;
}

struct SLine {
  eMessageType eType;
  std::wstring sText;
  bool operator==(const SLine&) const = default;
};

// What the listeners got but the progress lines (which come at once).
std::vector<SLine> vLog(const CRecordingListener& listener) {
  std::vector<SLine> log;
  for (const SMsgEvent& event : listener.mvEvents)
    if (event.eType != MSG_POOL_PROGRESS) log.push_back({event.eType, event.sText});
  return log;
}

struct SRun {
  std::vector<SLine> vLog;
  DWORD uErrors = 0;
  bool oThrew = false;
  int iStartedAfterStop = 0;
};

// Runs count items on the workers (the stopping item at stopAt), each with
// a pool of innerWorkers inside unless 0, with the messages written once
// per subject if asked.
SRun RunItems(int count, DWORD workers, DWORD innerWorkers, bool once, std::vector<DWORD> order = {}, int stopAt = -1,
         eStop stop = eStop::None) {
  CHubReset reset;
  rCGetMsgInst().SetOncePerSubject({{pressel_msg::kDataModuleTypeNotSupported, 1}});
  rCGetMsgInst().Init();
  ResetPubDllStop();
  CRecordingListener listener;
  std::atomic<bool> stopped {false};
  std::atomic<int> startedAfter {0};
  std::vector<SItem> items(static_cast<std::size_t>(count));
  std::vector<SItem*> pointers;
  for (int i = 0; i < count; ++i) {
    items[i] = SItem{i, innerWorkers, once, i == stopAt ? stop : eStop::None, &stopped, &startedAfter};
    pointers.push_back(&items[i]);
  }
  SRun run;
  try {
    RunPool(pointers, workers, &oRunItem, std::move(order));
  } catch (const CVXAbort&) {
    run.oThrew = true;
  } catch (const CVXExceptionW&) {
    run.oThrew = true;
  }
  ResetPubDllStop();
  run.vLog = vLog(listener);
  run.uErrors = rCGetMsgInst().uGetErrors();
  run.iStartedAfterStop = startedAfter;
  return run;
}

std::vector<DWORD> vReversed(int count) {
  std::vector<DWORD> order;
  for (int i = count; i-- > 0;) order.push_back(static_cast<DWORD>(i));
  return order;
}
}  // namespace item_order_test

using namespace item_order_test;

TEST(PoolItemMessages, ComeInTheOrderOfOneWorker) {
  constexpr int kItems = 60;
  struct SCase {
    const char* name;
    DWORD workers;
    DWORD innerWorkers;
    bool once;
    std::vector<DWORD> order;
  } cases[] = {
      {"eight workers", 8, 0, false, {}},
      {"eight workers, the last items handed out first", 8, 0, false, vReversed(kItems)},
      {"eight workers, messages written once per subject", 8, 0, true, vReversed(kItems)},
      {"a pool of four workers in each item", 8, 4, false, {}},
      {"a pool of one worker in each item", 8, 1, false, {}},
      {"one worker, pools of four inside", 1, 4, false, {}},
  };
  for (const SCase& c : cases) {
    const SRun one = RunItems(kItems, 1, c.innerWorkers != 0 ? 1 : 0, c.once);
    const SRun many = RunItems(kItems, c.workers, c.innerWorkers, c.once, c.order);
    const std::size_t lines = static_cast<std::size_t>(kItems) * (c.innerWorkers != 0 ? 8 : 5) + (c.once ? 7 + 5 : 0);
    ASSERT_EQ(one.vLog.size(), lines) << c.name;
    EXPECT_TRUE(many.vLog == one.vLog) << c.name;
    EXPECT_EQ(many.uErrors, static_cast<DWORD>(kItems)) << c.name << ": every error counted when the pool ends";
    EXPECT_FALSE(many.oThrew) << c.name;
  }
}

// A critical message or the stop check in an item stops the hand-out at once
// (the items begun after it are those the other workers took meanwhile);
// the log holds what one worker writes up to the stop, then only whole
// items that were running, in their order.
TEST(PoolItemMessages, AStopStillStopsTheRunAtOnce) {
  constexpr int kItems = 2000, kStopAt = 20;
  constexpr std::size_t kLinesPerItem = 5;  // before, the block's title, its line and end, after
  struct SCase {
    const char* name;
    eStop stop;
  } cases[] = {{"critical message", eStop::Critical}, {"stop check", eStop::StopCheck}};
  for (const SCase& c : cases) {
    const SRun one = RunItems(kItems, 1, 0, false, {}, kStopAt, c.stop);
    const SRun many = RunItems(kItems, 8, 0, false, {}, kStopAt, c.stop);
    EXPECT_TRUE(one.oThrew && many.oThrew) << c.name;
    EXPECT_EQ(one.iStartedAfterStop, 0) << c.name;
    EXPECT_LT(many.iStartedAfterStop, kItems - kStopAt - 1) << c.name << ": the hand-out stopped";
    ASSERT_GE(many.vLog.size(), one.vLog.size()) << c.name;
    EXPECT_TRUE(std::vector<SLine>(many.vLog.begin(), many.vLog.begin() + one.vLog.size()) == one.vLog) << c.name;
    // After the stopping item, whole items with rising numbers.
    int last = kStopAt;
    for (std::size_t i = one.vLog.size(); i < many.vLog.size(); i += kLinesPerItem) {
      const std::wstring& before = many.vLog[i].sText;
      ASSERT_EQ(before.rfind(L"before ", 0), 0u) << c.name;
      const int number = std::stoi(before.substr(7));
      EXPECT_GT(number, last) << c.name;
      last = number;
      ASSERT_LE(i + kLinesPerItem, many.vLog.size()) << c.name;
      EXPECT_EQ(many.vLog[i + kLinesPerItem - 1].sText, L"after " + std::to_wstring(number)) << c.name;
    }
  }
}
