// Changing the image: pixels, palette, depth, geometry, channels and the pixel block.
#include "pictavo/image_api.h"

#include <algorithm>

// Passes editing requests on to the CxImage behind mpImage. That pointer may be null, in which
// case the calls here do nothing or return false or null. Geometry calls accept a second facade as
// target and hand its mpImage on, with null standing for no target. FillTransparency is the
// exception to plain forwarding: it works out and writes the pixels itself.
bool CxImageAPI::SetCodecOption(DWORD option, DWORD type) {
  if (!mpImage) return false;
  mpImage->SetCodecOption(option, type);
  return true;
}

void CxImageAPI::SetFlags(DWORD flags) {
  if (mpImage) mpImage->SetFlags(flags);
}

// Writes palette index 1 or 0, not a colour, so what shows depends on those two palette entries at
// greater depths too.
void CxImageAPI::SetPixel(LONG x, LONG y, bool on) {
  if (mpImage) mpImage->SetPixelIndex(x, y, on ? 1 : 0);
}

void CxImageAPI::SetPixel(LONG x, LONG y, COLORREF colour) {
  if (mpImage) mpImage->SetPixelColor(x, y, colour);
}

// An index at or past the colour count is dropped: index 5 on a two-colour image changes nothing.
void CxImageAPI::SetPaletteColor(BYTE index, BYTE red, BYTE green, BYTE blue, BYTE alpha) {
  if (!mpImage || !mpImage->IsValid() || !mpImage->GetPalette() || index >= mpImage->GetNumColors()) return;
  mpImage->SetPaletteColor(index, RGBQUAD{blue, green, red, alpha});
}

// COLORREF keeps red in its low byte while RGBQUAD starts with blue, so RGB(255, 0, 0) has to
// become {0, 0, 255, 0}.
void CxImageAPI::DrawLine(int x1, int y1, int x2, int y2, COLORREF colour) {
  if (mpImage) mpImage->DrawLine(x1, y1, x2, y2, RGBQUAD{GetBValue(colour), GetGValue(colour), GetRValue(colour), 0});
}

// Alpha takes precedence over a transparent index. With alpha, pixels are blended onto the fill;
// with just an index, matching pixels are replaced outright; with neither, the image is left as it
// is.
void CxImageAPI::FillTransparency(BYTE red, BYTE green, BYTE blue) {
  if (!mpImage || !mpImage->IsValid()) return;
  CxImage& image = *mpImage;
  bool alphaPalette = image.IsIndexed() && image.AlphaPaletteIsEnabled();
  bool alpha = image.AlphaIsValid() || alphaPalette;
  if (!alpha && image.GetTransIndex() < 0) return;
  LONG w = static_cast<LONG>(image.GetWidth()), h = static_cast<LONG>(image.GetHeight());
  RGBQUAD fill{blue, green, red, 0};
  if (alpha) {
    BYTE maxAlpha = image.AlphaGetMax();
    for (LONG y = 0; y < h; ++y) {
      for (LONG x = 0; x < w; ++x) {
        RGBQUAD c = image.GetPixelColor(x, y, true);
        if (c.rgbReserved == maxAlpha) continue;
        // Example: alpha 51 of 255 gives a = 0.2, so red 200 over fill 100 becomes 40 + 80 = 120.
        // The zero test avoids a division by zero.
        float a = maxAlpha ? static_cast<float>(c.rgbReserved) / static_cast<float>(maxAlpha) : 0.0f;
        auto mix = [a](BYTE v, BYTE f) {
          // The clamp matters when alpha exceeds maxAlpha: a is then above 1 and the sum can leave
          // the byte range, where the cast would be undefined.
          float m = static_cast<float>(v) * a + static_cast<float>(f) * (1.0f - a);
          return static_cast<BYTE>(m < 0 ? 0 : m > 255 ? 255 : m);
        };
        RGBQUAD out{mix(c.rgbBlue, blue), mix(c.rgbGreen, green), mix(c.rgbRed, red), 0};
        // An indexed image can hold just its palette colours, so the blend is rounded to the
        // nearest entry.
        if (image.IsIndexed()) {
          image.SetPixelIndex(x, y, image.GetNearestIndex(out));
        } else {
          // Colour bytes lie as blue, green, red. The pixel's alpha is not written here and keeps
          // its value.
          BYTE* p = image.GetBits(static_cast<DWORD>(y)) + x * 3;
          p[0] = out.rgbBlue;
          p[1] = out.rgbGreen;
          p[2] = out.rgbRed;
        }
      }
    }
    return;
  }
  LONG index = image.GetTransIndex();
  if (image.IsIndexed()) {
    BYTE target = image.GetNearestIndex(fill);
    if (image.GetBpp() == 8) {
      // A byte a pixel: the row's first w bytes are its indices.
      if (index > 255) return;
      // The index fits a byte from here on; without the check above, 256 would be cast to 0 and
      // match the wrong pixels.
      for (LONG y = 0; y < h; ++y) {
        BYTE* row = image.GetBits(static_cast<DWORD>(y));
        if (row) std::replace(row, row + w, static_cast<BYTE>(index), target);
      }
      return;
    }
    // Below 8 bits several pixels share a byte, so indices go through the accessors.
    for (LONG y = 0; y < h; ++y)
      for (LONG x = 0; x < w; ++x)
        if (image.GetPixelIndex(x, y) == index) image.SetPixelIndex(x, y, target);
    return;
  }
  // True colour marked by a transparent index: the pixels of the transparent colour.
  RGBQUAD t = image.GetTransColor();
  for (LONG y = 0; y < h; ++y) {
    BYTE* p = image.GetBits(static_cast<DWORD>(y));
    // p restarts from GetBits on each row, because rows may end in padding that is no multiple of
    // three.
    for (LONG x = 0; x < w; ++x, p += 3) {
      if (p[0] == t.rgbBlue && p[1] == t.rgbGreen && p[2] == t.rgbRed) {
        p[0] = blue;
        p[1] = green;
        p[2] = red;
      }
    }
  }
}

