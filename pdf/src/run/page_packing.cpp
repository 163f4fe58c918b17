/*
 * One mutex guards a queue of page pointers and the counts of sources to start, sources running
 * and helpers. Layout threads fill the queue through oHandOver; PackWaiting and Help empty it from
 * the front through PrintFirst. A SourceStarted without its SourceFinished would keep Help
 * waiting, since its loop ends only when nothing runs and the queue is empty.
 */
#include "run/page_packing.h"

#include "folivo/objects.h"

void CFolivoPagePacking::SourceStarted() {
  std::lock_guard<std::mutex> lock(mLock);
  if (muToStart > 0) --muToStart;
  ++muRunning;
}

void CFolivoPagePacking::SourceFinished() {
  std::lock_guard<std::mutex> lock(mLock);
  if (muRunning > 0 && --muRunning == 0) mWake.notify_all();
}

bool CFolivoPagePacking::oAllStarted() {
  std::lock_guard<std::mutex> lock(mLock);
  return muToStart == 0;
}

bool CFolivoPagePacking::oHandOver(CPDFObjPage* page) {
  std::lock_guard<std::mutex> lock(mLock);
  // A page never handed over is only the caller's, printed or not.
  if (mHanded.count(page) != 0 || page->oIsPrinted()) return true;
  if (muHelpers == 0 && muRunning <= 1) return false;
  mHanded.insert(page);
  mPages.push_back(page);
  mWake.notify_one();
  return true;
}

void CFolivoPagePacking::PrintFirst(std::unique_lock<std::mutex>& lock,
                                    const std::function<void(CPDFObjPage*)>& print) {
  CPDFObjPage* page = mPages.front();
  mPages.pop_front();
  // The page has left the queue before the lock is dropped, so no other thread can take it while
  // it prints.
  lock.unlock();
  print(page);
  lock.lock();
}

void CFolivoPagePacking::PackWaiting(const std::function<void(CPDFObjPage*)>& print) {
  std::unique_lock<std::mutex> lock(mLock);
  while (!mPages.empty()) PrintFirst(lock, print);
}

void CFolivoPagePacking::Help(const std::function<void(CPDFObjPage*)>& print) {
  std::unique_lock<std::mutex> lock(mLock);
  ++muHelpers;
  for (;;) {
    mWake.wait(lock, [this] { return !mPages.empty() || muRunning == 0; });
    if (mPages.empty()) break;
    PrintFirst(lock, print);
  }
  --muHelpers;
}
