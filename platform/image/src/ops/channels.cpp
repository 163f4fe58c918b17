// Splitting an image into colour channels and combining channels into one image.
#include "image/image.h"

// Splits a picture into 8-bit grey images, one per wanted channel, and joins three channels and an
// optional alpha into a 24-bit picture. Both build the result in local images and hand it over
// with Transfer only at the end, so a failure leaves the targets unchanged and a target may also
// be a source.
bool CxImage::SplitRGB(CxImage* pRed, CxImage* pGreen, CxImage* pBlue) {
  if (!mpDib) return false;
  if (!pRed && !pGreen && !pBlue) return false;
  DWORD w = GetWidth(), h = GetHeight();
  // Blue, green, red, the same order as v below; null targets are skipped throughout.
  CxImage* targets[3] = {pBlue, pGreen, pRed};
  CxImage channels[3];
  for (int k = 0; k < 3; ++k) {
    if (!targets[k]) continue;
    if (!channels[k].Create(w, h, 8, mType)) {
      mError = channels[k].GetLastError();
      return false;
    }
    channels[k].SetGrayPalette();
  }
  for (DWORD y = 0; y < h; ++y) {
    for (DWORD x = 0; x < w; ++x) {
      RGBQUAD c = GetPixelColor(static_cast<LONG>(x), static_cast<LONG>(y), false);
      BYTE v[3] = {c.rgbBlue, c.rgbGreen, c.rgbRed};
      for (int k = 0; k < 3; ++k)
        if (targets[k]) channels[k].GetBits(y)[x] = v[k];
    }
  }
  for (int k = 0; k < 3; ++k)
    if (targets[k]) targets[k]->Transfer(channels[k]);
  return true;
}

bool CxImage::Combine(CxImage* pRed, CxImage* pGreen, CxImage* pBlue, CxImage* pAlpha, LONG colourSpace) {
  if (!pRed || !pGreen || !pBlue || !pRed->IsValid() || !pGreen->IsValid() || !pBlue->IsValid()) {
    mError = "the red, green and blue channels are needed";
    return false;
  }
  if (colourSpace != 0) {
    mError = "only the RGB colour space is supported";
    return false;
  }
  DWORD w = pRed->GetWidth(), h = pRed->GetHeight();
  CxImage* all[4] = {pRed, pGreen, pBlue, pAlpha};
  for (CxImage* p : all) {
    if (p && p->IsValid() && (p->GetWidth() != w || p->GetHeight() != h)) {
      mError = "the channels differ in size";
      return false;
    }
  }
  CxImage out(mType);
  if (!out.Create(w, h, 24, mType)) {
    mError = out.GetLastError();
    return false;
  }
  // A null or empty alpha image is not an error; the result just has no alpha plane.
  bool alpha = pAlpha && pAlpha->IsValid();
  if (alpha) out.AlphaCreate();
  // Indexed channels give their raw index, not the palette colour, so they should have a grey
  // ramp; others give their red value.
  auto level = [](const CxImage* p, LONG x, LONG y) {
    return p->IsIndexed() ? p->GetPixelIndex(x, y) : p->GetPixelColor(x, y, false).rgbRed;
  };
  for (DWORD y = 0; y < h; ++y) {
    BYTE* dst = out.GetBits(y);
    for (DWORD x = 0; x < w; ++x) {
      LONG ix = static_cast<LONG>(x), iy = static_cast<LONG>(y);
      dst[x * 3] = level(pBlue, ix, iy);
      dst[x * 3 + 1] = level(pGreen, ix, iy);
      dst[x * 3 + 2] = level(pRed, ix, iy);
      if (alpha) out.AlphaSet(ix, iy, level(pAlpha, ix, iy));
    }
  }
  // Keeps this image's own type across the Transfer.
  DWORD type = mType;
  Transfer(out);
  mType = type;
  mTransIndex = -1;
  return true;
}
