// Construction, the packed block, palette and state of a kit image.
#include "image/image.h"

#include <atomic>
#include <cstdlib>
#include <cstring>
#include <string>
#include <utility>

namespace {

// Shared by all images of the process; atomic, so the limit may be changed while other threads
// read it.
std::atomic<ULONGLONG> guDecodeLimit{IMAGE_DEFAULT_DECODE_LIMIT};

// a * b, or the largest value when it does not fit.
ULONGLONG uSaturatedProduct(ULONGLONG a, ULONGLONG b) {
  // Saturating keeps a huge declared size from wrapping round to a small one that would pass the
  // limit.
  ULONGLONG product = 0;
  return __builtin_mul_overflow(a, b, &product) ? ~0ull : product;
}

// Rounds up to a stored depth: 2 becomes 4, 5 becomes 8, and 16 or 32 become 24.
DWORD uDepthFor(DWORD bpp) {
  if (bpp <= 1) return 1;
  if (bpp <= 4) return 4;
  if (bpp <= 8) return 8;
  return 24;
}

// Rounds a row up to whole 4-byte units: 5 pixels at 24 bits are 120 bits, (120 + 31) / 32 = 4
// units, so 16 bytes. The product is taken in 64 bits so that a wide row does not overflow before
// the division.
DWORD uRowBytes(DWORD width, DWORD bpp) {
  return static_cast<DWORD>(((static_cast<ULONGLONG>(width) * bpp + 31) / 32) * 4);
}

}  // namespace

CxImage::CxImage(DWORD type) : mType(type) {}

// The block comes from malloc or calloc, here or at the caller of AttachDIB, so it must go back
// through free.
CxImage::~CxImage() { std::free(mpDib); }

void CxImage::Copy(const CxImage& src) {
  if (&src == this) return;
  Destroy();
  mHead = src.mHead;
  mEffWidth = src.mEffWidth;
  if (src.mpDib) {
    DWORD size = src.GetDIBSize();
    mpDib = static_cast<BYTE*>(std::malloc(size));
    if (!mpDib) {
      // The size is already that of src at this point, but there are no pixels and IsValid is
      // false.
      mError = "out of memory";
      return;
    }
    std::memcpy(mpDib, src.mpDib, size);
  }
  mAlpha = src.mAlpha;
  mAlphaMax = src.mAlphaMax;
  mAlphaPalette = src.mAlphaPalette;
  mTransIndex = src.mTransIndex;
  mTransColor = src.mTransColor;
  mNearestValid = false;
}

bool CxImage::oCheckSize(ULONGLONG width, ULONGLONG height, DWORD bpp) {
  if (width == 0 || height == 0) {
    mError = "the image has no width or height";
    return false;
  }
  // The order matters: with both sides held to 32 bits first, width * height cannot overflow 64
  // bits in the later tests. The depth counted is the stored one, so a request for 32 bits counts
  // as 24.
  if (width > 0xFFFFFFFFull || height > 0xFFFFFFFFull || width * height > 0xFFFFFFFFull ||
      width * height * uDepthFor(bpp) >= IMAGE_MAX_BITS || width > 0x7FFFFFFFull || height > 0x7FFFFFFFull) {
    mError = "the image is too large";
    return false;
  }
  return true;
}

void SetImageDecodeLimit(ULONGLONG samples) { guDecodeLimit = samples ? samples : IMAGE_DEFAULT_DECODE_LIMIT; }

ULONGLONG GetImageDecodeLimit() { return guDecodeLimit; }

bool CxImage::oCheckDecodeLimit(ULONGLONG width, ULONGLONG height, ULONGLONG components, ULONGLONG tiles) {
  if (GetEscape() == -1) return true;
  // Read once, so the comparison and the number in the message agree even if another thread
  // changes the limit.
  const ULONGLONG limit = guDecodeLimit;
  const ULONGLONG samples = uSaturatedProduct(uSaturatedProduct(width, height), components);
  if (samples > limit) {
    mError = "the declared size " + std::to_string(width) + " x " + std::to_string(height) + " x " +
             std::to_string(components) + " (" + std::to_string(samples) +
             " samples) is above the decoding limit of " + std::to_string(limit) + " samples";
    return false;
  }
  // The default limit allows 100000000 / 256 = 390625 tiles. A limit below 256 still allows one,
  // because an untiled image counts as one tile.
  const ULONGLONG tileLimit = limit / IMAGE_SAMPLES_PER_TILE > 0 ? limit / IMAGE_SAMPLES_PER_TILE : 1;
  if (tiles > tileLimit) {
    mError = "the declared " + std::to_string(tiles) + " tiles of " + std::to_string(width) + " x " +
             std::to_string(height) + " are above the decoding limit of " + std::to_string(tileLimit) + " tiles";
    return false;
  }
  return true;
}

