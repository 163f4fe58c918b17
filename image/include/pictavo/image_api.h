// The image facade: one raster image, loaded, changed, encoded and drawn by
// numeric type id. Failures come back as bool results and error texts; nothing
// throws except the buffer constructor (see there). A facade is used by one
// thread at a time; facades on different threads are independent.
#pragma once

#include <string>

#include "image/image.h"
#include "win/gdi.h"
#include "win/types.h"

// The library's own file name, "Pictavo64.dll".
extern const char* gpcDllNamePictavo;

class CxImageAPI {
 public:
  // An empty image of the type (no pixels).
  explicit CxImageAPI(DWORD type = 0);
  // A blank image: depth 1, 4, 8 or 24 (the smallest that holds bpp), every
  // pixel 0, palette black. A size of 0 or too large leaves it without pixels
  // and the reason in GetLastError.
  CxImageAPI(DWORD width, DWORD height, DWORD bpp, DWORD type);
  // Decodes a file (type 0: detect from the content). A file that cannot be
  // opened leaves the facade without an image (IsValid false, sizes 0). With
  // headerOnly only size and type are read. Type 11 decodes one at a time in
  // the process.
  CxImageAPI(const char* path, DWORD type, bool headerOnly = false);
  CxImageAPI(const wchar_t* path, DWORD type, bool headerOnly = false);
  // eChecked: a JPEG's data is read to its end for faults, at a fraction of
  // a full decode's cost, and only what a full decode would set besides the
  // pixels is kept (size, depth, palette size, and the type when the data is
  // sound; IsValid false). Other formats decode whole.
  enum class eRead { eWhole, eChecked };
  CxImageAPI(const char* path, DWORD type, eRead read);
  // Decodes a buffer; it is only read. Out-of-memory exceptions pass to the caller.
  CxImageAPI(unsigned char* buffer, DWORD size, DWORD type, eRead read = eRead::eWhole);
  ~CxImageAPI();
  CxImageAPI(const CxImageAPI&) = delete;
  CxImageAPI& operator=(const CxImageAPI&) = delete;

  // The type id of a format name or extension (first three letters, any case); 0 when none.
  static DWORD GetTypeIdFromName(const std::wstring& name);
  static DWORD GetTypeIdFromName(const std::string& name);
  // Removes the TIFF codec's process-wide message handlers for the rest of the process.
  static void NoErrorMessages();

  bool IsValid() const;
  // True when the constructor's decode succeeded (for a checked JPEG: its
  // data is sound, though IsValid is false).
  bool oIsSound() const { return moSound; }
  DWORD GetWidth() const;
  DWORD GetHeight() const;
  DWORD GetBpp() const;
  DWORD GetType() const;
  // "bmp", "gif", "jpg", "png", "ico", "tif" or ""; 0xFFFFFFFF: the image's own type.
  std::string sGetTypeExtension(DWORD type) const;
  DWORD GetNumColors() const;
  bool IsIndexed() const;
  // True when palette entry i is (i, i, i) for every entry.
  bool IsGrayScale() const;
  bool IsTransparent() const;
  RGBQUAD GetTransColor() const;
  // The colour with alpha in the fourth byte; y counts from the bottom.
  RGBQUAD GetPixelColor(LONG x, LONG y) const;
  // The first byte of a stored row (bottom-up, padded to 4 bytes); null
  // without pixels or when row is not below the height.
  BYTE* GetBits(DWORD row) const;
  LONG GetNumFrames() const;
  // The fax coding errors the last TIFF decode reported.
  DWORD HasErrors() const;
  DWORD GetCodecOption(DWORD type) const;
  // The error text as it stood at the end of construction.
  std::string GetLastError() const;
  // The image's current error text.
  std::string GetLastErrorMsg() const;
  // False for 1-bit images; true once a third colour (alpha counts) is found.
  bool oHasMoreThan2Colors() const;
  // True for 1-bit images; else true when every pixel is black or white.
  bool oHasOnlyBlackWhite() const;

  bool SetCodecOption(DWORD option, DWORD type);
  void SetFlags(DWORD flags);
  // Sets the palette index 1 (true) or 0 (false).
  void SetPixel(LONG x, LONG y, bool on);
  // Sets the colour (0x00BBGGRR); pass a COLORREF, not a bare literal.
  void SetPixel(LONG x, LONG y, COLORREF colour);
  void SetPaletteColor(BYTE index, BYTE red, BYTE green, BYTE blue, BYTE alpha = 0);
  void DrawLine(int x1, int y1, int x2, int y2, COLORREF colour);
  // Lays a possibly transparent image onto an opaque colour.
  void FillTransparency(BYTE red, BYTE green, BYTE blue);
  bool DecreaseBpp(DWORD bits, bool errorDiffusion, RGBQUAD* pPalette = nullptr, DWORD colours = 0);
  bool IncreaseBpp(DWORD bits);
  bool GrayScale();
  bool ExpandRight(LONG columns, RGBQUAD colour);
  // Removes columns from the right edge; false (no change) when columns
  // exceed the width, false when nothing would remain.
  bool TrimRight(LONG columns);
  // A null target changes this image in place.
  bool Crop(LONG left, LONG top, LONG right, LONG bottom, CxImageAPI* pTarget = nullptr);
  bool Rotate(float angle, CxImageAPI* pTarget = nullptr);
  // Modes: 0 bilinear, 1 nearest neighbour, 2 bicubic.
  bool Resample(LONG width, LONG height, int mode = 0, CxImageAPI* pTarget = nullptr);
  bool Resample2(LONG width, LONG height, InterpolationMethod method,
                 OverflowMethod overflow, CxImageAPI* pTarget = nullptr, bool disableAveraging = false);
  bool SplitRGB(CxImageAPI* pRed, CxImageAPI* pGreen, CxImageAPI* pBlue);
  bool Combine(CxImageAPI* pRed, CxImageAPI* pGreen, CxImageAPI* pBlue, CxImageAPI* pAlpha, LONG colourSpace = 0);
  // Takes over a malloc'd packed bitmap block (header, palette, rows).
  void AttachDIB(void* pBlock);
  // Hands the packed block to the caller, who frees it with free().
  void* pDetachDIB();

  bool Load(const char* path, DWORD type);
  bool Load(const wchar_t* path, DWORD type);
  // Creates or empties the file and encodes into it.
  bool Save(const char* path, DWORD type);
  bool Save(const wchar_t* path, DWORD type);
  bool Decode(unsigned char* buffer, DWORD size, DWORD type);
  // buffer must be null on entry; on success it holds a malloc'd block the caller frees.
  bool Encode(unsigned char*& buffer, LONG& size, DWORD type);
  // Draws into the rectangle at (x, y) of size cx by cy; 0 when nothing was drawn.
  LONG Draw(HDC hdc, LONG x, LONG y, LONG cx, LONG cy);

 private:
  // escape: the image's decoding escape (-1 header only, -2 checked).
  void DecodeFile(std::FILE* pFile, DWORD type, LONG escape);

  CxImage* mpImage = nullptr;
  std::string msError;
  bool moSound = false;
};
