// Resampling: separable filters with per-column weight tables.
#include <cmath>
#include <vector>

#include "image/image.h"

namespace {

// The source pixels that feed one target column or row. Both vectors have the same length, and the
// weights add up to 1 with the background entries included.
struct STap {
  std::vector<int> index;  // source index per weight, -1 for background
  std::vector<float> weight;
};

float fTriangle(float t) {
  t = std::fabs(t);
  return t < 1.0f ? 1.0f - t : 0.0f;
}

float fCubic(float t) {
  const float a = -0.5f;
  t = std::fabs(t);
  if (t < 1.0f) return ((a + 2) * t - (a + 3)) * t * t + 1;
  if (t < 2.0f) return ((a * t - 5 * a) * t + 8 * a) * t - 4 * a;
  return 0.0f;
}

// Maps a position outside the source to one in 0 to n - 1, or to -1, which the callers must skip
// before they index anything. n must be above 0.
int iResolve(int i, int n, OverflowMethod overflow) {
  if (i >= 0 && i < n) return i;
  switch (overflow) {
    case OM_WRAP:
      // The remainder of a negative number is negative or zero in C++, hence the second step: i =
      // -1 with n = 5 gives -1, then 4.
      return ((i % n) + n) % n;
    case OM_MIRROR: {
      // The edge pixel is repeated in the mirror image. With n = 4 the period is 8: i = -1 gives m
      // = 7 and result 0, and i = 4 gives 3.
      int period = 2 * n;
      int m = ((i % period) + period) % period;
      return m < n ? m : period - 1 - m;
    }
    case OM_BACKGROUND:
      return -1;
    default:
      return i < 0 ? 0 : n - 1;
  }
}

std::vector<STap> vBuildTaps(int srcSize, int dstSize, InterpolationMethod method, OverflowMethod overflow,
                             bool averaging) {
  std::vector<STap> taps(static_cast<std::size_t>(dstSize));
  float scale = static_cast<float>(srcSize) / static_cast<float>(dstSize);
  float support = method == IM_BICUBIC ? 2.0f : 1.0f;
  // When shrinking, the kernel is widened by the scale so that source pixels between the target
  // centres still count. From 100 to 25 pixels the triangle reaches 4 source pixels to each side
  // instead of 1.
  float stretch = averaging && scale > 1.0f ? scale : 1.0f;
  for (int d = 0; d < dstSize; ++d) {
    // Pixel centres lie at half positions. From 4 to 2 pixels, target 0 gets centre 0.5, midway
    // between source pixels 0 and 1.
    float centre = (static_cast<float>(d) + 0.5f) * scale - 0.5f;
    STap& tap = taps[static_cast<std::size_t>(d)];
    // The left end of the support has weight 0 and is left out. Centre 0.5 with support 1 and no
    // stretch gives lo = 0 and hi = 1, each weighing 0.5.
    int lo = static_cast<int>(std::floor(centre - support * stretch)) + 1;
    int hi = static_cast<int>(std::floor(centre + support * stretch));
    if (hi < lo) hi = lo;
    float sum = 0;
    for (int i = lo; i <= hi; ++i) {
      float t = (static_cast<float>(i) - centre) / stretch;
      float wgt = method == IM_BICUBIC ? fCubic(t) : fTriangle(t);
      if (wgt == 0.0f) continue;
      tap.index.push_back(iResolve(i, srcSize, overflow));
      tap.weight.push_back(wgt);
      sum += wgt;
    }
    // At least one entry must exist, or the division below would have a zero sum.
    if (tap.index.empty()) {
      tap.index.push_back(iResolve(static_cast<int>(std::lround(centre)), srcSize, overflow));
      tap.weight.push_back(1.0f);
      sum = 1.0f;
    }
    // Background entries were counted in sum although Resample2 skips them, so pixels near the
    // edge fade towards 0 instead of being scaled up.
    for (float& wgt : tap.weight) wgt /= sum;
  }
  return taps;
}

// Clamping comes before the conversion, since a float outside the target range must not be cast.
// Halves round up: 127.5 becomes 128.
BYTE uToByte(float v) { return static_cast<BYTE>(v <= 0.0f ? 0 : v >= 255.0f ? 255 : static_cast<int>(v + 0.5f)); }

}  // namespace

// Any mode other than 1 and 2 means bilinear. Positions past the edge take the edge pixel, and
// averaging is on for shrinking.
bool CxImage::Resample(LONG width, LONG height, int mode, CxImage* pDst) {
  InterpolationMethod method = mode == 1 ? IM_NEAREST_NEIGHBOUR : mode == 2 ? IM_BICUBIC : IM_BILINEAR;
  return Resample2(width, height, method, OM_REPEAT, pDst, false);
}

