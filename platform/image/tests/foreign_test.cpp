// Files written by other programs: Python scripts, ImageMagick, libtiff's and OpenJPEG's tools.
#include <tiffio.h>

#include "kit_fixtures.h"

using kittest::CTempDir;
using kittest::oHaveTool;
using kittest::oRun;

namespace {

const std::string kData = ZERAN_TEST_DATA;

// Reads the whole file and decodes it from memory. Type 0 leaves the format to be found from the
// data, which lets the tests check GetType afterwards. A file that cannot be opened reads as an
// empty buffer.
bool oDecodeFile(CxImage& image, const std::string& path, DWORD type) {
  std::vector<BYTE> data = kittest::vReadFile(path);
  return image.Decode(data.data(), data.size(), type);
}

RGBQUAD TopLeft(const CxImage& image) {
  // Rows count from the bottom, so the top row is height - 1: y = 8 for an image 9 high. The image
  // must have been decoded, as a height of 0 would give row -1.
  return image.GetPixelColor(0, static_cast<LONG>(image.GetHeight()) - 1, false);
}

}  // namespace

TEST(ForeignFiles, PythonWrittenInterlaced16BitPngAndLinearDng) {
  if (!oHaveTool("python3")) GTEST_SKIP() << "python3 missing";
  // The folder and the files in it go when the test ends, also when a failed ASSERT leaves it
  // early.
  CTempDir dir;
  ASSERT_TRUE(oRun("python3 " + kData + "/make_png16.py " + dir.sFile("a.png")));
  CxImage png;
  ASSERT_TRUE(oDecodeFile(png, dir.sFile("a.png"), 0)) << png.GetLastError();
  EXPECT_EQ(png.GetBpp(), 24u);
  EXPECT_EQ(png.GetWidth(), 5u);
  // Pixel (4, 2) from the top: red 240, green 200, blue (0xFFFF - 4000) >> 8.
  RGBQUAD c = png.GetPixelColor(4, 0, false);
  EXPECT_EQ(c.rgbRed, 240);
  EXPECT_EQ(c.rgbGreen, 200);
  // 61535 >> 8 is 240, the high byte of the sample. Scaling by 255 / 65535 would round to 239, so
  // this pins down how 16 bits become 8.
  EXPECT_EQ(c.rgbBlue, (0xFFFF - 4000) >> 8);

  ASSERT_TRUE(oRun("python3 " + kData + "/make_dng.py " + dir.sFile("a.dng")));
  CxImage raw;
  ASSERT_TRUE(oDecodeFile(raw, dir.sFile("a.dng"), 0)) << raw.GetLastError();
  // A DNG is built as a TIFF, so detection must tell it from a plain one.
  EXPECT_EQ(raw.GetType(), static_cast<DWORD>(IMAGE_TYPE_RAW));
  EXPECT_EQ(raw.GetWidth(), 32u);
  EXPECT_EQ(raw.GetHeight(), 32u);
  // The gradient runs from dark to bright red along x.
  EXPECT_LT(raw.GetPixelColor(0, 16, false).rgbRed, raw.GetPixelColor(31, 16, false).rgbRed);
}

TEST(ForeignFiles, ImageMagickFramesAndPages) {
  if (!oHaveTool("convert")) GTEST_SKIP() << "ImageMagick missing";
  CTempDir dir;
  struct SCase {
    const char* file;
    DWORD type;
    LONG frames;
  };
  // A frame count of 0 means that the count is not checked, as for the MNG.
  const SCase cases[] = {{"anim.gif", IMAGE_TYPE_GIF, 3}, {"pages.tif", IMAGE_TYPE_TIF, 3}, {"anim.mng", IMAGE_TYPE_MNG, 0}};
  for (const SCase& c : cases) {
    ASSERT_TRUE(oRun("convert -size 12x9 xc:red xc:blue xc:lime " + dir.sFile(c.file))) << c.file;
    CxImage image;
    ASSERT_TRUE(oDecodeFile(image, dir.sFile(c.file), 0)) << c.file << ": " << image.GetLastError();
    EXPECT_EQ(image.GetType(), c.type) << c.file;
    EXPECT_EQ(image.GetWidth(), 12u) << c.file;
    if (c.frames) {
      EXPECT_EQ(image.GetNumFrames(), c.frames) << c.file;
    }
    RGBQUAD first = TopLeft(image);
    EXPECT_EQ(first.rgbRed, 255) << c.file;
    EXPECT_EQ(first.rgbBlue, 0) << c.file;
    // Only the GIF and the TIFF are asked for their second frame.
    if (c.type == IMAGE_TYPE_MNG) continue;
    CxImage second;
    // Frames count from 0, so 1 is the blue one. The choice has to stand before Decode, which
    // reads it. Full blue without red rules out both the red and the lime frame.
    second.SetFrame(1);
    ASSERT_TRUE(oDecodeFile(second, dir.sFile(c.file), c.type)) << c.file;
    EXPECT_EQ(TopLeft(second).rgbBlue, 255) << c.file;
    EXPECT_EQ(TopLeft(second).rgbRed, 0) << c.file;
  }
}

