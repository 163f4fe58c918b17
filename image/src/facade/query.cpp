// Reading the image: size, palette, pixels, state and the two colour tests.
#include "pictavo/image_api.h"

// Answers questions about the CxImage behind mpImage, giving zero, false, null or an empty value
// when there is no image object. The two colour tests at the end go further: they build a
// CPixelReader, which turns pixels into packed 32-bit values and feeds them to a test function
// until it returns true. The reader copies the palette when it is built, so it has to be made
// after changes to the image.
bool CxImageAPI::IsValid() const { return mpImage && mpImage->IsValid(); }
DWORD CxImageAPI::GetWidth() const { return mpImage ? mpImage->GetWidth() : 0; }
DWORD CxImageAPI::GetHeight() const { return mpImage ? mpImage->GetHeight() : 0; }
DWORD CxImageAPI::GetBpp() const { return mpImage ? mpImage->GetBpp() : 0; }
DWORD CxImageAPI::GetType() const { return mpImage ? mpImage->GetType() : 0; }
DWORD CxImageAPI::GetNumColors() const { return mpImage ? mpImage->GetNumColors() : 0; }
bool CxImageAPI::IsIndexed() const { return mpImage && mpImage->IsIndexed(); }
bool CxImageAPI::IsGrayScale() const { return mpImage && mpImage->IsValid() && mpImage->IsGrayScale(); }
// Looks at the transparent index alone; an alpha layer does not count here.
bool CxImageAPI::IsTransparent() const { return mpImage && mpImage->GetTransIndex() >= 0; }
LONG CxImageAPI::GetNumFrames() const { return mpImage ? mpImage->GetNumFrames() : 0; }
DWORD CxImageAPI::HasErrors() const { return mpImage ? mpImage->GetErrorCount() : 0; }
DWORD CxImageAPI::GetCodecOption(DWORD type) const { return mpImage ? mpImage->GetCodecOption(type) : 0; }
// Returns the facade's own text, which is separate from the kit's message that GetLastErrorMsg
// reads.
std::string CxImageAPI::GetLastError() const { return msError; }
std::string CxImageAPI::GetLastErrorMsg() const { return mpImage ? mpImage->GetLastError() : std::string(); }
BYTE* CxImageAPI::GetBits(DWORD row) const { return mpImage ? mpImage->GetBits(row) : nullptr; }

// Below 24 bits the transparent index is looked up in the palette, giving an empty colour if it
// lies outside. True colour, or an image with no index, uses the kit's stored colour.
RGBQUAD CxImageAPI::GetTransColor() const {
  if (!mpImage) return RGBQUAD{};
  LONG index = mpImage->GetTransIndex();
  if (mpImage->GetBpp() < 24 && index >= 0) {
    BYTE low = static_cast<BYTE>(index & 0xFF);
    if (!mpImage->IsValid() || !mpImage->GetPalette() || low >= mpImage->GetNumColors()) return RGBQUAD{};
    return mpImage->GetPaletteColor(low);
  }
  return mpImage->GetTransColor();
}

RGBQUAD CxImageAPI::GetPixelColor(LONG x, LONG y) const {
  return mpImage ? mpImage->GetPixelColor(x, y, true) : RGBQUAD{};
}

namespace {

// Blue goes to the lowest byte and alpha to the highest, so opaque red {0, 0, 255, 255} packs to
// 0xFFFF0000. This is not the COLORREF order.
DWORD uPack(RGBQUAD c) {
  return c.rgbBlue | (static_cast<DWORD>(c.rgbGreen) << 8) | (static_cast<DWORD>(c.rgbRed) << 16) |
         (static_cast<DWORD>(c.rgbReserved) << 24);
}

// Reads pixel colours as packed 32-bit values straight from the rows, with or
// without alpha, as the kit's colour read gives them.
class CPixelReader {
 public:
  CPixelReader(const CxImage& image, bool withAlpha) : mImage(image) {
    mIndexed = image.IsIndexed();
    mAlpha = withAlpha && image.AlphaIsValid();
    if (mIndexed) {
      // Fills 256 entries whatever the palette size, so a byte index needs no bounds check later.
      for (DWORD i = 0; i < 256; ++i) {
        RGBQUAD c = image.GetPaletteColor(static_cast<BYTE>(i));
        // With palette alpha off, the reserved bytes are overwritten with one value, so they
        // cannot make equal colours look different.
        if (withAlpha && !image.AlphaPaletteIsEnabled()) c.rgbReserved = image.AlphaGetMax();
        mTable[i] = uPack(c);
      }
    }
    mHigh = static_cast<DWORD>(withAlpha ? image.AlphaGetMax() : image.GetTransColor().rgbReserved) << 24;
  }

