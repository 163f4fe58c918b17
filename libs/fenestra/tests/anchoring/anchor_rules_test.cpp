/*
 * Checks how AnchorControl measures a control against its client area and how AnchorLayout places
 * it after a resize. In the bits, 1 moves right, 2 moves down, 4 stretches the width and 8 the
 * height, and they can be combined.
 */
#include <gtest/gtest.h>

#include "fenestra/anchoring.h"

namespace {
SAnchorRect Client(int w, int h) { return {0, 0, w, h}; }
}  // namespace

TEST(FenestraAnchoring, LayoutCases) {
  // In "move and stretch" the control starts 100 left of the right edge (300 - 200) and is 250
  // narrower than the client area (300 - 50). At a width of 400 its left side is 400 - 100 = 300
  // and its width 400 - 250 = 150, so it ends at 450.
  const struct {
    const char* name;
    DWORD bits;
    SAnchorRect control;  // at registration in a 300 x 200 client area
    int w, h;             // new client size
    SAnchorRect expected;
    bool move, size;
  } cases[] = {
      {"move right", 1, {200, 10, 250, 30}, 400, 200, {300, 10, 350, 30}, true, false},
      {"stretch width", 4, {25, 10, 275, 30}, 500, 200, {25, 10, 475, 30}, false, true},
      {"move down", 2, {10, 150, 60, 170}, 300, 260, {10, 210, 60, 230}, true, false},
      {"move both", 3, {200, 150, 250, 170}, 350, 230, {250, 180, 300, 200}, true, false},
      {"stretch both", 12, {10, 10, 290, 190}, 400, 300, {10, 10, 390, 290}, false, true},
      {"move and stretch", 5, {200, 10, 250, 30}, 400, 200, {300, 10, 450, 30}, true, true},
      {"none", 0, {10, 10, 60, 30}, 500, 500, {10, 10, 60, 30}, false, false},
  };
  for (const auto& c : cases) {
    SAnchorRecord record;
    AnchorControl(record, c.bits, Client(300, 200), c.control);
    // Both start as true, so an expected false proves that AnchorLayout writes the flags.
    bool move = true, size = true;
    EXPECT_EQ(AnchorLayout(record, c.control, c.w, c.h, move, size), c.expected) << c.name;
    EXPECT_EQ(move, c.move) << c.name;
    EXPECT_EQ(size, c.size) << c.name;
  }
}

TEST(FenestraAnchoring, SecondRegistrationAddsBitsAndItsMeasurements) {
  SAnchorRecord record;
  AnchorControl(record, 1, Client(300, 200), {200, 50, 250, 70});
  EXPECT_EQ(record.iRightDist, 100);
  EXPECT_EQ(record.iBottomDist, 150);
  // Client area and rectangle differ from the first call on purpose: measured again, the distances
  // would be 400 - 200 = 200 and 300 - 50 = 250 instead of 100 and 150.
  AnchorControl(record, 8, Client(400, 300), {200, 50, 260, 90});
  EXPECT_EQ(record.uBits, 9u);
  EXPECT_EQ(record.iRightDist, 100);  // from the first call
  EXPECT_EQ(record.iBottomDist, 150);
  EXPECT_EQ(record.iWidthDiff, 340);  // from the second
  EXPECT_EQ(record.iHeightDiff, 260);
}
