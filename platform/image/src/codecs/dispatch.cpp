// Format detection and the decode/encode entries of the kit.
#include <cstdlib>
#include <new>

#include "codecs/codecs.h"

namespace imagekit {

// Packs one index per byte into the image's depth. A missing row or a depth other than 8, 4 or 1
// leaves the image unchanged.
void PutIndexRow(CxImage& image, DWORD y, const BYTE* indices) {
  BYTE* row = image.GetBits(y);
  if (!row) return;
  DWORD w = image.GetWidth();
  switch (image.GetBpp()) {
    case 8:
      std::memcpy(row, indices, w);
      break;
    case 4:
      // The pixels below are merged in with OR, so old bits must go first; this also zeroes the
      // row's padding.
      std::memset(row, 0, image.GetEffWidth());
      // Indices 10 and 3 become the single byte 0xA3.
      for (DWORD x = 0; x < w; ++x) row[x >> 1] |= static_cast<BYTE>((indices[x] & 0x0F) << ((x & 1) ? 0 : 4));
      break;
    case 1:
      std::memset(row, 0, image.GetEffWidth());
      // Indices 1, 0, 1 become 0xA0, the first pixel in the top bit.
      for (DWORD x = 0; x < w; ++x) row[x >> 3] |= static_cast<BYTE>((indices[x] & 1) << (7 - (x & 7)));
      break;
    default:
      break;
  }
}

void PutBgrRow(CxImage& image, DWORD y, const BYTE* pixels, int channels) {
  BYTE* row = image.GetBits(y);
  if (!row) return;
  DWORD w = image.GetWidth();
  if (channels == 3) {
    std::memcpy(row, pixels, static_cast<std::size_t>(w) * 3);
    return;
  }
  // Any channel count other than 3 is read as 4 bytes per pixel. Without an alpha channel the
  // pointer is null and the fourth byte is dropped, so a caller who wants it must create the
  // channel first.
  BYTE* alpha = image.AlphaGetPointer(0, static_cast<LONG>(y));
  for (DWORD x = 0; x < w; ++x) {
    row[x * 3] = pixels[x * 4];
    row[x * 3 + 1] = pixels[x * 4 + 1];
    row[x * 3 + 2] = pixels[x * 4 + 2];
    if (alpha) alpha[x] = pixels[x * 4 + 3];
  }
}

// out must hold 3 bytes per pixel, without row padding. It is left unchanged when the row does not
// exist.
void GetBgrRow(const CxImage& image, DWORD y, BYTE* out) {
  const BYTE* row = image.GetBits(y);
  DWORD w = image.GetWidth();
  if (!row) return;
  if (image.GetBpp() == 24) {
    std::memcpy(out, row, static_cast<std::size_t>(w) * 3);
    return;
  }
  for (DWORD x = 0; x < w; ++x) {
    RGBQUAD c = image.GetPaletteColor(image.GetPixelIndex(static_cast<LONG>(x), static_cast<LONG>(y)));
    out[x * 3] = c.rgbBlue;
    out[x * 3 + 1] = c.rgbGreen;
    out[x * 3 + 2] = c.rgbRed;
  }
}

namespace {

// The length is passed separately because some signatures contain zero bytes, at which a string
// length would stop.
bool oStartsWith(const BYTE* p, std::size_t size, const char* magic, std::size_t n) {
  return size >= n && std::memcmp(p, magic, n) == 0;
}

// A TIFF whose first directory carries the DNG version tag is camera raw.
bool oIsDng(const BYTE* p, std::size_t size) {
  // Walks the first directory's entries. The caller has matched the 4 signature bytes, so p[0] can
  // be read directly; the reader covers everything after that.
  CByteReader r(p, size);
  bool le = p[0] == 'I';
  r.Skip(4);
  DWORD ifd = le ? r.U32LE() : r.U32BE();
  r.Seek(ifd);
  WORD n = le ? r.U16LE() : r.U16BE();
  for (WORD i = 0; i < n && !r.Failed(); ++i) {
    WORD tag = le ? r.U16LE() : r.U16BE();
    if (tag == 50706) return !r.Failed();
    // An entry is 12 bytes, of which the tag took 2.
    r.Skip(10);
  }
  return false;
}

// The format has no real signature, so the test rests on the size: after two zero bytes and the
// dimensions, exactly the pixel rows must remain. A width of 128 and a height of 2 need 32 bytes.
bool oIsWbmp(const BYTE* p, std::size_t size) {
  CByteReader r(p, size);
  if (r.U8() != 0 || r.U8() != 0) return false;
  ULONGLONG dims[2];
  for (auto& d : dims) {
    d = 0;
    for (int i = 0;; ++i) {
      BYTE b = r.U8();
      if (r.Failed() || i > 4) return false;
      // Each byte carries 7 bits, and its top bit says that another follows: 0x81 0x00 is 128. A
      // number longer than five bytes is refused.
      d = (d << 7) | (b & 0x7F);
      if (!(b & 0x80)) break;
    }
    if (d == 0) return false;
  }
  return r.Left() == ((dims[0] + 7) / 8) * dims[1];
}

// There is no signature to compare here, so this only asks whether the header fields are
// plausible, with width and height non-zero.
bool oIsTga(const BYTE* p, std::size_t size) {
  if (size < 18) return false;
  BYTE mapType = p[1], kind = p[2], bits = p[16];
  bool kindOk = kind == 1 || kind == 2 || kind == 3 || kind == 9 || kind == 10 || kind == 11;
  bool bitsOk = bits == 8 || bits == 15 || bits == 16 || bits == 24 || bits == 32;
  return mapType <= 1 && kindOk && bitsOk && (p[12] | p[13]) && (p[14] | p[15]);
}

}  // namespace

}  // namespace imagekit

