// The image kit: one raster image kept as a packed device-independent bitmap
// (40-byte header, palette, bottom-up rows padded to 4 bytes), with an
// optional alpha byte per pixel, transparency, frames and codec state.
#pragma once

#include <cstddef>
#include <cstdio>
#include <string>
#include <vector>

#include "win/gdi.h"
#include "win/types.h"

// Image type ids: the formats the kit decodes and encodes.
enum eImageType : DWORD {
  IMAGE_TYPE_NONE = 0,
  IMAGE_TYPE_BMP = 1,
  IMAGE_TYPE_GIF = 2,
  IMAGE_TYPE_JPG = 3,
  IMAGE_TYPE_PNG = 4,
  IMAGE_TYPE_ICO = 5,
  IMAGE_TYPE_TIF = 6,
  IMAGE_TYPE_TGA = 7,
  IMAGE_TYPE_PCX = 8,
  IMAGE_TYPE_WBMP = 9,
  IMAGE_TYPE_WMF = 10,
  IMAGE_TYPE_JP2 = 11,
  IMAGE_TYPE_JPC = 12,
  IMAGE_TYPE_PGX = 13,
  IMAGE_TYPE_PNM = 14,
  IMAGE_TYPE_RAS = 15,
  IMAGE_TYPE_MNG = 17,
  IMAGE_TYPE_SKA = 18,
  IMAGE_TYPE_RAW = 19,
};

// Sampling of Resample2.
enum InterpolationMethod : int {
  IM_NEAREST_NEIGHBOUR = 1,
  IM_BILINEAR = 2,
  IM_BICUBIC = 3,
};

// Where Resample2 takes the pixels that lie outside the source.
enum OverflowMethod : int {
  OM_REPEAT = 1,      // the nearest edge pixel
  OM_WRAP = 2,        // the opposite side
  OM_MIRROR = 3,      // reflected at the edge
  OM_BACKGROUND = 4,  // black (index 0), fully transparent
};

// Flag word: write a TIFF as one strip (rows per strip = height).
constexpr WORD IMAGE_FLAG_TIFF_ONE_STRIP = 1;

// Largest pixel block Create accepts: width * height * bits below this.
constexpr ULONGLONG IMAGE_MAX_BITS = 0x80000008ull;

// The decoding limit of the process: the most samples (width x height x
// components) a decoder takes from a declared size before it decodes. A
// tiled image may declare at most one tile for every 256 samples of the limit
// (a 16 x 16 tile, the smallest TIFF allows). Header-only reads are not limited.
constexpr ULONGLONG IMAGE_DEFAULT_DECODE_LIMIT = 100000000ull;
constexpr ULONGLONG IMAGE_SAMPLES_PER_TILE = 256;
void SetImageDecodeLimit(ULONGLONG samples);  // 0: the default
ULONGLONG GetImageDecodeLimit();

// Removes the TIFF codec's process-wide error and warning handlers. The kit's
// own decoders and encoders report through handlers of their own either way.
void RemoveTiffMessageHandlers();

class CxImage {
 public:
  // An empty image of the type: no pixels, transparent index -1, maximum alpha 255.
  explicit CxImage(DWORD type = 0);
  ~CxImage();
  CxImage(const CxImage&) = delete;
  CxImage& operator=(const CxImage&) = delete;

  // A deep copy of pixels, alpha, palette, transparency and size (not the codec state).
  void Copy(const CxImage& src);

  // Allocates a block of width x height at 1, 4, 8 or 24 bits (the smallest that
  // holds bpp), all pixels 0, palette black. False with a reason in the error text
  // when a side is 0 or the block would reach IMAGE_MAX_BITS.
  bool Create(DWORD width, DWORD height, DWORD bpp, DWORD type = 0);
  // What Create sets and checks, without the pixels (IsValid stays false):
  // the size, depth and palette size of an image whose data was only checked.
  bool oCreateHeader(DWORD width, DWORD height, DWORD bpp, DWORD type = 0);
  // True when the size fits the creation limit; else false with the reason.
  bool oCheckSize(ULONGLONG width, ULONGLONG height, DWORD bpp);
  // A decoder's declared size against the decoding limit, before it decodes
  // (always true for a header-only read); else false with a reason that names
  // the declared size and the limit.
  bool oCheckDecodeLimit(ULONGLONG width, ULONGLONG height, ULONGLONG components, ULONGLONG tiles = 1);
  // Frees pixels and alpha; size and type stay. Returns true.
  bool Destroy();
  // Sets the size without pixels (what a header-only decode leaves).
  void SetHeader(DWORD width, DWORD height, DWORD bpp);

