// The placeholder pages of one print index written to their files beside
// the index's build: a large publication leaves out hundreds of modules,
// and the run's thread would otherwise make each page's file in turn.
#pragma once

#include <condition_variable>
#include <cstddef>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "helpers/published_slot.h"

namespace pressel_toc {
// Writes a page's bytes as the file (an old one replaced); false when it
// cannot be written.
bool oWritePageFile(const std::wstring& path, const std::string& text);

class CPlaceholderPages {
 public:
  // Up to writers threads, started at the first page; with none (or one
  // core) each page is written as it is given.
  explicit CPlaceholderPages(std::size_t writers);
  // Waits for the pages given (failures then go untold: Finish tells them).
  ~CPlaceholderPages();
  CPlaceholderPages(const CPlaceholderPages&) = delete;
  CPlaceholderPages& operator=(const CPlaceholderPages&) = delete;

  void Add(std::wstring path, std::string text);
  // Waits until every page given is written, then tells Error 39018 for each
  // that could not be, in the order they were given. Pages added later are
  // written as they are given.
  void Finish();

 private:
  struct SPage {
    std::wstring sPath;
    std::string sText;
    bool oWritten = false;
  };
  void Write();  // a writer's loop
  void WriteLeft();  // on the caller's thread: the pages no writer took
  void Join();

  std::size_t muWriters;
  std::mutex mLock;
  std::condition_variable mGiven;
  std::vector<std::unique_ptr<SPage>> mvPages;  // in the order given
  std::size_t muNext = 0;  // the first page no writer took
  bool moClosed = false;
  std::vector<std::thread> mvThreads;
};
// The pages published, which the index's build hands its placeholder pages to.
using CPublishedPlaceholderPages = CPublishedSlot<CPlaceholderPages>;
}  // namespace pressel_toc
template <>
std::atomic<pressel_toc::CPlaceholderPages*> CPublishedSlot<pressel_toc::CPlaceholderPages>::gpObject;
