// The image facade: construction, type names, reading, changing and encoding.
#include <stdlib.h>

#include <cstring>
#include <thread>
#include <vector>

#include "kit_fixtures.h"
#include "pictavo/image_api.h"
#include "win/utf8.h"

using kittest::CTempDir;

namespace {

// A facade image of the given depth with a pattern; true colour gets a gradient.
void Pattern(CxImageAPI& image, DWORD w, DWORD h) {
  // Products are cut to a byte, so red wraps in wide images: x = 29 gives 261, stored as 5.
  for (DWORD y = 0; y < h; ++y)
    for (DWORD x = 0; x < w; ++x)
      image.SetPixel(static_cast<LONG>(x), static_cast<LONG>(y), RGB(static_cast<BYTE>(x * 9), static_cast<BYTE>(y * 5), 77));
}

// Uses EXPECT because a gtest ASSERT cannot be used in a function that returns a value. The path
// comes back even after a failed save.
std::string sSaved(CxImageAPI& image, const CTempDir& dir, const char* name, DWORD type) {
  std::string path = dir.sFile(name);
  EXPECT_TRUE(image.Save(path.c_str(), type)) << name << ": " << image.GetLastErrorMsg();
  return path;
}

}  // namespace

// Lookup ignores case, gives 0 for unknown or empty names, and must agree between the narrow and
// UTF-16 overloads.
TEST(Facade, TypeIdsFromNamesAndExtensions) {
  const std::pair<const char*, DWORD> names[] = {
      {"JPG", 3}, {"jpeg", 3}, {"JFIF", 3}, {"tiff", 6}, {"jpeg2000", 3}, {"j2k", 11}, {"CR2", 19}, {"bm", 0},
      {"", 0},    {"xyz", 0},  {"PnG", 4},  {"cur", 5},  {"wbmp", 9},     {"emf", 10}, {"j2c", 12}, {"ppm", 14},
      {"ras", 15}, {"jng", 17}, {"ska", 18}, {"orf", 19}};
  for (auto [name, id] : names) {
    EXPECT_EQ(CxImageAPI::GetTypeIdFromName(std::string(name)), id) << name;
    EXPECT_EQ(CxImageAPI::GetTypeIdFromName(sUtf8ToUtf16(name)), id) << name;
  }
  // The type matters for the last table entry: an out-of-range id falls back to the image's own
  // type, here 4, and so to "png". Ids 0, 7 and 19 give an empty string.
  CxImageAPI png(4);
  const std::pair<DWORD, const char*> extensions[] = {{1, "bmp"}, {2, "gif"}, {3, "jpg"}, {4, "png"}, {5, "ico"},
                                                      {6, "tif"}, {7, ""},    {0, ""},    {19, ""},   {0xFFFFFFFF, "png"}};
  for (auto [type, ext] : extensions) EXPECT_EQ(png.sGetTypeExtension(type), ext) << type;
}

// A facade whose file could not be opened must still answer calls with zero, null or false. Both
// error texts stay empty, unlike for a file that exists but cannot be decoded.
TEST(Facade, MissingFileGivesNeutralResults) {
  CxImageAPI image("/nonexistent/picture.png", 0);
  CxImageAPI wide(L"/nonexistent/picture.png", 0, true);
  for (CxImageAPI* p : {&image, &wide}) {
    EXPECT_FALSE(p->IsValid());
    EXPECT_EQ(p->GetWidth(), 0u);
    EXPECT_EQ(p->GetLastError(), "");
    EXPECT_EQ(p->GetLastErrorMsg(), "");
    EXPECT_EQ(p->GetBits(0), nullptr);
    EXPECT_FALSE(p->oHasMoreThan2Colors());
    EXPECT_FALSE(p->Crop(0, 0, 1, 1));
    EXPECT_FALSE(p->Save("/dev/null", 4));
    // Starting from null rules out the non-empty buffer as the reason for the failure.
    unsigned char* buffer = nullptr;
    LONG size = 0;
    EXPECT_FALSE(p->Encode(buffer, size, 4));
    EXPECT_EQ(p->pDetachDIB(), nullptr);
    // Returns nothing to check; the point is that the call gets through without an image.
    p->FillTransparency(1, 2, 3);
    EXPECT_EQ(p->Draw(nullptr, 0, 0, 1, 1), 0);
  }
}

