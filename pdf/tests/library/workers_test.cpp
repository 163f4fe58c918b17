// The worker pool over sources reports through the relay.
#include <gtest/gtest.h>

#include <atomic>

#include "folivo/document.h"
#include "fundel/thread_pool.h"
#include "library/messages.h"

namespace folivo_workers_test {

// Runs three sources through a pool of two threads and records what the pool's listener passes on.
// The pool calls the layout function for each source and tells the relay, which writes to this
// recorder. The recorder takes no lock, so the expected list relies on listener calls that come
// one at a time and in source order.
struct SFolivoPoolRecorder : IMessageWriter {
  std::vector<std::wstring> vLines;
  DWORD Write(eMessageType type, MsgId id, const wchar_t* p1, const wchar_t* p2, const wchar_t* p3,
              const wchar_t*) override {
    vLines.push_back(std::to_wstring(type) + L" " + std::to_wstring(id) + L" " + p1 + L" " + p2 + L" " + p3);
    return 0;
  }
};

// Atomic because the layout function increments it from several worker threads.
std::atomic<int> giFolivoLaidOut{0};

bool oFolivoLayOut(CPDFSource* source) {
  // AddThread ties the source to the calling thread, which is how pCGetSource finds it without an
  // argument. DeleteThread undoes this before the worker takes its next source.
  source->rCGetDoc().AddThread(source);
  EXPECT_EQ(source->rCGetDoc().pCGetSource(), source);
  ++giFolivoLaidOut;
  source->rCGetDoc().DeleteThread();
  return true;
}

TEST(FolivoWorkers, ThreeSourcesOnTwoThreads) {
  CPDFMain doc;
  std::vector<CPDFSource*> sources = {doc.pCAddSource("d/one.xml"), doc.pCAddSource("d/two.xml"),
                                      doc.pCAddSource("three.xml")};
  SFolivoPoolRecorder recorder;
  CPDFMessage relay(&recorder);
  CThreadPool<CPDFSource> pool(sources);
  pool.SetMaxThreads(2);
  pool.SetNextListener(&relay);
  pool.Run(&oFolivoLayOut);
  EXPECT_EQ(giFolivoLaidOut.load(), 3);
  const std::vector<std::wstring> want = {L"10 38316 1 3 one.xml", L"17 38330 1/3  ", L"10 38316 2 3 two.xml",
                                          L"17 38330 2/3  ", L"10 38316 3 3 three.xml", L"17 38330 3/3  "};
  EXPECT_EQ(recorder.vLines, want);
}

}  // namespace folivo_workers_test
