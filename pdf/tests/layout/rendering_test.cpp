// Sources of tests/data/layout/render (with render.css) and of
// tests/data/layout/tables (with tables.css), rendered by poppler at 96 dpi
// and compared with the committed golden pictures (ZERAN_FOLIVO_REGOLD=1
// writes them instead).
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>

#include "folivo/document.h"
#include "folivo_test_files.h"
#include "fundel/exception.h"
#include "fundel/language.h"
#include "pictavo/image_api.h"
#include "temp_dir.h"

namespace folivo_rendering_test {

// The share of pixels where a channel differs by more than 32.
double dDiffering(const std::string& got, const std::string& golden, std::string& why) {
  CxImageAPI a(got.c_str(), 0);
  CxImageAPI b(golden.c_str(), 0);
  // An unreadable picture returns the worst share, 1, which is far above the caller's tolerance,
  // and the reason reaches the failure message through why.
  if (!a.IsValid() || !b.IsValid()) {
    why = "unreadable";
    return 1;
  }
  // The loop below runs over the size of a and reads b at the same places, so unequal sizes have
  // to end here.
  if (a.GetWidth() != b.GetWidth() || a.GetHeight() != b.GetHeight()) {
    why = "size " + std::to_string(a.GetWidth()) + "x" + std::to_string(a.GetHeight());
    return 1;
  }
  std::uint64_t differing = 0;
  for (LONG y = 0; y < static_cast<LONG>(a.GetHeight()); ++y)
    for (LONG x = 0; x < static_cast<LONG>(a.GetWidth()); ++x) {
      const RGBQUAD p = a.GetPixelColor(x, y);
      const RGBQUAD q = b.GetPixelColor(x, y);
      // A pixel counts once however many of its channels are off, and a difference of exactly 32
      // still passes.
      if (std::abs(p.rgbRed - q.rgbRed) > 32 || std::abs(p.rgbGreen - q.rgbGreen) > 32 ||
          std::abs(p.rgbBlue - q.rgbBlue) > 32)
        ++differing;
    }
  return static_cast<double>(differing) / (static_cast<double>(a.GetWidth()) * a.GetHeight());
}

// Renders every .xml source of the folder with the one style sheet. A failed ASSERT leaves this
// function, so the remaining sources are not tried; a failed EXPECT goes on.
void ExpectFolivoGoldenPictures(const std::string& folder, const std::string& css, std::size_t count) {
  const std::filesystem::path data = sFolivoGoldenPath(folder);
  std::vector<std::string> sources;
  for (const auto& entry : std::filesystem::directory_iterator(data))
    if (entry.path().extension() == ".xml") sources.push_back(entry.path().stem().string());
  // The directory iterator gives no fixed order; sorting keeps runs comparable.
  std::sort(sources.begin(), sources.end());
  ASSERT_EQ(sources.size(), count) << folder;
  // Only the presence of the variable counts, so an empty value also overwrites the pictures.
  const bool regold = std::getenv("ZERAN_FOLIVO_REGOLD") != nullptr;
  CTempDir temp;
  for (const std::string& name : sources) {
    CPDFMain doc;
    doc.SetStandardSizeParams();
    doc.SetImagePath(data.string());
    doc.SetStylePath(data.string());
    // A fixed date keeps the output from changing with the day of the run.
    doc.SetPrintDate(46029.5);
    const std::string pdf = temp.sPath(name + ".pdf");
    ASSERT_TRUE(doc.oPrintOpen(pdf));
    try {
      doc.GoFiles({css}, {(data / (name + ".xml")).string()}, nullptr);
      doc.PrintClose();
    } catch (const CVXExceptionA& e) {
      ADD_FAILURE() << name << ": " << e.sGetMsg(static_cast<DWORD>(eLangEnglish));
      continue;
    }
    std::string output;
    EXPECT_EQ(iFolivoRun("pdftoppm -r 96 -png " + pdf + " " + temp.sPath(name), &output), 0) << name;
    EXPECT_EQ(output, "") << name << ": poppler reports errors";
    EXPECT_EQ(iFolivoRun("qpdf --check " + pdf + " >/dev/null"), 0) << name;
    std::vector<std::filesystem::path> pages;
    // All sources share one temporary folder, so the name prefix separates this source's pages
    // from those rendered earlier.
    for (const auto& entry : std::filesystem::directory_iterator(temp.sPath("")))
      if (entry.path().extension() == ".png" && entry.path().stem().string().rfind(name + "-", 0) == 0)
        pages.push_back(entry.path());
    // pdftoppm pads page numbers to equal width, so sorting by name gives page order. The golden
    // names are not padded: page 01 of ten is compared with the picture ending in -1.
    std::sort(pages.begin(), pages.end());
    ASSERT_FALSE(pages.empty()) << name;
    for (std::size_t i = 0; i < pages.size(); ++i) {
      const std::filesystem::path golden = data / (name + "-" + std::to_string(i + 1) + ".png");
      if (regold) {
        std::filesystem::copy_file(pages[i], golden, std::filesystem::copy_options::overwrite_existing);
        continue;
      }
      std::string why;
      const double share = dDiffering(pages[i].string(), golden.string(), why);
      // In a picture of 100 by 100 pixels, 50 differing ones give 0.005 and pass; 51 fail.
      EXPECT_LE(share, 0.005) << golden.filename() << " " << why;
    }
  }
}

TEST(FolivoRendering, SourcesMatchTheirGoldenPictures) {
  if (std::system("command -v pdftoppm >/dev/null") != 0) GTEST_SKIP() << "poppler-utils";
  // The count must equal the number of .xml sources in the folder, or the test stops before
  // rendering.
  ExpectFolivoGoldenPictures("layout/render", "render.css", 12);
}

TEST(FolivoRendering, TablesAndHeadersMatchTheirGoldenPictures) {
  if (std::system("command -v pdftoppm >/dev/null") != 0) GTEST_SKIP() << "poppler-utils";
  ExpectFolivoGoldenPictures("layout/tables", "tables.css", 10);
}

}  // namespace folivo_rendering_test