// Returns the first match, so the order matters: clear signatures come first, and the loose WBMP
// and TGA tests last, where they cannot claim another format's data. The size check at the top
// covers direct reads up to p[3]; tests that look further check the size themselves.
DWORD CxImage::DetectType(const BYTE* p, std::size_t size) {
  using namespace imagekit;
  if (!p || size < 4) return IMAGE_TYPE_NONE;
  if (oStartsWith(p, size, "\x89PNG", 4)) return IMAGE_TYPE_PNG;
  if (p[0] == 0xFF && p[1] == 0xD8 && p[2] == 0xFF) return IMAGE_TYPE_JPG;
  if (oStartsWith(p, size, "GIF8", 4)) return IMAGE_TYPE_GIF;
  if (oStartsWith(p, size, "BM", 2)) return IMAGE_TYPE_BMP;
  if (oStartsWith(p, size, "II*\0", 4) || oStartsWith(p, size, "MM\0*", 4))
    return oIsDng(p, size) ? IMAGE_TYPE_RAW : IMAGE_TYPE_TIF;
  if (oStartsWith(p, size, "\0\0\0\x0CjP  ", 8)) return IMAGE_TYPE_JP2;
  if (oStartsWith(p, size, "\xFF\x4F\xFF\x51", 4)) return IMAGE_TYPE_JPC;
  if (oStartsWith(p, size, "\x8AMNG", 4) || oStartsWith(p, size, "\x8BJNG", 4)) return IMAGE_TYPE_MNG;
  if (oStartsWith(p, size, "\x59\xA6\x6A\x95", 4)) return IMAGE_TYPE_RAS;
  if (oStartsWith(p, size, "PG ML", 5) || oStartsWith(p, size, "PG LM", 5)) return IMAGE_TYPE_PGX;
  if (p[0] == 'P' && p[1] >= '1' && p[1] <= '6' && (p[2] == ' ' || p[2] == '\n' || p[2] == '\r' || p[2] == '\t'))
    return IMAGE_TYPE_PNM;
  if (oStartsWith(p, size, "\xD7\xCD\xC6\x9A", 4) || (size >= 44 && p[0] == 1 && p[1] == 0 && p[2] == 0 && p[3] == 0 &&
                                                       std::memcmp(p + 40, " EMF", 4) == 0))
    return IMAGE_TYPE_WMF;
  // The non-zero image count also keeps out an uncompressed TGA without a colour map, which can
  // begin with the same 0, 0, 2, 0 but normally has zeros in these two bytes.
  if (p[0] == 0 && p[1] == 0 && (p[2] == 1 || p[2] == 2) && p[3] == 0 && size >= 6 && (p[4] | p[5]))
    return IMAGE_TYPE_ICO;
  if (p[0] == 0x0A && p[1] <= 5 && p[2] == 1) return IMAGE_TYPE_PCX;
  if (oIsWbmp(p, size)) return IMAGE_TYPE_WBMP;
  if (oIsTga(p, size)) return IMAGE_TYPE_TGA;
  return IMAGE_TYPE_NONE;
}

