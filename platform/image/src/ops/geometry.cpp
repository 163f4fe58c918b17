// Cropping, widening and rotation.
#include <cmath>
#include <cstdlib>
#include <cstring>

#include "image/image.h"

namespace {

// Copies the palette and the transparency settings of src into a new image of the same depth.
void CopyPaletteState(const CxImage& src, CxImage& dst) {
  if (src.IsIndexed()) dst.SetPalette(src.GetPalette(), src.GetNumColors());
  dst.SetTransIndex(src.GetTransIndex());
  dst.SetTransColor(src.GetTransColor());
  dst.AlphaPaletteEnable(src.AlphaPaletteIsEnabled());
  dst.AlphaSetMax(src.AlphaGetMax());
}

// Copies the pixel at (sx, sy) of src to (dx, dy) of dst (same depth).
void CopyPixel(const CxImage& src, LONG sx, LONG sy, CxImage& dst, LONG dx, LONG dy) {
  // Indexed pixels travel as bare palette indices, so the colours stay right only if dst already
  // has the palette of src. The callers therefore run CopyPaletteState before the first copy.
  if (src.IsIndexed()) {
    dst.SetPixelIndex(dx, dy, src.GetPixelIndex(sx, sy));
  } else {
    const BYTE* s = src.GetBits(static_cast<DWORD>(sy)) + sx * 3;
    BYTE* d = dst.GetBits(static_cast<DWORD>(dy)) + dx * 3;
    d[0] = s[0];
    d[1] = s[1];
    d[2] = s[2];
  }
  // The callers create the alpha plane of dst under this same condition, before any pixel is
  // copied.
  if (src.AlphaIsValid()) dst.AlphaSet(dx, dy, src.AlphaGet(sx, sy));
}

}  // namespace

// The rectangle counts rows from the top, with right and bottom exclusive. It is clamped to the
// image first, so a partly outside rectangle yields the overlap.
bool CxImage::Crop(LONG left, LONG top, LONG right, LONG bottom, CxImage* pDst) {
  if (!mpDib) return false;
  LONG w = mHead.biWidth, h = mHead.biHeight;
  if (left < 0) left = 0;
  if (top < 0) top = 0;
  if (right > w) right = w;
  if (bottom > h) bottom = h;
  // Clamping can invert a rectangle that lies outside: with width 100, left 120 and right 150
  // become 120 and 100, which ends here.
  if (right <= left || bottom <= top) {
    mError = "the crop rectangle is empty";
    return false;
  }
  LONG nw = right - left, nh = bottom - top;
  CxImage out(mType);
  if (!out.Create(static_cast<DWORD>(nw), static_cast<DWORD>(nh), GetBpp(), mType)) return false;
  CopyPaletteState(*this, out);
  if (AlphaIsValid()) out.AlphaCreate();
  // Rows are stored from the bottom up. With height 10, top 2 and bottom 7, startRow is 3, and
  // stored rows 3 to 7 are the rows 6 to 2 from the top.
  LONG startRow = h - bottom;
  for (LONG y = 0; y < nh; ++y) {
    // At 8 and 24 bits a pixel fills whole bytes, so a row segment can be copied at once. At lower
    // depths left may fall inside a byte, which needs the pixel by pixel path.
    if (!IsIndexed() || GetBpp() == 8) {
      DWORD bytes = IsIndexed() ? 1 : 3;
      std::memcpy(out.GetBits(static_cast<DWORD>(y)), GetBits(static_cast<DWORD>(startRow + y)) + left * bytes,
                  static_cast<std::size_t>(nw) * bytes);
      if (AlphaIsValid())
        std::memcpy(out.AlphaGetPointer(0, y), AlphaGetPointer(left, startRow + y), static_cast<std::size_t>(nw));
    } else {
      for (LONG x = 0; x < nw; ++x) CopyPixel(*this, left + x, startRow + y, out, x, y);
    }
  }
  Deliver(out, pDst);
  return true;
}