bool CxImage::Create(DWORD width, DWORD height, DWORD bpp, DWORD type) {
  // The old pixels are lost even when Create fails, but the old size is not: a refused size
  // returns before mHead is written, and a failed allocation puts these copies back.
  const BITMAPINFOHEADER before = mHead;
  const DWORD effWidthBefore = mEffWidth;
  if (!oCreateHeader(width, height, bpp, type)) return false;
  const ULONGLONG size = sizeof(BITMAPINFOHEADER) + mHead.biClrUsed * 4ull + mHead.biSizeImage;
  // The zeroed memory is what makes the pixels 0 and the palette black.
  mpDib = static_cast<BYTE*>(std::calloc(1, static_cast<std::size_t>(size)));
  if (!mpDib) {
    // Without pixels the image keeps the size it had.
    mHead = before;
    mEffWidth = effWidthBefore;
    mError = "out of memory";
    return false;
  }
  std::memcpy(mpDib, &mHead, sizeof(mHead));
  return true;
}

bool CxImage::oCreateHeader(DWORD width, DWORD height, DWORD bpp, DWORD type) {
  Destroy();
  // Set before the checks, so a refused size changes the type too, and a call without a type
  // resets it to 0.
  mType = type;
  if (!oCheckSize(width, height, bpp)) return false;
  DWORD depth = uDepthFor(bpp);
  DWORD colours = depth <= 8 ? (1u << depth) : 0;
  DWORD rowBytes = uRowBytes(width, depth);
  // oCheckSize counts bits without row padding, so the padded size needs a test of its own: 1 x
  // 2000000000 at 1 bit passes there, but at 4 bytes a row it takes 8000000000 bytes. This test
  // also keeps biSizeImage and GetDIBSize within a DWORD.
  ULONGLONG size = sizeof(BITMAPINFOHEADER) + colours * 4ull + static_cast<ULONGLONG>(rowBytes) * height;
  if (size > 0xFFFFFFFFull) {
    mError = "the image is too large";
    return false;
  }
  mHead = BITMAPINFOHEADER{};
  mHead.biSize = sizeof(BITMAPINFOHEADER);
  mHead.biWidth = static_cast<LONG>(width);
  mHead.biHeight = static_cast<LONG>(height);
  mHead.biPlanes = 1;
  mHead.biBitCount = static_cast<WORD>(depth);
  mHead.biCompression = BI_RGB;
  mHead.biSizeImage = rowBytes * height;
  mHead.biClrUsed = colours;
  mEffWidth = rowBytes;
  mTransIndex = -1;
  mNearestValid = false;
  return true;
}

// mHead and mEffWidth stay, so a width and height are still reported; IsValid tells whether there
// are pixels.
bool CxImage::Destroy() {
  std::free(mpDib);
  mpDib = nullptr;
  mAlpha.clear();
  mNearestValid = false;
  return true;
}

// Palette count and row length end up 0, so IsIndexed is false here even at 8 bits.
void CxImage::SetHeader(DWORD width, DWORD height, DWORD bpp) {
  Destroy();
  mHead = BITMAPINFOHEADER{};
  mHead.biSize = sizeof(BITMAPINFOHEADER);
  mHead.biWidth = static_cast<LONG>(width);
  mHead.biHeight = static_cast<LONG>(height);
  mHead.biPlanes = 1;
  mHead.biBitCount = static_cast<WORD>(uDepthFor(bpp));
  mEffWidth = 0;
}

