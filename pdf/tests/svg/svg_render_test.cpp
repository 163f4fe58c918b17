// SVG fixtures drawn on a page of their size, rendered with pdftoppm and
// compared with golden pictures; those without text also with the picture
// rsvg-convert makes of the same SVG.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "folivo/document.h"
#include "folivo_test_files.h"
#include "pictavo/image_api.h"
#include "temp_dir.h"

namespace folivo_svg_render_test {

// A picture as grey values, row by row from the top.
struct SGreyPicture {
  // The grey of pixel (x, y) sits at y * uWidth + x, so in a picture 200 wide (3, 2) is element
  // 403. The index isn't checked: x must stay below uWidth and y below uHeight.
  DWORD uWidth = 0, uHeight = 0;
  std::vector<int> vGrey;
  int iAt(DWORD x, DWORD y) const { return vGrey[static_cast<std::size_t>(y) * uWidth + x]; }
  // Greys of 200 and lighter count as background, so faint edge smoothing is not ink.
  bool oInk(DWORD x, DWORD y) const { return iAt(x, y) < 200; }
};

SGreyPicture SLoadPng(const std::string& path) {
  SGreyPicture picture;
  CxImageAPI image(path.c_str(), 4);
  picture.uWidth = image.GetWidth();
  picture.uHeight = image.GetHeight();
  for (DWORD y = 0; y < picture.uHeight; ++y)
    for (DWORD x = 0; x < picture.uWidth; ++x) {
      // GetPixelColor counts rows from the bottom, so the row is flipped to store the top one
      // first.
      const RGBQUAD c = image.GetPixelColor(static_cast<LONG>(x), static_cast<LONG>(picture.uHeight - 1 - y));
      // The weights add up to 100, which keeps white at 255. Pure red becomes 76 and is ink; pure
      // yellow becomes 226 and is not.
      picture.vGrey.push_back((c.rgbRed * 30 + c.rgbGreen * 59 + c.rgbBlue * 11) / 100);
    }
  return picture;
}

// The share of the ink pixels of a that have ink in b within two pixels.
double dInkCovered(const SGreyPicture& a, const SGreyPicture& b) {
  std::size_t ink = 0, covered = 0;
  for (DWORD y = 0; y < a.uHeight; ++y)
    for (DWORD x = 0; x < a.uWidth; ++x) {
      if (!a.oInk(x, y)) continue;
      ++ink;
      bool found = false;
      // The coordinates are unsigned, so the lower bound is tested before subtracting; y - 2 would
      // wrap in the top rows. For y = 1 the rows 0 to 3 are searched, and the first hit ends both
      // loops.
      for (DWORD v = y > 2 ? y - 2 : 0; !found && v <= std::min(y + 2, b.uHeight - 1); ++v)
        for (DWORD u = x > 2 ? x - 2 : 0; !found && u <= std::min(x + 2, b.uWidth - 1); ++u) found = b.oInk(u, v);
      if (found) ++covered;
    }
  // A picture without ink counts as fully covered, which avoids dividing zero by zero.
  return ink == 0 ? 1.0 : static_cast<double>(covered) / static_cast<double>(ink);
}

// The share of pixels whose grey values differ by more than 48.
double dDiffering(const SGreyPicture& a, const SGreyPicture& b) {
  std::size_t differ = 0;
  // One index walks both pictures, so they must have the same number of pixels; a difference of
  // exactly 48 still passes.
  for (std::size_t i = 0; i < a.vGrey.size(); ++i) differ += std::abs(a.vGrey[i] - b.vGrey[i]) > 48 ? 1 : 0;
  return static_cast<double>(differ) / static_cast<double>(a.vGrey.size());
}

// The SVG on a page of 150 x 120 points (200 x 160 pixels), as PDF.
void WriteSvgPdf(const std::string& svg, const std::string& pdf) {
  CPDFMain doc;
  doc.SetPageSize(150, 120);
  // ASSERT_TRUE returns from this function only, and needs it to return void.
  ASSERT_TRUE(doc.oPrintOpen(pdf));
  doc.AddThread(doc.pCAddSource("a.xml"));
  CPDFObjPage* page = doc.pCAddPage(nullptr);
  page->DrawImageSVG(0, 0, 150, 120, svg, 0);
  doc.PrintPage(page);
  doc.DeleteThread();
  doc.PrintClose();
}

TEST(SvgRender, FixturesMatchGoldenAndReference) {
  // Either tool missing skips the whole test, the golden comparisons included.
  if (iFolivoRun("command -v pdftoppm && command -v rsvg-convert") != 0) GTEST_SKIP() << "no pdftoppm or rsvg-convert";
  CTempDir temp;
  const struct {
    const char* pcName;
    bool oText;
  } fixtures[] = {
      {"circles", false},      {"ellipses", false},      {"lines", false},       {"path_lines", false},
      {"path_curves", false},  {"path_arcs", false},     {"rects", false},       {"groups_translate", false},
      {"groups_clip", false},  {"groups_mirror", false}, {"skewed_rects", false}, {"hatch", false},
      {"images", false},       {"text_anchors", true},   {"text_styles", true},
  };
  for (const auto& f : fixtures) {
    const std::string name = f.pcName;
    const std::string svg = sFolivoGoldenPath("svg/" + name + ".svg");
    const std::string pdf = temp.sPath(name + ".pdf");
    WriteSvgPdf(svg, pdf);
    // No extension here: pdftoppm appends .png to the name it is given.
    const std::string ours = temp.sPath(name);
    // At 96 dpi the 150 x 120 points become 150 * 96 / 72 = 200 by 160 pixels, the size asserted
    // below.
    ASSERT_EQ(iFolivoRun("pdftoppm -r 96 -png -singlefile '" + pdf + "' '" + ours + "'"), 0) << name;
    const SGreyPicture picture = SLoadPng(ours + ".png");
    ASSERT_EQ(picture.uWidth, 200u) << name;
    ASSERT_EQ(picture.uHeight, 160u) << name;
    const std::string golden = sFolivoGoldenPath("svg/" + name + ".png");
    // Setting the variable to any value replaces the golden picture before it is loaded, so the
    // golden comparison then compares the picture with its own copy.
    if (std::getenv("ZERAN_FOLIVO_REGOLD"))
      std::filesystem::copy_file(ours + ".png", golden, std::filesystem::copy_options::overwrite_existing);
    const SGreyPicture expected = SLoadPng(golden);
    ASSERT_EQ(expected.vGrey.size(), picture.vGrey.size()) << name;
    // Of 32000 pixels, 160 may differ.
    EXPECT_LE(dDiffering(picture, expected), 0.005) << name;
    if (f.oText) continue;
    const std::string reference = temp.sPath(name + "_ref.png");
    // The white background matters because SLoadPng ignores transparency.
    ASSERT_EQ(iFolivoRun("rsvg-convert -b white -o '" + reference + "' '" + svg + "'"), 0) << name;
    const SGreyPicture other = SLoadPng(reference);
    ASSERT_EQ(other.vGrey.size(), picture.vGrey.size()) << name;
    // Both directions are needed: a blank picture of ours would pass this check with 1.0, but the
    // next one would find the reference's ink uncovered.
    EXPECT_GE(dInkCovered(picture, other), 0.97) << name << ": our ink in the reference";
    EXPECT_GE(dInkCovered(other, picture), 0.97) << name << ": the reference's ink in ours";
  }
}

}  // namespace folivo_svg_render_test
