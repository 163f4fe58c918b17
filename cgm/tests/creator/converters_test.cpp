// The converters of tile pixel data: TIFF and BMP files in memory, run
// length and bitmap images, Base64; data that run short never read outside.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "../cgm_test_support.h"
#include "creator/cgm_creator.h"
#include "pictavo/image_api.h"
#include "temp_dir.h"

namespace metafold_creator_tests {

DWORD uConverterLe32(const unsigned char* p) { return p[0] | (p[1] << 8) | (p[2] << 16) | (static_cast<DWORD>(p[3]) << 24); }

// True when the pixel (x, y counted from the top) is black.
bool oConverterBlack(const CxImageAPI& image, LONG x, LONG y) {
  const RGBQUAD c = image.GetPixelColor(x, static_cast<LONG>(image.GetHeight()) - 1 - y);
  return c.rgbRed < 128 && c.rgbGreen < 128 && c.rgbBlue < 128;
}

}  // namespace metafold_creator_tests

using metafold_creator_tests::oConverterBlack;
using metafold_creator_tests::uConverterLe32;

TEST(MetafoldCreator, TiffOfFaxData) {
  // The layout: 100 bytes of T.6 data give 262 bytes, the directory at 108.
  const std::vector<unsigned char> data(100, 0xAB);
  unsigned char* tiff = nullptr;
  unsigned long length = 0;
  CCgmCreator::FaxData2TifStream(data.data(), data.data() + data.size(), 40, 20, 2, &tiff, length);
  std::unique_ptr<unsigned char[]> owned(tiff);
  ASSERT_EQ(length, 262u);
  EXPECT_EQ(std::string(reinterpret_cast<char*>(tiff), 2), "II");
  EXPECT_EQ(uConverterLe32(tiff + 4), 108u);
  EXPECT_EQ(tiff[108], 11);
  EXPECT_EQ(std::memcmp(tiff + 8, data.data(), data.size()), 0);
  unsigned long shortLength = 0;
  unsigned char* other = nullptr;
  CCgmCreator::FaxData2TifStream(data.data(), data.data() + 10, 40, 20, 8, &other, shortLength);
  std::unique_ptr<unsigned char[]> ownedOther(other);
  EXPECT_EQ(shortLength, 10u + 120 + 30);

  // Round trip: a group 4 TIFF of the image kit, its strip wrapped again,
  // decodes to the same pixels.
  CxImageAPI source(32, 8, 1, 1);
  source.SetPaletteColor(0, 255, 255, 255);
  source.SetPaletteColor(1, 0, 0, 0);
  for (LONG x = 0; x < 32; ++x)
    for (LONG y = 0; y < 8; ++y) source.SetPixel(x, y, (x / 4 + y) % 2 == 0);
  source.SetFlags(1);
  source.SetCodecOption(4, 6);
  unsigned char* encoded = nullptr;
  LONG size = 0;
  ASSERT_TRUE(source.Encode(encoded, size, 6));
  const DWORD directory = uConverterLe32(encoded + 4);
  unsigned char* wrapped = nullptr;
  unsigned long wrappedLength = 0;
  CCgmCreator::FaxData2TifStream(encoded + 8, encoded + directory, 32, 8, 2, &wrapped, wrappedLength);
  std::free(encoded);
  std::unique_ptr<CxImageAPI> decoded(CCgmCreator::pCFaxData2Image(&wrapped, wrappedLength));
  delete[] wrapped;
  ASSERT_TRUE(decoded && decoded->IsValid());
  for (LONG x = 0; x < 32; ++x)
    for (LONG y = 0; y < 8; ++y)
      ASSERT_EQ(oConverterBlack(*decoded, x, 7 - y), (x / 4 + y) % 2 == 0) << x << "," << y;
  EXPECT_EQ(CCgmCreator::pCFaxData2Image(nullptr, 10), nullptr);
}

TEST(MetafoldCreator, MonochromeBitmaps) {
  // Width 9: two bytes a row, a stride of 4, 70 bytes for two rows.
  const unsigned char rows[] = {0x80, 0x80, 0x00, 0x00};  // top row: pixels 0 and 8 black
  struct {
    std::size_t uBytes;
    bool oConsistent, oTopBlack, oBottomBlack;
  } cases[] = {{4, true, true, false}, {6, false, true, false}, {2, true, false, true}};
  std::vector<unsigned char> longer(rows, rows + 4);
  longer.insert(longer.begin(), {0x80, 0x80});  // a surplus leading row
  for (const auto& c : cases) {
    const unsigned char* data = c.uBytes == 6 ? longer.data() : rows;
    unsigned char* bmp = nullptr;
    unsigned long length = 0;
    bool consistent = false;
    CCgmCreator::FaxData2BmpMonoStream(data, data + c.uBytes, 9, 2, &bmp, length, consistent);
    std::unique_ptr<unsigned char[]> owned(bmp);
    ASSERT_EQ(length, 70u);
    EXPECT_EQ(consistent, c.oConsistent) << c.uBytes;
    CxImageAPI image(bmp, length, 1);
    ASSERT_TRUE(image.IsValid());
    // Short data (one row) is the bottom row; the missing top row is white.
    EXPECT_EQ(oConverterBlack(image, 0, 0), c.oTopBlack) << c.uBytes;
    EXPECT_EQ(oConverterBlack(image, 8, 0), c.oTopBlack) << c.uBytes;
    EXPECT_FALSE(oConverterBlack(image, 1, 0)) << c.uBytes;
    EXPECT_EQ(oConverterBlack(image, 0, 1), c.oBottomBlack) << c.uBytes;
  }
}

