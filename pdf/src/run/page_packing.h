// Pages packed by idle workers. Once every source of a run has had a
// worker, a worker whose source is done packs and writes the pages that the
// sources still being laid out hand over, so that a long last source does
// not compress all its pages itself. One worker (one used core) hands
// nothing over: its pages are written in its order.
#pragma once

#include <condition_variable>
#include <cstddef>
#include <deque>
#include <functional>
#include <mutex>
#include <unordered_set>

class CPDFObjPage;

class CFolivoPagePacking {
 public:
  explicit CFolivoPagePacking(std::size_t sources) : muToStart(sources) {}
  CFolivoPagePacking(const CFolivoPagePacking&) = delete;
  CFolivoPagePacking& operator=(const CFolivoPagePacking&) = delete;

  // A worker begins laying a source out / is done with it.
  void SourceStarted();
  void SourceFinished();
  // Whether every source has had a worker.
  bool oAllStarted();
  // True when the page is a helper's now or was before, or is printed
  // already: the caller leaves it. False when no helper waits: the caller
  // prints it. Called by the thread that lays the page's source out.
  bool oHandOver(CPDFObjPage* page);
  // Prints the pages handed over until no source is laid out any more and
  // none is left.
  void Help(const std::function<void(CPDFObjPage*)>& print);

 private:
  std::mutex mLock;
  std::condition_variable mWake;
  std::deque<CPDFObjPage*> mPages;
  std::unordered_set<const CPDFObjPage*> mHanded;
  std::size_t muToStart;
  std::size_t muRunning = 0;
  std::size_t muHelpers = 0;
};