TEST(Facade, FileConstructorsHeaderOnlyAndFull) {
  CTempDir dir;
  CxImageAPI source(31, 17, 24, 0);
  Pattern(source, 31, 17);
  std::string path = sSaved(source, dir, "pic.png", 4);
  struct SCase {
    bool wide;
    bool headerOnly;
  };
  // Covers both path types with and without header-only reading. Size and type are known from the
  // header, but IsValid stays false until pixels have been decoded.
  for (SCase c : {SCase{false, true}, SCase{true, true}, SCase{false, false}, SCase{true, false}}) {
    std::unique_ptr<CxImageAPI> image =
        c.wide ? std::make_unique<CxImageAPI>(sUtf8ToUtf16(path).c_str(), 0, c.headerOnly)
               : std::make_unique<CxImageAPI>(path.c_str(), 0, c.headerOnly);
    EXPECT_EQ(image->GetWidth(), 31u) << c.wide << c.headerOnly;
    EXPECT_EQ(image->GetHeight(), 17u);
    EXPECT_EQ(image->GetType(), 4u);
    EXPECT_EQ(image->IsValid(), !c.headerOnly);
    // A later Load decodes the whole image.
    EXPECT_TRUE(image->Load(path.c_str(), 0));
    EXPECT_TRUE(image->IsValid());
  }
  // A file that is not an image keeps the decoder's reason.
  std::string junk = dir.sFile("junk.png");
  // The same bytes are tried with type 4 given and then with type 0, so both ways of choosing a
  // decoder must refuse them.
  kittest::WriteFile(junk, {'n', 'o', 'p', 'e', '!', '!'});
  CxImageAPI bad(junk.c_str(), 4);
  EXPECT_FALSE(bad.IsValid());
  EXPECT_FALSE(bad.GetLastError().empty());
  EXPECT_FALSE(bad.Load(junk.c_str(), 0));
}

TEST(Facade, BlankImagesAndTheCreationLimit) {
  struct SCase {
    DWORD w, h, bpp;
    bool valid;
    DWORD depth, colours;
  };
  // Depths are raised to the next supported one: 2 becomes 4, 7 becomes 8 and 9 becomes 24. A zero
  // side or an excessive size must fail without an image.
  const SCase cases[] = {{8, 8, 1, true, 1, 2}, {8, 8, 2, true, 4, 16}, {8, 8, 7, true, 8, 256}, {8, 8, 9, true, 24, 0},
                         {0, 8, 8, false, 0, 0}, {0x10000001, 8, 1, false, 0, 0}, {0xFFFFFFFF, 0xFFFFFFFF, 24, false, 0, 0}};
  for (const SCase& c : cases) {
    CxImageAPI image(c.w, c.h, c.bpp, 0);
    EXPECT_EQ(image.IsValid(), c.valid) << c.w << "x" << c.h << "x" << c.bpp;
    // An error text is present exactly when creation failed.
    EXPECT_EQ(image.GetLastError().empty(), c.valid);
    if (!c.valid) continue;
    EXPECT_EQ(image.GetBpp(), c.depth);
    EXPECT_EQ(image.GetNumColors(), c.colours);
    EXPECT_EQ(image.GetPixelColor(3, 3).rgbRed, 0);
  }
}

