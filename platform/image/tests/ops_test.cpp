// Operations of the kit: geometry, resampling, colour depth, channels and drawing.
#include "kit_fixtures.h"

using kittest::FillPattern;
using kittest::sFirstDifference;

namespace {

// A drawing target that keeps the last block it was given.
class CMemoryTarget : public CDrawTarget {
 public:
  bool oPutBlock(LONG x, LONG y, LONG cx, LONG cy, const BYTE* pBlock) override {
    mX = x;
    mY = y;
    mCx = cx;
    mCy = cy;
    mBlock.assign(pBlock, pBlock + static_cast<std::size_t>(cx) * cy * 4);
    return true;
  }
  LONG mX = 0, mY = 0, mCx = 0, mCy = 0;
  std::vector<BYTE> mBlock;
};

DWORD uPacked(RGBQUAD c) {
  return c.rgbBlue | (c.rgbGreen << 8) | (c.rgbRed << 16) | (static_cast<DWORD>(c.rgbReserved) << 24);
}

}  // namespace

TEST(Operations, CreateKeepsTheDepthsAndTheLimit) {
  struct SCase {
    DWORD w, h, bpp;
    bool ok;
    DWORD depth, colours;
  };
  const SCase cases[] = {{5, 5, 1, true, 1, 2},     {5, 5, 3, true, 4, 16},  {5, 5, 8, true, 8, 256},
                         {5, 5, 16, true, 24, 0},   {5, 5, 32, true, 24, 0}, {0, 5, 8, false, 0, 0},
                         {5, 0, 8, false, 0, 0},    // 0x80000008 bits is the first size refused
                         {0x10000000, 8, 1, true, 1, 2}, {0x10000001, 8, 1, false, 0, 0}, {0x08000001, 8, 2, false, 0, 0}};
  for (const SCase& c : cases) {
    if (c.ok && static_cast<ULONGLONG>(c.w) * c.h > 1000000) {
      CxImage probe;
      EXPECT_TRUE(probe.oCheckSize(c.w, c.h, c.bpp)) << c.w;
      continue;
    }
    CxImage image;
    EXPECT_EQ(image.Create(c.w, c.h, c.bpp), c.ok) << c.w << "x" << c.h << "x" << c.bpp;
    if (!c.ok) {
      EXPECT_FALSE(image.GetLastError().empty());
      continue;
    }
    EXPECT_EQ(image.GetBpp(), c.depth);
    EXPECT_EQ(image.GetNumColors(), c.colours);
    EXPECT_EQ(image.GetEffWidth() % 4, 0u);
  }
}

TEST(Operations, CropExpandAndRotateMovePixelsExactly) {
  for (DWORD bpp : {1u, 4u, 8u, 24u}) {
    CxImage image;
    FillPattern(image, 10, 6, bpp, bpp == 24);
    CxImage cropped;
    ASSERT_TRUE(image.Crop(2, 1, 7, 4, &cropped)) << bpp;
    ASSERT_EQ(cropped.GetWidth(), 5u);
    ASSERT_EQ(cropped.GetHeight(), 3u);
    // Top is counted from the top: row 1 from the top is DIB row 4; the crop's top row is its row 2.
    EXPECT_EQ(uPacked(cropped.GetPixelColor(0, 2)), uPacked(image.GetPixelColor(2, 4))) << bpp;
    CxImage wide;
    ASSERT_TRUE(image.Expand(0, 0, 3, 0, RGBQUAD{1, 2, 3, 0}, &wide)) << bpp;
    EXPECT_EQ(wide.GetWidth(), 13u);
    CxImage back;
    ASSERT_TRUE(wide.Crop(0, 0, 10, 6, &back));
    EXPECT_EQ(sFirstDifference(image, back), "") << bpp;
    CxImage turned;
    ASSERT_TRUE(image.Rotate(90, &turned)) << bpp;
    EXPECT_EQ(turned.GetWidth(), 6u);
    EXPECT_EQ(turned.GetHeight(), 10u);
    ASSERT_TRUE(turned.Rotate(270));
    EXPECT_EQ(sFirstDifference(image, turned), "") << bpp;
    ASSERT_TRUE(turned.Rotate(180));
    EXPECT_EQ(turned.GetPixelColor(0, 0).rgbRed, image.GetPixelColor(9, 5).rgbRed) << bpp;
  }
  CxImage image;
  FillPattern(image, 10, 6, 8);
  EXPECT_FALSE(image.Crop(5, 2, 5, 4));
  EXPECT_EQ(image.GetWidth(), 10u);
  ASSERT_TRUE(image.Rotate(30));
  EXPECT_EQ(image.GetWidth(), 12u);  // |10 cos 30| + |6 sin 30| rounded
}

