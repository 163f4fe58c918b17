// Round trips, detection, damaged input and the format-specific layouts of the kit's codecs.
#include <tiffio.h>

#include <algorithm>
#include <cstring>

#include "kit_fixtures.h"

using kittest::FillPattern;
using kittest::sFirstDifference;

namespace {

struct SRoundTrip {
  DWORD type;
  DWORD bpp;
  bool alpha;
  int tolerance;  // 0: lossless
};

// Many cases share one loop, so each check appends this label to tell which row of the table
// failed.
std::string sCaseName(const SRoundTrip& c) {
  return "type " + std::to_string(c.type) + " bpp " + std::to_string(c.bpp) + (c.alpha ? " alpha" : "");
}

}  // namespace

// Each case is encoded, detected from its bytes alone, decoded and compared with the source. A
// failed encode or decode ends the whole test, while a failed comparison lets the remaining cases
// run.
TEST(Codecs, RoundTripEveryWritableType) {
  const SRoundTrip cases[] = {
      {IMAGE_TYPE_BMP, 1, false, 0},  {IMAGE_TYPE_BMP, 4, false, 0},  {IMAGE_TYPE_BMP, 8, false, 0},
      {IMAGE_TYPE_BMP, 24, false, 0}, {IMAGE_TYPE_BMP, 24, true, 0},  {IMAGE_TYPE_PNG, 1, false, 0},
      {IMAGE_TYPE_PNG, 4, false, 0},  {IMAGE_TYPE_PNG, 8, false, 0},  {IMAGE_TYPE_PNG, 24, false, 0},
      {IMAGE_TYPE_PNG, 24, true, 0},  {IMAGE_TYPE_GIF, 8, false, 0},  {IMAGE_TYPE_GIF, 4, false, 0},
      {IMAGE_TYPE_JPG, 24, false, 40}, {IMAGE_TYPE_TIF, 1, false, 0},
      {IMAGE_TYPE_TIF, 4, false, 0},  {IMAGE_TYPE_TIF, 8, false, 0},  {IMAGE_TYPE_TIF, 24, false, 40},
      {IMAGE_TYPE_ICO, 8, false, 0},  {IMAGE_TYPE_ICO, 24, true, 0},  {IMAGE_TYPE_TGA, 8, false, 0},
      {IMAGE_TYPE_TGA, 24, false, 0}, {IMAGE_TYPE_TGA, 24, true, 0},  {IMAGE_TYPE_PCX, 4, false, 0},
      {IMAGE_TYPE_PCX, 8, false, 0},  {IMAGE_TYPE_PCX, 24, false, 0}, {IMAGE_TYPE_RAS, 1, false, 0},
      {IMAGE_TYPE_RAS, 8, false, 0},  {IMAGE_TYPE_RAS, 24, false, 0}, {IMAGE_TYPE_PNM, 24, false, 0},
      {IMAGE_TYPE_JP2, 24, false, 0}, {IMAGE_TYPE_JP2, 24, true, 0},  {IMAGE_TYPE_JPC, 24, false, 0},
  };
  for (const SRoundTrip& c : cases) {
    // 37 columns: rows need padding at every depth.
    CxImage source;
    // A row takes 5 bytes at 1 bit, 19 at 4 bits, 37 at 8 bits and 111 at 24 bits, none of them a
    // multiple of 4.
    FillPattern(source, 37, 23, c.bpp, c.alpha);
    if (c.tolerance > 0) {  // lossy codecs get a smooth picture
      // The largest values are 36 * 4 = 144 and 22 * 6 = 132, so no channel wraps in its byte. A
      // wrap would put a hard edge into the picture and push the lossy error up.
      for (DWORD y = 0; y < 23; ++y)
        for (DWORD x = 0; x < 37; ++x)
          source.SetPixelColor(static_cast<LONG>(x), static_cast<LONG>(y),
                               RGBQUAD{static_cast<BYTE>(x * 4), static_cast<BYTE>(y * 6), 128, 0});
    }
    std::vector<BYTE> data;
    ASSERT_TRUE(source.Encode(data, c.type)) << sCaseName(c) << ": " << source.GetLastError();
    EXPECT_EQ(CxImage::DetectType(data.data(), data.size()), c.type) << sCaseName(c);
    CxImage decoded;
    // Type 0 leaves the choice of decoder to detection, so the type checked below comes from the
    // data and not from the caller.
    ASSERT_TRUE(decoded.Decode(data.data(), data.size(), 0)) << sCaseName(c) << ": " << decoded.GetLastError();
    EXPECT_EQ(decoded.GetType(), c.type) << sCaseName(c);
    EXPECT_EQ(decoded.AlphaIsValid(), c.alpha) << sCaseName(c);
    // An empty string means that no pixel differs by more than the tolerance.
    EXPECT_EQ(sFirstDifference(source, decoded, c.tolerance), "") << sCaseName(c);
  }
}

