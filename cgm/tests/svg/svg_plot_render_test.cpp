// Drawings without text made by plotutils from one plot, once as CGM and
// once as its own SVG: our SVG of the CGM, rendered, has the same ink as the
// plotutils SVG (both cropped to their ink and scaled to 400 pixels).
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "metafold/file.h"
#include "pictavo/image_api.h"
#include "svg/svg_test_support.h"

namespace metafold_svg_plot_tests {

constexpr int kPlotSide = 400;
constexpr int kPlotReach = 3;

// The ink (non-white pixels) of a rendering, cropped to its box and scaled
// to kPlotSide x kPlotSide cells.
struct SPlotInk {
  std::vector<char> vCells = std::vector<char>(kPlotSide * kPlotSide, 0);
  bool oAny = false;
  bool oAt(int x, int y) const { return x >= 0 && y >= 0 && x < kPlotSide && y < kPlotSide && vCells[y * kPlotSide + x]; }
};

bool oPlotRender(const std::string& svg, const std::string& png) {
  const std::string command = "rsvg-convert -w 800 -h 800 -b white -o '" + png + "' '" + svg + "' 2>/dev/null";
  return std::system(command.c_str()) == 0;
}

SPlotInk PlotInkOf(const std::string& png) {
  SPlotInk ink;
  CxImageAPI image(png.c_str(), 0);
  if (!image.IsValid()) return ink;
  const LONG width = static_cast<LONG>(image.GetWidth()), height = static_cast<LONG>(image.GetHeight());
  LONG x0 = width, y0 = height, x1 = -1, y1 = -1;
  std::vector<char> dark(static_cast<std::size_t>(width * height), 0);
  for (LONG y = 0; y < height; ++y)
    for (LONG x = 0; x < width; ++x) {
      const RGBQUAD c = image.GetPixelColor(x, y);
      if (std::min({c.rgbRed, c.rgbGreen, c.rgbBlue}) > 160) continue;
      dark[static_cast<std::size_t>(y * width + x)] = 1;
      x0 = std::min(x0, x);
      y0 = std::min(y0, y);
      x1 = std::max(x1, x);
      y1 = std::max(y1, y);
    }
  if (x1 < 0) return ink;
  ink.oAny = true;
  const double sx = (kPlotSide - 1.0) / std::max<LONG>(1, x1 - x0), sy = (kPlotSide - 1.0) / std::max<LONG>(1, y1 - y0);
  for (LONG y = y0; y <= y1; ++y)
    for (LONG x = x0; x <= x1; ++x)
      if (dark[static_cast<std::size_t>(y * width + x)])
        ink.vCells[static_cast<std::size_t>(static_cast<int>((y - y0) * sy + .5) * kPlotSide +
                                            static_cast<int>((x - x0) * sx + .5))] = 1;
  return ink;
}

// The share of a's ink that has ink of b within kPlotReach cells.
double dPlotCovered(const SPlotInk& a, const SPlotInk& b) {
  std::size_t total = 0, near = 0;
  for (int y = 0; y < kPlotSide; ++y)
    for (int x = 0; x < kPlotSide; ++x) {
      if (!a.oAt(x, y)) continue;
      ++total;
      bool found = false;
      for (int dy = -kPlotReach; dy <= kPlotReach && !found; ++dy)
        for (int dx = -kPlotReach; dx <= kPlotReach && !found; ++dx) found = b.oAt(x + dx, y + dy);
      if (found) ++near;
    }
  return total ? static_cast<double>(near) / static_cast<double>(total) : 0;
}

}  // namespace metafold_svg_plot_tests

TEST(MetafoldSvgRender, PlotutilsDrawingsMatchTheirOwnSvg) {
  using namespace metafold_svg_plot_tests;
  // Dashed lines are left out: the SVG dash arrays are the fixed patterns
  // of the line types, not the plotter's own.
  const char* options[] = {
      "-m 1 -S 4",               // solid line with markers
      "-m 1 -W 0.01",            // wide
      "-m 1 -S 16 0.05 -q 0.4",  // filled area under the line with markers
  };
  for (const char* option : options) {
    CTempDir dir;
    const std::string data = dir.sWrite("data.txt", "0 0\n1 2\n2 1\n3 3\n4 0\n5 2.5\n");
    const std::string meta = dir.sPath("p.meta"), cgm = dir.sPath("p.cgm"), theirs = dir.sPath("theirs.svg");
    const std::string make = "graph -T meta -g 0 " + std::string(option) + " < '" + data + "' > '" + meta +
                             "' && plot -T cgm '" + meta + "' > '" + cgm + "' && plot -T svg '" + meta + "' > '" +
                             theirs + "'";
    ASSERT_EQ(std::system(make.c_str()), 0) << option;
    CFileCGM file(cgm);
    std::set<std::string> messages;
    file.Parse(CStructCGM::eOutSaveSvg, &messages);
    const std::string ours = dir.sPath("ours.svg");
    file.SaveFile(ours, CStructCGM::eOutSaveSvg, nullptr);
    ASSERT_TRUE(oPlotRender(ours, dir.sPath("ours.png"))) << option;
    ASSERT_TRUE(oPlotRender(theirs, dir.sPath("theirs.png"))) << option;
    const SPlotInk a = PlotInkOf(dir.sPath("ours.png")), b = PlotInkOf(dir.sPath("theirs.png"));
    ASSERT_TRUE(a.oAny && b.oAny) << option;
    EXPECT_GE(dPlotCovered(a, b), .97) << option;
    EXPECT_GE(dPlotCovered(b, a), .97) << option;
  }
}