TEST(ForeignFiles, Group4TiffFromTiffcpAndDamagedFaxData) {
  if (!oHaveTool("convert") || !oHaveTool("tiffcp")) GTEST_SKIP() << "ImageMagick or libtiff-tools missing";
  CTempDir dir;
  // Stored uncompressed, this file gives the reference pixels for the Group 4 copy made from it.
  ASSERT_TRUE(oRun("convert -size 64x48 pattern:checkerboard -type bilevel -depth 1 -compress none " + dir.sFile("bw.tif")));
  ASSERT_TRUE(oRun("tiffcp -c g4 " + dir.sFile("bw.tif") + " " + dir.sFile("g4.tif")));
  CxImage good;
  ASSERT_TRUE(oDecodeFile(good, dir.sFile("g4.tif"), IMAGE_TYPE_TIF)) << good.GetLastError();
  EXPECT_EQ(good.GetBpp(), 1u);
  // The sound file must count no errors, or the count above 0 for the damaged one would prove
  // nothing.
  EXPECT_EQ(good.GetErrorCount(), 0u);
  CxImage plain;
  ASSERT_TRUE(oDecodeFile(plain, dir.sFile("bw.tif"), IMAGE_TYPE_TIF));
  EXPECT_EQ(kittest::sFirstDifference(good, plain), "");

  // Overwrite the middle of the fax strip.
  TIFF* tif = TIFFOpen(dir.sFile("g4.tif").c_str(), "r");
  ASSERT_NE(tif, nullptr);
  uint64_t* offsets = nullptr;
  uint64_t* counts = nullptr;
  TIFFGetField(tif, TIFFTAG_STRIPOFFSETS, &offsets);
  TIFFGetField(tif, TIFFTAG_STRIPBYTECOUNTS, &counts);
  // The arrays belong to libtiff and go with TIFFClose, so the values are copied out first.
  uint64_t offset = offsets[0], count = counts[0];
  TIFFClose(tif);
  std::vector<BYTE> data = kittest::vReadFile(dir.sFile("g4.tif"));
  // Only the second quarter of the strip changes: with 40 bytes, those from 10 to 19. The
  // directory stays whole, so the size can still be read.
  for (uint64_t i = count / 4; i < count / 2; ++i) data[offset + i] = static_cast<BYTE>(0x13 * i);
  CxImage damaged;
  // Damaged fax data does not fail the decode; it shows in the error count instead.
  ASSERT_TRUE(damaged.Decode(data.data(), data.size(), IMAGE_TYPE_TIF)) << damaged.GetLastError();
  EXPECT_GT(damaged.GetErrorCount(), 0u);
  EXPECT_EQ(damaged.GetWidth(), 64u);
}

TEST(ForeignFiles, OpenJpegFilesAndCodeStreams) {
  if (!oHaveTool("opj_compress") || !oHaveTool("convert")) GTEST_SKIP() << "libopenjp2-tools missing";
  CTempDir dir;
  ASSERT_TRUE(oRun("convert -size 20x10 gradient:red-blue -depth 8 " + dir.sFile("in.ppm")));
  CxImage reference;
  ASSERT_TRUE(oDecodeFile(reference, dir.sFile("in.ppm"), IMAGE_TYPE_PNM));
  const std::pair<const char*, DWORD> cases[] = {{"out.jp2", IMAGE_TYPE_JP2}, {"out.j2k", IMAGE_TYPE_JPC}};
  for (auto [file, type] : cases) {
    // Two resolutions mean one halving. The default of six would halve five times, which needs 32
    // pixels a side, and the image is only 10 high.
    ASSERT_TRUE(oRun("opj_compress -n 2 -i " + dir.sFile("in.ppm") + " -o " + dir.sFile(file))) << file;
    CxImage image;
    ASSERT_TRUE(oDecodeFile(image, dir.sFile(file), 0)) << file << ": " << image.GetLastError();
    EXPECT_EQ(image.GetType(), type) << file;
    EXPECT_EQ(kittest::sFirstDifference(reference, image), "") << file;  // opj_compress is lossless by default
  }
}

