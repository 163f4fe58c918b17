// A small binary CGM writer of the tests (ISO/IEC 8632-3), kept apart from
// the library's encoder: elements from class, id and parameter bytes.
#pragma once

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

namespace cgmw {

// High byte first. Values are cut to 16 bits, so negative ones come out in two's complement: -2
// gives ff fe.
inline std::string I16(int v) { return {static_cast<char>((v >> 8) & 0xFF), static_cast<char>(v & 0xFF)}; }
inline std::string I8(int v) { return std::string(1, static_cast<char>(v & 0xFF)); }
inline std::string I32(long v) { return I16(static_cast<int>(v >> 16)) + I16(static_cast<int>(v & 0xFFFF)); }
// Has a single count byte, so s must stay shorter than 255 bytes; 255 in that place announces the
// long string form.
inline std::string Str(const std::string& s) { return I8(static_cast<int>(s.size())) + s; }
// A 32-bit fixed-point real: 16-bit whole part, 16-bit fraction.
inline std::string Fx32(double v) {
  // The cast drops what is finer than 1/65536. 2.0 becomes 131072, written as 00 02 00 00, and
  // -0.5 becomes -32768, written as ff ff 80 00.
  const long scaled = static_cast<long>(v * 65536.0);
  return I32(scaled);
}

// One element: header word (long form from 31 bytes on), parameters, pad.
inline std::string Elem(int cls, int id, const std::string& params) {
  std::string out;
  const int n = static_cast<int>(params.size());
  // 31 in the count field is the mark of the long form, so a length of exactly 31 cannot be
  // written short.
  if (n < 31) {
    out = I16((cls << 12) | (id << 5) | n) + params;
  } else {
    out = I16((cls << 12) | (id << 5) | 31);
    std::size_t pos = 0;
    do {
      // 32766 is even, so a partition that is followed by another one never needs a pad. 40000
      // bytes give the words 0xFFFE (32766, more to come) and 0x1C42 (the last 7234).
      const std::size_t part = std::min<std::size_t>(params.size() - pos, 32766);
      const bool more = pos + part < params.size();
      out += I16((more ? 0x8000 : 0) | static_cast<int>(part)) + params.substr(pos, part);
      pos += part;
    } while (pos < params.size());
  }
  // Header and partition words are even in size, so the total is odd just when the parameters are.
  // The pad is not counted in the length.
  if (out.size() & 1) out += '\0';
  return out;
}

inline std::string BegMf(const std::string& name) { return Elem(0, 1, Str(name)); }
inline std::string EndMf() { return Elem(0, 2, ""); }
inline std::string BegPic(const std::string& name) { return Elem(0, 3, Str(name)); }
inline std::string BegPicBody() { return Elem(0, 4, ""); }
inline std::string EndPic() { return Elem(0, 5, ""); }
inline std::string BegFig() { return Elem(0, 8, ""); }
inline std::string EndFig() { return Elem(0, 9, ""); }
inline std::string BegAps(const std::string& id, const std::string& type) {
  return Elem(0, 21, Str(id) + Str(type) + I16(0));
}
inline std::string EndAps() { return Elem(0, 23, ""); }
// An attribute with a one-string record (data type 14).
inline std::string ApsAttrStr(const std::string& name, const std::string& value) {
  // The record length is two for the type, two for the count and one for the string's own count
  // byte, plus the text: "x" gives 6.
  return Elem(9, 1, Str(name) + I8(static_cast<int>(2 + value.size() + 3)) + I16(14) + I16(1) + Str(value));
}
// A region record: type (index, data type 11) and VDC values (data type 16).
inline std::string ApsAttrRegion(int type, const std::vector<int>& coords) {
  // Ten fixed bytes and two for each coordinate, so four coordinates make 18. Like every record
  // here it has to fit a one-byte length.
  std::string record = I16(11) + I16(1) + I16(type) + I16(16) + I16(static_cast<int>(coords.size()));
  for (int c : coords) record += I16(c);
  return Elem(9, 1, Str("region") + I8(static_cast<int>(record.size())) + record);
}
inline std::string MfVersion(int v) { return Elem(1, 1, I16(v)); }
inline std::string MfDesc(const std::string& s) { return Elem(1, 2, Str(s)); }
inline std::string VdcExt(int x1, int y1, int x2, int y2) { return Elem(2, 6, I16(x1) + I16(y1) + I16(x2) + I16(y2)); }
inline std::string ScalingMetric(double factor) {
  // Float32 of the default real precision is not used: the factor is IEEE.
  float f = static_cast<float>(factor);
  unsigned bits = 0;
  // Copies the bit pattern of the float, which a cast would convert to a whole number instead; 0.5
  // gives 3f 00 00 00.
  std::memcpy(&bits, &f, 4);
  return Elem(2, 1, I16(1) + I32(static_cast<long>(bits)));
}
inline std::string Polyline(const std::vector<int>& xy) {
  std::string p;
  // Sixteen bits a value, as in the other drawing elements here, so a file using them must keep
  // 16-bit VDCs. Eight points are 32 bytes and already take the long form.
  for (int v : xy) p += I16(v);
  return Elem(4, 1, p);
}
// The 1 before the string marks the text as final; AppendText and RestrictedText write it as well.
inline std::string Text(int x, int y, const std::string& s) { return Elem(4, 4, I16(x) + I16(y) + I16(1) + Str(s)); }
inline std::string AppendText(const std::string& s) { return Elem(4, 6, I16(1) + Str(s)); }
inline std::string RestrictedText(int width, int height, int x, int y, const std::string& s) {
  return Elem(4, 5, I16(width) + I16(height) + I16(x) + I16(y) + I16(1) + Str(s));
}
inline std::string CharHeight(int h) { return Elem(5, 15, I16(h)); }
inline std::string CharOrientation(int upX, int upY, int baseX, int baseY) {
  return Elem(5, 16, I16(upX) + I16(upY) + I16(baseX) + I16(baseY));
}
inline std::string TextAlign(int horizontal, int vertical) {
  return Elem(5, 18, I16(horizontal) + I16(vertical) + Fx32(0) + Fx32(0));
}
inline std::string Circle(int x, int y, int r) { return Elem(4, 12, I16(x) + I16(y) + I16(r)); }
// Written as 16.16 fixed point, so it reads correctly only while the metafile keeps that real
// precision.
inline std::string LineWidth(double w) { return Elem(5, 3, Fx32(w)); }
inline std::string BegProt(int i) { return Elem(0, 13, I16(i)); }
inline std::string ProtInd(int i, int v) { return Elem(3, 17, I16(i) + I16(v)); }

}  // namespace cgmw
