/*
 * Tests the table that maps ranges of error numbers to modules, the lookup of modules by name, and
 * the texts found through both. The fixture registers two made-up modules and compares the table
 * with its size at the start, because it already holds entries. The last test loads a real library
 * and checks that its range, name and texts appear on loading and vanish on unloading.
 */
#include <gtest/gtest.h>

#include <dlfcn.h>

#include <cstdlib>

#include "fundel/messages.h"
#include "win/module.h"

namespace {

// Registers a module of its own and removes every entry it added.
class ErrorRanges : public testing::Test {
 protected:
  void SetUp() override {
    mBaseCount = uGetErrorRangeCount();
    mA = RegisterModule("TestA64.dll", "libTestA.so", {});
    mB = RegisterModule("TestB64.dll", "libTestB.so", {});
  }
  void TearDown() override {
    // One DelErrorRange call removes the latest entry of a module, and a test may leave several,
    // so this repeats until the old size is reached. The ranges go before their modules are
    // unregistered.
    while (uGetErrorRangeCount() > mBaseCount) {
      std::size_t before = uGetErrorRangeCount();
      DelErrorRange(mA);
      DelErrorRange(mB);
      // Stops when neither call removed anything; the loop would otherwise never end.
      if (uGetErrorRangeCount() == before) break;
    }
    UnregisterModule(mA);
    UnregisterModule(mB);
  }
  std::size_t mBaseCount = 0;
  HINSTANCE mA = nullptr, mB = nullptr;
};

}  // namespace

// The third argument is a count: mA covers 50000 to 50099, mB 50050 to 50149. 50099 lies in both
// and goes to mA, entered first; 50150 is the first number past the end.
TEST_F(ErrorRanges, EarlierRegistrationWinsOverlaps) {
  SetErrorRange(mA, 50000, 100, false);
  SetErrorRange(mB, 50050, 100, false);
  EXPECT_EQ(hGetErrorModul(50000), mA);
  EXPECT_EQ(hGetErrorModul(50099), mA);
  EXPECT_EQ(hGetErrorModul(50100), mB);
  EXPECT_EQ(hGetErrorModul(50150), nullptr);
}

TEST_F(ErrorRanges, DelRemovesOnlyTheLatestEntryOfTheModule) {
  SetErrorRange(mA, 50000, 10, false);
  SetErrorRange(mA, 50100, 10, false);
  DelErrorRange(mA);
  EXPECT_EQ(hGetErrorModul(50000), mA);
  EXPECT_EQ(hGetErrorModul(50100), nullptr);
  DelErrorRange(mA);
  EXPECT_EQ(hGetErrorModul(50000), nullptr);
  EXPECT_EQ(uGetErrorRangeCount(), mBaseCount);
}

TEST_F(ErrorRanges, AutoRemoveEntryGoesWhenItEndsTheTable) {
  SetErrorRange(mA, 50000, 10, false);
  SetErrorRange("TestB64.dll", 50100, 10);  // by file name: flag set
  EXPECT_EQ(hGetErrorModul(50100), mB);
  SetErrorRange("nothing-loaded.dll", 50200, 10);
  EXPECT_EQ(hGetErrorModul(50200), nullptr);  // the main program
  // With the entry of mA gone, the two entries made by name stand at the end of the table and are
  // removed as well, although they belong to other modules.
  DelErrorRange(mA);                          // drops the trailing auto entries too
  EXPECT_EQ(hGetErrorModul(50000), nullptr);
  EXPECT_EQ(hGetErrorModul(50100), nullptr);
  EXPECT_EQ(uGetErrorRangeCount(), mBaseCount);
}

TEST_F(ErrorRanges, OverwriteReplacesTheModuleOfAnExactRange) {
  SetErrorRange(mA, 50000, 10, false);
  // Start and count both match, so the existing entry changes its module and the table doesn't
  // grow.
  SetErrorRangeOverwrite(mB, 50000, 10);
  EXPECT_EQ(hGetErrorModul(50005), mB);
  SetErrorRangeOverwrite(mB, 50000, 11);  // not the same range: appended
  EXPECT_EQ(uGetErrorRangeCount(), mBaseCount + 2);
}

TEST(ModuleNames, FoundByWindowsOrLinuxNameWithoutCase) {
  // The number 39000 lies in the library's own range, which gives its handle without using a name.
  HINSTANCE fundel = hGetErrorModul(39000);
  ASSERT_NE(fundel, nullptr);
  EXPECT_STREQ(gpcDllNameBasic, "Fundel64.dll");
  // Folders are ignored with either separator, and the Windows and the Linux file name lead to the
  // same handle.
  for (const char* name : {"Fundel64.dll", "FUNDEL64.DLL", "libFundel.so", "/opt/zeran/lib/libFundel.so",
                           "C:\\Program Files\\Zeran\\Fundel64.dll"})
    EXPECT_EQ(GetModuleHandleA(name), fundel) << name;
  EXPECT_EQ(GetModuleHandleW(L"fundel64.dll"), fundel);
  EXPECT_EQ(GetModuleHandleA("Pressel64.dll"), nullptr);
}

TEST(LibraryLoading, RangeLivesAsLongAsTheLibrary) {
  const char* path = std::getenv("ZERAN_RANGE_PROBE");
  ASSERT_NE(path, nullptr) << "the test library's path is set by CTest";
  std::size_t before = uGetErrorRangeCount();
  // Makes sure the number is free beforehand; otherwise the later checks wouldn't show that
  // loading the library made the difference.
  EXPECT_EQ(hGetErrorModul(40000), nullptr);
  EXPECT_EQ(sGetErrorTextW(eLangEnglish, MsgId{40000}, L"x"), L"Error No. 40000 is unknown.");

  void* library = dlopen(path, RTLD_NOW | RTLD_LOCAL);
  ASSERT_NE(library, nullptr) << dlerror();
  // Nothing is registered by hand here: loading the library is enough to add its range, and
  // exactly one entry.
  HINSTANCE probe = hGetErrorModul(40005);
  EXPECT_NE(probe, nullptr);
  EXPECT_EQ(GetModuleHandleA("RangeProbe64.dll"), probe);
  EXPECT_EQ(sGetErrorTextW(eLangEnglish, MsgId{40000}, L"x"), L"Probe text x");
  EXPECT_EQ(sGetErrorTextW(eLangGerman, MsgId{40000}, L"x"), L"Probe-Text x");
  // An empty text is no text: the fallback, never the other language.
  EXPECT_EQ(sGetErrorTextW(eLangGerman, MsgId{40001}), L"Error No. 40001 is unknown.");
  EXPECT_EQ(sGetErrorTextW(eLangEnglish, MsgId{40001}), L"English only");
  EXPECT_EQ(uGetErrorRangeCount(), before + 1);

  // The checks that follow rely on a real unload, which takes back the range and the module name,
  // so the text falls back to the unknown-number message.
  ASSERT_EQ(dlclose(library), 0);
  EXPECT_EQ(hGetErrorModul(40005), nullptr);
  EXPECT_EQ(GetModuleHandleA("RangeProbe64.dll"), nullptr);
  EXPECT_EQ(sGetErrorTextW(eLangEnglish, MsgId{40000}, L"x"), L"Error No. 40000 is unknown.");
  EXPECT_EQ(uGetErrorRangeCount(), before);
}