TEST(Facade, ColourTests) {
  struct SCase {
    const char* name;
    DWORD bpp;
    std::vector<COLORREF> pixels;  // in row order of a 3 x 2 image
    bool moreThan2;
    bool blackWhite;
  };
  const COLORREF W = RGB(255, 255, 255), K = RGB(0, 0, 0), R = RGB(255, 0, 0), B = RGB(0, 0, 255);
  // The odd colour sits at the end in one case and at the start in another, so a test that stops
  // early or skips pixels would be caught.
  const SCase cases[] = {
      {"white red blue", 24, {W, W, W, W, R, B}, true, false},
      {"blue red white", 24, {B, R, W, W, W, W}, true, false},
      {"two colours", 24, {R, B, R, B, R, B}, false, false},
      {"black and white", 24, {K, W, K, W, W, W}, false, true},
      {"one grey pixel", 8, {K, W, K, RGB(128, 128, 128), W, W}, true, false},
  };
  for (const SCase& c : cases) {
    CxImageAPI image(3, 2, c.bpp, 0);
    // An indexed image can show just what its palette holds, so the colours used below must be
    // entered before the pixels are set.
    if (c.bpp == 8) {
      image.SetPaletteColor(0, 0, 0, 0);
      image.SetPaletteColor(1, 255, 255, 255);
      image.SetPaletteColor(2, 128, 128, 128);
    }
    // Turns the list position into coordinates: i = 4 is column 1, row 1.
    for (LONG i = 0; i < 6; ++i) image.SetPixel(i % 3, i / 3, c.pixels[i]);
    EXPECT_EQ(image.oHasMoreThan2Colors(), c.moreThan2) << c.name;
    EXPECT_EQ(image.oHasOnlyBlackWhite(), c.blackWhite) << c.name;
  }
  // 1-bit: never more than two colours, always black and white, whatever the palette.
  CxImageAPI bits(4, 4, 1, 0);
  bits.SetPaletteColor(0, 255, 0, 0);
  bits.SetPaletteColor(1, 0, 0, 255);
  bits.SetPixel(1, 1, true);
  EXPECT_FALSE(bits.oHasMoreThan2Colors());
  EXPECT_TRUE(bits.oHasOnlyBlackWhite());
  // Colours that differ only in alpha are different colours.
  CTempDir dir;
  CxImageAPI alpha(2, 2, 24, 0);
  std::vector<BYTE> png;
  {
    // The alpha layer is set on a kit image and reaches the facade as an encoded PNG. The pixels
    // share one colour with alphas 10, 20 and opaque, which makes three values.
    CxImage kit;
    ASSERT_TRUE(kit.Create(2, 2, 24));
    kit.AlphaCreate();
    kit.AlphaSet(0, 0, 10);
    kit.AlphaSet(1, 0, 20);
    ASSERT_TRUE(kit.Encode(png, IMAGE_TYPE_PNG));
  }
  ASSERT_TRUE(alpha.Decode(png.data(), static_cast<DWORD>(png.size()), 4));
  EXPECT_TRUE(alpha.oHasMoreThan2Colors());
}

TEST(Facade, GreyPalettesTransparencyAndBits) {
  struct SCase {
    std::vector<BYTE> levels;
    bool grey;
  };
  // Equal red, green and blue are not enough for a grey palette: levels {0, 1} pass and {0, 255}
  // fail, because entry i has to hold level i.
  for (const SCase& c : {SCase{{0, 1}, true}, SCase{{0, 255}, false}}) {
    CxImageAPI image(4, 4, 1, 0);
    for (BYTE i = 0; i < 2; ++i) image.SetPaletteColor(i, c.levels[i], c.levels[i], c.levels[i]);
    EXPECT_EQ(image.IsGrayScale(), c.grey);
  }
  CxImageAPI ramp(4, 4, 8, 0);
  // The counter is an int because a BYTE would wrap from 255 to 0 and the loop would not end.
  for (int i = 0; i < 256; ++i) ramp.SetPaletteColor(static_cast<BYTE>(i), static_cast<BYTE>(i), static_cast<BYTE>(i), static_cast<BYTE>(i));
  EXPECT_TRUE(ramp.IsGrayScale());
  CxImageAPI colour(4, 4, 24, 0);
  EXPECT_FALSE(colour.IsGrayScale());
  EXPECT_FALSE(ramp.IsTransparent());
  // Palette entries outside the palette are left alone.
  CxImageAPI small(4, 4, 1, 0);
  small.SetPaletteColor(5, 9, 9, 9);
  EXPECT_EQ(small.GetNumColors(), 2u);
  // GetBits: rows padded to 4 bytes, null at the height and without pixels.
  CxImageAPI image(5, 3, 24, 0);
  // Five pixels take 15 bytes, which padding rounds up to 16.
  EXPECT_EQ(image.GetBits(1) - image.GetBits(0), 16);
  EXPECT_EQ(image.GetBits(3), nullptr);
  CxImageAPI empty(0);
  EXPECT_EQ(empty.GetBits(0), nullptr);
}

