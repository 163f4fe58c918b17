// Colour-depth changes and grey conversion.
#include <cmath>
#include <vector>

#include "image/image.h"

namespace {

// The default palettes: black and white, the 16 colours of a VGA screen, and
// 8 levels of red and green with 4 of blue.
void FillDefaultPalette(DWORD bits, RGBQUAD* pal) {
  if (bits == 1) {
    pal[0] = RGBQUAD{0, 0, 0, 0};
    pal[1] = RGBQUAD{255, 255, 255, 0};
  } else if (bits == 4) {
    static const BYTE kVga[16][3] = {{0, 0, 0},     {128, 0, 0},   {0, 128, 0},   {128, 128, 0},
                                     {0, 0, 128},   {128, 0, 128}, {0, 128, 128}, {192, 192, 192},
                                     {128, 128, 128}, {255, 0, 0}, {0, 255, 0},   {255, 255, 0},
                                     {0, 0, 255},   {255, 0, 255}, {0, 255, 255}, {255, 255, 255}};
    // The table lists red first, whereas RGBQUAD starts with blue.
    for (int i = 0; i < 16; ++i) pal[i] = RGBQUAD{kVga[i][2], kVga[i][1], kVga[i][0], 0};
  } else {
    // Bits 0-1 of the index are blue, 2-4 green and 5-7 red: 0xE3 gives blue 255, green 0, red
    // 255.
    for (int i = 0; i < 256; ++i)
      pal[i] = RGBQUAD{static_cast<BYTE>((i & 3) * 255 / 3), static_cast<BYTE>(((i >> 2) & 7) * 255 / 7),
                       static_cast<BYTE>(((i >> 5) & 7) * 255 / 7), 0};
  }
}

// Rounds to nearest. An input of exactly 255 becomes 255.5 and is cut back to 255, so the cast
// cannot overflow.
BYTE uClampByte(float v) { return static_cast<BYTE>(v < 0 ? 0 : v > 255 ? 255 : v + 0.5f); }

}  // namespace

// Maps each pixel to the nearest colour of a new palette, optionally spreading the error to its
// neighbours (Floyd-Steinberg). An equal depth is accepted, so an image can be moved to another
// palette.
bool CxImage::DecreaseBpp(DWORD bits, bool errorDiffusion, const RGBQUAD* pPalette, DWORD colours) {
  if (!mpDib) return false;
  if (bits != 1 && bits != 4 && bits != 8) {
    mError = "the colour depth must be 1, 4 or 8 bits";
    return false;
  }
  if (bits > GetBpp()) return false;
  CxImage out;
  if (!out.Create(GetWidth(), GetHeight(), bits, mType)) {
    mError = out.GetLastError();
    return false;
  }
  RGBQUAD pal[256]{};
  DWORD size = 1u << bits;
  if (pPalette && colours > 0) {
    for (DWORD i = 0; i < size && i < colours; ++i) pal[i] = pPalette[i];
    // From here size counts the real colours; any given beyond the depth's capacity are ignored.
    size = colours < size ? colours : size;
  } else {
    FillDefaultPalette(bits, pal);
  }
  out.SetPalette(pal, 1u << bits);
  // Unused entries repeat the first so the search never picks black by accident.
  for (DWORD i = size; i < (1u << bits); ++i) out.SetPaletteColor(static_cast<BYTE>(i), pal[0]);
  LONG w = mHead.biWidth, h = mHead.biHeight;
  // Two rows of three-channel errors. Each has a spare slot at both ends, with pixel x in slot x +
  // 1, so the left and right neighbours need no edge tests.
  std::vector<float> err(errorDiffusion ? static_cast<std::size_t>(w + 2) * 3 * 2 : 0, 0.0f);
  for (LONG row = h - 1; row >= 0; --row) {
    // The halves swap roles on each row by parity. The new next half still holds errors already
    // used, so it is cleared first.
    float* cur = errorDiffusion ? err.data() + ((h - 1 - row) & 1) * (w + 2) * 3 : nullptr;
    float* next = errorDiffusion ? err.data() + ((h - row) & 1) * (w + 2) * 3 : nullptr;
    if (next) std::fill(next, next + (w + 2) * 3, 0.0f);
    for (LONG x = 0; x < w; ++x) {
      RGBQUAD c = GetPixelColor(x, row, false);
      float v[3] = {static_cast<float>(c.rgbBlue), static_cast<float>(c.rgbGreen), static_cast<float>(c.rgbRed)};
      if (cur) {
        for (int k = 0; k < 3; ++k) v[k] += cur[(x + 1) * 3 + k];
        // The search sees clamped values, but the error below is taken from the unclamped ones, so
        // nothing cut off here is lost.
        c = RGBQUAD{uClampByte(v[0]), uClampByte(v[1]), uClampByte(v[2]), 0};
      }
      BYTE index = out.GetNearestIndex(c);
      out.SetPixelIndex(x, row, index);
      if (cur) {
        // An index from size upwards is a repeated first entry in out but still zero in pal, so it
        // is read as pal[0].
        RGBQUAD q = pal[index < size ? index : 0];
        float e[3] = {v[0] - q.rgbBlue, v[1] - q.rgbGreen, v[2] - q.rgbRed};
        for (int k = 0; k < 3; ++k) {
          // The shares 7, 3, 5 and 1 add up to 16, so the whole error is passed on; at the edges,
          // the part in the spare slots is dropped.
          cur[(x + 2) * 3 + k] += e[k] * 7 / 16;
          next[x * 3 + k] += e[k] * 3 / 16;
          next[(x + 1) * 3 + k] += e[k] * 5 / 16;
          next[(x + 2) * 3 + k] += e[k] * 1 / 16;
        }
      }
    }
  }
  LONG trans = -1;
  // Looked up before AdoptBlock, while the old palette is still in place.
  if (IsIndexed() && mTransIndex >= 0) trans = out.GetNearestIndex(GetPaletteColor(static_cast<BYTE>(mTransIndex)));
  AdoptBlock(out);
  mTransIndex = trans;
  mAlphaPalette = false;
  return true;
}

