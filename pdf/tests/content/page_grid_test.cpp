// The page grid's operator text.
#include <gtest/gtest.h>

#include "content/page_grid.h"

namespace folivo_page_grid_test {

// Collects horizontal and vertical lines and turns them into stroke operators, horizontal ones
// first, each running slightly past the outer lines it crosses. With a single horizontal line
// nothing is written, and Reset empties the grid for reuse.
TEST(FolivoPageGrid, OperatorText) {
  CPDFPageGrid grid;
  EXPECT_EQ(grid.sGetStream(), "");
  grid.AddHorizPT(100, 1);
  grid.AddVertiPT(50, 2);
  grid.AddVertiPT(150, 2);
  grid.AddVertiPT(250, 2);
  EXPECT_EQ(grid.sGetStream(), "") << "one horizontal line";
  grid.Reset();
  grid.AddHorizPT(100, 1);
  grid.AddHorizPT(200, 1);
  grid.AddVertiPT(50, 2);
  grid.AddVertiPT(150, 2);
  const std::string want =
      "1.00 w 49.50 100.00 m 150.50 100.00 l S\r\n1.00 w 49.50 200.00 m 150.50 200.00 l S\r\n"
      "2.00 w 50.00 99.00 m 50.00 201.00 l S\r\n2.00 w 150.00 99.00 m 150.00 201.00 l S\r\n";
  EXPECT_EQ(grid.sGetStream(), want);

  // A copy changes alone.
  CPDFPageGrid copy = grid;
  copy.AddHorizMM(35.27, 3);
  EXPECT_EQ(grid.sGetStream(), want);
  EXPECT_NE(copy.sGetStream().find("3.00 w 49.50 100.00 m 150.50 100.00 l S\r\n"), std::string::npos)
      << "35.27 mm is 100 points, the width stays";
  copy.AddVertiMM(0, 1);
  CPDFPageGrid moved = std::move(copy);
  // The new line ends at 101, not 201: its extent follows the first and last horizontal lines
  // added, both at 100, and not the one at 200 between them.
  EXPECT_NE(moved.sGetStream().find("1.00 w 0.00 99.00 m 0.00 101.00 l S\r\n"), std::string::npos) << moved.sGetStream();
  grid.Reset();
  EXPECT_EQ(grid.sGetStream(), "");
}

}  // namespace folivo_page_grid_test
