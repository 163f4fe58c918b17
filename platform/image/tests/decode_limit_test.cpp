// The decoding limit: declared sizes above it are refused before any decoding,
// an image at it decodes.
#include <string>

#include "kit_fixtures.h"

using kittest::FillPattern;
using kittest::vPatchedCodeStream;

namespace {

// Sets the process's decoding limit for one test and puts the default back.
class CDecodeLimit {
 public:
  explicit CDecodeLimit(ULONGLONG samples) { SetImageDecodeLimit(samples); }
  // 0 selects the default, not the value that was set before. Two of these objects should
  // therefore not overlap, as the end of the inner one would lift the limit of the outer one.
  ~CDecodeLimit() { SetImageDecodeLimit(0); }
  // A copy would reset the limit a second time, at a moment when the original still counts on it.
  CDecodeLimit(const CDecodeLimit&) = delete;
  CDecodeLimit& operator=(const CDecodeLimit&) = delete;
};

}  // namespace

TEST(DecodeLimit, EveryDecoderRefusesAboveTheLimitAndDecodesAtIt) {
  const struct {
    DWORD uType;
    DWORD uBpp;
    bool bAlpha;
    DWORD uComponents;  // as the encoded file declares them
  } cases[] = {
      {IMAGE_TYPE_BMP, 8, false, 1}, {IMAGE_TYPE_BMP, 24, false, 3}, {IMAGE_TYPE_BMP, 24, true, 4},
      {IMAGE_TYPE_PNG, 8, false, 1}, {IMAGE_TYPE_PNG, 24, false, 3}, {IMAGE_TYPE_PNG, 24, true, 4},
      {IMAGE_TYPE_GIF, 8, false, 1}, {IMAGE_TYPE_JPG, 24, false, 3}, {IMAGE_TYPE_TIF, 8, false, 1},
      {IMAGE_TYPE_TIF, 24, false, 3}, {IMAGE_TYPE_ICO, 8, false, 1}, {IMAGE_TYPE_TGA, 8, false, 1},
      {IMAGE_TYPE_TGA, 24, false, 3}, {IMAGE_TYPE_TGA, 24, true, 4}, {IMAGE_TYPE_PCX, 8, false, 1},
      {IMAGE_TYPE_PCX, 24, false, 3}, {IMAGE_TYPE_RAS, 8, false, 1}, {IMAGE_TYPE_RAS, 24, false, 3},
      {IMAGE_TYPE_PNM, 24, false, 3}, {IMAGE_TYPE_PGX, 8, false, 1}, {IMAGE_TYPE_WBMP, 1, false, 1},
      {IMAGE_TYPE_JP2, 24, false, 3}, {IMAGE_TYPE_JP2, 24, true, 4}, {IMAGE_TYPE_JPC, 24, false, 3},
  };
  for (const auto& c : cases) {
    const std::string name = "type " + std::to_string(c.uType) + " bpp " + std::to_string(c.uBpp) +
                             (c.bAlpha ? " alpha" : "");
    CxImage source;
    FillPattern(source, 37, 23, c.uBpp, c.bAlpha);
    std::vector<BYTE> data;
    ASSERT_TRUE(source.Encode(data, c.uType)) << name << ": " << source.GetLastError();
    // For 24 bits this is 37 * 23 * 3 = 2553 samples, with alpha 3404. A palette image counts one
    // sample per pixel, whatever its colours.
    const ULONGLONG samples = 37ull * 23 * c.uComponents;
    {
      CDecodeLimit limit(samples);
      CxImage atLimit;
      EXPECT_TRUE(atLimit.Decode(data.data(), data.size(), c.uType)) << name << ": " << atLimit.GetLastError();
      EXPECT_TRUE(atLimit.IsValid()) << name;
    }
    // One sample less than needed: the 24-bit case that passed with 2553 must fail with 2552.
    // Together the two limits pin the exact boundary. The block above has ended, so its reset
    // cannot undo this limit.
    CDecodeLimit limit(samples - 1);
    CxImage above;
    EXPECT_FALSE(above.Decode(data.data(), data.size(), c.uType)) << name;
    EXPECT_FALSE(above.IsValid()) << name;
    EXPECT_EQ(above.GetLastError(), "the declared size 37 x 23 x " + std::to_string(c.uComponents) + " (" +
                                        std::to_string(samples) + " samples) is above the decoding limit of " +
                                        std::to_string(samples - 1) + " samples")
        << name;
    // The header alone is still read.
    CxImage header;
    // The small limit is still in force here. It applies to decoding pixels, so a caller can learn
    // the size of an image that would be refused.
    header.SetEscape(-1);
    EXPECT_TRUE(header.Decode(data.data(), data.size(), c.uType)) << name << ": " << header.GetLastError();
    EXPECT_EQ(header.GetWidth(), 37u) << name;
  }
}

TEST(DecodeLimit, CodeStreamsDeclaringTooMuchAreRefusedBeforeDecoding) {
  // The expected messages quote the default limit, so a limit left over from another test would
  // make them wrong.
  ASSERT_EQ(GetImageDecodeLimit(), IMAGE_DEFAULT_DECODE_LIMIT);
  const struct {
    DWORD uWidth, uHeight, uTileWidth, uTileHeight;
    ULONGLONG uLimit;  // 0: the default
    const char* pcError;
  } cases[] = {
      {12000, 12000, 12000, 12000, 0,
       "the declared size 12000 x 12000 x 1 (144000000 samples) is above the decoding limit of 100000000 samples"},
      {10001, 10000, 10001, 10000, 0,
       "the declared size 10001 x 10000 x 1 (100010000 samples) is above the decoding limit of 100000000 samples"},
      // 3 x 3 tiles where a limit of 2048 samples allows 8.
      {48, 40, 16, 16, 2048, "the declared 9 tiles of 48 x 40 are above the decoding limit of 8 tiles"},
  };
  // In the tile case 48 x 40 gives 1920 samples, which is below 2048, so the sample check lets it
  // through and the tile count alone must stop it. The 2.5 tiles in height count as 3.
  for (const auto& c : cases) {
    CDecodeLimit limit(c.uLimit);
    const std::vector<BYTE> data = vPatchedCodeStream(c.uWidth, c.uHeight, c.uTileWidth, c.uTileHeight);
    CxImage image;
    EXPECT_FALSE(image.Decode(data.data(), data.size(), IMAGE_TYPE_JPC)) << c.uWidth;
    // The message has to name the declared size or tile count. An error about damaged data would
    // show that decoding had already begun.
    EXPECT_EQ(image.GetLastError(), c.pcError);
  }
  // 100 megapixels in one component are at the default limit: the header is
  // taken, the check passes (the decode at a limit is shown above, smaller).
  const std::vector<BYTE> atLimit = vPatchedCodeStream(10000, 10000, 10000, 10000);
  CxImage header;
  header.SetEscape(-1);
  ASSERT_TRUE(header.Decode(atLimit.data(), atLimit.size(), IMAGE_TYPE_JPC)) << header.GetLastError();
  EXPECT_EQ(header.GetWidth(), 10000u);
  EXPECT_EQ(header.GetHeight(), 10000u);
  CxImage image;
  EXPECT_TRUE(image.oCheckDecodeLimit(10000, 10000, 1));
  // The product is close to 2 to the power of 96 and does not fit 64 bits, yet it must be refused
  // like any other size above the limit.
  EXPECT_FALSE(image.oCheckDecodeLimit(0xFFFFFFFFull, 0xFFFFFFFFull, 0xFFFFFFFFull));
}
