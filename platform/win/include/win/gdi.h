// Bitmap structures and device contexts, as the system's image interfaces use them.
#pragma once

#include "win/types.h"

// A palette entry or a colour with alpha: blue, green, red, reserved (alpha).
struct RGBQUAD {
  BYTE rgbBlue;
  BYTE rgbGreen;
  BYTE rgbRed;
  BYTE rgbReserved;
};

// The 40-byte header of a device-independent bitmap.
#pragma pack(push, 2)
struct BITMAPINFOHEADER {
  DWORD biSize;
  LONG biWidth;
  LONG biHeight;
  WORD biPlanes;
  WORD biBitCount;
  DWORD biCompression;
  DWORD biSizeImage;
  LONG biXPelsPerMeter;
  LONG biYPelsPerMeter;
  DWORD biClrUsed;
  DWORD biClrImportant;
};
#pragma pack(pop)
static_assert(sizeof(BITMAPINFOHEADER) == 40);
static_assert(sizeof(RGBQUAD) == 4);

constexpr DWORD BI_RGB = 0;
constexpr DWORD BI_RLE8 = 1;
constexpr DWORD BI_RLE4 = 2;
constexpr DWORD BI_BITFIELDS = 3;

// What a device context draws on. The user interface implements it over its
// own painter; tests use a block of memory.
class CDrawTarget {
 public:
  virtual ~CDrawTarget() = default;
  // Puts a block of cx by cy pixels at (x, y): rows top-down, 4 bytes per
  // pixel (blue, green, red, alpha; alpha 255 is opaque). Returns false when
  // nothing was drawn.
  virtual bool oPutBlock(LONG x, LONG y, LONG cx, LONG cy, const BYTE* pBlock) = 0;
};

// A device context: a pointer to a drawing target, owned by the caller.
using HDC = CDrawTarget*;