TEST(Facade, TrimRightAndExpandRight) {
  struct SCase {
    LONG columns;
    bool result;
    DWORD width;
  };
  // Trimming the full width fails just like trimming more, and a refused call must leave the width
  // at 16.
  for (SCase c : {SCase{0, true, 16}, SCase{3, true, 13}, SCase{16, false, 16}, SCase{17, false, 16}}) {
    CxImageAPI image(16, 5, 8, 0);
    image.SetPaletteColor(1, 255, 0, 0);
    // Sets index 1, the red entry, at column 12. That is the last column left after trimming 3 of
    // 16, so an edge off by one would lose it.
    image.SetPixel(12, 2, true);
    EXPECT_EQ(image.TrimRight(c.columns), c.result) << c.columns;
    EXPECT_EQ(image.GetWidth(), c.width) << c.columns;
    EXPECT_EQ(image.GetHeight(), 5u);
    if (c.width == 13) {
      EXPECT_EQ(image.GetPixelColor(12, 2).rgbRed, 255);
    }
  }
  CxImageAPI image(4, 2, 24, 0);
  // RGBQUAD starts with blue, so the second value makes the added columns green. Width goes from 4
  // to 7; column 6 is new and column 3 keeps its black.
  ASSERT_TRUE(image.ExpandRight(3, RGBQUAD{0, 255, 0, 0}));
  EXPECT_EQ(image.GetWidth(), 7u);
  EXPECT_EQ(image.GetPixelColor(6, 1).rgbGreen, 255);
  EXPECT_EQ(image.GetPixelColor(3, 1).rgbGreen, 0);
}

TEST(Facade, CodecOptionSlotsAndFlags) {
  CxImageAPI image(6);
  struct SCase {
    DWORD setType;
    DWORD readType;
  };
  // 0, 16 and ids above 19 stand for the image's own type (6).
  for (SCase c : {SCase{6, 16}, SCase{6, 0}, SCase{20, 6}, SCase{17, 17}, SCase{19, 19}}) {
    // Values derive from the slot, such as 601 for type 6 and 2001 for id 20, so a read from the
    // wrong slot shows up as a different number.
    EXPECT_TRUE(image.SetCodecOption(c.setType * 100 + 1, c.setType));
    EXPECT_EQ(image.GetCodecOption(c.readType), c.setType * 100 + 1) << c.setType << "/" << c.readType;
  }
  // Nothing was stored for type 4, so it must read 0 and not another slot's value.
  EXPECT_EQ(image.GetCodecOption(4), 0u);
  // With type 0 the image's own slot is slot 0, which id 16 must reach as well.
  CxImageAPI none(0);
  none.SetCodecOption(7, 0);
  EXPECT_EQ(none.GetCodecOption(16), 7u);
}

TEST(Facade, EncodeNeedsAnEmptyBufferAndRoundTrips) {
  CxImageAPI image(9, 7, 24, 0);
  Pattern(image, 9, 7);
  unsigned char* buffer = nullptr;
  LONG size = 0;
  ASSERT_TRUE(image.Encode(buffer, size, 4));
  ASSERT_NE(buffer, nullptr);
  // Kept to show that the refused second call leaves the caller's pointer alone.
  unsigned char* first = buffer;
  EXPECT_FALSE(image.Encode(buffer, size, 4));
  EXPECT_EQ(buffer, first);
  EXPECT_EQ(image.GetLastErrorMsg(), "the buffer must be empty");
  CxImageAPI back(buffer, static_cast<DWORD>(size), 0);
  // The encoded buffer belongs to the caller and is released with free. The decoded image must not
  // depend on it, since its pixels are read afterwards.
  std::free(buffer);
  ASSERT_TRUE(back.IsValid());
  EXPECT_EQ(back.GetType(), 4u);
  for (LONG y = 0; y < 7; ++y)
    for (LONG x = 0; x < 9; ++x)
      EXPECT_EQ(back.GetPixelColor(x, y).rgbRed, image.GetPixelColor(x, y).rgbRed);
}