  bool IsValid() const { return mpDib != nullptr; }
  DWORD GetWidth() const { return static_cast<DWORD>(mHead.biWidth); }
  DWORD GetHeight() const { return static_cast<DWORD>(mHead.biHeight); }
  DWORD GetBpp() const { return mHead.biBitCount; }
  DWORD GetEffWidth() const { return mEffWidth; }  // stored row length in bytes
  DWORD GetNumColors() const { return mHead.biClrUsed; }
  bool IsIndexed() const { return mHead.biClrUsed != 0; }
  DWORD GetType() const { return mType; }
  void SetType(DWORD type) { mType = type; }
  const BITMAPINFOHEADER& GetHeaderInfo() const { return mHead; }

  // The packed block (header, palette, rows); null without pixels.
  BYTE* GetDIB() const { return mpDib; }
  DWORD GetDIBSize() const;
  // Start of row y (0 = bottom); null without pixels or when y is not below the height.
  BYTE* GetBits(DWORD row = 0) const;
  RGBQUAD* GetPalette() const;
  RGBQUAD GetPaletteColor(BYTE index) const;
  void SetPaletteColor(BYTE index, RGBQUAD colour);
  void SetPalette(const RGBQUAD* pPalette, DWORD count);
  void SetGrayPalette();
  // True when every palette entry i is (i, i, i).
  bool IsGrayScale() const;

  BYTE GetPixelIndex(LONG x, LONG y) const;
  void SetPixelIndex(LONG x, LONG y, BYTE index);
  // The colour; with alpha the fourth byte is the pixel's alpha (palette: the entry's).
  RGBQUAD GetPixelColor(LONG x, LONG y, bool withAlpha = true) const;
  // Palette images get the nearest index; withAlpha also writes the alpha channel.
  void SetPixelColor(LONG x, LONG y, RGBQUAD colour, bool withAlpha = false);
  void SetPixelColor(LONG x, LONG y, COLORREF colour);
  // Index of the palette colour nearest to colour (sum of squared differences),
  // the first exact match wins; the last answer is cached.
  BYTE GetNearestIndex(RGBQUAD colour);
  void InvalidateNearestCache() { mNearestValid = false; }

  bool AlphaCreate();
  void AlphaDelete();
  bool AlphaIsValid() const { return !mAlpha.empty(); }
  BYTE AlphaGet(LONG x, LONG y) const;
  void AlphaSet(LONG x, LONG y, BYTE value);
  BYTE* AlphaGetPointer(LONG x = 0, LONG y = 0);
  BYTE AlphaGetMax() const { return mAlphaMax; }
  void AlphaSetMax(BYTE value) { mAlphaMax = value; }
  bool AlphaPaletteIsEnabled() const { return mAlphaPalette; }
  void AlphaPaletteEnable(bool enable) { mAlphaPalette = enable; }

  LONG GetTransIndex() const { return mTransIndex; }
  void SetTransIndex(LONG index) { mTransIndex = index; }
  RGBQUAD GetTransColor() const { return mTransColor; }
  void SetTransColor(RGBQUAD colour) { mTransColor = colour; }

  // One codec-option slot per type (types 1..15, 17..19); 0, 16 or above 19
  // stand for the image's own type.
  DWORD GetCodecOption(DWORD type) const;
  void SetCodecOption(DWORD option, DWORD type);
  WORD GetFlags() const { return mFlags; }
  void SetFlags(DWORD flags) { mFlags = static_cast<WORD>(flags & 0xFFFF); }
  DWORD GetErrorCount() const { return mErrorCount; }
  void SetErrorCount(DWORD count) { mErrorCount = count; }
  const std::string& GetLastError() const { return mError; }
  void SetError(std::string text) { mError = std::move(text); }
  // -1: decoders stop once size and type are known. -2: a decoder that can
  // check its data without making pixels does so and leaves what Create
  // would (oCreateHeader); the others decode as usual.
  LONG GetEscape() const { return mEscape; }
  void SetEscape(LONG escape) { mEscape = escape; }
  LONG GetNumFrames() const { return mNumFrames; }
  void SetNumFrames(LONG frames) { mNumFrames = frames; }
  // The frame or page a decoder reads (0: the first).
  LONG GetFrame() const { return mFrame; }
  void SetFrame(LONG frame) { mFrame = frame; }