TEST(Codecs, ReducedTypesKeepTheirLevels) {
  // PGX and grey PNM keep 8-bit grey, wireless bitmaps and PBM black and white.
  CxImage grey;
  FillPattern(grey, 19, 7, 8);
  grey.SetGrayPalette();
  CxImage bw;
  FillPattern(bw, 19, 7, 1);
  // Wireless bitmaps and PBM store no palette. Only plain black and white can come back from them,
  // so the two entries must be set to exactly these colours before the comparison.
  bw.SetPaletteColor(0, RGBQUAD{0, 0, 0, 0});
  bw.SetPaletteColor(1, RGBQUAD{255, 255, 255, 0});
  CxImage few;  // true colour with three colours: GIF keeps them exactly
  FillPattern(few, 19, 7, 24);
  // x % 3 * 100 yields 0, 100 and 200 while the other channels stay fixed, which makes three
  // colours in all and fits a GIF palette without loss.
  for (DWORD y = 0; y < 7; ++y)
    for (DWORD x = 0; x < 19; ++x) few.SetPixelColor(static_cast<LONG>(x), static_cast<LONG>(y), RGBQUAD{static_cast<BYTE>(x % 3 * 100), 9, 200, 0});
  const std::pair<CxImage*, DWORD> cases[] = {
      {&few, IMAGE_TYPE_GIF}, {&grey, IMAGE_TYPE_PGX}, {&grey, IMAGE_TYPE_PNM}, {&grey, IMAGE_TYPE_TIF}, {&grey, IMAGE_TYPE_JP2},
      {&bw, IMAGE_TYPE_WBMP},  {&bw, IMAGE_TYPE_PNM},   {&bw, IMAGE_TYPE_TIF}};
  for (auto [image, type] : cases) {
    std::vector<BYTE> data;
    ASSERT_TRUE(image->Encode(data, type)) << type;
    CxImage decoded;
    ASSERT_TRUE(decoded.Decode(data.data(), data.size(), type)) << type << ": " << decoded.GetLastError();
    // The true-colour source comes back from GIF with a palette, so its depth differs even though
    // its colours match. The other images must keep their depth.
    if (image != &few) {
      EXPECT_EQ(decoded.GetBpp(), image->GetBpp()) << type;
    }
    EXPECT_EQ(sFirstDifference(*image, decoded), "") << type;
  }
}

TEST(Codecs, HeaderOnlyDecodesGiveTheSizeWithoutPixels) {
  CxImage source;
  FillPattern(source, 41, 17, 24);
  for (DWORD type : {IMAGE_TYPE_BMP, IMAGE_TYPE_PNG, IMAGE_TYPE_JPG, IMAGE_TYPE_TIF, IMAGE_TYPE_GIF, IMAGE_TYPE_TGA,
                     IMAGE_TYPE_PCX, IMAGE_TYPE_RAS, IMAGE_TYPE_PNM, IMAGE_TYPE_JP2, IMAGE_TYPE_PGX, IMAGE_TYPE_WBMP,
                     IMAGE_TYPE_ICO}) {
    std::vector<BYTE> data;
    // The 24-bit source also goes to formats of lower depth, such as wireless bitmaps. The
    // encoders have to reduce it themselves; this test looks at the size and type, not at colours.
    ASSERT_TRUE(source.Encode(data, type)) << type;
    CxImage header;
    // The escape value must be set before Decode. It makes the decoder stop after the header: the
    // call succeeds and the size is known, yet IsValid stays false because there are no pixels.
    header.SetEscape(-1);
    EXPECT_TRUE(header.Decode(data.data(), data.size(), 0)) << type << ": " << header.GetLastError();
    EXPECT_FALSE(header.IsValid()) << type;
    EXPECT_EQ(header.GetWidth(), 41u) << type;
    EXPECT_EQ(header.GetHeight(), 17u) << type;
    EXPECT_EQ(header.GetType(), type) << type;
  }
}

