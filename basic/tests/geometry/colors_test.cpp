/*
 * Tests how colour texts and names become COLORREF values, how grey levels are weighted, and how
 * the table of names behaves when threads use it while it is being emptied. oParseColor accepts
 * more notations than oGetColorByName, which only looks up names.
 */
#include "fundel/colors.h"

#include <gtest/gtest.h>

#include <thread>
#include <vector>

namespace {

TEST(Colors, ParseForms) {
  // Alpha is blended over white: "#ff000080" has alpha 128/255, which leaves 127 for green and
  // blue. RGB parts above 255 are limited to 255, while a hue wraps round: 480 - 360 = 120, green.
  const struct {
    const char* text;
    bool ok;
    COLORREF color;
  } cases[] = {
      {"#FFF", true, RGB(255, 255, 255)},      {"#ff000080", true, RGB(255, 127, 127)},
      {"#fffff", false, 0},                    {"#ggg", false, 0},
      {"rgb(255, 0, 0)", true, RGB(255, 0, 0)}, {"rgba(0,0,255,0.5)", true, RGB(128, 128, 255)},
      {"rgb(300,0,0)", true, RGB(255, 0, 0)},   {"rgb(100%,0%,0%)", false, 0},
      {"rgb(1,2)", false, 0},                   {"rgb(1,2,3", false, 0},
      {"hsl(120, 100%, 50%)", true, RGB(0, 255, 0)}, {"hsl(0, 0%, 50%)", true, RGB(127, 127, 127)},
      {"hsl(120, 100, 50%)", false, 0},         {"hsl(480, 100%, 50%)", true, RGB(0, 255, 0)},
      {"  Red\t", true, RGB(255, 0, 0)},        {"Dark-Blue", true, RGB(0, 0, 139)},
      {"transparent", true, gcNoColor},         {"kein", true, gcNoColor},
      {"amber", true, RGB(255, 191, 0)},        {"Gelb", true, RGB(255, 255, 0)},
      {"gr\xFCn", true, RGB(0, 128, 0)},        {"rebeccapurple", true, RGB(102, 51, 153)},
      {"darkslategrey", true, RGB(47, 79, 79)}, {"notacolor", false, 0},
      {"", false, 0},                           {"   ", false, 0},
  };
  for (const auto& c : cases) {
    // The odd start value proves that a failed parse leaves the colour untouched.
    DWORD color = 0x12345678;
    EXPECT_EQ(oParseColor(std::string(c.text), color), c.ok) << c.text;
    EXPECT_EQ(color, c.ok ? c.color : 0x12345678u) << c.text;
  }
  DWORD color = 0;
  EXPECT_TRUE(oParseColor(std::wstring(L"aliceblue"), color));
  // Red sits in the lowest byte, so RGB(240, 248, 255) reads as FF F8 F0.
  EXPECT_EQ(color, 0x00FFF8F0u);
  // The lookup by name takes a space but no hyphen; oParseColor accepts "Dark-Blue" above.
  EXPECT_FALSE(oGetColorByName("Alice-Blue", color));
  EXPECT_TRUE(oGetColorByName("alice blue", color));
}

TEST(Colors, GreyLevel) {
  // The doubles are compared exactly, so the order of the sum matters: adding the weights
  // differently may change the last bit.
  EXPECT_EQ(dConvertRGB2Grayscale(RGB(255, 255, 255)), 0.59 + 0.3 + 0.11);
  EXPECT_EQ(dConvertRGB2Grayscale(gcNoColor), dConvertRGB2Grayscale(RGB(255, 255, 255)));
  EXPECT_EQ(dConvertRGB2Grayscale(RGB(0, 0, 0)), 0.0);
  EXPECT_EQ(dConvertRGB2Grayscale(RGB(0, 255, 0)), 0.59);
  EXPECT_EQ(dConvertRGB2Grayscale(300, 0, 0), 0.3);
}

TEST(Colors, TableIsFilledOnceAndRefilledAfterCleanUp) {
  // Empties the table so that the threads meet at its first filling.
  BasicCleanUp();
  std::vector<std::thread> threads;
  std::vector<int> found(8, 0);
  for (int t = 0; t < 8; ++t)
    threads.emplace_back([t, &found] {
      // Thread 0 empties the table at rounds 0, 50, 100 and 150 while the others search. All 200
      // lookups must still succeed in each thread. Each thread writes its own element of found, so
      // the counters need no lock.
      for (int i = 0; i < 200; ++i) {
        DWORD c = 0;
        found[t] += oGetColorByName("navy", c) && c == RGB(0, 0, 128);
        if (t == 0 && i % 50 == 0) BasicCleanUp();
      }
    });
  for (auto& th : threads) th.join();
  for (int t = 0; t < 8; ++t) EXPECT_EQ(found[t], 200) << t;
}

}  // namespace
