// Windows bitmaps and the bitmap body of icons.
#include "codecs/dib.h"

namespace imagekit {
namespace {

int iShiftOf(DWORD mask) {
  // A zero mask has no set bit to find, so the loop below would never end. 0x7C00 gives 10.
  if (!mask) return 0;
  int s = 0;
  while (!(mask & 1)) {
    mask >>= 1;
    ++s;
  }
  return s;
}

BYTE uScaleMasked(DWORD v, DWORD mask) {
  if (!mask) return 0;
  int shift = iShiftOf(mask);
  DWORD m = mask >> shift;
  // Dividing by the mask's own maximum makes a full field 255 at various widths. With v = 0x4210
  // and mask 0x7C00 the field is 16 of 31, which gives 16 * 255 / 31 = 131.
  return static_cast<BYTE>(((v & mask) >> shift) * 255 / m);
}

// Plays run-length commands from row 0, the bottom row, upwards until the end marker or the last
// row. x and y are not checked here: SetPixelIndex ignores positions outside the picture, so an
// overlong run or jump writes nothing there. Pixels that are jumped over are not touched.
bool oDecodeRle(CxImage& image, CByteReader& r, DWORD bits) {
  LONG h = static_cast<LONG>(image.GetHeight());
  LONG x = 0, y = 0;
  while (!r.Failed() && y < h) {
    BYTE n = r.U8(), c = r.U8();
    if (r.Failed()) break;
    if (n > 0) {
      for (int i = 0; i < n; ++i, ++x) {
        // A 4-bit run alternates the two halves of c, high half first: n = 5 with c = 0x3A gives
        // 3, 10, 3, 10, 3.
        BYTE v = bits == 8 ? c : static_cast<BYTE>((i & 1) ? (c & 0x0F) : (c >> 4));
        image.SetPixelIndex(x, y, v);
      }
    } else if (c == 0) {
      x = 0;
      ++y;
    } else if (c == 1) {
      return true;
    } else if (c == 2) {
      x += r.U8();
      y += r.U8();
    } else {
      // Here c is at least 3 and counts literal pixels. In 4-bit data a new byte is read at each
      // even i and serves two pixels.
      BYTE pair = 0;
      for (int i = 0; i < c; ++i, ++x) {
        BYTE v;
        if (bits == 8) {
          v = r.U8();
        } else {
          if (!(i & 1)) pair = r.U8();
          v = static_cast<BYTE>((i & 1) ? (pair & 0x0F) : (pair >> 4));
        }
        image.SetPixelIndex(x, y, v);
      }
      // Literal runs are padded to an even byte count. Five 4-bit pixels use 3 bytes, so one more
      // is read and dropped; without this the next command would be read one byte off.
      std::size_t used = bits == 8 ? c : (c + 1) / 2;
      if (used & 1) r.U8();
    }
  }
  if (r.Failed()) return oFail(image, "the bitmap data is truncated");
  return true;
}

}  // namespace

bool oDecodeDib(CxImage& image, const BYTE* dib, std::size_t size, std::size_t pixelOffset, bool icon, DWORD type) {
  CByteReader r(dib, size);
  DWORD headSize = r.U32LE();
  LONG w, h;
  WORD bits;
  DWORD compression = BI_RGB, used = 0;
  DWORD masks[4] = {0, 0, 0, 0};
  // The short header has 16-bit sizes and no compression field, and its palette entries take 3
  // bytes instead of 4.
  if (headSize == 12) {
    w = r.U16LE();
    h = static_cast<short>(r.U16LE());
    r.U16LE();
    bits = r.U16LE();
  } else if (headSize >= 40 && headSize <= 124) {
    w = static_cast<LONG>(r.U32LE());
    h = static_cast<LONG>(r.U32LE());
    r.U16LE();
    bits = r.U16LE();
    compression = r.U32LE();
    r.Skip(12);
    used = r.U32LE();
    r.U32LE();
    // Headers of 52 bytes or more hold the colour masks inside, and from 56 bytes an alpha mask
    // too. After a 40-byte header the three masks follow separately.
    if (headSize >= 52) {
      for (int i = 0; i < (headSize >= 56 ? 4 : 3); ++i) masks[i] = r.U32LE();
    } else if (compression == BI_BITFIELDS) {
      for (int i = 0; i < 3; ++i) masks[i] = r.U32LE();
    }
  } else {
    return oFail(image, "the bitmap header is not supported");
  }
  // Moves to the palette, however much of a long header was read. A 40-byte header with separate
  // masks ends at 52.
  r.Seek(headSize + (headSize == 40 && compression == BI_BITFIELDS ? 12 : 0));
  if (r.Failed()) return oFail(image, "the bitmap header is truncated");
  bool topDown = h < 0;
  // This value has no positive counterpart in 32 bits, so it must be refused before the negation
  // below.
  if (h == INT32_MIN) return oFail(image, "the bitmap size is invalid");
  if (topDown) h = -h;
  // The stored height counts the colour rows and the mask rows together: 64 means a picture 32
  // high.
  if (icon) h /= 2;
  if (w <= 0 || h <= 0) return oFail(image, "the bitmap size is invalid");
  bool indexed = bits == 1 || bits == 4 || bits == 8;
  if (!indexed && bits != 16 && bits != 24 && bits != 32) return oFail(image, "the bitmap depth is not supported");
  if ((compression == BI_RLE8 && bits != 8) || (compression == BI_RLE4 && bits != 4) ||
      (compression == BI_BITFIELDS && bits != 16 && bits != 32) || compression > BI_BITFIELDS)
    return oFail(image, "the bitmap compression is not supported");
  // 16- and 32-bit sources are kept as 24-bit pixels with a separate alpha channel, hence the
  // fixed 24. Both checks come before Create, so that no pixels are requested for a size they
  // refuse.
  if (!image.oCheckSize(static_cast<DWORD>(w), static_cast<DWORD>(h), indexed ? bits : 24)) return false;
  if (!image.oCheckDecodeLimit(static_cast<DWORD>(w), static_cast<DWORD>(h), indexed ? 1 : bits / 8)) return false;
  if (oHeaderOnly(image)) {
    image.SetHeader(static_cast<DWORD>(w), static_cast<DWORD>(h), indexed ? bits : 24);
    return true;
  }
  if (!image.Create(static_cast<DWORD>(w), static_cast<DWORD>(h), indexed ? bits : 24, type)) return false;
  if (indexed) {
    // A count of 0, or one beyond the depth, means the full table: 256 entries for 8 bits.
    DWORD colours = used && used < (1u << bits) ? used : (1u << bits);
    for (DWORD i = 0; i < colours; ++i) {
      BYTE b = r.U8(), g = r.U8(), rr = r.U8();
      if (headSize != 12) r.U8();
      image.SetPaletteColor(static_cast<BYTE>(i), RGBQUAD{b, g, rr, 0});
    }
    if (r.Failed()) return oFail(image, "the bitmap palette is truncated");
  }
  if (pixelOffset) r.Seek(pixelOffset);
  if (r.Failed()) return oFail(image, "the bitmap data offset is invalid");
  if (compression == BI_RLE8 || compression == BI_RLE4) {
    if (!oDecodeRle(image, r, bits)) return false;
    if (topDown) return oFail(image, "a top-down bitmap cannot be compressed");
    return true;
  }
  // File rows are padded to 4 bytes: 5 pixels of 24 bits are 15 bytes and take 16.
  std::size_t rowBytes = ((static_cast<std::size_t>(w) * bits + 31) / 32) * 4;
  if (bits == 16 && compression != BI_BITFIELDS) {
    masks[0] = 0x7C00;
    masks[1] = 0x03E0;
    masks[2] = 0x001F;
    masks[3] = 0;  // 5-5-5 has no alpha, whatever a long header says
  }
  // One pixel of a 16- or 32-bit row.
  const auto pixel = [bits](const BYTE* src, LONG x) {
    // The top byte of a 32-bit pixel is widened before its shift, because 0x80 and above moved up
    // by 24 would not fit a signed int.
    return bits == 16 ? static_cast<DWORD>(src[x * 2] | (src[x * 2 + 1] << 8))
                      : static_cast<DWORD>(src[x * 4] | (src[x * 4 + 1] << 8) | (src[x * 4 + 2] << 16) |
                                           (static_cast<DWORD>(src[x * 4 + 3]) << 24));
  };
  bool alpha = false;
  for (LONG i = 0; i < h; ++i) {
    const BYTE* src = r.Take(rowBytes);
    if (!src) return oFail(image, "the bitmap data is truncated");
    // Image row 0 is the bottom one, so in a top-down file of 4 rows the first goes to row 3.
    DWORD y = static_cast<DWORD>(topDown ? h - 1 - i : i);
    BYTE* dst = image.GetBits(y);
    if (indexed || bits == 24) {
      // Take has checked only rowBytes, so GetEffWidth must not be larger than that.
      std::memcpy(dst, src, image.GetEffWidth());
      continue;
    }
    for (LONG x = 0; x < w; ++x) {
      const DWORD v = pixel(src, x);
      if (bits == 32 && compression != BI_BITFIELDS) {
        dst[x * 3] = src[x * 4];
        dst[x * 3 + 1] = src[x * 4 + 1];
        dst[x * 3 + 2] = src[x * 4 + 2];
        // The fourth byte counts as alpha only if it is non-zero in at least one pixel. Files that
        // leave it zero throughout would otherwise come out fully transparent.
        if (src[x * 4 + 3]) alpha = true;
        continue;
      }
      dst[x * 3] = uScaleMasked(v, masks[2]);
      dst[x * 3 + 1] = uScaleMasked(v, masks[1]);
      dst[x * 3 + 2] = uScaleMasked(v, masks[0]);
      if (masks[3] && (v & masks[3])) alpha = true;
    }
  }
  if (alpha) {
    image.AlphaCreate();
    // Alpha needs a second pass, since only the first can tell whether there is one. Without a
    // given offset the start is found by stepping back over the rows just read.
    r.Seek(pixelOffset ? pixelOffset : r.Pos() - rowBytes * h);
    for (LONG i = 0; i < h; ++i) {
      const BYTE* src = r.Take(rowBytes);
      if (!src) return oFail(image, "the bitmap data is truncated");
      LONG y = topDown ? h - 1 - i : i;
      for (LONG x = 0; x < w; ++x) {
        const DWORD v = pixel(src, x);
        // The direct read of the fourth byte is reached only for 32-bit rows without masks: in the
        // other case that sets alpha, masks[3] is non-zero and the compression is BI_BITFIELDS.
        image.AlphaSet(x, y, masks[3] && compression == BI_BITFIELDS ? uScaleMasked(v, masks[3]) : src[x * 4 + 3]);
      }
    }
  }
  if (icon && !image.AlphaIsValid()) {
    // The AND mask: set bits are transparent; an icon without any stays opaque.
    std::size_t maskBytes = ((static_cast<std::size_t>(w) + 31) / 32) * 4;
    for (LONG i = 0; i < h; ++i) {
      const BYTE* m = r.Take(maskBytes);
      // A short or absent mask is not an error; the rows it does not cover keep their alpha.
      if (!m) break;
      LONG y = topDown ? h - 1 - i : i;
      for (LONG x = 0; x < w; ++x) {
        if (!((m[x >> 3] >> (7 - (x & 7))) & 1)) continue;
        // This runs for each set bit, so AlphaCreate must keep a channel that already exists.
        image.AlphaCreate();
        image.AlphaSet(x, y, 0);
      }
    }
  }
  return true;
}

void AppendDib(const CxImage& image, ByteVector& out, bool icon) {
  DWORD w = image.GetWidth(), h = image.GetHeight();
  // Only a true-colour image gets its alpha written, as 32-bit pixels; a palette image keeps its
  // own depth.
  bool alpha = !image.IsIndexed() && image.AlphaIsValid();
  DWORD bits = alpha ? 32 : image.GetBpp();
  DWORD rowBytes = ((w * bits + 31) / 32) * 4;
  DWORD maskBytes = ((w + 31) / 32) * 4;
  DWORD colours = image.GetNumColors();
  PutU32LE(out, 40);
  PutU32LE(out, w);
  PutU32LE(out, icon ? h * 2 : h);
  PutU16LE(out, 1);
  PutU16LE(out, bits);
  PutU32LE(out, BI_RGB);
  PutU32LE(out, rowBytes * h + (icon ? maskBytes * h : 0));
  PutU32LE(out, 2835);
  PutU32LE(out, 2835);
  PutU32LE(out, colours);
  PutU32LE(out, 0);
  for (DWORD i = 0; i < colours; ++i) {
    RGBQUAD c = image.GetPaletteColor(static_cast<BYTE>(i));
    out.insert(out.end(), {c.rgbBlue, c.rgbGreen, c.rgbRed, 0});
  }
  for (DWORD y = 0; y < h; ++y) {
    const BYTE* row = image.GetBits(y);
    if (!alpha) {
      out.insert(out.end(), row, row + rowBytes);
      continue;
    }
    for (DWORD x = 0; x < w; ++x)
      out.insert(out.end(), {row[x * 3], row[x * 3 + 1], row[x * 3 + 2], image.AlphaGet(static_cast<LONG>(x), static_cast<LONG>(y))});
  }
  if (!icon) return;
  LONG trans = image.GetTransIndex();
  for (DWORD y = 0; y < h; ++y) {
    std::size_t start = out.size();
    // The zero fill makes pixels opaque by default and clears the padding bits, so only
    // transparent pixels need work below.
    out.resize(start + maskBytes, 0);
    for (DWORD x = 0; x < w; ++x) {
      bool clear = alpha ? image.AlphaGet(static_cast<LONG>(x), static_cast<LONG>(y)) == 0
                         : image.IsIndexed() && trans >= 0 &&
                               image.GetPixelIndex(static_cast<LONG>(x), static_cast<LONG>(y)) == trans;
      // The leftmost pixel is the top bit: x = 9 sets 0x40 in the row's second byte.
      if (clear) out[start + (x >> 3)] |= static_cast<BYTE>(0x80 >> (x & 7));
    }
  }
}

bool oDecodeBmp(CxImage& image, const BYTE* data, std::size_t size) {
  CByteReader r(data, size);
  if (r.U8() != 'B' || r.U8() != 'M') return oFail(image, "not a bitmap file");
  r.Skip(8);
  DWORD offset = r.U32LE();
  if (r.Failed() || offset < 14 || offset >= size) return oFail(image, "the bitmap header is truncated");
  // The file's offset counts from its start, but the body begins 14 bytes later: 54 becomes 40. An
  // offset of exactly 14 becomes 0, which makes the rows follow the palette.
  return oDecodeDib(image, data + 14, size - 14, offset - 14, false, IMAGE_TYPE_BMP);
}

bool oEncodeBmp(CxImage& image, ByteVector& out) {
  ByteVector body;
  AppendDib(image, body, false);
  // Must agree with the header and palette that AppendDib writes: 54 without a palette, 1078 with
  // 256 colours.
  DWORD offset = 14 + 40 + image.GetNumColors() * 4;
  out.push_back('B');
  out.push_back('M');
  PutU32LE(out, static_cast<DWORD>(14 + body.size()));
  PutU32LE(out, 0);
  PutU32LE(out, offset);
  out.insert(out.end(), body.begin(), body.end());
  return true;
}

}  // namespace imagekit