TEST(Codecs, DamagedDataFailsWithAReason) {
  // Every prefix class and a few flipped bytes of each format: no crash, no read
  // past the buffer (the sanitizer build checks), a reason when the decode fails.
  CxImage source;
  FillPattern(source, 33, 21, 8);
  for (DWORD type : {IMAGE_TYPE_BMP, IMAGE_TYPE_PNG, IMAGE_TYPE_JPG, IMAGE_TYPE_TIF, IMAGE_TYPE_GIF, IMAGE_TYPE_TGA,
                     IMAGE_TYPE_PCX, IMAGE_TYPE_RAS, IMAGE_TYPE_PNM, IMAGE_TYPE_JP2, IMAGE_TYPE_JPC, IMAGE_TYPE_PGX,
                     IMAGE_TYPE_WBMP, IMAGE_TYPE_ICO}) {
    std::vector<BYTE> data;
    ASSERT_TRUE(source.Encode(data, type)) << type;
    // For a file of 900 bytes the cuts leave 1, 7, 300, 450 and 898 bytes. Except for the half
    // file, a decoder may accept what is left, for instance when just trailing bytes are gone.
    for (std::size_t cut : {std::size_t{1}, std::size_t{7}, data.size() / 3, data.size() / 2, data.size() - 2}) {
      std::vector<BYTE> part(data.begin(), data.begin() + static_cast<long>(cut));
      CxImage image;
      bool ok = image.Decode(part.data(), part.size(), type);
      // Half a file fails; OpenJPEG alone may keep what the first half holds.
      if (cut == data.size() / 2 && type != IMAGE_TYPE_JP2 && type != IMAGE_TYPE_JPC) {
        EXPECT_FALSE(ok) << type << " cut " << cut;
      }
      // A failed decode must leave both a message and an image without pixels, so that a caller
      // cannot mistake a partial picture for a result.
      if (!ok) {
        EXPECT_FALSE(image.GetLastError().empty()) << type << " cut " << cut;
        EXPECT_FALSE(image.IsValid()) << type << " cut " << cut;
      }
    }
    // The step spreads at most 29 positions over the file: 2900 bytes give a step of 101 and the
    // positions 0 to 2828. The added 1 keeps the loop moving for files shorter than 29 bytes.
    for (std::size_t at = 0; at < data.size(); at += 1 + data.size() / 29) {
      std::vector<BYTE> bad = data;
      bad[at] ^= 0xA5;
      CxImage image;
      // A changed byte in the pixel data can still decode into a different picture, so success is
      // accepted here. What counts is that a failure carries a reason.
      if (!image.Decode(bad.data(), bad.size(), type)) {
        EXPECT_FALSE(image.GetLastError().empty()) << type << " at " << at;
      }
    }
  }
}

TEST(Codecs, SizesBeyondTheLimitFailBeforeAllocation) {
  // A 65535 x 65535 true-colour bitmap header would need 12 GB.
  std::vector<BYTE> bmp = {'B', 'M', 0, 0, 0, 0, 0, 0, 0, 0, 54, 0, 0, 0, 40, 0, 0, 0, 0xFF, 0xFF, 0, 0, 0xFF, 0xFF, 0, 0,
                           1, 0, 24, 0};
  // The zeros complete the 54-byte header, including compression 0, and add a few pixel bytes.
  // Almost none of the declared pixels are present.
  bmp.resize(64, 0);
  // A PNM claiming 100000 x 100000 pixels, a Targa of 65535 x 65535 at 32 bits.
  std::string pnm = "P6 100000 100000 255\n";
  // An 18-byte header of type 2, uncompressed true colour: width and height are in bytes 12 to 15,
  // the depth is in byte 16, and three data bytes follow.
  std::vector<BYTE> tga = {0, 0, 2, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0xFF, 0xFF, 0xFF, 0xFF, 32, 0, 1, 2, 3};
  const std::vector<BYTE> cases[] = {bmp, std::vector<BYTE>(pnm.begin(), pnm.end()), tga};
  for (const auto& data : cases) {
    CxImage image;
    EXPECT_FALSE(image.Decode(data.data(), data.size(), 0));
    // The exact text matters: it tells this refusal from the one of the decoding limit, which
    // names the declared size.
    EXPECT_EQ(image.GetLastError(), "the image is too large");
  }
}