bool CxImage::Resample2(LONG width, LONG height, InterpolationMethod method, OverflowMethod overflow, CxImage* pDst,
                        bool disableAveraging) {
  if (!mpDib) return false;
  if (width <= 0 || height <= 0) {
    mError = "the new size must be above 0";
    return false;
  }
  LONG w = mHead.biWidth, h = mHead.biHeight;
  bool nearest = method == IM_NEAREST_NEIGHBOUR;
  // Blended colours need not exist in a palette, so the filters produce 24 bits; nearest neighbour
  // copies indices and keeps the depth.
  DWORD bpp = nearest ? GetBpp() : 24;
  CxImage out(mType);
  if (!out.Create(static_cast<DWORD>(width), static_cast<DWORD>(height), bpp, mType)) {
    // The reason sits in the local image and would be lost with it.
    mError = out.GetLastError();
    return false;
  }
  bool alpha = AlphaIsValid();
  if (alpha) out.AlphaCreate();
  out.AlphaSetMax(mAlphaMax);
  if (nearest) {
    if (IsIndexed()) out.SetPalette(GetPalette(), GetNumColors());
    out.SetTransIndex(mTransIndex);
    out.AlphaPaletteEnable(mAlphaPalette);
    std::vector<LONG> xs(static_cast<std::size_t>(width));
    // Samples at pixel centres: from 10 to 4 columns this picks 1, 3, 6 and 8.
    for (LONG x = 0; x < width; ++x)
      xs[x] = iResolve(static_cast<int>((x + 0.5) * w / width), w, overflow);
    for (LONG y = 0; y < height; ++y) {
      LONG sy = iResolve(static_cast<int>((y + 0.5) * h / height), h, overflow);
      if (sy < 0) continue;
      for (LONG x = 0; x < width; ++x) {
        LONG sx = xs[x];
        if (sx < 0) continue;
        if (IsIndexed()) {
          out.SetPixelIndex(x, y, GetPixelIndex(sx, sy));
        } else {
          const BYTE* s = GetBits(static_cast<DWORD>(sy)) + sx * 3;
          BYTE* d = out.GetBits(static_cast<DWORD>(y)) + x * 3;
          d[0] = s[0];
          d[1] = s[1];
          d[2] = s[2];
        }
        if (alpha) out.AlphaSet(x, y, AlphaGet(sx, sy));
      }
    }
  } else {
    out.SetTransColor(mTransColor);
    const int ch = alpha ? 4 : 3;
    // Source rows as bytes (blue, green, red[, alpha]) on demand for palette images.
    std::vector<BYTE> converted;
    std::vector<const BYTE*> rows(static_cast<std::size_t>(h));
    // The filter loops below expect ch interleaved bytes per pixel. Plain 24-bit rows already have
    // that layout and are read in place.
    if (IsIndexed() || alpha) {
      converted.resize(static_cast<std::size_t>(w) * h * ch);
      for (LONG y = 0; y < h; ++y) {
        BYTE* row = converted.data() + static_cast<std::size_t>(y) * w * ch;
        for (LONG x = 0; x < w; ++x) {
          RGBQUAD c = GetPixelColor(x, y, false);
          row[x * ch] = c.rgbBlue;
          row[x * ch + 1] = c.rgbGreen;
          row[x * ch + 2] = c.rgbRed;
          if (alpha) row[x * ch + 3] = AlphaGet(x, y);
        }
        rows[y] = row;
      }
    } else {
      for (LONG y = 0; y < h; ++y) rows[y] = GetBits(static_cast<DWORD>(y));
    }
    std::vector<STap> xt = vBuildTaps(w, width, method, overflow, !disableAveraging);
    std::vector<STap> yt = vBuildTaps(h, height, method, overflow, !disableAveraging);
    // Holds one row at source width, already blended vertically. Each target row fills it first
    // and then filters it horizontally; floats keep fractions and overshoot until the final
    // rounding.
    std::vector<float> column(static_cast<std::size_t>(w) * ch);
    for (LONG y = 0; y < height; ++y) {
      std::fill(column.begin(), column.end(), 0.0f);
      const STap& ty = yt[y];
      for (std::size_t k = 0; k < ty.index.size(); ++k) {
        if (ty.index[k] < 0) continue;
        const BYTE* src = rows[ty.index[k]];
        float wgt = ty.weight[k];
        float* acc = column.data();
        const std::size_t n = static_cast<std::size_t>(w) * ch;
        for (std::size_t i = 0; i < n; ++i) acc[i] += wgt * src[i];
      }
      BYTE* dst = out.GetBits(static_cast<DWORD>(y));
      BYTE* dstAlpha = alpha ? out.AlphaGetPointer(0, y) : nullptr;
      for (LONG x = 0; x < width; ++x) {
        const STap& tx = xt[x];
        float v[4] = {0, 0, 0, 0};
        for (std::size_t k = 0; k < tx.index.size(); ++k) {
          int sx = tx.index[k];
          if (sx < 0) continue;
          const float* p = column.data() + static_cast<std::size_t>(sx) * ch;
          float wgt = tx.weight[k];
          for (int c = 0; c < ch; ++c) v[c] += wgt * p[c];
        }
        dst[x * 3] = uToByte(v[0]);
        dst[x * 3 + 1] = uToByte(v[1]);
        dst[x * 3 + 2] = uToByte(v[2]);
        if (dstAlpha) dstAlpha[x] = uToByte(v[3]);
      }
    }
  }
  // Without pDst, the index transparency and palette alpha of this object are cleared, as the
  // filtered 24-bit result has no indices they could refer to.
  if (!pDst && !nearest) {
    mTransIndex = -1;
    mAlphaPalette = false;
  }
  Deliver(out, pDst);
  return true;
}
