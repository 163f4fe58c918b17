// PCX images: monochrome, 16 colours in planes, 256 colours and 24-bit in three planes.
#include "codecs/codecs.h"

namespace imagekit {

bool oDecodePcx(CxImage& image, const BYTE* data, std::size_t size) {
  CByteReader r(data, size);
  if (r.U8() != 0x0A) return oFail(image, "not a PCX file");
  r.U8();
  // Declarators in one statement are evaluated left to right, so these reads follow the order of
  // the header fields. Reordering the names would shift every later field.
  BYTE encoding = r.U8(), bits = r.U8();
  WORD xmin = r.U16LE(), ymin = r.U16LE(), xmax = r.U16LE(), ymax = r.U16LE();
  r.Skip(4);
  const BYTE* egaPalette = r.Take(48);
  r.U8();
  BYTE planes = r.U8();
  WORD lineBytes = r.U16LE();
  // This one test covers all header reads above. It has to come before egaPalette is used, since
  // Take gives null when the bytes are not there.
  if (r.Failed()) return oFail(image, "the PCX header is truncated");
  if (encoding != 1 && encoding != 0) return oFail(image, "the PCX encoding is not supported");
  if (xmax < xmin || ymax < ymin) return oFail(image, "the PCX size is invalid");
  // The corners are inclusive: xmin 0 and xmax 639 make a width of 640.
  DWORD w = static_cast<DWORD>(xmax - xmin) + 1, h = static_cast<DWORD>(ymax - ymin) + 1;
  bool mono = bits == 1 && planes == 1, ega = bits == 1 && planes == 4, indexed8 = bits == 8 && planes == 1,
       rgb = bits == 8 && planes == 3;
  if (!mono && !ega && !indexed8 && !rgb) return oFail(image, "the PCX layout is not supported");
  // lineBytes is the length of one plane's line. Requiring it to hold w pixels keeps the scan
  // indexes below, up to 2 * lineBytes + x, inside the buffer.
  if (static_cast<ULONGLONG>(lineBytes) * 8 < static_cast<ULONGLONG>(w) * bits) return oFail(image, "the PCX line length is invalid");
  DWORD bpp = mono ? 1 : ega ? 4 : indexed8 ? 8 : 24;
  if (!image.oCheckSize(w, h, bpp)) return false;
  if (!image.oCheckDecodeLimit(w, h, rgb ? 3 : 1)) return false;
  if (oHeaderOnly(image)) {
    image.SetHeader(w, h, bpp);
    return true;
  }
  if (!image.Create(w, h, bpp, IMAGE_TYPE_PCX)) return false;
  if (mono) {
    image.SetPaletteColor(1, RGBQUAD{255, 255, 255, 0});
  } else if (ega) {
    for (int i = 0; i < 16; ++i)
      image.SetPaletteColor(static_cast<BYTE>(i), RGBQUAD{egaPalette[i * 3 + 2], egaPalette[i * 3 + 1], egaPalette[i * 3], 0});
  } else if (indexed8) {
    // The 256-colour palette is found from the end of the data: a 0x0C marker followed by 768
    // bytes of RGB triples. The size test comes first so that size - 769 cannot wrap.
    if (size < 769 || data[size - 769] != 0x0C) return oFail(image, "the PCX palette is missing");
    const BYTE* pal = data + size - 768;
    for (int i = 0; i < 256; ++i)
      image.SetPaletteColor(static_cast<BYTE>(i), RGBQUAD{pal[i * 3 + 2], pal[i * 3 + 1], pal[i * 3], 0});
  }
  // Pixel data starts after a header of fixed length, however many of its fields were read above.
  r.Seek(128);
  std::size_t scanBytes = static_cast<std::size_t>(lineBytes) * planes;
  std::vector<BYTE> scan(scanBytes);
  std::vector<BYTE> idx(w), bgr(static_cast<std::size_t>(w) * 3);
  for (DWORD y = 0; y < h; ++y) {
    std::size_t k = 0;
    // One pass decodes a full scan line with all its planes, so a run may cross from one plane
    // into the next. Each turn consumes input even when a count is 0, so the loop ends with a full
    // line or with the truncation error.
    while (k < scanBytes) {
      BYTE b = r.U8();
      if (r.Failed()) return oFail(image, "the PCX data is truncated");
      int count = 1;
      // Two set top bits mark a run with its length in the low six: C5 0A stands for five bytes of
      // 0A. With encoding 0 every byte is a literal.
      if (encoding == 1 && (b & 0xC0) == 0xC0) {
        count = b & 0x3F;
        b = r.U8();
      }
      // A run longer than the rest of the line is cut off, and the surplus is not carried into the
      // next line.
      for (int i = 0; i < count && k < scanBytes; ++i) scan[k++] = b;
    }
    DWORD dibRow = h - 1 - y;
    if (rgb) {
      for (DWORD x = 0; x < w; ++x) {
        bgr[x * 3 + 2] = scan[x];
        bgr[x * 3 + 1] = scan[lineBytes + x];
        bgr[x * 3] = scan[2 * lineBytes + x];
      }
      PutBgrRow(image, dibRow, bgr.data(), 3);
      continue;
    }
    for (DWORD x = 0; x < w; ++x) {
      if (indexed8) {
        idx[x] = scan[x];
      } else {
        BYTE v = 0;
        // Plane p supplies bit p of the index, leftmost pixel in the top bit. For x = 10 that is
        // bit 5 of byte 1 in each plane. A monochrome image is the same case with one plane.
        for (int p = 0; p < planes; ++p) v |= static_cast<BYTE>(((scan[p * lineBytes + (x >> 3)] >> (7 - (x & 7))) & 1) << p);
        idx[x] = v;
      }
    }
    PutIndexRow(image, dibRow, idx.data());
  }
  return true;
}

namespace {

// Runs stop at 63, the most six bits can hold, so 100 equal bytes become FF b E5 b, that is 63 and
// 37. A single byte of 0xC0 or above still needs a count of 1 in front, or the decoder would take
// it for a run: C1 is written as C1 C1.
void AppendPcxRun(ByteVector& out, const BYTE* line, std::size_t n) {
  std::size_t i = 0;
  while (i < n) {
    BYTE b = line[i];
    std::size_t run = 1;
    while (i + run < n && run < 63 && line[i + run] == b) ++run;
    if (run > 1 || (b & 0xC0) == 0xC0) out.push_back(static_cast<BYTE>(0xC0 | run));
    out.push_back(b);
    i += run;
  }
}

}  // namespace

bool oEncodePcx(CxImage& image, ByteVector& out) {
  DWORD w = image.GetWidth(), h = image.GetHeight();
  if (w > 0xFFFF || h > 0xFFFF) return oFail(image, "PCX images are at most 65535 pixels wide and high");
  bool indexed = image.IsIndexed();
  // Indexed images of any depth are written as 8 bits in one plane, one index per byte, and true
  // colour as three 8-bit planes.
  WORD planes = indexed ? 1 : 3;
  WORD lineBytes = static_cast<WORD>((w + 1) & ~1u);
  out.insert(out.end(), {0x0A, 5, 1, 8});
  PutU16LE(out, 0);
  PutU16LE(out, 0);
  PutU16LE(out, w - 1);
  PutU16LE(out, h - 1);
  PutU16LE(out, 72);
  PutU16LE(out, 72);
  out.insert(out.end(), 48, 0);
  out.push_back(0);
  out.push_back(static_cast<BYTE>(planes));
  PutU16LE(out, lineBytes);
  PutU16LE(out, 1);
  // Fills the header up to 128 bytes, the offset at which the decoder starts reading pixels.
  out.insert(out.end(), 58, 0);
  // The planes lie one after another in this buffer. With w = 5 a plane has 6 bytes, and the sixth
  // is not written in the loop, so it keeps this zero.
  std::vector<BYTE> line(static_cast<std::size_t>(lineBytes) * planes, 0);
  for (DWORD y = 0; y < h; ++y) {
    DWORD dibRow = h - 1 - y;
    const BYTE* src = image.GetBits(dibRow);
    for (DWORD x = 0; x < w; ++x) {
      if (indexed) {
        line[x] = image.GetPixelIndex(static_cast<LONG>(x), static_cast<LONG>(dibRow));
      } else {
        line[x] = src[x * 3 + 2];
        line[lineBytes + x] = src[x * 3 + 1];
        line[2 * lineBytes + x] = src[x * 3];
      }
    }
    AppendPcxRun(out, line.data(), line.size());
  }
  if (indexed) {
    // All 256 entries are written even for smaller palettes, because the decoder looks for the
    // marker exactly 769 bytes before the end.
    out.push_back(0x0C);
    for (DWORD i = 0; i < 256; ++i) {
      RGBQUAD c = image.GetPaletteColor(static_cast<BYTE>(i));
      out.insert(out.end(), {c.rgbRed, c.rgbGreen, c.rgbBlue});
    }
  }
  return true;
}

}  // namespace imagekit
