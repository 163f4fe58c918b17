// Portable anymaps (PBM, PGM, PPM) and PGX grey images.
#include <string>

#include "codecs/codecs.h"

namespace imagekit {
namespace {

// Reads a decimal header number after white space and comments; false at the end or on overflow.
bool oPnmNumber(CByteReader& r, DWORD& value) {
  // Each pass handles one byte or one whole comment, so white space and comments may alternate
  // freely before the number. A byte that is neither of these nor a digit makes the read fail, and
  // value is then left untouched.
  for (;;) {
    if (r.Left() == 0) return false;
    BYTE c = r.U8();
    if (c == '#') {
      while (r.Left() && r.U8() != '\n') {
      }
    } else if (c == ' ' || c == '\t' || c == '\r' || c == '\n') {
      continue;
    } else if (c >= '0' && c <= '9') {
      ULONGLONG v = c - '0';
      while (r.Left()) {
        BYTE d = r.U8();
        // The byte that ends the number is consumed with it. In "P5 4 2 255\n" the newline after
        // 255 goes this way, which leaves the reader on the first raster byte of the binary kinds.
        // A number that runs up to the end of the data is accepted.
        if (d < '0' || d > '9') break;
        v = v * 10 + (d - '0');
        // Testing after each digit means v is at most 0xFFFFFFFF before the next step, so v * 10 +
        // 9 cannot overflow 64 bits however many digits follow.
        if (v > 0xFFFFFFFFull) return false;
      }
      value = static_cast<DWORD>(v);
      return true;
    } else {
      return false;
    }
  }
}

// Integer luma: the weights add up to 1000 and the 500 rounds to nearest. White gives 255500 /
// 1000 = 255, pure red (76245 + 500) / 1000 = 76.
BYTE uGreyOf(RGBQUAD c) { return static_cast<BYTE>((c.rgbRed * 299 + c.rgbGreen * 587 + c.rgbBlue * 114 + 500) / 1000); }

}  // namespace

bool oDecodePnm(CxImage& image, const BYTE* data, std::size_t size) {
  CByteReader r(data, size);
  if (r.U8() != 'P') return oFail(image, "not a portable anymap");
  int kind = r.U8() - '0';
  if (kind < 1 || kind > 6) return oFail(image, "not a portable anymap");
  // The bitmap kinds 1 and 4 have no maximum value in their header, so maxval keeps its 1 and the
  // third number is not read for them.
  DWORD w = 0, h = 0, maxval = 1;
  if (!oPnmNumber(r, w) || !oPnmNumber(r, h) || ((kind != 1 && kind != 4) && !oPnmNumber(r, maxval)))
    return oFail(image, "the anymap header is damaged");
  if (maxval == 0 || maxval > 65535) return oFail(image, "the anymap maximum value is invalid");
  bool bits = kind == 1 || kind == 4, grey = kind == 2 || kind == 5;
  DWORD bpp = bits ? 1 : grey ? 8 : 24;
  if (!image.oCheckSize(w, h, bpp)) return false;
  if (!image.oCheckDecodeLimit(w, h, bpp == 24 ? 3 : 1)) return false;
  // A header-only call ends here with size and depth set. It comes after both limit checks, so it
  // refuses the same sizes as a full decode, but before Create and any pixel read.
  if (oHeaderOnly(image)) {
    image.SetHeader(w, h, bpp);
    return true;
  }
  if (!image.Create(w, h, bpp, IMAGE_TYPE_PNM)) return false;
  if (bits) {
    // In a PBM a 1 bit is black. Putting that in the palette lets the rows be stored without
    // inverting bits.
    image.SetPaletteColor(0, RGBQUAD{255, 255, 255, 0});
    image.SetPaletteColor(1, RGBQUAD{0, 0, 0, 0});
  } else if (grey) {
    image.SetGrayPalette();
  }
  int channels = grey ? 1 : 3;
  bool wide = maxval > 255;
  auto sample = [&](bool ascii) -> DWORD {
    DWORD v = 0;
    if (ascii) {
      // The lambda has no way to return an error, so it moves the reader beyond the end and leaves
      // the r.Failed() test after the row to report it.
      if (!oPnmNumber(r, v)) r.Seek(size + 1);
    } else {
      v = wide ? r.U16BE() : r.U8();
    }
    // Clamping keeps the later v * 255 / maxval within 0 to 255, so the cast to BYTE cannot wrap.
    // With maxval 100 a sample of 120 counts as 100 and becomes 255.
    return v > maxval ? maxval : v;
  };
  bool ascii = kind <= 3;
  std::vector<BYTE> row(static_cast<std::size_t>(w) * 3);
  std::vector<BYTE> idx(w);
  for (DWORD y = 0; y < h; ++y) {
    // The file runs from the top row down and the image rows from the bottom up, so file row 0
    // goes to image row h - 1.
    DWORD dibRow = h - 1 - y;
    if (kind == 4) {
      const BYTE* src = r.Take((w + 7) / 8);
      if (!src) return oFail(image, "the anymap data is truncated");
      // Packed PBM rows hold eight pixels a byte, leftmost in the top bit, as a 1-bit image row
      // does, so whole bytes are copied. A row of 10 pixels takes (10 + 7) / 8 = 2 bytes.
      std::memcpy(image.GetBits(dibRow), src, (w + 7) / 8);
      continue;
    }
    if (kind == 1) {
      for (DWORD x = 0; x < w; ++x) {
        BYTE c = 0;
        // Digits of a plain bitmap may stand next to each other, as in "0110", so oPnmNumber would
        // join them into one number. If the data runs out, c is still 0 or white space and the
        // test below rejects it.
        while (r.Left() && ((c = r.U8()) == ' ' || c == '\n' || c == '\r' || c == '\t')) {
        }
        if (c != '0' && c != '1') return oFail(image, "the anymap data is truncated");
        idx[x] = static_cast<BYTE>(c - '0');
      }
      PutIndexRow(image, dibRow, idx.data());
      continue;
    }
    for (DWORD x = 0; x < w; ++x) {
      for (int c = 0; c < channels; ++c) {
        DWORD v = sample(ascii);
        // Scales to 8 bits and turns RGB into BGR: channel c = 0 (red) lands at offset 2. With
        // maxval 15 a sample of 7 becomes 7 * 255 / 15 = 119.
        row[x * 3 + (channels == 3 ? 2 - c : 0)] = static_cast<BYTE>(v * 255 / maxval);
      }
    }
    if (r.Failed()) return oFail(image, "the anymap data is truncated");
    if (grey) {
      for (DWORD x = 0; x < w; ++x) idx[x] = row[x * 3];
      PutIndexRow(image, dibRow, idx.data());
    } else {
      PutBgrRow(image, dibRow, row.data(), 3);
    }
  }
  return true;
}

bool oEncodePnm(CxImage& image, ByteVector& out) {
  DWORD w = image.GetWidth(), h = image.GetHeight();
  bool bits = image.GetBpp() == 1;
  // Grey images of other depths, 4-bit ones for instance, fall through to P6, because the P5
  // branch copies one stored byte per pixel.
  bool grey = !bits && image.IsIndexed() && image.IsGrayScale() && image.GetBpp() == 8;
  std::string head = std::string(bits ? "P4" : grey ? "P5" : "P6") + "\n" + std::to_string(w) + " " +
                     std::to_string(h) + "\n" + (bits ? "" : "255\n");
  out.insert(out.end(), head.begin(), head.end());
  std::vector<BYTE> row(static_cast<std::size_t>(w) * 3);
  for (DWORD y = 0; y < h; ++y) {
    DWORD dibRow = h - 1 - y;
    if (bits) {
      std::size_t start = out.size();
      out.resize(start + (w + 7) / 8, 0);
      for (DWORD x = 0; x < w; ++x) {
        RGBQUAD c = image.GetPixelColor(static_cast<LONG>(x), static_cast<LONG>(dibRow), false);
        // The bit comes from the brightness of the palette colour, not from the index, so either
        // palette order gives the right picture. Dark pixels set a bit: x = 10 sets 0x80 >> 2 =
        // 0x20 in the second byte of the row.
        if (uGreyOf(c) < 128) out[start + (x >> 3)] |= static_cast<BYTE>(0x80 >> (x & 7));
      }
    } else if (grey) {
      const BYTE* src = image.GetBits(dibRow);
      out.insert(out.end(), src, src + w);
    } else {
      GetBgrRow(image, dibRow, row.data());
      for (DWORD x = 0; x < w; ++x) out.insert(out.end(), {row[x * 3 + 2], row[x * 3 + 1], row[x * 3]});
    }
  }
  return true;
}

bool oDecodePgx(CxImage& image, const BYTE* data, std::size_t size) {
  CByteReader r(data, size);
  if (r.U8() != 'P' || r.U8() != 'G' || r.U8() != ' ') return oFail(image, "not a PGX file");
  BYTE e1 = r.U8(), e2 = r.U8();
  bool bigEndian = e1 == 'M' && e2 == 'L';
  if (!bigEndian && !(e1 == 'L' && e2 == 'M')) return oFail(image, "the PGX byte order is invalid");
  while (r.Left() && data[r.Pos()] == ' ') r.U8();
  bool isSigned = false;
  // The sign is taken off here because oPnmNumber rejects it. Without a sign the samples count as
  // unsigned.
  if (r.Left() && (data[r.Pos()] == '+' || data[r.Pos()] == '-')) isSigned = r.U8() == '-';
  DWORD depth = 0, w = 0, h = 0;
  if (!oPnmNumber(r, depth) || !oPnmNumber(r, w) || !oPnmNumber(r, h)) return oFail(image, "the PGX header is damaged");
  if (depth == 0 || depth > 16) return oFail(image, "the PGX depth is not supported");
  if (!image.oCheckSize(w, h, 8)) return false;
  if (!image.oCheckDecodeLimit(w, h, 1)) return false;
  if (oHeaderOnly(image)) {
    image.SetHeader(w, h, 8);
    return true;
  }
  if (!image.Create(w, h, 8, IMAGE_TYPE_PGX)) return false;
  image.SetGrayPalette();
  // Depths of 9 to 16 take two bytes a sample, and only then does the byte order matter.
  DWORD bytes = depth > 8 ? 2 : 1;
  DWORD maxval = (1u << depth) - 1;
  std::vector<BYTE> idx(w);
  for (DWORD y = 0; y < h; ++y) {
    const BYTE* src = r.Take(static_cast<std::size_t>(w) * bytes);
    if (!src) return oFail(image, "the PGX data is truncated");
    for (DWORD x = 0; x < w; ++x) {
      int v = bytes == 1 ? src[x]
                         : bigEndian ? (src[x * 2] << 8) | src[x * 2 + 1] : src[x * 2] | (src[x * 2 + 1] << 8);
      // Signed samples are sign-extended from their storage size and then moved up by half the
      // range. At depth 12, maxval is 4095 and the shift 2048, so -2048 becomes 0 and 2047 becomes
      // 4095. The clamps below catch stored values outside the declared depth.
      if (isSigned) v = (bytes == 1 ? static_cast<signed char>(v) : static_cast<short>(v)) + static_cast<int>((maxval + 1) / 2);
      if (v < 0) v = 0;
      if (static_cast<DWORD>(v) > maxval) v = static_cast<int>(maxval);
      idx[x] = static_cast<BYTE>(static_cast<DWORD>(v) * 255 / maxval);
    }
    PutIndexRow(image, h - 1 - y, idx.data());
  }
  return true;
}

bool oEncodePgx(CxImage& image, ByteVector& out) {
  DWORD w = image.GetWidth(), h = image.GetHeight();
  // Output is 8-bit unsigned whatever the source depth, so the ML byte order in the header has no
  // effect on the one-byte samples.
  std::string head = "PG ML + 8 " + std::to_string(w) + " " + std::to_string(h) + "\n";
  out.insert(out.end(), head.begin(), head.end());
  for (DWORD y = 0; y < h; ++y)
    for (DWORD x = 0; x < w; ++x)
      out.push_back(uGreyOf(image.GetPixelColor(static_cast<LONG>(x), static_cast<LONG>(h - 1 - y), false)));
  return true;
}

}  // namespace imagekit