TEST(Codecs, DetectionNamesFormatsWithoutAnEncoder) {
  struct SCase {
    std::vector<BYTE> data;
    DWORD type;
    const char* error;
  };
  // An enhanced metafile starts with record type 1 and has its signature at offset 40, so 44 bytes
  // are the least that can show it.
  std::vector<BYTE> emf(44, 0);
  emf[0] = 1;
  std::memcpy(emf.data() + 40, " EMF", 4);
  const SCase cases[] = {
      {{0xD7, 0xCD, 0xC6, 0x9A, 0, 0}, IMAGE_TYPE_WMF, "metafiles are not supported"},
      {emf, IMAGE_TYPE_WMF, "metafiles are not supported"},
      {{'h', 'e', 'l', 'l', 'o', '!'}, IMAGE_TYPE_NONE, "unknown image format"},
  };
  for (const SCase& c : cases) {
    EXPECT_EQ(CxImage::DetectType(c.data.data(), c.data.size()), c.type);
    CxImage image;
    EXPECT_FALSE(image.Decode(c.data.data(), c.data.size(), 0));
    EXPECT_EQ(image.GetLastError(), c.error);
  }
  CxImage image;
  std::vector<BYTE> any = {1, 2, 3, 4};
  // The four bytes belong to no known format. The type passed in selects the error, in contrast to
  // the cases above, where detection finds it.
  EXPECT_FALSE(image.Decode(any.data(), any.size(), IMAGE_TYPE_SKA));
  EXPECT_EQ(image.GetLastError(), "the SKA format is not supported");
  // The image needs pixels from here on, so that Encode has something to write and the refusal
  // comes from the type.
  FillPattern(image, 4, 4, 24);
  std::vector<BYTE> out;
  for (DWORD type : {IMAGE_TYPE_WMF, IMAGE_TYPE_SKA, IMAGE_TYPE_MNG, IMAGE_TYPE_RAW}) {
    EXPECT_FALSE(image.Encode(out, type)) << type;
    EXPECT_FALSE(image.GetLastError().empty()) << type;
  }
}

TEST(Codecs, TiffCompressionFollowsTheDepthUnlessSet) {
  struct SCase {
    DWORD bpp;
    DWORD option;
    uint16_t expected;
  };
  // Option 0 leaves the choice to the depth: fax for 1 bit, LZW for 4 and 8 bits, JPEG for 24
  // bits. Any other option is a libtiff compression number and wins over the depth, so 24 bits
  // with option 1 are stored uncompressed.
  const SCase cases[] = {{1, 0, COMPRESSION_CCITTFAX4}, {4, 0, COMPRESSION_LZW},  {8, 0, COMPRESSION_LZW},
                         {24, 0, COMPRESSION_JPEG},     {24, 1, COMPRESSION_NONE}, {8, 8, COMPRESSION_ADOBE_DEFLATE}};
  kittest::CTempDir dir;
  for (const SCase& c : cases) {
    CxImage image;
    FillPattern(image, 40, 30, c.bpp);
    image.SetCodecOption(c.option, IMAGE_TYPE_TIF);
    std::vector<BYTE> data;
    ASSERT_TRUE(image.Encode(data, IMAGE_TYPE_TIF)) << c.bpp << ": " << image.GetLastError();
    kittest::WriteFile(dir.sFile("c.tif"), data);
    TIFF* tif = TIFFOpen(dir.sFile("c.tif").c_str(), "r");
    ASSERT_NE(tif, nullptr);
    // TIFFGetField writes through an untyped argument list, so the variable must have exactly the
    // width libtiff uses for this tag, which is 16 bits.
    uint16_t compression = 0;
    TIFFGetField(tif, TIFFTAG_COMPRESSION, &compression);
    EXPECT_EQ(compression, c.expected) << c.bpp << "/" << c.option;
    TIFFClose(tif);
  }
}

TEST(Codecs, TiffOneStripLiesAtOffsetEightBeforeTheDirectory) {
  CxImage image;
  FillPattern(image, 300, 200, 1);
  // The additional bit 0x10000 must not survive: the next check expects the strip flag alone.
  image.SetFlags(IMAGE_FLAG_TIFF_ONE_STRIP | 0x10000);
  EXPECT_EQ(image.GetFlags(), IMAGE_FLAG_TIFF_ONE_STRIP);
  image.SetCodecOption(COMPRESSION_CCITTFAX4, IMAGE_TYPE_TIF);
  std::vector<BYTE> data;
  ASSERT_TRUE(image.Encode(data, IMAGE_TYPE_TIF));
  // Secures the header bytes that are read below, before any of them is indexed.
  ASSERT_GE(data.size(), 16u);
  EXPECT_EQ(data[0], 'I');
  EXPECT_EQ(data[1], 'I');
  DWORD ifd = data[4] | (data[5] << 8) | (data[6] << 16) | (static_cast<DWORD>(data[7]) << 24);
  kittest::CTempDir dir;
  kittest::WriteFile(dir.sFile("s.tif"), data);
  TIFF* tif = TIFFOpen(dir.sFile("s.tif").c_str(), "r");
  ASSERT_NE(tif, nullptr);
  EXPECT_EQ(TIFFNumberOfStrips(tif), 1u);
  // libtiff hands out pointers to its own arrays. They are valid while the file is open, so every
  // check on them comes before TIFFClose.
  uint64_t* offsets = nullptr;
  uint64_t* counts = nullptr;
  TIFFGetField(tif, TIFFTAG_STRIPOFFSETS, &offsets);
  TIFFGetField(tif, TIFFTAG_STRIPBYTECOUNTS, &counts);
  EXPECT_EQ(offsets[0], 8u);
  // The directory follows the strip, at most one pad byte later (word alignment).
  EXPECT_GE(ifd, 8 + counts[0]);
  // A strip of 100 bytes ends at 108, where the directory can start at once. One of 101 bytes ends
  // at 109 and the directory moves to 110.
  EXPECT_LE(ifd, 8 + counts[0] + 1);
  TIFFClose(tif);
  CxImage back;
  ASSERT_TRUE(back.Decode(data.data(), data.size(), IMAGE_TYPE_TIF));
  EXPECT_EQ(sFirstDifference(image, back), "");
  EXPECT_EQ(back.GetErrorCount(), 0u);
}

