// Pages packed by the other workers. While another source is laid out
// beside it, or a worker waits for pages, a source hands its finished pages
// over; a worker done with its source packs and writes those waiting before
// it takes the next one, and once every source has had a worker it stays
// for them until the last source is done. So a long source does not
// compress all its pages itself, early or late in the run. One worker (one
// used core) hands nothing over: its pages are written in its order.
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
  // True when the page is handed over now or was before, or is printed
  // already: the caller leaves it. False when its source is the only one
  // laid out and no helper waits: the caller prints it. Called by the thread
  // that lays the page's source out.
  bool oHandOver(CPDFObjPage* page);
  // Prints the pages handed over that wait now (a worker between two
  // sources).
  void PackWaiting(const std::function<void(CPDFObjPage*)>& print);
  // Prints the pages handed over until no source is laid out any more and
  // none is left.
  void Help(const std::function<void(CPDFObjPage*)>& print);

 private:
  // Takes the first page waiting and prints it outside the lock.
  void PrintFirst(std::unique_lock<std::mutex>& lock, const std::function<void(CPDFObjPage*)>& print);

  std::mutex mLock;
  std::condition_variable mWake;
  std::deque<CPDFObjPage*> mPages;
  std::unordered_set<const CPDFObjPage*> mHanded;
  std::size_t muToStart;
  std::size_t muRunning = 0;
  std::size_t muHelpers = 0;
};