namespace {

// CRC-32 of PNG and MNG chunks (type and data).
DWORD uChunkCrc(const std::vector<BYTE>& bytes) {
  DWORD crc = 0xFFFFFFFFu;
  for (BYTE b : bytes) {
    crc ^= b;
    // Bits go lowest first, so the polynomial is in its reflected form and is applied whenever a 1
    // is shifted out.
    for (int k = 0; k < 8; ++k) crc = crc & 1 ? 0xEDB88320u ^ (crc >> 1) : crc >> 1;
  }
  return crc ^ 0xFFFFFFFFu;
}

// Builds a whole chunk: length, type, data and CRC, 12 bytes more than the data, with both numbers
// high byte first. "IEND" without data gives 00 00 00 00, the four letters, then AE 42 60 82. The
// type must have at least four characters.
std::vector<BYTE> vChunk(const char* type, const std::vector<BYTE>& data) {
  std::vector<BYTE> body(type, type + 4);
  body.insert(body.end(), data.begin(), data.end());
  std::vector<BYTE> chunk;
  for (int i = 3; i >= 0; --i) chunk.push_back(static_cast<BYTE>(data.size() >> (8 * i)));
  chunk.insert(chunk.end(), body.begin(), body.end());
  // The length is left out of the CRC, which is why the body is built apart from the chunk.
  const DWORD crc = uChunkCrc(body);
  for (int i = 3; i >= 0; --i) chunk.push_back(static_cast<BYTE>(crc >> (8 * i)));
  return chunk;
}

}  // namespace

TEST(ForeignFiles, MngRepeatsAndLoopsGiveTheFirstFrame) {
  if (!oHaveTool("convert")) GTEST_SKIP() << "ImageMagick missing";
  CTempDir dir;
  ASSERT_TRUE(oRun("convert -size 12x9 xc:red xc:blue xc:lime " + dir.sFile("anim.mng")));
  const std::vector<BYTE> plain = kittest::vReadFile(dir.sFile("anim.mng"));
  // The frames inside a LOOP of 1000 rounds: after the signature, MHDR and
  // TERM (8 + 40 + 22 bytes), before MEND (the last 12).
  ASSERT_GT(plain.size(), 90u);
  // The type follows the chunk's 4 length bytes: 8 + 40 + 4 = 52. This stops the test if the file
  // is laid out differently, since the cuts below use fixed offsets.
  ASSERT_EQ(std::string(plain.begin() + 52, plain.begin() + 56), "TERM");
  std::vector<BYTE> looped(plain.begin(), plain.begin() + 70);
  // LOOP holds the nesting level 0 and the count 0x000003E8 = 1000; ENDL closes the same level.
  // They add 17 and 13 bytes.
  const std::vector<BYTE> loop = vChunk("LOOP", {0, 0, 0, 0x03, 0xE8}), end = vChunk("ENDL", {0});
  looped.insert(looped.end(), loop.begin(), loop.end());
  looped.insert(looped.end(), plain.begin() + 70, plain.end() - 12);
  looped.insert(looped.end(), end.begin(), end.end());
  looped.insert(looped.end(), plain.end() - 12, plain.end());
  // The cast gives both pointers one type, without which the braced list has no element type to
  // deduce.
  for (const std::vector<BYTE>* data : {&plain, static_cast<const std::vector<BYTE>*>(&looped)}) {
    CxImage image;
    ASSERT_TRUE(image.Decode(data->data(), data->size(), IMAGE_TYPE_MNG)) << image.GetLastError();
    EXPECT_EQ(image.GetWidth(), 12u);
    EXPECT_EQ(TopLeft(image).rgbRed, 255);
    EXPECT_EQ(TopLeft(image).rgbBlue, 0);
  }
  // A TERM that repeats an animation without showing it 2^31 times: the
  // first pass is all the decoder reads.
  const std::vector<BYTE> repeat = kittest::vReadFile(kData + "/term_repeat.mng");
  // A missing file reads as empty, so this tells it apart from a decode that fails.
  ASSERT_FALSE(repeat.empty());
  CxImage image;
  EXPECT_TRUE(image.Decode(repeat.data(), repeat.size(), IMAGE_TYPE_MNG)) << image.GetLastError();
  EXPECT_EQ(image.GetWidth(), 13u);
  // A damaged image that stops libmng with its row buffers allocated: they
  // are freed (the leak check of the test run sees to it).
  const std::vector<BYTE> rows = kittest::vReadFile(kData + "/row_leak.mng");
  ASSERT_FALSE(rows.empty());
  CxImage damaged;
  // The result is left unchecked because either outcome will do; what counts is the memory
  // released by the end of the test.
  damaged.Decode(rows.data(), rows.size(), IMAGE_TYPE_MNG);
}