TEST(Operations, ResampleModesAndOverflow) {
  // A 4 x 1 ramp of grey 0, 100, 200, 255 doubled in width.
  CxImage ramp;
  ASSERT_TRUE(ramp.Create(4, 1, 24));
  const BYTE levels[4] = {0, 100, 200, 255};
  for (LONG x = 0; x < 4; ++x) ramp.SetPixelColor(x, 0, RGBQUAD{levels[x], levels[x], levels[x], 0});
  struct SCase {
    int mode;
    BYTE expected[8];
  };
  const SCase cases[] = {{1, {0, 0, 100, 100, 200, 200, 255, 255}}, {0, {0, 25, 75, 125, 175, 214, 241, 255}}};
  for (const SCase& c : cases) {
    CxImage out;
    ASSERT_TRUE(ramp.Resample(8, 1, c.mode, &out));
    for (LONG x = 0; x < 8; ++x) EXPECT_NEAR(out.GetPixelColor(x, 0).rgbRed, c.expected[x], 1) << "mode " << c.mode << " x " << x;
  }
  // Shrinking with averaging takes in every pixel under the output pixel;
  // without it the filter reads only the two pixels at the centre (3.5).
  CxImage stripes;
  ASSERT_TRUE(stripes.Create(16, 1, 24));
  stripes.SetPixelColor(4, 0, RGBQUAD{255, 255, 255, 0});
  CxImage averaged, sampled;
  ASSERT_TRUE(stripes.Resample2(2, 1, IM_BILINEAR, OM_REPEAT, &averaged, false));
  ASSERT_TRUE(stripes.Resample2(2, 1, IM_BILINEAR, OM_REPEAT, &sampled, true));
  EXPECT_LT(averaged.GetPixelColor(0, 0).rgbRed, 60);
  EXPECT_NEAR(sampled.GetPixelColor(0, 0).rgbRed, 128, 1);
  // Background overflow darkens the edges, repeat keeps them.
  CxImage white;
  ASSERT_TRUE(white.Create(4, 4, 24));
  for (LONG y = 0; y < 4; ++y)
    for (LONG x = 0; x < 4; ++x) white.SetPixelColor(x, y, RGBQUAD{255, 255, 255, 0});
  CxImage repeat, background;
  ASSERT_TRUE(white.Resample2(8, 8, IM_BICUBIC, OM_REPEAT, &repeat));
  ASSERT_TRUE(white.Resample2(8, 8, IM_BICUBIC, OM_BACKGROUND, &background));
  EXPECT_EQ(repeat.GetPixelColor(0, 0).rgbRed, 255);
  EXPECT_LT(background.GetPixelColor(0, 0).rgbRed, 255);
  EXPECT_FALSE(white.Resample(0, 4));
}

// Each indexed depth straight to true colour, in rows that end inside a
// byte: every pixel the colour of its index.
TEST(Operations, IndexedDepthsRaisedToTrueColour) {
  for (const DWORD bpp : {1u, 4u, 8u}) {
    CxImage image;
    FillPattern(image, 13, 5, bpp);
    CxImage copy;
    copy.Copy(image);
    ASSERT_TRUE(copy.IncreaseBpp(24)) << bpp;
    EXPECT_EQ(copy.GetBpp(), 24u);
    EXPECT_EQ(sFirstDifference(image, copy), "") << bpp;
  }
}