DWORD CxImage::GetDIBSize() const {
  if (!mpDib) return 0;
  return static_cast<DWORD>(sizeof(BITMAPINFOHEADER) + mHead.biClrUsed * 4 + mEffWidth * GetHeight());
}

BYTE* CxImage::GetBits(DWORD row) const {
  if (!mpDib || row >= GetHeight()) return nullptr;
  // With 256 palette entries, row 0 starts at byte 40 + 1024 = 1064, and row 2 lies two row
  // lengths further.
  return mpDib + sizeof(BITMAPINFOHEADER) + mHead.biClrUsed * 4 + static_cast<std::size_t>(row) * mEffWidth;
}

RGBQUAD* CxImage::GetPalette() const {
  if (!mpDib || mHead.biClrUsed == 0) return nullptr;
  // The palette lives inside the block, so this pointer dies with it.
  return reinterpret_cast<RGBQUAD*>(mpDib + sizeof(BITMAPINFOHEADER));
}

RGBQUAD CxImage::GetPaletteColor(BYTE index) const {
  RGBQUAD* pal = GetPalette();
  if (!pal || index >= mHead.biClrUsed) return RGBQUAD{};
  return pal[index];
}

void CxImage::SetPaletteColor(BYTE index, RGBQUAD colour) {
  RGBQUAD* pal = GetPalette();
  if (!pal || index >= mHead.biClrUsed) return;
  pal[index] = colour;
  // The cached nearest index was found among the old colours.
  mNearestValid = false;
}

void CxImage::SetPalette(const RGBQUAD* pPalette, DWORD count) {
  RGBQUAD* pal = GetPalette();
  if (!pal || !pPalette) return;
  DWORD n = count < mHead.biClrUsed ? count : mHead.biClrUsed;
  std::memcpy(pal, pPalette, n * sizeof(RGBQUAD));
  mNearestValid = false;
}

void CxImage::SetGrayPalette() {
  RGBQUAD* pal = GetPalette();
  if (!pal) return;
  DWORD n = mHead.biClrUsed;
  for (DWORD i = 0; i < n; ++i) {
    // Spreads the entries evenly from 0 to 255: with 16 entries, entry 1 is 255 / 15 = 17 and
    // entry 15 is 255.
    BYTE v = static_cast<BYTE>(n > 1 ? i * 255 / (n - 1) : 0);
    pal[i] = RGBQUAD{v, v, v, 0};
  }
  mNearestValid = false;
}

bool CxImage::IsGrayScale() const {
  RGBQUAD* pal = GetPalette();
  if (!pal) return false;
  for (DWORD i = 0; i < mHead.biClrUsed; ++i) {
    // Only a palette where value equals index passes: the 256 greys of SetGrayPalette do, its 16
    // greys fail at entry 1, which is 17.
    if (pal[i].rgbBlue != i || pal[i].rgbGreen != i || pal[i].rgbRed != i) return false;
  }
  return true;
}

int CxImage::iSlot(DWORD type) {
  if (type >= 1 && type <= 15) return static_cast<int>(type);
  // No type has the id 16, so 17 to 19 move down to 16 to 18, the last of the 19 slots.
  if (type >= 17 && type <= 19) return static_cast<int>(type) - 1;
  return -1;
}

DWORD CxImage::GetCodecOption(DWORD type) const {
  int slot = iSlot(type);
  if (slot < 0) slot = iSlot(mType);
  // Slot 0 is shared by the images whose own type has no slot either.
  if (slot < 0) slot = 0;
  return mCodecOptions[slot];
}

void CxImage::SetCodecOption(DWORD option, DWORD type) {
  int slot = iSlot(type);
  if (slot < 0) slot = iSlot(mType);
  if (slot < 0) slot = 0;
  mCodecOptions[slot] = option;
}

bool CxImage::AlphaCreate() {
  if (!mpDib) return false;
  // A new channel starts opaque, an existing one is kept. It has one byte per pixel and, unlike
  // the pixel rows, no padding.
  if (mAlpha.empty()) mAlpha.assign(static_cast<std::size_t>(GetWidth()) * GetHeight(), 255);
  return true;
}

void CxImage::AlphaDelete() { mAlpha.clear(); }

