/*
 * Checks that threads registering one format name at the same time get one number, and that the
 * in-memory clipboard takes data only while open.
 */
#include <gtest/gtest.h>

#include <thread>
#include <vector>

#include "clipboard/clipboard.h"

namespace {

TEST(ClipboardFormats, SameNameSameNumberAcrossThreads) {
  std::vector<UINT> numbers(8);
  std::vector<std::thread> threads;
  // Each thread writes its own element of a vector that no longer grows, so no lock is needed.
  for (UINT& number : numbers) threads.emplace_back([&number] { number = RegisterClipboardFormatA("Shared Name"); });
  for (auto& t : threads) t.join();
  for (UINT number : numbers) EXPECT_EQ(number, numbers[0]);
  EXPECT_GE(numbers[0], 0xC000u);
  EXPECT_NE(RegisterClipboardFormatA("Other Name"), numbers[0]);
  EXPECT_EQ(sGetClipboardFormatName(numbers[0]), "Shared Name");
  EXPECT_EQ(RegisterClipboardFormatA(""), 0u);
}

TEST(MemoryClipboard, DataOnlyWhileOpen) {
  CMemoryClipboard board;
  EXPECT_FALSE(board.oSetData(CF_TEXT, "x"));
  ASSERT_TRUE(board.oOpen());
  EXPECT_FALSE(board.oOpen()) << "held";
  // The explicit length 2 keeps the terminating zero in the string.
  EXPECT_TRUE(board.oSetData(CF_TEXT, std::string("x\0", 2)));
  board.Close();
  EXPECT_TRUE(board.oHasFormat(CF_TEXT));
  board.SetHeldElsewhere(true);
  EXPECT_FALSE(board.oOpen());
}

}  // namespace