bool CxImage::Decode(std::FILE* pFile, DWORD type) {
  if (!pFile) {
    mError = "no file to read";
    return false;
  }
  imagekit::ByteVector data;
  // Reading starts at the beginning of the file, wherever its position was.
  if (std::fseek(pFile, 0, SEEK_SET) != 0) {
    mError = "the file cannot be read";
    return false;
  }
  BYTE chunk[65536];
  std::size_t n;
  while ((n = std::fread(chunk, 1, sizeof(chunk), pFile)) > 0) data.insert(data.end(), chunk, chunk + n);
  // fread returns 0 both at the end and on an error; only this tells a complete file from a broken
  // read.
  if (std::ferror(pFile)) {
    mError = "the file cannot be read";
    return false;
  }
  return Decode(data.data(), data.size(), type);
}

bool CxImage::Decode(const BYTE* p, std::size_t size, DWORD type) {
  using namespace imagekit;
  if (!p || size == 0) {
    mError = "the image data is empty";
    return false;
  }
  if (type == IMAGE_TYPE_NONE) {
    type = DetectType(p, size);
    if (type == IMAGE_TYPE_NONE) {
      mError = "unknown image format";
      return false;
    }
  }
  // From here on the old picture is given up. The failures above, empty data and unknown format,
  // return before this and leave it in place.
  mError.clear();
  mNumFrames = 0;
  Destroy();
  mTransIndex = -1;
  mTransColor = RGBQUAD{};
  mAlphaPalette = false;
  mAlphaMax = 255;
  bool ok = false;
  try {
    switch (type) {
      case IMAGE_TYPE_BMP: ok = oDecodeBmp(*this, p, size); break;
      case IMAGE_TYPE_GIF: ok = oDecodeGif(*this, p, size); break;
      case IMAGE_TYPE_JPG: ok = oDecodeJpeg(*this, p, size); break;
      case IMAGE_TYPE_PNG: ok = oDecodePng(*this, p, size); break;
      case IMAGE_TYPE_ICO: ok = oDecodeIco(*this, p, size); break;
      case IMAGE_TYPE_TIF: ok = oDecodeTiff(*this, p, size); break;
      case IMAGE_TYPE_TGA: ok = oDecodeTga(*this, p, size); break;
      case IMAGE_TYPE_PCX: ok = oDecodePcx(*this, p, size); break;
      case IMAGE_TYPE_WBMP: ok = oDecodeWbmp(*this, p, size); break;
      case IMAGE_TYPE_JP2: ok = oDecodeJpeg2000(*this, p, size, false); break;
      case IMAGE_TYPE_JPC: ok = oDecodeJpeg2000(*this, p, size, true); break;
      case IMAGE_TYPE_PGX: ok = oDecodePgx(*this, p, size); break;
      case IMAGE_TYPE_PNM: ok = oDecodePnm(*this, p, size); break;
      case IMAGE_TYPE_RAS: ok = oDecodeRas(*this, p, size); break;
      case IMAGE_TYPE_MNG: ok = oDecodeMng(*this, p, size); break;
      case IMAGE_TYPE_RAW: ok = oDecodeRaw(*this, p, size); break;
      case IMAGE_TYPE_WMF: mError = "metafiles are not supported"; break;
      case IMAGE_TYPE_SKA: mError = "the SKA format is not supported"; break;
      default: mError = "unknown image type"; break;
    }
  } catch (const std::bad_alloc&) {
    // Only a failed allocation is turned into an error text; other exceptions pass through to the
    // caller.
    mError = "out of memory";
    ok = false;
  }
  if (ok) {
    mType = type;
    // A decoder that does not count frames leaves 0, which stands for a single picture.
    if (mNumFrames == 0) mNumFrames = 1;
  } else {
    // A reason set by the decoder is kept. Destroy then drops whatever was filled in before the
    // failure, so no half-decoded picture remains.
    if (mError.empty()) mError = "the image cannot be decoded";
    Destroy();
  }
  return ok;
}

