// Layouts of one, two and three points, and three points with two vectors.
#include "encoding/codecs.h"
#include "fundel/numbers.h"
#include "layouts/layouts.h"
#include "metafold/message_ids.h"
#include "metafold/messages.h"
#include "metafold/state.h"

void CStructPoint::Read(SPoint& point, const char* in, const SGlobalParams& state) {
  point.x = state.dReadVdc(in);
  point.y = state.dReadVdc(in + state.uGetVdcSize());
}

void CStructPoint::Write(const SPoint& point, char* out, const SVdcPrec& vdc) {
  WriteVdcOfPrec(out, point.x, vdc);
  WriteVdcOfPrec(out + uGetVdcSizeOf(vdc), point.y, vdc);
}

void CStructPoint::Out(const SPoint& point, std::string& text) {
  text += '(';
  text += sGetStrDblA(point.x, "%g");
  text += ", ";
  text += sGetStrDblA(point.y, "%g");
  text += ')';
}

namespace {

// The encoding of a run of points.
std::string sEncodePoints(const SPoint* points, std::size_t count, const SGlobalParams& state) {
  const DWORD size = 2 * state.uGetVdcSize();
  std::string bytes(count * size, '\0');
  for (std::size_t i = 0; i < count; ++i) CStructPoint::Write(points[i], bytes.data() + i * size, state.SVdc);
  return bytes;
}

const std::vector<double>& rvTenValues(const std::vector<double>& values) {
  if (values.size() < 10) ThrowCgm(metafold_msg::kInvalidParameter, "CStructPoint3V4");
  return values;
}

}  // namespace

CStructPoint::CStructPoint(const SInfo& info) : CStructCGM(info) {
  Read(mSPoint, pcGetParam(0, 2 * rState().uGetVdcSize()), rState());
}

CStructPoint::CStructPoint(eCGMElem type, const SPoint& point, SGlobalParams& state, DWORD extra)
    : CStructCGM(type, state), mSPoint(point) {
  const std::string bytes = sEncodePoints(&point, 1, state);
  SetHeaderAndWrite(bytes.data(), static_cast<DWORD>(bytes.size()), extra);
}

CStructPoint2::CStructPoint2(const SInfo& info) : CStructCGM(info) {
  const SGlobalParams& state = rState();
  const DWORD v = state.uGetVdcSize();
  const char* in = pcGetParam(0, 4 * v);
  CStructPoint::Read(mSFirst, in, state);
  CStructPoint::Read(mSSecond, in + 2 * v, state);
}

CStructPoint2::CStructPoint2(eCGMElem type, const SPoint& first, const SPoint& second, SGlobalParams& state,
                             DWORD extra)
    : CStructCGM(type, state), mSFirst(first), mSSecond(second) {
  const SPoint points[2] = {first, second};
  const std::string bytes = sEncodePoints(points, 2, state);
  SetHeaderAndWrite(bytes.data(), static_cast<DWORD>(bytes.size()), extra);
}

CStructPoint2::CStructPoint2(eCGMElem type, double x1, double y1, double x2, double y2, SGlobalParams& state,
                             DWORD extra)
    : CStructPoint2(type, SPoint(x1, y1), SPoint(x2, y2), state, extra) {}

CStructPoint3::CStructPoint3(const SInfo& info) : CStructCGM(info) {
  const SGlobalParams& state = rState();
  const DWORD v = state.uGetVdcSize();
  const char* in = pcGetParam(0, 6 * v);
  for (int i = 0; i < 3; ++i) CStructPoint::Read(maSPoints[i], in + 2 * v * i, state);
}

CStructPoint3::CStructPoint3(const SPoint& first, const SPoint& second, const SPoint& third, eCGMElem type,
                             SGlobalParams& state, DWORD extra)
    : CStructCGM(type, state), maSPoints{first, second, third} {
  const std::string bytes = sEncodePoints(maSPoints, 3, state);
  SetHeaderAndWrite(bytes.data(), static_cast<DWORD>(bytes.size()), extra);
}

CStructPoint3::CStructPoint3(double x1, double y1, double x2, double y2, double x3, double y3, eCGMElem type,
                             SGlobalParams& state, DWORD extra)
    : CStructPoint3(SPoint(x1, y1), SPoint(x2, y2), SPoint(x3, y3), type, state, extra) {}

CStructPoint3V4::CStructPoint3V4(const SInfo& info) : CStructPoint3(info) {
  const SGlobalParams& state = rState();
  const DWORD v = state.uGetVdcSize();
  const char* in = pcGetParam(6 * v, 4 * v);
  mSStart = SPoint(state.dReadVdc(in), state.dReadVdc(in + v));
  mSEnd = SPoint(state.dReadVdc(in + 2 * v), state.dReadVdc(in + 3 * v));
}

CStructPoint3V4::CStructPoint3V4(const std::vector<double>& values, eCGMElem type, SGlobalParams& state,
                                 DWORD extra)
    : CStructPoint3(rvTenValues(values)[0], values[1], values[2], values[3], values[4], values[5], type, state,
                    4 * state.uGetVdcSize() + extra),
      mSStart(values[6], values[7]),
      mSEnd(values[8], values[9]) {
  const SPoint vectors[2] = {mSStart, mSEnd};
  const std::string bytes = sEncodePoints(vectors, 2, state);
  WriteParamBytes(6 * state.uGetVdcSize(), bytes.data(), static_cast<DWORD>(bytes.size()));
}
