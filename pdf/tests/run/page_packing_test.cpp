// Pages handed to idle workers: only while a worker waits for them, each
// once, and the helpers stay until the last source is laid out.
#include <gtest/gtest.h>

#include <map>
#include <mutex>
#include <thread>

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
  packing.SourceStarted();
  EXPECT_TRUE(packing.oAllStarted());
  EXPECT_FALSE(packing.oHandOver(first)) << "no helper waits: the caller prints it";

  std::mutex lock;
  std::map<const CPDFObjPage*, int> printed;
  packing.SourceFinished();  // the first source is done: its worker helps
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

TEST(FolivoPagePacking, APrintedPageIsLeft) {
  CPDFMain doc;
  CPDFObjPage* page = doc.pCAddPage(nullptr);
  page->SPackBody(false);
  CFolivoPagePacking packing(1);
  packing.SourceStarted();
  EXPECT_TRUE(packing.oHandOver(page));
}

}  // namespace folivo_page_packing_test