bool CxImage::oEncodeTo(std::vector<BYTE>& out, DWORD type) {
  using namespace imagekit;
  if (!mpDib) {
    mError = "the image has no pixels";
    return false;
  }
  // Without a requested type the image is written in its own, which a successful Decode has set.
  if (type == IMAGE_TYPE_NONE) type = mType;
  bool ok = false;
  try {
    switch (type) {
      case IMAGE_TYPE_BMP: ok = oEncodeBmp(*this, out); break;
      case IMAGE_TYPE_GIF: ok = oEncodeGif(*this, out); break;
      case IMAGE_TYPE_JPG: ok = oEncodeJpeg(*this, out); break;
      case IMAGE_TYPE_PNG: ok = oEncodePng(*this, out); break;
      case IMAGE_TYPE_ICO: ok = oEncodeIco(*this, out); break;
      case IMAGE_TYPE_TIF: ok = oEncodeTiff(*this, out); break;
      case IMAGE_TYPE_TGA: ok = oEncodeTga(*this, out); break;
      case IMAGE_TYPE_PCX: ok = oEncodePcx(*this, out); break;
      case IMAGE_TYPE_WBMP: ok = oEncodeWbmp(*this, out); break;
      case IMAGE_TYPE_JP2: ok = oEncodeJpeg2000(*this, out, false); break;
      case IMAGE_TYPE_JPC: ok = oEncodeJpeg2000(*this, out, true); break;
      case IMAGE_TYPE_PGX: ok = oEncodePgx(*this, out); break;
      case IMAGE_TYPE_PNM: ok = oEncodePnm(*this, out); break;
      case IMAGE_TYPE_RAS: ok = oEncodeRas(*this, out); break;
      case IMAGE_TYPE_MNG: mError = "MNG encoding is not supported"; break;
      case IMAGE_TYPE_RAW: mError = "camera raw encoding is not supported"; break;
      case IMAGE_TYPE_WMF: mError = "metafiles are not supported"; break;
      case IMAGE_TYPE_SKA: mError = "the SKA format is not supported"; break;
      default: mError = "unknown image type"; break;
    }
  } catch (const std::bad_alloc&) {
    mError = "out of memory";
    ok = false;
  }
  if (!ok && mError.empty()) mError = "the image cannot be encoded";
  return ok;
}

bool CxImage::Encode(std::vector<BYTE>& out, DWORD type) {
  // The encoders append, so earlier content has to go. After a failure out may hold part of a
  // file.
  out.clear();
  return oEncodeTo(out, type);
}

bool CxImage::Encode(std::FILE* pFile, DWORD type) {
  if (!pFile) {
    mError = "no file to write";
    return false;
  }
  std::vector<BYTE> out;
  // Everything is encoded in memory first, so an encoding failure leaves the file untouched. The
  // bytes then go to the file's current position, and closing it stays with the caller.
  if (!oEncodeTo(out, type)) return false;
  if (std::fwrite(out.data(), 1, out.size(), pFile) != out.size()) {
    mError = "the file cannot be written";
    return false;
  }
  return true;
}

// pBuffer must come in as null. On success it receives a malloc block that the caller owns and
// must release with free; on failure neither pBuffer nor size is changed.
bool CxImage::Encode(BYTE*& pBuffer, LONG& size, DWORD type) {
  if (pBuffer) {
    mError = "the buffer must be empty";
    return false;
  }
  std::vector<BYTE> out;
  if (!oEncodeTo(out, type)) return false;
  // size is a signed LONG, so anything above 2147483647 bytes could not be reported correctly.
  if (out.size() > 0x7FFFFFFF) {
    mError = "the encoded image is too large";
    return false;
  }
  // malloc may answer null for 0 bytes, which would be mistaken for a lack of memory, so at least
  // 1 is requested.
  BYTE* block = static_cast<BYTE*>(std::malloc(out.empty() ? 1 : out.size()));
  if (!block) {
    mError = "out of memory";
    return false;
  }
  std::memcpy(block, out.data(), out.size());
  pBuffer = block;
  size = static_cast<LONG>(out.size());
  return true;
}