BYTE CxImage::AlphaGet(LONG x, LONG y) const {
  // 0 also stands for a missing channel; AlphaIsValid tells that from a transparent pixel.
  if (mAlpha.empty() || x < 0 || y < 0 || x >= mHead.biWidth || y >= mHead.biHeight) return 0;
  return mAlpha[static_cast<std::size_t>(y) * GetWidth() + x];
}

void CxImage::AlphaSet(LONG x, LONG y, BYTE value) {
  if (mAlpha.empty() || x < 0 || y < 0 || x >= mHead.biWidth || y >= mHead.biHeight) return;
  mAlpha[static_cast<std::size_t>(y) * GetWidth() + x] = value;
}

BYTE* CxImage::AlphaGetPointer(LONG x, LONG y) {
  if (mAlpha.empty() || x < 0 || y < 0 || x >= mHead.biWidth || y >= mHead.biHeight) return nullptr;
  return mAlpha.data() + static_cast<std::size_t>(y) * GetWidth() + x;
}

bool CxImage::AttachDIB(BYTE* pBlock) {
  if (!pBlock) return false;
  BITMAPINFOHEADER head;
  // The checks use a copy of the header, so a refused block stays unchanged and with the caller,
  // and the image keeps its pixels.
  std::memcpy(&head, pBlock, sizeof(head));
  DWORD bpp = head.biBitCount;
  if (head.biWidth <= 0 || head.biHeight <= 0 || (bpp != 1 && bpp != 4 && bpp != 8 && bpp != 24)) {
    mError = "the bitmap block is not supported";
    return false;
  }
  // A count of 0 means a full palette, 256 entries at 8 bits. A smaller count is kept, since
  // GetBits looks for the rows right after that many entries.
  DWORD colours = bpp <= 8 ? (head.biClrUsed ? head.biClrUsed : (1u << bpp)) : 0;
  if (colours > (1u << (bpp <= 8 ? bpp : 0))) {
    mError = "the bitmap block is not supported";
    return false;
  }
  Destroy();
  mType = 0;
  mHead = head;
  mHead.biSize = sizeof(BITMAPINFOHEADER);
  mHead.biClrUsed = colours;
  mHead.biCompression = BI_RGB;
  mEffWidth = uRowBytes(static_cast<DWORD>(head.biWidth), bpp);
  mHead.biSizeImage = mEffWidth * GetHeight();
  mpDib = pBlock;
  std::memcpy(mpDib, &mHead, sizeof(mHead));
  mTransIndex = -1;
  return true;
}

// Ownership passes to the caller; the size stays behind in mHead, but IsValid is now false.
BYTE* CxImage::DetachDIB() {
  BYTE* block = mpDib;
  mpDib = nullptr;
  mAlpha.clear();
  mNearestValid = false;
  return block;
}

void CxImage::Transfer(CxImage& src) {
  if (&src == this) return;
  Destroy();
  mpDib = std::exchange(src.mpDib, nullptr);
  mHead = src.mHead;
  mEffWidth = src.mEffWidth;
  mAlpha = std::move(src.mAlpha);
  // A moved-from vector has no specified content; clearing it makes AlphaIsValid false for src.
  src.mAlpha.clear();
  mAlphaMax = src.mAlphaMax;
  mAlphaPalette = src.mAlphaPalette;
  mTransIndex = src.mTransIndex;
  mTransColor = src.mTransColor;
  mNearestValid = false;
}

void CxImage::AdoptBlock(CxImage& src) {
  if (&src == this) return;
  // Not Destroy, which would clear the alpha that has to stay.
  std::free(mpDib);
  mpDib = std::exchange(src.mpDib, nullptr);
  mHead = src.mHead;
  mEffWidth = src.mEffWidth;
  mNearestValid = false;
}

void CxImage::Deliver(CxImage& result, CxImage* pDst) {
  if (pDst) {
    pDst->Transfer(result);
    return;
  }
  AdoptBlock(result);
  // Replaces the alpha AdoptBlock kept, which belongs to the old pixels; it becomes empty if the
  // result has none. In place the transparent index stays, while Transfer takes it from the
  // result.
  mAlpha = std::move(result.mAlpha);
}
