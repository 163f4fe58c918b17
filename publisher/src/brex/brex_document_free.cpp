#include "brex/brex_document_free.h"

#include <mutex>
#include <new>
#include <utility>
#include <vector>

#include <pthread.h>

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

// The threads freeing in the process that started them, waited for at the
// latest at the process's end.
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
};

// The set of this process, never deleted. A forked process gets a new one
// of its own, made in place without an allocation: its parent's set may have
// its lock taken by a parent's thread and names threads the child does not
// have; it is left as it is.
SFreeingThreads* gpFreeingThreads = new SFreeingThreads;
alignas(SFreeingThreads) unsigned char gForkedSet[sizeof(SFreeingThreads)];

void NewSetInForkedChild() { gpFreeingThreads = new (gForkedSet) SFreeingThreads; }

// The process's end waits for the threads of its own set.
struct SFreeingWaitAtEnd {
  SFreeingWaitAtEnd() { pthread_atfork(nullptr, nullptr, &NewSetInForkedChild); }
  ~SFreeingWaitAtEnd() { gpFreeingThreads->WaitAll(); }
} gFreeingWaitAtEnd;
}  // namespace

void FreeOnThread(CXmlDocument&& document) {
  auto* freeing = new CFreeing(std::move(document));
  HANDLE handle = CThread(freeing).hStart();
  if (handle == nullptr) {
    freeing->uRun();
    return;
  }
  std::lock_guard<std::mutex> lock(gpFreeingThreads->guard);
  gpFreeingThreads->vHandles.push_back(handle);
}

void WaitForFreedDocuments() { gpFreeingThreads->WaitAll(); }
}  // namespace pressel_brex