// The handlers are global to the process and are not put back. The first half therefore needs a
// process in which nothing has removed them yet, and tests that run later find them gone.
TEST(Codecs, RemovedTiffHandlersReportToNobody) {
  // Before: libtiff's own handler prints; after: nothing, while the kit's
  // decoders still see their messages (the fax error count tests).
  testing::internal::CaptureStderr();
  TIFFError("probe", "%s", "before");
  EXPECT_NE(testing::internal::GetCapturedStderr().find("before"), std::string::npos);
  RemoveTiffMessageHandlers();
  testing::internal::CaptureStderr();
  TIFFError("probe", "%s", "after");
  TIFFWarning("probe", "%s", "after");
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
}

TEST(Codecs, SixteenBitBitmapsReadTheirOwnPixelSize) {
  // 3 x 2 pixels of 16 bits under a 108-byte header; rows of 8 bytes. The
  // header's masks (red, green, blue, alpha) apply with BI_BITFIELDS only.
  const auto bitmap = [](DWORD compression, DWORD alphaMask) {
    // The pixel offset in bytes 10 to 13 is 122, the 14-byte file header plus the 108-byte info
    // header. The resize below must fill up to exactly this position.
    std::vector<BYTE> data = {'B', 'M', 0, 0, 0, 0, 0, 0, 0, 0, 14 + 108, 0, 0, 0};
    const auto put32 = [&](DWORD v) {
      for (int i = 0; i < 4; ++i) data.push_back(static_cast<BYTE>(v >> (8 * i)));
    };
    put32(108);
    put32(3);
    put32(2);
    data.insert(data.end(), {1, 0, 16, 0});
    put32(compression);
    // Image size, two resolutions and two colour counts. After them the masks begin at offset 40
    // of the info header, where a reader of this header size looks for them.
    for (int i = 0; i < 5; ++i) put32(0);
    for (DWORD mask : {0x7C00u, 0x03E0u, 0x001Fu, alphaMask}) put32(mask);
    data.resize(14 + 108, 0);
    for (int row = 0; row < 2; ++row)
      data.insert(data.end(), {0x00, 0xFC, 0xE0, 0x03, 0x1F, 0x00, 0, 0});  // red (top bit set), green, blue
    return data;
  };
  // Alpha is expected when the masks apply (compression 3) and the alpha mask is not 0. With
  // compression 0 the pixels are plain 5-5-5 and the top bit of the red pixel is ignored.
  const struct {
    DWORD uCompression, uAlphaMask;
    bool bAlpha;
  } cases[] = {{0, 0x8000, false}, {0, 0, false}, {3, 0x8000, true}, {3, 0, false}};
  for (const auto& c : cases) {
    const std::vector<BYTE> data = bitmap(c.uCompression, c.uAlphaMask);
    CxImage image;
    ASSERT_TRUE(image.Decode(data.data(), data.size(), IMAGE_TYPE_BMP)) << c.uCompression << " " << image.GetLastError();
    EXPECT_EQ(image.AlphaIsValid(), c.bAlpha) << c.uCompression << " " << c.uAlphaMask;
    // The blue pixel lies in the second stored row, so it is found only if rows are stepped by 8
    // bytes. The 5-bit maximum 31 must widen to the full 255.
    const RGBQUAD red = image.GetPixelColor(0, 0, false), blue = image.GetPixelColor(2, 1, false);
    EXPECT_EQ(red.rgbRed, 255) << c.uCompression;
    EXPECT_EQ(blue.rgbBlue, 255) << c.uCompression;
  }
}
