#include "brex/brex_document_free.h"

#include <mutex>
#include <utility>
#include <vector>

#include "fundel/threads.h"

namespace pressel_brex {
namespace {
class CFreeing final : public IRunnable {
 public:
  explicit CFreeing(CXmlDocument&& document) : mDocument(std::move(document)) {}
  DWORD uRun() override {
    delete this;  // frees the document
    return 0;
  }

 private:
  CXmlDocument mDocument;
};

// The threads freeing, waited for at the latest at the process's end.
struct SFreeingThreads {
  std::mutex guard;
  std::vector<HANDLE> vHandles;
  void WaitAll() {
    std::vector<HANDLE> handles;
    {
      std::lock_guard<std::mutex> lock(guard);
      handles.swap(vHandles);
    }
    if (handles.empty()) return;
    WaitForThreads(handles.size(), handles.data(), true, INFINITE_WAIT);
    for (HANDLE handle : handles) CloseThreadHandle(handle);
  }
  ~SFreeingThreads() { WaitAll(); }
};

SFreeingThreads& rThreads() {
  static SFreeingThreads threads;
  return threads;
}
}  // namespace

void FreeOnThread(CXmlDocument&& document) {
  auto* freeing = new CFreeing(std::move(document));
  SFreeingThreads& threads = rThreads();
  HANDLE handle = CThread(freeing).hStart();
  if (handle == nullptr) {
    freeing->uRun();
    return;
  }
  std::lock_guard<std::mutex> lock(threads.guard);
  threads.vHandles.push_back(handle);
}

void WaitForFreedDocuments() { rThreads().WaitAll(); }
}  // namespace pressel_brex