TEST(Facade, FillTransparencyBlendsOntoTheColour) {
  // True colour with alpha: a = 51 / 255 = 0.2 of red 200 over fill 100 gives 120.
  std::vector<BYTE> png;
  {
    CxImage kit;
    ASSERT_TRUE(kit.Create(2, 1, 24));
    kit.SetPixelColor(0, 0, RGBQUAD{0, 0, 200, 0});
    kit.SetPixelColor(1, 0, RGBQUAD{0, 0, 200, 0});
    kit.AlphaCreate();
    // Pixel 1 keeps the opaque alpha from AlphaCreate, so one blended and one untouched pixel can
    // be compared.
    kit.AlphaSet(0, 0, 51);
    ASSERT_TRUE(kit.Encode(png, IMAGE_TYPE_PNG));
  }
  CxImageAPI alpha(png.data(), static_cast<DWORD>(png.size()), 4);
  alpha.FillTransparency(100, 0, 0);
  EXPECT_EQ(alpha.GetPixelColor(0, 0).rgbRed, 120);
  EXPECT_EQ(alpha.GetPixelColor(0, 0).rgbReserved, 51);  // alpha stays
  EXPECT_EQ(alpha.GetPixelColor(1, 0).rgbRed, 200);       // opaque pixel untouched

  // Palette with a transparent index: those pixels get the nearest palette colour.
  std::vector<BYTE> gif;
  {
    CxImage kit;
    ASSERT_TRUE(kit.Create(3, 1, 8));
    kit.SetPaletteColor(1, RGBQUAD{0, 0, 250, 0});
    kit.SetPaletteColor(2, RGBQUAD{0, 255, 0, 0});
    // Pixel 0 uses entry 2, which becomes the transparent index below, while pixel 1 uses the
    // black entry 0.
    kit.SetPixelIndex(0, 0, 2);
    kit.SetPixelIndex(1, 0, 0);
    kit.SetTransIndex(2);
    ASSERT_TRUE(kit.Encode(gif, IMAGE_TYPE_GIF));
  }
  CxImageAPI indexed(gif.data(), static_cast<DWORD>(gif.size()), 2);
  ASSERT_TRUE(indexed.IsTransparent());
  EXPECT_EQ(indexed.GetTransColor().rgbGreen, 255);
  // The palette has no pure red 255, so the fill settles on entry 1 with red 250.
  indexed.FillTransparency(255, 0, 0);
  EXPECT_EQ(indexed.GetPixelColor(0, 0).rgbRed, 250);
  EXPECT_EQ(indexed.GetPixelColor(1, 0).rgbRed, 0);

  // True colour marked by a transparent index: the pixels of the transparent colour.
  CxImageAPI truecolour(3, 1, 24, 0);
  truecolour.SetPixel(1, 0, RGB(0, 255, 0));
  CxImageAPI target(0);
  // Raising the depth keeps the transparent index, which leads FillTransparency into its
  // comparison by colour.
  ASSERT_TRUE(indexed.IncreaseBpp(24));
  EXPECT_TRUE(indexed.IsTransparent());
  // Set after the conversion, yet it is filled as well, because in true colour a pixel counts as
  // transparent by its colour and not by how it came about.
  indexed.SetPixel(2, 0, RGB(0, 255, 0));
  indexed.FillTransparency(1, 2, 3);
  EXPECT_EQ(indexed.GetPixelColor(2, 0).rgbRed, 1);
  EXPECT_EQ(indexed.GetPixelColor(1, 0).rgbRed, 0);
  // Nothing transparent: no change.
  truecolour.FillTransparency(9, 9, 9);
  EXPECT_EQ(truecolour.GetPixelColor(1, 0).rgbGreen, 255);
}

