// Icons and cursors: a directory of bitmap or PNG images; the kit reads one of them.
#include "codecs/dib.h"

namespace imagekit {

bool oDecodeIco(CxImage& image, const BYTE* data, std::size_t size) {
  CByteReader r(data, size);
  WORD reserved = r.U16LE(), kind = r.U16LE(), count = r.U16LE();
  // Kind 1 is an icon and 2 a cursor; both share the same directory layout.
  if (r.Failed() || reserved != 0 || (kind != 1 && kind != 2) || count == 0) return oFail(image, "not an icon file");
  LONG frame = image.GetFrame();
  if (frame >= count) return oFail(image, "the icon image does not exist");
  // Each directory entry takes 16 bytes, with length and offset in its last 8. For frame 2 they
  // are read at 6 + 32 + 8 = 46.
  r.Skip(16 * static_cast<std::size_t>(frame));
  r.Skip(8);
  DWORD length = r.U32LE(), offset = r.U32LE();
  // Testing offset first keeps size - offset from wrapping, and comparing length with that
  // difference avoids an overflowing sum.
  if (r.Failed() || offset >= size || length > size - offset) return oFail(image, "the icon directory is damaged");
  image.SetNumFrames(count);
  const BYTE* body = data + offset;
  bool ok;
  if (length >= 8 && std::memcmp(body, "\x89PNG", 4) == 0) {
    ok = oDecodePng(image, body, length);
  } else {
    ok = oDecodeDib(image, body, length, 0, true, IMAGE_TYPE_ICO);
  }
  // Set again so that the directory's count stands, whatever the body's decoder stored.
  image.SetNumFrames(count);
  return ok;
}

bool oEncodeIco(CxImage& image, ByteVector& out) {
  DWORD w = image.GetWidth(), h = image.GetHeight();
  if (w > 256 || h > 256) return oFail(image, "icons are at most 256 pixels wide and high");
  ByteVector body;
  // Built first because the directory entry states its size.
  AppendDib(image, body, true);
  PutU16LE(out, 0);
  PutU16LE(out, 1);
  PutU16LE(out, 1);
  // The field is one byte, so 256 is written as 0.
  out.push_back(static_cast<BYTE>(w == 256 ? 0 : w));
  out.push_back(static_cast<BYTE>(h == 256 ? 0 : h));
  out.push_back(static_cast<BYTE>(image.GetNumColors() < 256 ? image.GetNumColors() : 0));
  out.push_back(0);
  PutU16LE(out, 1);
  PutU16LE(out, image.IsIndexed() ? image.GetBpp() : image.AlphaIsValid() ? 32 : 24);
  PutU32LE(out, static_cast<DWORD>(body.size()));
  // The image follows the 6 byte header and a single 16 byte entry.
  PutU32LE(out, 22);
  out.insert(out.end(), body.begin(), body.end());
  return true;
}

}  // namespace imagekit