TEST(Operations, DepthChangesAndGreyScale) {
  CxImage image;
  FillPattern(image, 9, 5, 4);
  CxImage copy;
  copy.Copy(image);
  ASSERT_TRUE(copy.IncreaseBpp(8));
  EXPECT_EQ(copy.GetBpp(), 8u);
  EXPECT_EQ(sFirstDifference(image, copy), "");
  ASSERT_TRUE(copy.IncreaseBpp(24));
  EXPECT_EQ(sFirstDifference(image, copy), "");
  EXPECT_FALSE(copy.IncreaseBpp(8));
  // Back to the image's own 16 colours: exact.
  ASSERT_TRUE(copy.DecreaseBpp(4, false, image.GetPalette(), 16));
  EXPECT_EQ(sFirstDifference(image, copy), "");
  // Black and white with and without error diffusion: a 50 % grey becomes a mix only with it.
  CxImage grey;
  ASSERT_TRUE(grey.Create(8, 8, 24));
  for (LONG y = 0; y < 8; ++y)
    for (LONG x = 0; x < 8; ++x) grey.SetPixelColor(x, y, RGBQUAD{128, 128, 128, 0});
  for (bool diffusion : {false, true}) {
    CxImage bw;
    bw.Copy(grey);
    ASSERT_TRUE(bw.DecreaseBpp(1, diffusion));
    int white = 0;
    for (LONG y = 0; y < 8; ++y)
      for (LONG x = 0; x < 8; ++x) white += bw.GetPixelIndex(x, y);
    if (diffusion) {
      EXPECT_NEAR(white, 32, 4);
    } else {
      EXPECT_EQ(white, 64);
    }
  }
  CxImage colour;
  FillPattern(colour, 6, 6, 24);
  ASSERT_TRUE(colour.GrayScale());
  EXPECT_EQ(colour.GetBpp(), 8u);
  EXPECT_TRUE(colour.IsGrayScale());
}

TEST(Operations, SplitAndCombineRestoreTheImage) {
  CxImage image;
  FillPattern(image, 7, 5, 24);
  CxImage r, g, b;
  ASSERT_TRUE(image.SplitRGB(&r, &g, &b));
  EXPECT_EQ(r.GetBpp(), 8u);
  EXPECT_EQ(r.GetPixelIndex(3, 2), image.GetPixelColor(3, 2).rgbRed);
  CxImage joined;
  ASSERT_TRUE(joined.Combine(&r, &g, &b, nullptr, 0));
  EXPECT_EQ(sFirstDifference(image, joined), "");
  EXPECT_FALSE(joined.Combine(&r, &g, &b, nullptr, 1));
  EXPECT_FALSE(joined.Combine(&r, nullptr, &b, nullptr, 0));
  CxImage small;
  FillPattern(small, 3, 3, 8);
  EXPECT_FALSE(joined.Combine(&r, &small, &b, nullptr, 0));
}

TEST(Operations, LinesAndDrawing) {
  CxImage image;
  ASSERT_TRUE(image.Create(6, 4, 24));
  image.DrawLine(-10, 0, 100, 0, RGBQUAD{0, 0, 255, 0});  // clipped at the edges
  image.DrawLine(0, 0, 5, 3, RGBQUAD{0, 255, 0, 0});
  EXPECT_EQ(image.GetPixelColor(3, 0).rgbRed, 255);
  EXPECT_EQ(image.GetPixelColor(5, 3).rgbGreen, 255);
  image.AlphaCreate();
  image.AlphaSet(5, 3, 0);
  CMemoryTarget target;
  EXPECT_EQ(image.Draw(&target, 10, 20, 12, 8), 1);
  EXPECT_EQ(target.mCx, 12);
  EXPECT_EQ(target.mCy, 8);
  // Rows are top-down: the first block row is the image's top row (y = 3).
  EXPECT_EQ(target.mBlock[0 * 4 + 3], 255);
  EXPECT_EQ(target.mBlock[11 * 4 + 3], 0);        // (5, 3) is transparent
  EXPECT_EQ(target.mBlock[(7 * 12 + 2) * 4 + 2], 255);  // bottom row: the red line
  EXPECT_EQ(image.Draw(nullptr, 0, 0, 1, 1), 0);
  CxImage empty;
  EXPECT_EQ(empty.Draw(&target, 0, 0, 4, 4), 0);
}

TEST(Operations, AttachAndDetachHandOverTheBlock) {
  CxImage image;
  FillPattern(image, 5, 3, 8);
  CxImage reference;
  reference.Copy(image);
  BYTE* block = image.DetachDIB();
  ASSERT_NE(block, nullptr);
  EXPECT_FALSE(image.IsValid());
  EXPECT_EQ(image.DetachDIB(), nullptr);
  CxImage other(IMAGE_TYPE_PNG);
  ASSERT_TRUE(other.AttachDIB(block));
  EXPECT_EQ(other.GetType(), 0u);
  EXPECT_EQ(sFirstDifference(reference, other), "");
  // An inconsistent header is refused and stays the caller's.
  auto* bad = static_cast<BYTE*>(std::calloc(1, 64));
  reinterpret_cast<BITMAPINFOHEADER*>(bad)->biBitCount = 7;
  EXPECT_FALSE(other.AttachDIB(bad));
  EXPECT_TRUE(other.IsValid());
  std::free(bad);
}
