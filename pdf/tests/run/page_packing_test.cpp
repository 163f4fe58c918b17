// Pages handed to the other workers: while another source is laid out or a
// worker waits for them, each once; a worker between two sources packs those
// waiting, and the helpers stay until the last source is laid out.
#include <gtest/gtest.h>

#include <map>
#include <mutex>
#include <thread>
#include <vector>

#include "folivo/document.h"
#include "folivo/objects.h"
#include "run/page_packing.h"

namespace folivo_page_packing_test {

TEST(FolivoPagePacking, HandedOnceToAWaitingHelperThatStaysUntilTheLastSource) {
  CPDFMain doc;
  CPDFObjPage* first = doc.pCAddPage(nullptr);
  CPDFObjPage* second = doc.pCAddPage(nullptr);
  CFolivoPagePacking packing(2);
  packing.SourceStarted();
  EXPECT_FALSE(packing.oAllStarted());
  EXPECT_FALSE(packing.oHandOver(first)) << "the only source laid out, no helper: the caller prints it";
  packing.SourceStarted();
  EXPECT_TRUE(packing.oAllStarted());

  std::mutex lock;
  std::map<const CPDFObjPage*, int> printed;
  packing.SourceFinished();  // the first source is done: its worker helps
  EXPECT_FALSE(packing.oHandOver(first)) << "the only source laid out, no helper yet: the caller prints it";
  std::thread helper([&] {
    packing.Help([&](CPDFObjPage* page) {
      std::lock_guard<std::mutex> guard(lock);
      ++printed[page];
    });
  });
  while (!packing.oHandOver(first)) std::this_thread::yield();
  EXPECT_TRUE(packing.oHandOver(second));
  EXPECT_TRUE(packing.oHandOver(first)) << "handed before: left to the helper";
  EXPECT_TRUE(packing.oHandOver(second));
  packing.SourceFinished();  // the last source is done: the helper ends
  helper.join();
  const std::map<const CPDFObjPage*, int> once = {{first, 1}, {second, 1}};
  EXPECT_EQ(printed, once);
}

// Two sources laid out side by side, more to come: each hands its pages to
// the other; the worker done first packs those waiting before its next
// source, and the other leaves a page handed before.
TEST(FolivoPagePacking, SourcesSideBySideHandTheirPagesToTheWorkerBetweenSources) {
  CPDFMain doc;
  std::vector<CPDFObjPage*> pages;
  for (int i = 0; i < 4; ++i) pages.push_back(doc.pCAddPage(nullptr));
  CFolivoPagePacking packing(3);
  packing.SourceStarted();
  packing.SourceStarted();
  for (CPDFObjPage* page : pages) EXPECT_TRUE(packing.oHandOver(page));
  EXPECT_TRUE(packing.oHandOver(pages[1])) << "handed before: left";
  packing.SourceFinished();
  std::vector<const CPDFObjPage*> printed;
  packing.PackWaiting([&](CPDFObjPage* page) { printed.push_back(page); });
  EXPECT_EQ(printed, std::vector<const CPDFObjPage*>(pages.begin(), pages.end())) << "each once, in their order";
  printed.clear();
  packing.PackWaiting([&](CPDFObjPage* page) { printed.push_back(page); });
  EXPECT_TRUE(printed.empty()) << "none waits: returns at once";
  CPDFObjPage* alone = doc.pCAddPage(nullptr);
  EXPECT_FALSE(packing.oHandOver(alone)) << "the other source is the only one laid out: it prints its page";
}

TEST(FolivoPagePacking, APrintedPageIsLeft) {
  CPDFMain doc;
  CPDFObjPage* page = doc.pCAddPage(nullptr);
  page->SPackBody(false);
  CFolivoPagePacking packing(1);
  packing.SourceStarted();
  EXPECT_TRUE(packing.oHandOver(page));
}

}  // namespace folivo_page_packing_test