bool CxImageAPI::DecreaseBpp(DWORD bits, bool errorDiffusion, RGBQUAD* pPalette, DWORD colours) {
  return mpImage && mpImage->DecreaseBpp(bits, errorDiffusion, pPalette, colours);
}

bool CxImageAPI::IncreaseBpp(DWORD bits) { return mpImage && mpImage->IncreaseBpp(bits); }

bool CxImageAPI::GrayScale() { return mpImage && mpImage->GrayScale(); }

bool CxImageAPI::ExpandRight(LONG columns, RGBQUAD colour) {
  return mpImage && mpImage->Expand(0, 0, columns, 0, colour, nullptr);
}

// The sign is tested before the cast, since a negative count would turn into a huge DWORD. The
// right edge is exclusive: 16 columns less 3 gives edge 13 and keeps columns 0 to 12.
bool CxImageAPI::TrimRight(LONG columns) {
  if (!mpImage || columns < 0 || static_cast<DWORD>(columns) > mpImage->GetWidth()) return false;
  return mpImage->Crop(0, 0, static_cast<LONG>(mpImage->GetWidth()) - columns,
                       static_cast<LONG>(mpImage->GetHeight()), nullptr);
}

// A target facade without an image object is refused. Passing its null pointer on would look like
// a call with no target.
bool CxImageAPI::Crop(LONG left, LONG top, LONG right, LONG bottom, CxImageAPI* pTarget) {
  if (!mpImage || (pTarget && !pTarget->mpImage)) return false;
  return mpImage->Crop(left, top, right, bottom, pTarget ? pTarget->mpImage : nullptr);
}

bool CxImageAPI::Rotate(float angle, CxImageAPI* pTarget) {
  if (!mpImage || (pTarget && !pTarget->mpImage)) return false;
  return mpImage->Rotate(angle, pTarget ? pTarget->mpImage : nullptr);
}

bool CxImageAPI::Resample(LONG width, LONG height, int mode, CxImageAPI* pTarget) {
  if (!mpImage || (pTarget && !pTarget->mpImage)) return false;
  return mpImage->Resample(width, height, mode, pTarget ? pTarget->mpImage : nullptr);
}

bool CxImageAPI::Resample2(LONG width, LONG height, InterpolationMethod method, OverflowMethod overflow,
                           CxImageAPI* pTarget, bool disableAveraging) {
  if (!mpImage || (pTarget && !pTarget->mpImage)) return false;
  return mpImage->Resample2(width, height, method, overflow, pTarget ? pTarget->mpImage : nullptr, disableAveraging);
}

// Here a facade without an image object counts the same as an omitted channel: both reach the kit
// as null.
bool CxImageAPI::SplitRGB(CxImageAPI* pRed, CxImageAPI* pGreen, CxImageAPI* pBlue) {
  if (!mpImage) return false;
  auto kit = [](CxImageAPI* p) { return p ? p->mpImage : nullptr; };
  return mpImage->SplitRGB(kit(pRed), kit(pGreen), kit(pBlue));
}

bool CxImageAPI::Combine(CxImageAPI* pRed, CxImageAPI* pGreen, CxImageAPI* pBlue, CxImageAPI* pAlpha,
                         LONG colourSpace) {
  if (!mpImage) return false;
  auto kit = [](CxImageAPI* p) { return p ? p->mpImage : nullptr; };
  return mpImage->Combine(kit(pRed), kit(pGreen), kit(pBlue), kit(pAlpha), colourSpace);
}

void CxImageAPI::AttachDIB(void* pBlock) {
  if (!mpImage || !pBlock) return;
  mpImage->AttachDIB(static_cast<BYTE*>(pBlock));
}

// Hands the pixel block to the caller; AttachDIB on another facade can take it up.
void* CxImageAPI::pDetachDIB() { return mpImage ? mpImage->DetachDIB() : nullptr; }