  DWORD uAt(LONG x, LONG y) const {
    DWORD v;
    if (mIndexed) {
      v = mTable[mImage.GetPixelIndex(x, y)];
    } else {
      const BYTE* p = mImage.GetBits(static_cast<DWORD>(y)) + x * 3;
      v = p[0] | (static_cast<DWORD>(p[1]) << 8) | (static_cast<DWORD>(p[2]) << 16) | mHigh;
    }
    // Per-pixel alpha replaces the top byte set above: 0xFF112233 with alpha 10 becomes
    // 0x0A112233.
    if (mAlpha) v = (v & 0x00FFFFFF) | (static_cast<DWORD>(mImage.AlphaGet(x, y)) << 24);
    return v;
  }

  // Calls test(value) on the diagonal, then on every pixel row by row, until it returns true.
  template <typename Test>
  bool oAny(Test test) const {
    LONG w = static_cast<LONG>(mImage.GetWidth()), h = static_cast<LONG>(mImage.GetHeight());
    // The diagonal is as long as the shorter side: 3 x 2 gives (0,0) and (1,1). These pixels come
    // round again in the full scan, so a test must tolerate repeats.
    LONG n = w < h ? w : h;
    for (LONG i = 0; i < n; ++i)
      if (test(uAt(i, i))) return true;
    // Packs the same value as uAt, without a call per pixel; the two must stay in step.
    if (!mIndexed && !mAlpha) {
      for (LONG y = 0; y < h; ++y) {
        const BYTE* p = mImage.GetBits(static_cast<DWORD>(y));
        for (LONG x = 0; x < w; ++x, p += 3) {
          DWORD v = p[0] | (static_cast<DWORD>(p[1]) << 8) | (static_cast<DWORD>(p[2]) << 16) | mHigh;
          if (test(v)) return true;
        }
      }
      return false;
    }
    if (mIndexed && mImage.GetBpp() == 8 && !mAlpha) {
      for (LONG y = 0; y < h; ++y) {
        const BYTE* p = mImage.GetBits(static_cast<DWORD>(y));
        for (LONG x = 0; x < w; ++x)
          if (test(mTable[p[x]])) return true;
      }
      return false;
    }
    // Left for images with per-pixel alpha and for indexed depths other than 8.
    for (LONG y = 0; y < h; ++y)
      for (LONG x = 0; x < w; ++x)
        if (test(uAt(x, y))) return true;
    return false;
  }

 private:
  // Held by reference, so the image must outlive the reader.
  const CxImage& mImage;
  bool mIndexed = false;
  bool mAlpha = false;
  DWORD mHigh = 0;
  DWORD mTable[256]{};
};

}  // namespace

// Remembers the first two distinct values and stops at the third. Alpha is part of the value, so
// one colour at alphas 10, 20 and 255 counts as three.
bool CxImageAPI::oHasMoreThan2Colors() const {
  if (!mpImage || !mpImage->IsValid() || mpImage->GetBpp() == 1) return false;
  DWORD first = 0, second = 0;
  int known = 0;
  CPixelReader reader(*mpImage, true);
  return reader.oAny([&](DWORD v) {
    // The checks on known keep the initial zeros from passing for colours already seen.
    if ((known > 0 && v == first) || (known > 1 && v == second)) return false;
    if (known == 0) {
      first = v;
      known = 1;
      return false;
    }
    if (known == 1) {
      second = v;
      known = 2;
      return false;
    }
    return true;
  });
}

bool CxImageAPI::oHasOnlyBlackWhite() const {
  if (!mpImage) return false;
  // Decided by depth before the validity check; a 1-bit image with a red and blue palette still
  // gives true.
  if (mpImage->GetBpp() == 1) return true;
  if (!mpImage->IsValid()) return false;
  CPixelReader reader(*mpImage, false);
  // Searches for a value that is neither black nor white and negates the result, so one grey pixel
  // ends the scan with false.
  return !reader.oAny([](DWORD v) { return v != 0x00000000u && v != 0x00FFFFFFu; });
}
