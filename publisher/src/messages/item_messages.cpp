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
  std::lock_guard lock(mLock);
  mItems[index].oDone = true;
  HandOnReady(false);
}

void CItemMessages::Finish() {
  std::lock_guard lock(mLock);
  HandOnReady(true);
}

void CItemMessages::HandOnReady(bool all) {
  while (!mItems.empty()) {
    auto first = mItems.begin();
    if (!all && (first->first != muNext || !first->second.oDone)) return;
    VItemEntries entries = std::move(first->second.vEntries);
    muNext = first->first + 1;
    mItems.erase(first);
    if (mpOuterItem != nullptr) {
      // The outer item's worker waits for this pool meanwhile.
      for (SItemEntry& entry : entries) mpOuterItem->push_back(std::move(entry));
    } else {
      mHandOn(entries);
    }
  }
}
}  // namespace pressel_messages