bool CxImage::Expand(LONG left, LONG top, LONG right, LONG bottom, RGBQUAD colour, CxImage* pDst) {
  if (!mpDib) return false;
  if (left < 0 || top < 0 || right < 0 || bottom < 0) {
    mError = "the margins must not be negative";
    return false;
  }
  LONG w = mHead.biWidth, h = mHead.biHeight;
  // The sums are formed in 64 bits so that large margins reach oCheckSize unwrapped. The sign
  // check above must come first, as a negative margin would convert to a huge unsigned value.
  ULONGLONG nw = static_cast<ULONGLONG>(w) + left + right, nh = static_cast<ULONGLONG>(h) + top + bottom;
  if (!oCheckSize(nw, nh, GetBpp())) return false;
  CxImage out(mType);
  if (!out.Create(static_cast<DWORD>(nw), static_cast<DWORD>(nh), GetBpp(), mType)) return false;
  CopyPaletteState(*this, out);
  if (AlphaIsValid()) out.AlphaCreate();
  // The margin gets the closest existing palette entry, not necessarily the exact colour. The
  // lookup needs the palette that CopyPaletteState has just put into out.
  BYTE index = IsIndexed() ? out.GetNearestIndex(colour) : 0;
  for (DWORD y = 0; y < nh; ++y) {
    for (DWORD x = 0; x < nw; ++x) {
      // Row 0 is the bottom row, so the bottom margin shifts the source: with bottom 2, target row
      // 2 takes source row 0. The top margin enters through nh alone.
      LONG sx = static_cast<LONG>(x) - left, sy = static_cast<LONG>(y) - bottom;
      if (sx >= 0 && sy >= 0 && sx < w && sy < h) {
        CopyPixel(*this, sx, sy, out, static_cast<LONG>(x), static_cast<LONG>(y));
      } else if (IsIndexed()) {
        out.SetPixelIndex(static_cast<LONG>(x), static_cast<LONG>(y), index);
      } else {
        out.SetPixelColor(static_cast<LONG>(x), static_cast<LONG>(y), colour, false);
      }
    }
  }
  Deliver(out, pDst);
  return true;
}

// Each target pixel looks back to one source pixel, so the result has no holes, and no colours are
// blended, which lets indexed images keep their palette.
bool CxImage::Rotate(float angle, CxImage* pDst) {
  if (!mpDib) return false;
  if (!std::isfinite(angle)) {
    mError = "the angle is not a number";
    return false;
  }
  // fmod keeps the sign of its input: -90 stays -90 and becomes 270 below, while 450 becomes 90.
  double a = std::fmod(static_cast<double>(angle), 360.0);
  if (a < 0) a += 360.0;
  LONG w = mHead.biWidth, h = mHead.biHeight;
  double rad = a * 3.14159265358979323846 / 180.0;
  double c = std::cos(rad), s = std::sin(rad);
  int quarter = -1;
  for (int q = 0; q < 4; ++q)
    if (std::fabs(a - q * 90.0) < 1e-9) quarter = q;
  // The computed cosine of 90 degrees is a tiny value instead of 0. Exact factors keep quarter
  // turns free of rounding errors in size and position.
  if (quarter >= 0) {
    c = quarter == 0 ? 1 : quarter == 2 ? -1 : 0;
    s = quarter == 1 ? 1 : quarter == 3 ? -1 : 0;
  }
  // This is the bounding box of the turned image: 100 x 50 at 90 degrees gives 50 x 100.
  LONG nw = static_cast<LONG>(std::lround(std::fabs(w * c) + std::fabs(h * s)));
  LONG nh = static_cast<LONG>(std::lround(std::fabs(w * s) + std::fabs(h * c)));
  if (nw < 1) nw = 1;
  if (nh < 1) nh = 1;
  if (!oCheckSize(static_cast<ULONGLONG>(nw), static_cast<ULONGLONG>(nh), GetBpp())) return false;
  CxImage out(mType);
  if (!out.Create(static_cast<DWORD>(nw), static_cast<DWORD>(nh), GetBpp(), mType)) return false;
  CopyPaletteState(*this, out);
  bool outsideTransparent = AlphaIsValid();
  if (outsideTransparent) out.AlphaCreate();
  double cx = (w - 1) / 2.0, cy = (h - 1) / 2.0, ncx = (nw - 1) / 2.0, ncy = (nh - 1) / 2.0;
  // Counter-clockwise on screen: y counts from the bottom, so the usual matrix applies.
  for (LONG y = 0; y < nh; ++y) {
    for (LONG x = 0; x < nw; ++x) {
      double dx = x - ncx, dy = y - ncy;
      // This applies the inverse turn about the two centres. For 3 x 2 pixels at 90 degrees,
      // target (0, 0) has dx -0.5 and dy -1, giving source (0, 1): the top left corner moves to
      // the bottom left.
      double sx = dx * c + dy * s + cx, sy = -dx * s + dy * c + cy;
      LONG ix = static_cast<LONG>(std::lround(sx)), iy = static_cast<LONG>(std::lround(sy));
      if (ix >= 0 && iy >= 0 && ix < w && iy < h) {
        CopyPixel(*this, ix, iy, out, x, y);
      } else if (outsideTransparent) {
        out.AlphaSet(x, y, 0);
      }
    }
  }
  Deliver(out, pDst);
  return true;
}
