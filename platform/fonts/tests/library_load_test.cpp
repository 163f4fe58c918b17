#include <gtest/gtest.h>
#include <dlfcn.h>

#include <atomic>
#include <functional>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "fonts/bidi.h"
#include "fonts/font_file.h"
#include "fonts/text_metrics.h"
#include "fonts/word_breaks.h"

namespace {

bool oLoaded(const char* soname) {
  void* library = dlopen(soname, RTLD_LAZY | RTLD_NOLOAD);
  if (library != nullptr) dlclose(library);
  return library != nullptr;
}

// CTest runs each suite in a process of its own: here no font library is
// loaded yet (the program does not link them), and the first uses of each
// race for its load from many threads, each with its right answer.
TEST(FontLibraryLoad, OpenedByTheirFirstUsesFromManyThreads) {
  const char* const libraries[] = {ZERAN_FONTCONFIG_SONAME, ZERAN_FREETYPE_SONAME, ZERAN_HARFBUZZ_SONAME,
                                   ZERAN_HARFBUZZ_SUBSET_SONAME, ZERAN_FRIBIDI_SONAME, ZERAN_ICU_UC_SONAME};
  for (const char* library : libraries) EXPECT_FALSE(oLoaded(library)) << library << " loaded at the start";
  const std::vector<std::function<bool()>> uses = {
      [] { return fonts::iGetStrongDirection(U'\u05D0') == 1 && fonts::cGetMirror(U'(') == U')'; },
      [] {  // a machine without ICU's Thai dictionary finds no break
        return fonts::vLineBreakOffsets("\u0E2A\u0E27\u0E31\u0E2A\u0E14\u0E35 ab").size() <= 3;
      },
      [] {
        double width = 0, height = 0;
        return fonts::oMeasureLine("Hi", "Liberation Sans", 512, width, height) && width > 0;
      },
      [] {
        const fonts::CFontFile* font = fonts::CFontFile::pCFindFor(U'A', false, false);
        return font != nullptr && font->oHasChar(U'A') && !font->sSubset({font->uGetGlyph(U'A')}).empty();
      },
  };
  std::atomic<int> right{0};
  std::vector<std::thread> threads;
  for (int i = 0; i < 12; ++i) threads.emplace_back([&, i] { right += uses[i % uses.size()]() ? 1 : 0; });
  for (std::thread& thread : threads) thread.join();
  EXPECT_EQ(right, 12);
  for (const char* library : libraries) EXPECT_TRUE(oLoaded(library)) << library;
}

}  // namespace
