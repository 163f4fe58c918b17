#include <gtest/gtest.h>

#include "fenestra/panes.h"

TEST(FenestraPaneRules, DividerOffsetForAPercentage) {
  // A right pane 200 wide in a 600 container at 50 %: the divider moves by -100.
  EXPECT_EQ(lPaneDividerOffset(false, QSize(200, 400), QSize(600, 400), 50, false), -100);
  // The left pane: the same offset, negated.
  EXPECT_EQ(lPaneDividerOffset(false, QSize(200, 400), QSize(600, 400), 50, true), 100);
  // A bottom pane 100 high in 500 at 40 %.
  EXPECT_EQ(lPaneDividerOffset(true, QSize(600, 100), QSize(600, 500), 40, false), -100);
  EXPECT_EQ(lPaneDividerOffset(true, QSize(600, 300), QSize(600, 500), 40, true), -100);
}

TEST(FenestraPaneRules, TabPageRectangle) {
  // Client 400 x 300, tab 0 at left 2 with its bottom at 22.
  EXPECT_EQ(rcTabPageRect(400, 300, 2, 22), QRect(2, 23, 395, 274));
}
