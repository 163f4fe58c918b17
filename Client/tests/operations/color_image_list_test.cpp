// The stripes of colour sets, checked in the pixels, and one image per set;
// the images of three sets are written as a PNG for a person to look at.
#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QImage>

#include "quillon/admin/color_image_list.h"

namespace {

// The colour of each column in the top row, as run lengths.
std::vector<int> vColumnRuns(const std::array<std::uint32_t, 256>& pixels) {
  // Column 0 opens the first run before anything else is tested, so back() is not reached on an
  // empty vector. For five colours the result is 3, 3, 4, 3, 3.
  std::vector<int> runs;
  for (int column = 0; column < 16; ++column)
    if (column == 0 || pixels[column] != pixels[column - 1]) runs.push_back(1);
    else ++runs.back();
  return runs;
}

TEST(ColorImageList, StripeWidthsPerColourCount) {
  // Row n - 1 holds the widths for n colours. Each row adds up to the 16 columns, for example 5 +
  // 6 + 5 for three colours.
  const std::vector<std::vector<int>> widths = {{16},          {8, 8},          {5, 6, 5},
                                                {4, 4, 4, 4},  {3, 3, 4, 3, 3}, {2, 3, 3, 3, 3, 2},
                                                {2, 2, 3, 2, 3, 2, 2}, {2, 2, 2, 2, 2, 2, 2, 2}};
  for (std::size_t n = 1; n <= 8; ++n) {
    std::vector<std::uint32_t> colors;
    // The values differ from one stripe to the next, 0x100000 up to 0x800000 for the eighth, so a
    // change of colour marks each stripe's edge.
    for (std::uint32_t k = 0; k < n; ++k) colors.push_back(0x100000 * (k + 1));
    const auto pixels = aDrawColorStripes(colors);
    EXPECT_EQ(vColumnRuns(pixels), widths[n - 1]) << n;
    // The runs are measured in the top row alone; this comparison extends them to the other 15
    // rows.
    for (int row = 1; row < 16; ++row)
      for (int column = 0; column < 16; ++column) ASSERT_EQ(pixels[row * 16 + column], pixels[column]);
  }
}

// Ten colours share 256 pixels: nine take 26 each, which makes 234, and the last takes the
// remaining 22. Pixel n lies in column n / 16 and row n % 16, so pixel 25 is column 1, row 9.
TEST(ColorImageList, TenColoursRunColumnByColumn) {
  std::vector<std::uint32_t> colors;
  for (std::uint32_t k = 0; k < 10; ++k) colors.push_back(k + 1);
  const auto pixels = aDrawColorStripes(colors);
  // The colours are the numbers 1 to 10 and serve directly as indexes, hence eleven counters with
  // slot 0 left at zero.
  std::vector<int> counts(11, 0);
  for (std::uint32_t p : pixels) ++counts[p];
  for (std::uint32_t k = 1; k <= 9; ++k) EXPECT_EQ(counts[k], 26) << k;
  EXPECT_EQ(counts[10], 22);
  // Pixel 16 is the first of column 1, in the first memory row.
  EXPECT_EQ(pixels[1], 1u);
  EXPECT_EQ(pixels[9 * 16 + 1], 1u);   // pixel 25
  EXPECT_EQ(pixels[10 * 16 + 1], 2u);  // pixel 26
}

TEST(ColorImageList, OneImagePerSetAndAPictureToLookAt) {
  // Qt keeps references to argc and argv, so both stay in this scope until the application is
  // deleted.
  int argc = 1;
  char name[] = "quillon_tests";
  char* argv[] = {name, nullptr};
  // The offscreen platform lets the test run without a display; a platform already set in the
  // environment is kept.
  if (qgetenv("QT_QPA_PLATFORM").isEmpty()) qputenv("QT_QPA_PLATFORM", "offscreen");
  // Qt allows one application object per process. If one exists, app stays null and the delete at
  // the end does nothing.
  QGuiApplication* app = qGuiApp ? nullptr : new QGuiApplication(argc, argv);
  CImageList images;
  images.Create(16, 16, 0, 0, 4);
  CColorImageList colors(images);
  const std::vector<std::vector<std::uint32_t>> sets = {
      {0xFF0000, 0x00FF00, 0x0000FF}, {0xFFCC00}, {1, 0x202020, 0x404040, 0x606060, 0x808080, 0xA0A0A0, 0xC0C0C0,
                                                   0xE0E0E0, 0xFFFFFF, 0xFF00FF}};
  EXPECT_EQ(colors.uGetImage(sets[0]), 0u);
  EXPECT_EQ(colors.uGetImage(sets[1]), 1u);
  // Asking again for a known set returns its first index, which is why five requests leave three
  // images.
  EXPECT_EQ(colors.uGetImage(sets[0]), 0u);
  EXPECT_EQ(colors.uGetImage(0xFFCC00u), 1u);
  EXPECT_EQ(colors.uGetImage(sets[2]), 2u);
  EXPECT_EQ(images.GetImageCount(), 3);
  QImage sheet(3 * 16 * 4, 16 * 4, QImage::Format_RGB32);
  for (int k = 0; k < 3; ++k) {
    const auto pixels = aDrawColorStripes(sets[k]);
    for (int y = 0; y < 64; ++y)
      for (int x = 0; x < 64; ++x) sheet.setPixel(k * 64 + x, y, pixels[(15 - y / 4) * 16 + x / 4]);
  }
  EXPECT_TRUE(sheet.save("color_image_list.png"));
  delete app;
}

}  // namespace
