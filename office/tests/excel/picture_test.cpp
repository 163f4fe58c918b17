// Pictures placed at a cell: natural size, fitted into a merged area, scaled to a height.
#include <gtest/gtest.h>

#include <regex>

#include "calvo/excel_sheet.h"
#include "ooxml/package.h"
#include "temp_dir.h"

namespace {

const std::wstring kLogo = L"" ZERAN_TEST_DATA "/logo_40x20.png";  // 40 x 20 pixels: 30 x 15 points

struct SAnchor {
  long long col, row, cx, cy, x, y;
};

std::vector<SAnchor> vAnchors(const std::wstring& path) {
  auto package = ooxml::CPackage::FromFile(path);
  const std::string* drawing = package.pPart("xl/drawings/drawing1.xml");
  std::vector<SAnchor> anchors;
  if (drawing == nullptr) return anchors;
  std::regex anchor(
      "<xdr:col>(\\d+)</xdr:col>.*?<xdr:row>(\\d+)</xdr:row>.*?<xdr:ext cx=\"(\\d+)\" cy=\"(\\d+)\"/>.*?"
      "<a:off x=\"(\\d+)\" y=\"(\\d+)\"/>");
  for (std::sregex_iterator it(drawing->begin(), drawing->end(), anchor), end; it != end; ++it)
    anchors.push_back(SAnchor{std::stoll((*it)[1]), std::stoll((*it)[2]), std::stoll((*it)[3]), std::stoll((*it)[4]),
                              std::stoll((*it)[5]), std::stoll((*it)[6])});
  return anchors;
}

TEST(Pictures, SizesAndPlaces) {
  CTempDir dir;
  CExlAppl app;
  app.oStart();
  app.oCreateBook(1);
  CExlSheet sheet(app);
  sheet.oOpen(0u);
  sheet.SetColumnWidth(0, 20);  // trunc(7 * 20 + 5) = 145 pixels
  sheet.SetRowHeight(0, 30);
  EXPECT_TRUE(sheet.oSetPicture(L"B2", kLogo, 0, 0));
  sheet.MergeRow(3, 5, 4);  // D5:F5, 3 columns of 64 pixels, 7.5 points high
  sheet.SetRowHeight(4, 7.5);
  EXPECT_TRUE(sheet.oSetPicture(3, 4, kLogo, -1, 0));
  EXPECT_TRUE(sheet.oSetPicture(0, 8, kLogo, 10, 4));
  EXPECT_FALSE(sheet.oSetPicture(0, 9, L"" ZERAN_TEST_DATA "/README.md", 0, 0));
  EXPECT_FALSE(sheet.oSetPicture(L"nowhere", kLogo, 0, 0));
  ASSERT_TRUE(app.oSaveAs(dir.sWPath("pictures.xlsx")));
  std::vector<SAnchor> anchors = vAnchors(dir.sWPath("pictures.xlsx"));
  ASSERT_EQ(anchors.size(), 3u);
  const long long emu = 12700;  // per point
  // Natural size at the top-left corner of B2: left 145 px = 108.75 pt, top 30 pt.
  EXPECT_EQ(anchors[0].col, 1);
  EXPECT_EQ(anchors[0].row, 1);
  EXPECT_EQ(anchors[0].cx, 30 * emu);
  EXPECT_EQ(anchors[0].cy, 15 * emu);
  EXPECT_EQ(anchors[0].x, static_cast<long long>(108.75 * emu + 0.5));
  EXPECT_EQ(anchors[0].y, 30 * emu);
  // Fitted into the merged area (144 x 7.5 points): the height rules, the aspect stays 2:1.
  EXPECT_EQ(anchors[1].cx, 15 * emu);
  EXPECT_EQ(anchors[1].cy, static_cast<long long>(7.5 * emu + 0.5));
  // Scaled: height 4 * 2.93 = 11.72 pt, width 23.44 pt fits within 10 * 2.7 = 27 pt.
  EXPECT_EQ(anchors[2].cy, static_cast<long long>(11.72 * emu + 0.5));
  EXPECT_EQ(anchors[2].cx, static_cast<long long>(23.44 * emu + 0.5));
}

}  // namespace
