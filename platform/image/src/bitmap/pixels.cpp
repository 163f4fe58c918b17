// Pixel access and the nearest-colour search.
#include "image/image.h"

// The 0 returned for a missing image, a true-colour image or a position outside the picture cannot
// be told from a real index 0, so callers who care must check first.
BYTE CxImage::GetPixelIndex(LONG x, LONG y) const {
  if (!mpDib || mHead.biClrUsed == 0 || x < 0 || y < 0 || x >= mHead.biWidth || y >= mHead.biHeight) return 0;
  const BYTE* row = GetBits(static_cast<DWORD>(y));
  switch (mHead.biBitCount) {
    case 8:
      return row[x];
    case 4:
      // Two pixels share a byte and the even x sits in the high half: x = 5 reads the low four
      // bits of byte 2.
      return static_cast<BYTE>((row[x >> 1] >> ((x & 1) ? 0 : 4)) & 0x0F);
    default:
      // The leftmost pixel is the top bit: x = 10 reads byte 1 shifted right by 5.
      return static_cast<BYTE>((row[x >> 3] >> (7 - (x & 7))) & 1);
  }
}

void CxImage::SetPixelIndex(LONG x, LONG y, BYTE index) {
  if (!mpDib || mHead.biClrUsed == 0 || x < 0 || y < 0 || x >= mHead.biWidth || y >= mHead.biHeight) return;
  BYTE* row = GetBits(static_cast<DWORD>(y));
  switch (mHead.biBitCount) {
    case 8:
      row[x] = index;
      break;
    case 4: {
      int shift = (x & 1) ? 0 : 4;
      // The pixel's own bits are cleared first so that the neighbour in the same byte survives.
      // Higher bits of the index are dropped: 0x13 is stored as 3.
      row[x >> 1] = static_cast<BYTE>((row[x >> 1] & ~(0x0F << shift)) | ((index & 0x0F) << shift));
      break;
    }
    default: {
      int shift = 7 - (x & 7);
      row[x >> 3] = static_cast<BYTE>((row[x >> 3] & ~(1 << shift)) | ((index & 1) << shift));
      break;
    }
  }
}

// Positions outside the picture are clamped to the nearest edge pixel here, whereas the index
// access above answers 0 for them.
RGBQUAD CxImage::GetPixelColor(LONG x, LONG y, bool withAlpha) const {
  if (!mpDib) return RGBQUAD{};
  if (x < 0) x = 0;
  if (y < 0) y = 0;
  if (x >= mHead.biWidth) x = mHead.biWidth - 1;
  if (y >= mHead.biHeight) y = mHead.biHeight - 1;
  RGBQUAD c;
  if (mHead.biClrUsed) {
    c = GetPaletteColor(GetPixelIndex(x, y));
  } else {
    const BYTE* p = GetBits(static_cast<DWORD>(y)) + x * 3;
    c = RGBQUAD{p[0], p[1], p[2], mTransColor.rgbReserved};
  }
  if (withAlpha) {
    if (!mAlpha.empty()) {
      c.rgbReserved = AlphaGet(x, y);
    } else if (!(mHead.biClrUsed && mAlphaPalette)) {
      // Reached without an alpha channel. A palette image with mAlphaPalette set skips this and
      // keeps the reserved byte of its palette entry as the alpha.
      c.rgbReserved = mAlphaMax;
    }
  }
  return c;
}

void CxImage::SetPixelColor(LONG x, LONG y, RGBQUAD colour, bool withAlpha) {
  if (!mpDib || x < 0 || y < 0 || x >= mHead.biWidth || y >= mHead.biHeight) return;
  if (mHead.biClrUsed) {
    // The palette is not extended, so reading the pixel back may give a different colour.
    SetPixelIndex(x, y, GetNearestIndex(colour));
  } else {
    BYTE* p = GetBits(static_cast<DWORD>(y)) + x * 3;
    p[0] = colour.rgbBlue;
    p[1] = colour.rgbGreen;
    p[2] = colour.rgbRed;
  }
  if (withAlpha) AlphaSet(x, y, colour.rgbReserved);
}

void CxImage::SetPixelColor(LONG x, LONG y, COLORREF colour) {
  SetPixelColor(x, y, RGBQUAD{GetBValue(colour), GetGValue(colour), GetRValue(colour), 0}, false);
}

// Searches by squared distance over blue, green and red; the reserved byte plays no part. The last
// answer is kept for runs of equal colours and holds only while the palette stays unchanged.
BYTE CxImage::GetNearestIndex(RGBQUAD colour) {
  RGBQUAD* pal = GetPalette();
  if (!pal) return 0;
  if (mNearestValid && mNearestColour.rgbBlue == colour.rgbBlue && mNearestColour.rgbGreen == colour.rgbGreen &&
      mNearestColour.rgbRed == colour.rgbRed) {
    return mNearestIndex;
  }
  long best = 0x7FFFFFFF;
  BYTE bestIndex = 0;
  for (DWORD i = 0; i < mHead.biClrUsed; ++i) {
    long db = pal[i].rgbBlue - colour.rgbBlue;
    long dg = pal[i].rgbGreen - colour.rgbGreen;
    long dr = pal[i].rgbRed - colour.rgbRed;
    long d = db * db + dg * dg + dr * dr;
    // The strict comparison keeps the lowest index among equally near entries.
    if (d < best) {
      best = d;
      bestIndex = static_cast<BYTE>(i);
      if (d == 0) break;
    }
  }
  mNearestValid = true;
  mNearestColour = colour;
  mNearestIndex = bestIndex;
  return bestIndex;
}