bool CxImage::IncreaseBpp(DWORD bits) {
  if (!mpDib) return false;
  if (bits != 4 && bits != 8 && bits != 24) {
    mError = "the colour depth must be 4, 8 or 24 bits";
    return false;
  }
  // Unlike DecreaseBpp, an equal depth is refused.
  if (bits <= GetBpp()) return false;
  CxImage out;
  if (!out.Create(GetWidth(), GetHeight(), bits, mType)) {
    mError = out.GetLastError();
    return false;
  }
  LONG w = mHead.biWidth, h = mHead.biHeight;
  if (bits == 24) {
    // The colour of every index first, row by row then: the pixels of
    // GetPaletteColor(GetPixelIndex(x, y)) without two calls a pixel.
    RGBQUAD colours[256];
    // Filling all 256 entries means any index byte can be looked up without a range test.
    for (int i = 0; i < 256; ++i) colours[i] = GetPaletteColor(static_cast<BYTE>(i));
    const bool noColours = mHead.biClrUsed == 0;
    const WORD depth = mHead.biBitCount;
    for (LONG y = 0; y < h; ++y) {
      const BYTE* src = GetBits(static_cast<DWORD>(y));
      BYTE* dst = out.GetBits(static_cast<DWORD>(y));
      for (LONG x = 0; x < w; ++x) {
        // The leftmost pixel sits in the highest bits: at 4 bits, x = 3 is the low half of byte 1;
        // at 1 bit, x = 3 is bit 4 of byte 0.
        BYTE index = 0;
        if (noColours)
          index = 0;
        else if (depth == 8)
          index = src[x];
        else if (depth == 4)
          index = static_cast<BYTE>((src[x >> 1] >> ((x & 1) ? 0 : 4)) & 0x0F);
        else
          index = static_cast<BYTE>((src[x >> 3] >> (7 - (x & 7))) & 1);
        const RGBQUAD& c = colours[index];
        dst[x * 3] = c.rgbBlue;
        dst[x * 3 + 1] = c.rgbGreen;
        dst[x * 3 + 2] = c.rgbRed;
      }
    }
  } else {
    // Palette and indices are copied unchanged, so a transparent index keeps its meaning.
    out.SetPalette(GetPalette(), GetNumColors());
    for (LONG y = 0; y < h; ++y)
      for (LONG x = 0; x < w; ++x) out.SetPixelIndex(x, y, GetPixelIndex(x, y));
  }
  // 24-bit pixels have no index to mark as transparent, so its colour is kept instead, read before
  // the palette is replaced.
  if (bits == 24 && mTransIndex >= 0) {
    mTransColor = GetPaletteColor(static_cast<BYTE>(mTransIndex));
  }
  if (bits == 24) mAlphaPalette = false;
  AdoptBlock(out);
  return true;
}

bool CxImage::GrayScale() {
  if (!mpDib) return false;
  CxImage out;
  if (!out.Create(GetWidth(), GetHeight(), 8, mType)) {
    mError = out.GetLastError();
    return false;
  }
  out.SetGrayPalette();
  LONG w = mHead.biWidth, h = mHead.biHeight;
  auto grey = [](RGBQUAD c) {
    // Adding 500 rounds to nearest: pure red gives 76745 / 1000 = 76.
    return static_cast<BYTE>((c.rgbRed * 299 + c.rgbGreen * 587 + c.rgbBlue * 114 + 500) / 1000);
  };
  // Filled and read for indexed images only; it saves weighing the same palette colour for each
  // pixel.
  BYTE map[256];
  if (IsIndexed())
    for (DWORD i = 0; i < 256; ++i) map[i] = grey(GetPaletteColor(static_cast<BYTE>(i)));
  for (LONG y = 0; y < h; ++y) {
    BYTE* dst = out.GetBits(static_cast<DWORD>(y));
    const BYTE* src = GetBits(static_cast<DWORD>(y));
    for (LONG x = 0; x < w; ++x)
      dst[x] = IsIndexed() ? map[GetPixelIndex(x, y)] : grey(RGBQUAD{src[x * 3], src[x * 3 + 1], src[x * 3 + 2], 0});
  }
  AdoptBlock(out);
  // The old index has no meaning in the grey palette.
  mTransIndex = -1;
  mAlphaPalette = false;
  return true;
}
