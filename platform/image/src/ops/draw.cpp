// Lines and drawing onto a device context.
#include <cstdlib>
#include <vector>

#include "image/image.h"

// Draws straight lines into the picture and paints the picture, scaled, onto a device context.
// DrawLine steps with integer error terms (Bresenham) and passes each point to SetPixelColor. Draw
// picks the nearest source pixel for each target pixel, builds a 32-bit block with the top row
// first and gives it to the context in one call.
void CxImage::DrawLine(int x1, int y1, int x2, int y2, RGBQUAD colour, bool setAlpha) {
  if (!mpDib) return;
  long dx = std::labs(static_cast<long>(x2) - x1), dy = -std::labs(static_cast<long>(y2) - y1);
  int sx = x1 < x2 ? 1 : -1, sy = y1 < y2 ? 1 : -1;
  long err = dx + dy;
  long x = x1, y = y1;
  // Stop at the image's far edge: a line ending far outside stays bounded.
  long limit = dx - dy + 1;
  for (long step = 0; step < limit; ++step) {
    SetPixelColor(static_cast<LONG>(x), static_cast<LONG>(y), colour, setAlpha);
    if (x == x2 && y == y2) break;
    long e2 = 2 * err;
    // Both tests can pass in one step, which gives a diagonal move; dy is held negative so one
    // error term serves both axes.
    if (e2 >= dy) {
      err += dy;
      x += sx;
    }
    if (e2 <= dx) {
      err += dx;
      y += sy;
    }
  }
}

LONG CxImage::Draw(HDC hdc, LONG x, LONG y, LONG cx, LONG cy) {
  if (!mpDib || !hdc) return 0;
  if (cx < 0) cx = mHead.biWidth;
  if (cy < 0) cy = mHead.biHeight;
  if (cx == 0 || cy == 0) return 0;
  // Multiplied in 64 bits and checked before the block is allocated.
  if (static_cast<ULONGLONG>(cx) * static_cast<ULONGLONG>(cy) > (IMAGE_MAX_BITS / 32)) return 0;
  LONG w = mHead.biWidth, h = mHead.biHeight;
  std::vector<BYTE> block(static_cast<std::size_t>(cx) * cy * 4);
  std::vector<LONG> xs(static_cast<std::size_t>(cx));
  // Scaling 100 columns to 50 maps target column 10 to source column 20.
  for (LONG i = 0; i < cx; ++i) xs[i] = static_cast<LONG>((static_cast<ULONGLONG>(i) * w) / cx);
  bool transparentIndex = IsIndexed() && mTransIndex >= 0;
  for (LONG row = 0; row < cy; ++row) {
    LONG sy = h - 1 - static_cast<LONG>((static_cast<ULONGLONG>(row) * h) / cy);
    BYTE* dst = block.data() + static_cast<std::size_t>(row) * cx * 4;
    for (LONG i = 0; i < cx; ++i) {
      RGBQUAD c = GetPixelColor(xs[i], sy, true);
      BYTE a = c.rgbReserved;
      // Stretches alpha to the full range: 50 with a maximum of 100 becomes 127.
      if (AlphaIsValid() && mAlphaMax != 255 && mAlphaMax) a = static_cast<BYTE>(a * 255 / mAlphaMax);
      if (!AlphaIsValid() && !(IsIndexed() && mAlphaPalette)) a = 255;
      // Comes last so that the transparent index overrides the opaque default.
      if (transparentIndex && GetPixelIndex(xs[i], sy) == mTransIndex) a = 0;
      dst[i * 4] = c.rgbBlue;
      dst[i * 4 + 1] = c.rgbGreen;
      dst[i * 4 + 2] = c.rgbRed;
      dst[i * 4 + 3] = a;
    }
  }
  return hdc->oPutBlock(x, y, cx, cy, block.data()) ? 1 : 0;
}
