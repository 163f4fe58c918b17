// The messages of a pool run of several workers, kept per item while the
// item runs and handed on in the items' vector order, each item's as soon as
// every item before it is done: the log comes as one worker makes it,
// whatever the number of workers and their timing. Made by the hub for the
// pools it listens to.
#pragma once

#include <functional>
#include <map>
#include <mutex>
#include <vector>

#include "fundel/thread_pool.h"
#include "pressel/messages.h"

namespace pressel_messages {
// What a worker wrote for an item, in its order: a message outside every
// block, or the messages of a block with its end.
struct SItemEntry {
  bool oBlock = false;
  std::vector<CMessage::SKeptMsg> vEvents;  // the one message, or the block's
};
using VItemEntries = std::vector<SItemEntry>;

// The entries of the item the calling thread runs for the hub; null outside
// an item of a pool run that keeps them.
VItemEntries* pItemEntries(const CMessage* hub);

class CItemMessages final : public CPoolItemOutput {
 public:
  // Hands the entries of one item on; called for one item at a time, in
  // vector order. May throw (the pool stores the failure).
  using FHandOn = std::function<void(VItemEntries& entries)>;

  // Made on the thread that runs the pool. Within an item of an outer pool
  // run of the hub (a pool in a pool), the items' entries go into that
  // item's, in order; else to handOn.
  CItemMessages(const CMessage& hub, FHandOn handOn);

  void BeginItem(DWORD index) override;
  void EndItem(DWORD index) override;
  void Finish() override;

 private:
  struct SItem {
    VItemEntries vEntries;  // written by the item's worker alone
    bool oDone = false;
  };
  // With mLock held by lock: hands on the done items that follow the last
  // one handed on (with all: every item left, in index order), letting go
  // of the lock while it hands on; a worker that ends an item meanwhile
  // leaves it to the one handing on and goes on.
  void HandOnReady(std::unique_lock<std::mutex>& lock, bool all);

  const CMessage& mHub;
  VItemEntries* mpOuterItem;
  FHandOn mHandOn;
  std::mutex mLock;
  std::map<DWORD, SItem> mItems;  // begun and not yet handed on, by index
  DWORD muNext = 0;  // the index handed on next
  bool moHandingOn = false;  // a thread hands on
};
}  // namespace pressel_messages