// Every pixel of the transparent index takes the fill's nearest palette
// colour, on every row of pictures whose rows are padded or not and of
// palettes of several sizes; the other pixels keep theirs.
TEST(Facade, FillTransparencyReachesEveryRow) {
  // At a byte a pixel, rows of 5, 8 and 13 take 8, 8 and 16 bytes, giving both padded and unpadded
  // rows.
  for (const LONG width : {5, 8, 13})
    for (const DWORD colours : {2u, 16u, 256u}) {
      std::vector<BYTE> gif;
      {
        CxImage kit;
        ASSERT_TRUE(kit.Create(static_cast<DWORD>(width), 4, 8));
        for (DWORD i = 0; i < colours; ++i)
          kit.SetPaletteColor(static_cast<BYTE>(i), RGBQUAD{static_cast<BYTE>(i / 2), static_cast<BYTE>(i % 7), 40, 0});
        // Replaces two entries of the ramp, so it must follow the loop. Entry 0 is the closest
        // colour to the white fill, and entry 1 is the one made transparent.
        kit.SetPaletteColor(0, RGBQUAD{250, 250, 250, 0});
        kit.SetPaletteColor(1, RGBQUAD{0, 255, 0, 0});
        // Spreads the indices over the rows: with 16 colours, (5, 2) gives 17 % 16 = 1, a
        // transparent pixel.
        for (LONG y = 0; y < 4; ++y)
          for (LONG x = 0; x < width; ++x) kit.SetPixelIndex(x, y, static_cast<BYTE>((x * 3 + y) % colours));
        kit.SetTransIndex(1);
        ASSERT_TRUE(kit.Encode(gif, IMAGE_TYPE_GIF));
      }
      CxImageAPI image(gif.data(), static_cast<DWORD>(gif.size()), 2);
      ASSERT_TRUE(image.IsTransparent());
      // Colours are copied row by row before the fill, so pixel (x, y) is found at y * width + x.
      std::vector<RGBQUAD> before;
      for (LONG y = 0; y < 4; ++y)
        for (LONG x = 0; x < width; ++x) before.push_back(image.GetPixelColor(x, y));
      image.FillTransparency(255, 255, 255);
      for (LONG y = 0; y < 4; ++y)
        for (LONG x = 0; x < width; ++x) {
          const RGBQUAD was = before[static_cast<std::size_t>(y * width + x)], now = image.GetPixelColor(x, y);
          // Green 255 with blue 0 belongs to entry 1 alone: the ramp's green stays at 6 or below
          // and entry 0 has 250. The old colour therefore tells which pixels had to change.
          const bool transparent = was.rgbGreen == 255 && was.rgbBlue == 0;
          EXPECT_EQ(now.rgbBlue, transparent ? 250 : was.rgbBlue)
              << width << " x 4, " << colours << " colours, " << image.GetBpp() << " bits, at " << x << "," << y;
          EXPECT_EQ(now.rgbGreen, transparent ? 250 : was.rgbGreen) << width << " " << colours << " " << x << "," << y;
        }
    }
}

TEST(Facade, TargetsSplitCombineAndTheBlock) {
  CxImageAPI image(8, 6, 24, 0);
  Pattern(image, 8, 6);
  CxImageAPI cropped(0), rotated(0), resampled(0);
  // Right and bottom are exclusive, so columns 1 to 4 and rows 1 to 3 remain: 4 x 3.
  ASSERT_TRUE(image.Crop(1, 1, 5, 4, &cropped));
  EXPECT_EQ(cropped.GetWidth(), 4u);
  // A quarter turn swaps the sides, so the 8 x 6 image becomes 6 wide.
  ASSERT_TRUE(image.Rotate(90, &rotated));
  EXPECT_EQ(rotated.GetWidth(), 6u);
  ASSERT_TRUE(image.Resample(16, 12, 2, &resampled));
  EXPECT_EQ(resampled.GetHeight(), 12u);
  // The target already holds the 16 x 12 result, so this also covers writing to a facade in use.
  ASSERT_TRUE(image.Resample2(4, 3, IM_NEAREST_NEIGHBOUR, OM_WRAP, &resampled));
  EXPECT_EQ(image.GetWidth(), 8u);  // the source is unchanged
  CxImageAPI r(0), g(0), b(0), joined(0);
  ASSERT_TRUE(image.SplitRGB(&r, &g, &b));
  // Joining the three channels without alpha must restore the colour; pixel (5, 4) has green 4 * 5
  // = 20.
  ASSERT_TRUE(joined.Combine(&r, &g, &b, nullptr, 0));
  EXPECT_EQ(joined.GetPixelColor(5, 4).rgbGreen, image.GetPixelColor(5, 4).rgbGreen);
  CxImageAPI missing("/nonexistent.png", 0);
  // Must fail and not fall back to cropping the source itself.
  EXPECT_FALSE(image.Crop(0, 0, 2, 2, &missing));
  // From here on the image itself changes, so the checks that rely on the unchanged source come
  // before.
  ASSERT_TRUE(image.DecreaseBpp(8, true));
  ASSERT_TRUE(image.GrayScale());
  EXPECT_TRUE(image.IsGrayScale());
  // The block leaves the first image, which becomes invalid, and passes to the second one below.
  void* block = image.pDetachDIB();
  ASSERT_NE(block, nullptr);
  EXPECT_FALSE(image.IsValid());
  CxImageAPI other(4);
  other.AttachDIB(block);
  EXPECT_TRUE(other.IsValid());
  // Attaching a block resets the type: the facade was made as type 4 and now reports 0.
  EXPECT_EQ(other.GetType(), 0u);
  EXPECT_EQ(other.GetWidth(), 8u);
  // A null block is ignored and the attached image stays.
  other.AttachDIB(nullptr);
  EXPECT_TRUE(other.IsValid());
}

