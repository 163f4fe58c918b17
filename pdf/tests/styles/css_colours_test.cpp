// The colour table against an SVG renderer: one square per name, each
// pixel compared.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

#include "image/image.h"
#include "library/globals.h"
#include "styles/css_values.h"
#include "temp_dir.h"

// Draws an SVG with one 8 by 8 square per entry of the colour table, has rsvg-convert turn it into
// a PNG and compares the decoded pixels with the table. Both loops walk the same unchanged table,
// so the running index i ties an entry to its square in the drawing and in the check.
TEST(CssColours, TableEqualsRenderedSquares) {
  if (std::system("command -v rsvg-convert > /dev/null 2>&1") != 0) GTEST_SKIP() << "no rsvg-convert";
  const auto& table = rSGetFolivoGlobals().mColorNames;
  ASSERT_EQ(table.size(), 150u);
  constexpr int kSide = 8, kColumns = 15;
  // Rounds up, so a partly filled last row still gets its height: (150 + 14) / 15 gives 10 rows.
  const int rows = static_cast<int>((table.size() + kColumns - 1) / kColumns);
  std::ostringstream svg;
  svg << "<svg xmlns='http://www.w3.org/2000/svg' width='" << kSide * kColumns << "' height='" << kSide * rows
      << "'><rect width='100%' height='100%' fill='white'/>";
  int i = 0;
  for (const auto& entry : table) {
    svg << "<rect x='" << (i % kColumns) * kSide << "' y='" << (i / kColumns) * kSide << "' width='" << kSide
        << "' height='" << kSide << "' fill='" << entry.first << "'/>";
    ++i;
  }
  svg << "</svg>";
  CTempDir temp;
  const std::string in = temp.sPath("colours.svg"), out = temp.sPath("colours.png");
  // The temporary stream ends with this statement, which flushes and closes the file before the
  // converter reads it.
  std::ofstream(in) << svg.str();
  ASSERT_EQ(std::system(("rsvg-convert -o '" + out + "' '" + in + "'").c_str()), 0);
  std::ifstream file(out, std::ios::binary);
  const std::string png((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
  CxImage image;
  ASSERT_TRUE(image.Decode(reinterpret_cast<const BYTE*>(png.data()), png.size(), IMAGE_TYPE_PNG));
  ASSERT_EQ(image.GetWidth(), static_cast<DWORD>(kSide * kColumns));
  const LONG height = static_cast<LONG>(image.GetHeight());
  i = 0;
  for (const auto& [name, value] : table) {
    const DWORD want = value == 0x7FFFFFFFu ? 0xFFFFFFu : value;  // none shows the white beneath
    for (int dy = 0; dy < kSide; ++dy)
      for (int dx = 0; dx < kSide; ++dx) {
        const LONG x = (i % kColumns) * kSide + dx, y = (i / kColumns) * kSide + dy;
        // Rows count from the bottom here, from the top in the SVG: y 0 reads row 79 of 80.
        const RGBQUAD c = image.GetPixelColor(x, height - 1 - y, false);
        const DWORD got = c.rgbRed | (c.rgbGreen << 8) | (static_cast<DWORD>(c.rgbBlue) << 16);
        ASSERT_EQ(got, want) << name << " at " << dx << "," << dy;
      }
    ++i;
  }
}
