/*
 * Measures lines of one face at one size and compares their extents.
 */
#include <gtest/gtest.h>

#include "fonts/text_metrics.h"

TEST(PlatformFonts, LinesGrowWithTheirText) {
  double w1 = 0, h1 = 0, w2 = 0, h2 = 0;
  ASSERT_TRUE(fonts::oMeasureLine("Hi", "Liberation Sans", 512, w1, h1));
  ASSERT_TRUE(fonts::oMeasureLine("Hi Hi Hi", "Liberation Sans", 512, w2, h2));
  EXPECT_GT(w1, 0);
  EXPECT_GT(w2, 2 * w1);
  EXPECT_DOUBLE_EQ(h1, h2);
  EXPECT_GT(h1, 400);
  // Starts at 1, so the zero must come from the call.
  double w0 = 1, h0 = 0;
  ASSERT_TRUE(fonts::oMeasureLine("", "Liberation Sans", 512, w0, h0));
  EXPECT_EQ(w0, 0);
}