TEST(MetafoldCreator, RunLengthAndBitmapImages) {
  // Runs of 4-bit counts: (5, black) fills row 0 and is cut there; (2,
  // white), (2, black) fill row 1.
  const unsigned char bitonal[] = {0x59, 0x0A};
  CxImageAPI* image = nullptr;
  CCgmCreator::FaxData2BmpRleStream(bitonal, bitonal + 2, 4, 3, 4, image);
  std::unique_ptr<CxImageAPI> owned(image);
  ASSERT_TRUE(image->IsValid());
  const bool expected[3][4] = {{true, true, true, true}, {false, false, true, true}, {false, false, false, false}};
  for (LONG y = 0; y < 3; ++y)
    for (LONG x = 0; x < 4; ++x) EXPECT_EQ(oConverterBlack(*image, x, y), expected[y][x]) << x << "," << y;

  // Colour runs in direct mode: count 2 of red, then the data end: white.
  CTestState t;
  t.S.oDirectColor = true;
  const unsigned char colour[] = {0x02, 0xFF, 0x00, 0x00};
  CxImageAPI* coloured = nullptr;
  CCgmCreator::FaxData2BmpRleColrStream(colour, colour + 4, 3, 2, 8, t.S, coloured);
  std::unique_ptr<CxImageAPI> ownedColour(coloured);
  const RGBQUAD red = coloured->GetPixelColor(1, 1), white = coloured->GetPixelColor(2, 0);
  EXPECT_EQ(red.rgbRed, 255);
  EXPECT_EQ(red.rgbGreen, 0);
  EXPECT_EQ(white.rgbBlue, 255);
  EXPECT_EQ(white.rgbGreen, 255);
  // Indexed: a missing index reads as black and enters the table.
  t.S.oDirectColor = false;
  const unsigned char indexed[] = {0x01, 0x63};
  CxImageAPI* lookup = nullptr;
  CCgmCreator::FaxData2BmpRleColrStream(indexed, indexed + 2, 1, 1, 8, t.S, lookup);
  std::unique_ptr<CxImageAPI> ownedLookup(lookup);
  EXPECT_TRUE(oConverterBlack(*lookup, 0, 0));
  EXPECT_EQ(t.S.mpColorTable.count(0x63), 1u);

  // 24-bit cells from the top; cells past the data are white.
  const unsigned char cells[] = {255, 0, 0, 0, 0, 255, 0, 255};
  CxImageAPI* bitmap = nullptr;
  CCgmCreator::FaxData2Bitmap(cells, sizeof cells, 2, 2, &bitmap);
  std::unique_ptr<CxImageAPI> ownedBitmap(bitmap);
  EXPECT_EQ(bitmap->GetPixelColor(0, 1).rgbRed, 255);
  EXPECT_EQ(bitmap->GetPixelColor(1, 1).rgbBlue, 255);
  EXPECT_EQ(bitmap->GetPixelColor(0, 0).rgbGreen, 255);  // white
}

TEST(MetafoldCreator, Base64AndRecords) {
  CTempDir dir;
  CCgmCreator creator(dir.sWrite("three.bin", std::string("\x00\x01\x02", 3)), dir.sPath("out.cgm"));
  EXPECT_EQ(creator.ImageToBase64(nullptr, 0), "AAEC");
  EXPECT_EQ(creator.ImageToBase64("abc", 3), "YWJj");
  CCgmCreator empty(dir.sWrite("empty.bin", ""), dir.sPath("out.cgm")), missing(dir.sPath("none"), "x.cgm");
  EXPECT_EQ(SThrownBy([&] { empty.ImageToBase64(nullptr, 0); }).uId, 39091u);
  EXPECT_EQ(SThrownBy([&] { missing.ImageToBase64(nullptr, 0); }).uId, 39091u);

  creator.AddHotspot(1, 2, 3, 4, "H", "name", "");
  creator.AddICN();
  CCgmCreator copy(creator);
  CCgmCreator moved(std::move(creator));
  ASSERT_EQ(copy.rvGetHotspots().size(), 1u);
  EXPECT_NE(copy.rvGetHotspots()[0].get(), moved.rvGetHotspots()[0].get());
  EXPECT_TRUE(copy.oGetIcnLabel());
  EXPECT_TRUE(creator.rvGetHotspots().empty());  // NOLINT(bugprone-use-after-move): moved from is empty
}
