// Targa images: colour-mapped, true-colour and grey, plain or run-length coded.
#include "codecs/codecs.h"

namespace imagekit {

bool oDecodeTga(CxImage& image, const BYTE* data, std::size_t size) {
  CByteReader r(data, size);
  // The fields are read in file order, left to right. Their validity is tested once, after the
  // last one.
  BYTE idLength = r.U8(), mapType = r.U8(), kind = r.U8();
  WORD mapStart = r.U16LE(), mapLength = r.U16LE();
  BYTE mapDepth = r.U8();
  r.Skip(4);
  WORD w = r.U16LE(), h = r.U16LE();
  BYTE depth = r.U8(), descriptor = r.U8();
  if (r.Failed()) return oFail(image, "the Targa header is truncated");
  // Run-length kinds are the plain kinds plus 8, so 9, 10 and 11 map to 1, 2 and 3. Anything else
  // ends up outside 1 to 3 and is refused.
  bool rle = kind >= 9;
  BYTE base = static_cast<BYTE>(rle ? kind - 8 : kind);
  if (base < 1 || base > 3) return oFail(image, "the Targa image type is not supported");
  bool mapped = base == 1, grey = base == 3;
  if ((mapped || grey) && depth != 8) return oFail(image, "the Targa depth is not supported");
  if (!mapped && !grey && depth != 15 && depth != 16 && depth != 24 && depth != 32)
    return oFail(image, "the Targa depth is not supported");
  // Keeping start plus length within 256 ensures that the index mapStart + i fits the BYTE cast
  // when the palette is filled.
  if (mapped && (mapType != 1 || mapStart + mapLength > 256 || (mapDepth != 15 && mapDepth != 16 && mapDepth != 24 && mapDepth != 32)))
    return oFail(image, "the Targa colour map is not supported");
  DWORD bpp = mapped || grey ? 8 : 24;
  if (!image.oCheckSize(w, h, bpp)) return false;
  if (!image.oCheckDecodeLimit(w, h, mapped || grey ? 1 : depth == 32 ? 4 : 3)) return false;
  if (oHeaderOnly(image)) {
    image.SetHeader(w, h, bpp);
    return true;
  }
  // The identification field sits between the header and the colour map and has to be skipped
  // before either the map or the pixels are read.
  r.Skip(idLength);
  auto readColour = [&r](BYTE bits, BYTE* bgra) {
    if (bits == 15 || bits == 16) {
      WORD v = r.U16LE();
      // Five-bit channels are stretched to the full range: 31 becomes 255 and 16 becomes 131. The
      // top bit of the word is ignored and the pixel counts as opaque.
      bgra[0] = static_cast<BYTE>((v & 0x1F) * 255 / 31);
      bgra[1] = static_cast<BYTE>(((v >> 5) & 0x1F) * 255 / 31);
      bgra[2] = static_cast<BYTE>(((v >> 10) & 0x1F) * 255 / 31);
      bgra[3] = 255;
    } else {
      bgra[0] = r.U8();
      bgra[1] = r.U8();
      bgra[2] = r.U8();
      bgra[3] = bits == 32 ? r.U8() : 255;
    }
  };
  if (!image.Create(w, h, bpp, IMAGE_TYPE_TGA)) return false;
  if (grey) image.SetGrayPalette();
  // A map can also accompany true-colour or grey images. It is still read then, only to bring the
  // reader to the first pixel.
  if (mapType == 1) {
    for (DWORD i = 0; i < mapLength; ++i) {
      BYTE c[4];
      readColour(mapDepth, c);
      if (mapped) image.SetPaletteColor(static_cast<BYTE>(mapStart + i), RGBQUAD{c[0], c[1], c[2], 0});
    }
  }
  bool alpha = depth == 32;
  if (alpha) image.AlphaCreate();
  bool topDown = (descriptor & 0x20) != 0;
  int pixelBytes = mapped || grey ? 1 : (depth + 7) / 8;
  std::vector<BYTE> row(static_cast<std::size_t>(w) * 4);
  std::vector<BYTE> idx(w);
  BYTE packet[4] = {0, 0, 0, 0};
  // These counters and packet live outside the row loop because a packet may continue into the
  // next row.
  int runLeft = 0, rawLeft = 0;
  for (DWORD i = 0; i < h; ++i) {
    for (DWORD x = 0; x < w; ++x) {
      BYTE px[4] = {0, 0, 0, 255};
      if (rle && runLeft == 0 && rawLeft == 0) {
        BYTE head = r.U8();
        if (head & 0x80) {
          // The low seven bits store the count minus one: head 0x83 repeats the next pixel four
          // times, while 0x03 announces four literal pixels.
          runLeft = (head & 0x7F) + 1;
          if (pixelBytes == 1) {
            packet[0] = r.U8();
          } else {
            readColour(depth, packet);
          }
        } else {
          rawLeft = head + 1;
        }
      }
      if (rle && runLeft > 0) {
        std::memcpy(px, packet, 4);
        --runLeft;
      } else {
        if (rle) --rawLeft;
        if (pixelBytes == 1) {
          px[0] = r.U8();
        } else {
          readColour(depth, px);
        }
      }
      if (pixelBytes == 1) {
        idx[x] = px[0];
      } else {
        std::memcpy(&row[x * 4], px, 4);
      }
    }
    if (r.Failed()) return oFail(image, "the Targa data is truncated");
    // Without the 0x20 flag the file starts at the bottom row, just as the image does, so i is
    // used directly.
    DWORD y = topDown ? h - 1 - i : i;
    if (pixelBytes == 1) {
      PutIndexRow(image, y, idx.data());
    } else {
      PutBgrRow(image, y, row.data(), 4);
    }
  }
  return true;
}

bool oEncodeTga(CxImage& image, ByteVector& out) {
  DWORD w = image.GetWidth(), h = image.GetHeight();
  if (w > 0xFFFF || h > 0xFFFF) return oFail(image, "Targa images are at most 65535 pixels wide and high");
  // Indexed images of any depth are written with one index per byte and a 24-bit colour map,
  // others as plain true colour. No run-length coding is used.
  bool mapped = image.IsIndexed();
  bool alpha = !mapped && image.AlphaIsValid();
  out.insert(out.end(), {0, static_cast<BYTE>(mapped ? 1 : 0), static_cast<BYTE>(mapped ? 1 : 2)});
  PutU16LE(out, 0);
  PutU16LE(out, mapped ? image.GetNumColors() : 0);
  out.push_back(mapped ? 24 : 0);
  // Covers the two origin fields, which the decoder skips.
  PutU32LE(out, 0);
  PutU16LE(out, w);
  PutU16LE(out, h);
  out.push_back(static_cast<BYTE>(mapped ? 8 : alpha ? 32 : 24));
  // The low bits give the number of alpha bits. The 0x20 flag stays clear, so the rows below are
  // written from the bottom up in image order.
  out.push_back(alpha ? 8 : 0);
  if (mapped) {
    for (DWORD i = 0; i < image.GetNumColors(); ++i) {
      RGBQUAD c = image.GetPaletteColor(static_cast<BYTE>(i));
      out.insert(out.end(), {c.rgbBlue, c.rgbGreen, c.rgbRed});
    }
  }
  for (DWORD y = 0; y < h; ++y) {
    const BYTE* src = image.GetBits(y);
    for (DWORD x = 0; x < w; ++x) {
      if (mapped) {
        out.push_back(image.GetPixelIndex(static_cast<LONG>(x), static_cast<LONG>(y)));
      } else {
        // Targa stores blue first, as the image does, so the three bytes are copied unchanged, and
        // alpha follows from its separate plane.
        out.insert(out.end(), src + x * 3, src + x * 3 + 3);
        if (alpha) out.push_back(image.AlphaGet(static_cast<LONG>(x), static_cast<LONG>(y)));
      }
    }
  }
  return true;
}

}  // namespace imagekit
