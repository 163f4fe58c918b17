// Decoders and encoders of the kit, one pair per format family.
#pragma once

#include <cstddef>
#include <cstring>
#include <vector>

#include "image/image.h"

namespace imagekit {

using ByteVector = std::vector<BYTE>;

// Decoders fill the image (or only its header when the escape is -1) and
// return false with a reason in the error text; encoders append the file's
// bytes to out.
bool oDecodeBmp(CxImage& image, const BYTE* data, std::size_t size);
bool oEncodeBmp(CxImage& image, ByteVector& out);
bool oDecodeIco(CxImage& image, const BYTE* data, std::size_t size);
bool oEncodeIco(CxImage& image, ByteVector& out);
bool oDecodePng(CxImage& image, const BYTE* data, std::size_t size);
bool oEncodePng(CxImage& image, ByteVector& out);
bool oDecodeJpeg(CxImage& image, const BYTE* data, std::size_t size);
bool oEncodeJpeg(CxImage& image, ByteVector& out);
bool oDecodeTiff(CxImage& image, const BYTE* data, std::size_t size);
bool oEncodeTiff(CxImage& image, ByteVector& out);
bool oDecodeGif(CxImage& image, const BYTE* data, std::size_t size);
bool oEncodeGif(CxImage& image, ByteVector& out);
bool oDecodeJpeg2000(CxImage& image, const BYTE* data, std::size_t size, bool codestream);
bool oEncodeJpeg2000(CxImage& image, ByteVector& out, bool codestream);
bool oDecodeMng(CxImage& image, const BYTE* data, std::size_t size);
bool oDecodeRaw(CxImage& image, const BYTE* data, std::size_t size);
bool oDecodePnm(CxImage& image, const BYTE* data, std::size_t size);
bool oEncodePnm(CxImage& image, ByteVector& out);
bool oDecodePgx(CxImage& image, const BYTE* data, std::size_t size);
bool oEncodePgx(CxImage& image, ByteVector& out);
bool oDecodeTga(CxImage& image, const BYTE* data, std::size_t size);
bool oEncodeTga(CxImage& image, ByteVector& out);
bool oDecodePcx(CxImage& image, const BYTE* data, std::size_t size);
bool oEncodePcx(CxImage& image, ByteVector& out);
bool oDecodeWbmp(CxImage& image, const BYTE* data, std::size_t size);
bool oEncodeWbmp(CxImage& image, ByteVector& out);
bool oDecodeRas(CxImage& image, const BYTE* data, std::size_t size);
bool oEncodeRas(CxImage& image, ByteVector& out);

// True when the decoder should stop after the header (escape -1).
inline bool oHeaderOnly(const CxImage& image) { return image.GetEscape() == -1; }
// True when the decoder may check its data without making pixels (escape -2).
inline bool oCheckOnly(const CxImage& image) { return image.GetEscape() == -2; }

// Fails the decode with a reason.
inline bool oFail(CxImage& image, const char* reason) {
  image.SetError(reason);
  return false;
}

// Bounds-checked reading of a byte buffer; reads past the end give 0 and set
// the failure flag.
class CByteReader {
 public:
  CByteReader(const BYTE* data, std::size_t size) : mData(data), mSize(size) {}
  std::size_t Pos() const { return mPos; }
  std::size_t Left() const { return mPos < mSize ? mSize - mPos : 0; }
  bool Failed() const { return mFailed; }
  void Seek(std::size_t pos) {
    if (pos > mSize) mFailed = true;
    mPos = pos > mSize ? mSize : pos;
  }
  void Skip(std::size_t n) { Seek(n > Left() ? mSize + 1 : mPos + n); }
  BYTE U8() {
    if (mPos >= mSize) {
      mFailed = true;
      return 0;
    }
    return mData[mPos++];
  }
  WORD U16LE() { BYTE a = U8(); return static_cast<WORD>(a | (U8() << 8)); }
  WORD U16BE() { BYTE a = U8(); return static_cast<WORD>((a << 8) | U8()); }
  DWORD U32LE() { WORD a = U16LE(); return a | (static_cast<DWORD>(U16LE()) << 16); }
  DWORD U32BE() { WORD a = U16BE(); return (static_cast<DWORD>(a) << 16) | U16BE(); }
  // Pointer to n bytes at the position, or null (and failure) when fewer remain.
  const BYTE* Take(std::size_t n) {
    if (n > Left()) {
      mFailed = true;
      mPos = mSize;
      return nullptr;
    }
    const BYTE* p = mData + mPos;
    mPos += n;
    return p;
  }

 private:
  const BYTE* mData;
  std::size_t mSize;
  std::size_t mPos = 0;
  bool mFailed = false;
};

inline void PutU16LE(ByteVector& out, DWORD v) {
  out.push_back(static_cast<BYTE>(v));
  out.push_back(static_cast<BYTE>(v >> 8));
}
inline void PutU32LE(ByteVector& out, DWORD v) {
  PutU16LE(out, v & 0xFFFF);
  PutU16LE(out, v >> 16);
}
inline void PutU16BE(ByteVector& out, DWORD v) {
  out.push_back(static_cast<BYTE>(v >> 8));
  out.push_back(static_cast<BYTE>(v));
}
inline void PutU32BE(ByteVector& out, DWORD v) {
  PutU16BE(out, v >> 16);
  PutU16BE(out, v & 0xFFFF);
}

// Copies a top-down row of 8-bit indices into row y of a palette image (any depth).
void PutIndexRow(CxImage& image, DWORD y, const BYTE* indices);
// Copies 8-bit-per-channel pixels (blue, green, red[, alpha]) into row y of a
// true-colour image; with 4 channels the alpha channel is filled too.
void PutBgrRow(CxImage& image, DWORD y, const BYTE* pixels, int channels);
// Reads row y as blue, green, red bytes (3 per pixel), whatever the depth.
void GetBgrRow(const CxImage& image, DWORD y, BYTE* out);

}  // namespace imagekit
