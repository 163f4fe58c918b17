// Wireless bitmaps (type 0: one bit per pixel, 1 is white) and Sun raster images.
#include "codecs/codecs.h"

namespace imagekit {
namespace {

// Decodes and encodes wireless bitmaps and Sun raster images in memory. Both decoders move a
// CByteReader forward through the header, check size and decode limits before creating the image,
// return early when only the header is wanted, and then fill rows from the top down. The encoders
// append to out in the same order, so image row h - 1 comes first. The multi-byte helpers carry
// the wireless bitmap's integers in groups of seven bits; reading fails on truncation, on more
// than five bytes and on values above 32 bits.
bool oReadMultiByte(CByteReader& r, DWORD& value) {
  ULONGLONG v = 0;
  for (int i = 0; i < 5; ++i) {
    BYTE b = r.U8();
    if (r.Failed()) return false;
    v = (v << 7) | (b & 0x7F);
    if (!(b & 0x80)) {
      if (v > 0xFFFFFFFFull) return false;
      value = static_cast<DWORD>(v);
      return true;
    }
  }
  return false;
}

// Collects seven-bit groups lowest first, then emits them in reverse with the high bit on all but
// the last: 300 becomes 0x82 0x2C. The do loop makes 0 produce one byte.
void PutMultiByte(ByteVector& out, DWORD v) {
  BYTE tmp[5];
  int n = 0;
  do {
    tmp[n++] = static_cast<BYTE>(v & 0x7F);
    v >>= 7;
  } while (v);
  while (n-- > 0) out.push_back(static_cast<BYTE>(tmp[n] | (n ? 0x80 : 0)));
}

// The weights add up to 1000, so the limit is grey level 128: grey 128 is light, 127 is not.
bool oIsLight(RGBQUAD c) { return c.rgbRed * 299 + c.rgbGreen * 587 + c.rgbBlue * 114 >= 128000; }

}  // namespace

bool oDecodeWbmp(CxImage& image, const BYTE* data, std::size_t size) {
  CByteReader r(data, size);
  DWORD kind = 0, w = 0, h = 0;
  if (!oReadMultiByte(r, kind) || kind != 0) return oFail(image, "the wireless bitmap type is not supported");
  // Steps over the fixed header byte; its value is not used.
  r.U8();
  if (!oReadMultiByte(r, w) || !oReadMultiByte(r, h)) return oFail(image, "the wireless bitmap header is truncated");
  if (!image.oCheckSize(w, h, 1)) return false;
  if (!image.oCheckDecodeLimit(w, h, 1)) return false;
  if (oHeaderOnly(image)) {
    image.SetHeader(w, h, 1);
    return true;
  }
  if (!image.Create(w, h, 1, IMAGE_TYPE_WBMP)) return false;
  image.SetPaletteColor(1, RGBQUAD{255, 255, 255, 0});
  // File rows are padded to whole bytes only, so 10 pixels take 2 bytes and each row is copied
  // separately.
  std::size_t rowBytes = (w + 7) / 8;
  for (DWORD y = 0; y < h; ++y) {
    const BYTE* src = r.Take(rowBytes);
    if (!src) return oFail(image, "the wireless bitmap data is truncated");
    std::memcpy(image.GetBits(h - 1 - y), src, rowBytes);
  }
  return true;
}

bool oEncodeWbmp(CxImage& image, ByteVector& out) {
  DWORD w = image.GetWidth(), h = image.GetHeight();
  out.push_back(0);
  out.push_back(0);
  PutMultiByte(out, w);
  PutMultiByte(out, h);
  for (DWORD y = 0; y < h; ++y) {
    std::size_t start = out.size();
    // The new row starts as zeros, which is black, and only light pixels set their bit. Colours
    // are thresholded without dithering.
    out.resize(start + (w + 7) / 8, 0);
    for (DWORD x = 0; x < w; ++x)
      if (oIsLight(image.GetPixelColor(static_cast<LONG>(x), static_cast<LONG>(h - 1 - y), false)))
        out[start + (x >> 3)] |= static_cast<BYTE>(0x80 >> (x & 7));
  }
  return true;
}

bool oDecodeRas(CxImage& image, const BYTE* data, std::size_t size) {
  CByteReader r(data, size);
  if (r.U32BE() != 0x59A66A95) return oFail(image, "not a Sun raster file");
  DWORD w = r.U32BE(), h = r.U32BE(), depth = r.U32BE();
  // Skips the stored data length; the sizes below come from width, height and depth instead.
  r.U32BE();
  DWORD kind = r.U32BE(), mapType = r.U32BE(), mapLength = r.U32BE();
  // One test covers all the header reads above.
  if (r.Failed()) return oFail(image, "the Sun raster header is truncated");
  if (depth != 1 && depth != 8 && depth != 24 && depth != 32) return oFail(image, "the Sun raster depth is not supported");
  if (kind > 3) return oFail(image, "the Sun raster type is not supported");
  // A map holds three planes of equal length with at most 256 entries each, hence 768.
  if (mapType > 1 || (mapType == 1 && (mapLength % 3 != 0 || mapLength > 768)))
    return oFail(image, "the Sun raster colour map is not supported");
  DWORD bpp = depth <= 8 ? depth : 24;
  if (!image.oCheckSize(w, h, bpp)) return false;
  if (!image.oCheckDecodeLimit(w, h, depth <= 8 ? 1 : depth / 8)) return false;
  if (oHeaderOnly(image)) {
    image.SetHeader(w, h, bpp);
    return true;
  }
  if (!image.Create(w, h, bpp, IMAGE_TYPE_RAS)) return false;
  // The map is consumed even when its type or the depth leaves it unused, so that the reader
  // stands at the pixels.
  const BYTE* map = mapLength ? r.Take(mapLength) : nullptr;
  if (mapLength && !map) return oFail(image, "the Sun raster colour map is truncated");
  if (depth <= 8) {
    DWORD n = map && mapType == 1 ? mapLength / 3 : 0;
    if (n) {
      // The planes follow each other as red, green, blue: with n = 4, entry 1 takes bytes 1, 5 and
      // 9.
      for (DWORD i = 0; i < n && i < (1u << depth); ++i)
        image.SetPaletteColor(static_cast<BYTE>(i), RGBQUAD{map[2 * n + i], map[n + i], map[i], 0});
    } else if (depth == 1) {
      // Without a map, a clear bit is white here, the opposite of the wireless bitmap.
      image.SetPaletteColor(0, RGBQUAD{255, 255, 255, 0});
    } else {
      image.SetGrayPalette();
    }
  }
  // Rows are padded to 16 bits: 3 pixels of 24 bits are 9 bytes and take 10.
  std::size_t rowBytes = ((static_cast<std::size_t>(w) * depth + 15) / 16) * 2;
  std::size_t total = rowBytes * h;
  std::vector<BYTE> pixels;
  if (kind == 2) {
    pixels.reserve(total);
    while (pixels.size() < total) {
      BYTE b = r.U8();
      if (r.Failed()) return oFail(image, "the Sun raster data is truncated");
      // 0x80 starts an escape. 0x80 0x00 stands for one literal 0x80, and 0x80 0x04 0xFF for five
      // bytes of 0xFF.
      if (b != 0x80) {
        pixels.push_back(b);
        continue;
      }
      BYTE count = r.U8();
      if (count == 0) {
        pixels.push_back(0x80);
        continue;
      }
      BYTE v = r.U8();
      // A run that reaches past the picture is cut at total, so pixels never exceeds the expected
      // size.
      for (int i = 0; i <= count && pixels.size() < total; ++i) pixels.push_back(v);
    }
    // A run cut off by the end of the data may fill the last bytes and end the loop, so the reader
    // is tested once more.
    if (r.Failed()) return oFail(image, "the Sun raster data is truncated");
  } else {
    const BYTE* src = r.Take(total);
    if (!src) return oFail(image, "the Sun raster data is truncated");
    pixels.assign(src, src + total);
  }
  std::vector<BYTE> bgr(static_cast<std::size_t>(w) * 3);
  for (DWORD y = 0; y < h; ++y) {
    const BYTE* src = pixels.data() + rowBytes * y;
    DWORD dibRow = h - 1 - y;
    if (depth <= 8) {
      std::memcpy(image.GetBits(dibRow), src, (static_cast<std::size_t>(w) * depth + 7) / 8);
      continue;
    }
    // 32-bit pixels carry their unused byte first; off steps over it.
    int step = depth == 32 ? 4 : 3, off = depth == 32 ? 1 : 0;
    for (DWORD x = 0; x < w; ++x) {
      const BYTE* p = src + x * step + off;
      // Type 3 stores red first, the other types blue first.
      if (kind == 3) {
        bgr[x * 3] = p[2];
        bgr[x * 3 + 1] = p[1];
        bgr[x * 3 + 2] = p[0];
      } else {
        bgr[x * 3] = p[0];
        bgr[x * 3 + 1] = p[1];
        bgr[x * 3 + 2] = p[2];
      }
    }
    PutBgrRow(image, dibRow, bgr.data(), 3);
  }
  return true;
}

bool oEncodeRas(CxImage& image, ByteVector& out) {
  DWORD w = image.GetWidth(), h = image.GetHeight();
  bool indexed = image.IsIndexed();
  // 4-bit images are widened to 8 bits, as the decoder above takes no depth of 4.
  DWORD depth = indexed ? (image.GetBpp() == 1 ? 1 : 8) : 24;
  std::size_t rowBytes = ((static_cast<std::size_t>(w) * depth + 15) / 16) * 2;
  DWORD colours = indexed ? (depth == 1 ? 2 : 256) : 0;
  PutU32BE(out, 0x59A66A95);
  PutU32BE(out, w);
  PutU32BE(out, h);
  PutU32BE(out, depth);
  PutU32BE(out, static_cast<DWORD>(rowBytes * h));
  PutU32BE(out, 1);
  PutU32BE(out, indexed ? 1 : 0);
  PutU32BE(out, colours * 3);
  // Writes the map plane by plane, as the decoder expects; the loop does not run for 24-bit
  // images.
  for (int channel = 0; channel < 3 && indexed; ++channel) {
    for (DWORD i = 0; i < colours; ++i) {
      RGBQUAD c = image.GetPaletteColor(static_cast<BYTE>(i));
      out.push_back(channel == 0 ? c.rgbRed : channel == 1 ? c.rgbGreen : c.rgbBlue);
    }
  }
  for (DWORD y = 0; y < h; ++y) {
    DWORD dibRow = h - 1 - y;
    std::size_t start = out.size();
    // Zero filling also supplies the padding at the end of the row.
    out.resize(start + rowBytes, 0);
    const BYTE* src = image.GetBits(dibRow);
    if (depth == 1) {
      std::memcpy(&out[start], src, (w + 7) / 8);
    } else if (depth == 8) {
      for (DWORD x = 0; x < w; ++x) out[start + x] = image.GetPixelIndex(static_cast<LONG>(x), static_cast<LONG>(dibRow));
    } else {
      // Type 1 stores blue first, like the image rows, so no swap is needed.
      std::memcpy(&out[start], src, static_cast<std::size_t>(w) * 3);
    }
  }
  return true;
}

}  // namespace imagekit
