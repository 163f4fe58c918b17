#include "messages/item_messages.h"

#include <utility>

namespace pressel_messages {
namespace {
// The item the thread's messages go to: a worker runs one item at a time.
struct SCurrentItem {
  const CMessage* pHub = nullptr;
  VItemEntries* pEntries = nullptr;
};
thread_local SCurrentItem tCurrentItem;
}  // namespace

VItemEntries* pItemEntries(const CMessage* hub) {
  return tCurrentItem.pHub == hub ? tCurrentItem.pEntries : nullptr;
}

CItemMessages::CItemMessages(const CMessage& hub, FHandOn handOn)
    : mHub(hub), mpOuterItem(pItemEntries(&hub)), mHandOn(std::move(handOn)) {}

void CItemMessages::BeginItem(DWORD index) {
  VItemEntries* entries = nullptr;
  {
    std::lock_guard lock(mLock);
    entries = &mItems[index].vEntries;
  }
  tCurrentItem = SCurrentItem{&mHub, entries};
}

void CItemMessages::EndItem(DWORD index) {
  // What a listener writes while the worker hands on goes on at once.
  tCurrentItem = SCurrentItem{};
  std::unique_lock lock(mLock);
  mItems[index].oDone = true;
  HandOnReady(lock, false);
}

void CItemMessages::Finish() {
  std::unique_lock lock(mLock);
  HandOnReady(lock, true);
}

void CItemMessages::HandOnReady(std::unique_lock<std::mutex>& lock, bool all) {
  if (moHandingOn) return;
  moHandingOn = true;
  try {
    while (!mItems.empty()) {
      auto first = mItems.begin();
      if (!all && (first->first != muNext || !first->second.oDone)) break;
      VItemEntries entries = std::move(first->second.vEntries);
      muNext = first->first + 1;
      mItems.erase(first);
      lock.unlock();
      if (mpOuterItem != nullptr) {
        // The outer item's worker waits for this pool meanwhile.
        for (SItemEntry& entry : entries) mpOuterItem->push_back(std::move(entry));
      } else {
        mHandOn(entries);
      }
      lock.lock();
    }
  } catch (...) {
    if (!lock.owns_lock()) lock.lock();
    moHandingOn = false;
    throw;
  }
  moHandingOn = false;
}
}  // namespace pressel_messages