  // Decoding: type 0 detects the format from the content. False (or an image
  // without pixels) with a reason in the error text.
  bool Decode(std::FILE* pFile, DWORD type);
  bool Decode(const BYTE* pBuffer, std::size_t size, DWORD type);
  // Encoding into a file or a new malloc'd block that the caller frees.
  bool Encode(std::FILE* pFile, DWORD type);
  bool Encode(BYTE*& pBuffer, LONG& size, DWORD type);
  bool Encode(std::vector<BYTE>& out, DWORD type);
  // The type a buffer's content shows; 0 when unknown.
  static DWORD DetectType(const BYTE* pBuffer, std::size_t size);

  // Operations: a null target changes the image in place.
  bool Crop(LONG left, LONG top, LONG right, LONG bottom, CxImage* pDst = nullptr);
  bool Rotate(float angle, CxImage* pDst = nullptr);
  // Modes: 0 bilinear, 1 nearest, 2 bicubic.
  bool Resample(LONG width, LONG height, int mode = 0, CxImage* pDst = nullptr);
  bool Resample2(LONG width, LONG height, InterpolationMethod method, OverflowMethod overflow,
                 CxImage* pDst = nullptr, bool disableAveraging = false);
  bool DecreaseBpp(DWORD bits, bool errorDiffusion, const RGBQUAD* pPalette = nullptr, DWORD colours = 0);
  bool IncreaseBpp(DWORD bits);
  bool GrayScale();
  bool Expand(LONG left, LONG top, LONG right, LONG bottom, RGBQUAD colour, CxImage* pDst = nullptr);
  // 8-bit grey channel images; any target may be null.
  bool SplitRGB(CxImage* pRed, CxImage* pGreen, CxImage* pBlue);
  // Colour space 0 (RGB) from grey channel images; alpha may be null.
  bool Combine(CxImage* pRed, CxImage* pGreen, CxImage* pBlue, CxImage* pAlpha, LONG colourSpace = 0);
  void DrawLine(int x1, int y1, int x2, int y2, RGBQUAD colour, bool setAlpha = false);
  // Draws into the rectangle (x, y, cx, cy) of the target; 0 when nothing was drawn.
  LONG Draw(HDC hdc, LONG x, LONG y, LONG cx, LONG cy);

  // Takes over a malloc'd packed block; false (block not taken) when it is
  // inconsistent.
  bool AttachDIB(BYTE* pBlock);
  // Hands the packed block to the caller (free it with free()); null without pixels.
  BYTE* DetachDIB();
  // Moves pixels, alpha, palette, size and transparency from src (left empty).
  void Transfer(CxImage& src);
  // Takes src's block and size only (src is left without pixels); alpha,
  // transparency and codec state stay as they are.
  void AdoptBlock(CxImage& src);

 private:
  bool oEncodeTo(std::vector<BYTE>& out, DWORD type);
  // Hands an operation's result to the target, or takes its pixels and alpha in place.
  void Deliver(CxImage& result, CxImage* pDst);
  static int iSlot(DWORD type);

  BYTE* mpDib = nullptr;
  BITMAPINFOHEADER mHead{};
  DWORD mEffWidth = 0;
  DWORD mType = 0;
  std::vector<BYTE> mAlpha;
  BYTE mAlphaMax = 255;
  bool mAlphaPalette = false;
  LONG mTransIndex = -1;
  RGBQUAD mTransColor{};
  DWORD mCodecOptions[19]{};
  WORD mFlags = 0;
  DWORD mErrorCount = 0;
  std::string mError;
  LONG mEscape = 0;
  LONG mNumFrames = 0;
  LONG mFrame = 0;
  bool mNearestValid = false;
  RGBQUAD mNearestColour{};
  BYTE mNearestIndex = 0;
};