TEST(Facade, Jpeg2000FilesDecodeOnFourThreadsAtOnce) {
  CTempDir dir;
  CxImageAPI source(64, 48, 24, 0);
  Pattern(source, 64, 48);
  std::string path = sSaved(source, dir, "pic.jp2", 11);
  // One counter per thread. Separate int elements can be written at the same time without a lock.
  std::vector<int> ok(4, 0);
  std::vector<std::thread> threads;
  for (int t = 0; t < 4; ++t) {
    // t is captured by value because the loop changes it while threads run; the rest is shared by
    // reference and outlives the threads thanks to the join.
    threads.emplace_back([&, t] {
      for (int i = 0; i < 5; ++i) {
        CxImageAPI image(path.c_str(), 11);
        // Adds 1 for a valid image with the expected red, so five good rounds leave 5. The source
        // is just read, by several threads at once.
        ok[t] += image.IsValid() && image.GetPixelColor(10, 10).rgbRed == source.GetPixelColor(10, 10).rgbRed;
      }
    });
  }
  for (auto& th : threads) th.join();
  EXPECT_EQ(ok, std::vector<int>(4, 5));
}

TEST(Facade, NoErrorMessagesKeepsTheFaxErrorCount) {
  CxImageAPI::NoErrorMessages();
  // A one-strip Group 4 file: the strip runs from offset 8 to the directory.
  CxImageAPI source(64, 48, 1, 0);
  // Draws a checkerboard of 4 x 3 cells: (4, 0) is set, while (5, 3) gives 1 + 1 and stays clear.
  // This gives the strip real data to damage.
  for (LONG y = 0; y < 48; ++y)
    for (LONG x = 0; x < 64; ++x) source.SetPixel(x, y, ((x / 4 + y / 3) & 1) != 0);
  source.SetFlags(1);
  source.SetCodecOption(4, 6);
  unsigned char* buffer = nullptr;
  LONG size = 0;
  ASSERT_TRUE(source.Encode(buffer, size, 6));
  std::vector<BYTE> data(buffer, buffer + size);
  std::free(buffer);
  // In a little-endian TIFF, bytes 4 to 7 hold the offset of the first directory, which is where
  // the strip ends here.
  DWORD ifd = data[4] | (data[5] << 8) | (data[6] << 16) | (static_cast<DWORD>(data[7]) << 24);
  // The undamaged file serves as a control, so errors counted later come from the changed bytes.
  CxImageAPI clean(data.data(), static_cast<DWORD>(data.size()), 6);
  EXPECT_EQ(clean.HasErrors(), 0u);
  // Overwrites the second quarter of the strip. With a directory at 108 that is bytes 33 to 57;
  // the header, the first rows' data and the directory stay intact, so the file can still be
  // opened.
  for (DWORD i = 8 + (ifd - 8) / 4; i < 8 + (ifd - 8) / 2; ++i) data[i] = static_cast<BYTE>(0x13 * i);
  CxImageAPI image(data.data(), static_cast<DWORD>(data.size()), 6);
  // Damaged strip data must still yield an image, with the trouble showing up in the error count
  // even after NoErrorMessages.
  ASSERT_TRUE(image.IsValid()) << image.GetLastError();
  EXPECT_GT(image.HasErrors(), 0u);
}
