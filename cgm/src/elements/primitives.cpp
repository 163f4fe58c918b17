// Graphical primitives and BEGIN TILE ARRAY with its tiles.
#include <string>

#include "elements/primitives.h"
#include "encoding/codecs.h"
#include "metafold/message_ids.h"
#include "metafold/messages.h"
#include "metafold/state.h"

namespace {

void CheckPointCount(const CStructPointN& element, const char* name) {
  if (element.rvGetPoints().size() < 2) AddCgmMessage(*element.rSGetInfo().pSGlobalParams, metafold_msg::kDieStructureDoesNotContains, name, "2");
}

}  // namespace

void CStrctPolyline::PostConstructor() { CheckPointCount(*this, "Polyline"); }
void CStrctDisjointPolyline::PostConstructor() { CheckPointCount(*this, "Disjoint Polyline"); }
void CStrctPolygon::PostConstructor() { CheckPointCount(*this, "Polygon"); }
void CStrctPolygonSet::PostConstructor() { CheckPointCount(*this, "Polygonset"); }

CStrctPolygonSet::CStrctPolygonSet(const SInfo& info) : CStructPointN(info, 2) {
  const DWORD v = rState().uGetVdcSize();
  const DWORD bytes = uGetParamBytes();
  DWORD k = 1;
  for (DWORD offset = 2 * v; offset + 2 <= bytes; offset += 2 * v + 2, ++k) {
    const int flag = static_cast<unsigned short>(sGetEnumP(offset));
    if (flag >= 0 && flag <= 3) {
      mviFlags.push_back(flag);
      continue;
    }
    const std::string param = "Param " + std::to_string(3 * k) + "(Enum)";
    AddCgmMessage(rState(), metafold_msg::kInvalidParameterAllowedValues, "POLYGONSET", param.c_str(), "{0, 1, 2, 3}");
  }
  if (mviFlags.size() != mvSPoints.size())
    ThrowCgm(metafold_msg::kInvalidParameter, "POLYGONSET, Parameter Length % 3 <> 0, SYNTAX: (X1, Y1) FLAG1, (X2, Y2) FLAG2, ...");
}

CStrctPolygonSet::CStrctPolygonSet(const std::vector<SPoint>& points, const std::vector<int>& flags,
                                   SGlobalParams& state)
    : CStructPointN(eCGMPolygonSet, points, state, 0), mviFlags(flags) {
  if (flags.size() != points.size())
    ThrowCgm(metafold_msg::kInvalidParameter, "POLYGONSET, Parameter Length % 3 <> 0, SYNTAX: (X1, Y1) FLAG1, (X2, Y2) FLAG2, ...");
  const DWORD v = state.uGetVdcSize();
  std::string bytes((2 * v + 2) * points.size(), '\0');
  for (std::size_t j = 0; j < points.size(); ++j) {
    char* p = bytes.data() + j * (2 * v + 2);
    CStructPoint::Write(points[j], p, state.SVdc);
    WriteEnum(p + 2 * v, flags[j]);
  }
  muSkip = 2;
  SetHeader(static_cast<DWORD>(bytes.size()));
  WriteParamBytes(0, bytes.data(), static_cast<DWORD>(bytes.size()));
}

CStrctCellArr::CStrctCellArr(const SInfo& info) : CStructPoint3(info) {
  const SGlobalParams& state = rState();
  const DWORD v = state.uGetVdcSize();
  const DWORD n = state.uGetIntSize();
  muNx = static_cast<DWORD>(iGetIntPrecP(6 * v));
  muNy = static_cast<DWORD>(iGetIntPrecP(6 * v + n));
  miLocalPrec = iGetIntPrecP(6 * v + 2 * n);
  moPacked = sGetEnumP(6 * v + 3 * n) != 0;
}

CStrctCellArr::CStrctCellArr(const SPoint& p, const SPoint& q, const SPoint& r, DWORD nx, DWORD ny, int localPrec,
                             const std::vector<int>& cells, SGlobalParams& state)
    : CStructPoint3(p, q, r, eCGMCellArray, state, 0), muNx(nx), muNy(ny), miLocalPrec(localPrec), moPacked(true),
      mviCells(cells) {
  switch (localPrec) {
    case 0: case 1: case 2: case 4: case 8: case 16: case 24: case 32: break;
    default: ThrowCgm(metafold_msg::kInvalidParameterAllowedValues, "CELLARRAY", "Param 6 (Local Colour Precision)");
  }
  if (static_cast<std::uint64_t>(nx) * ny != cells.size()) ThrowCgm(metafold_msg::kDimensionsStructureCellArrayIncompatibleNumber);
  DWORD bits = static_cast<DWORD>(localPrec);
  if (bits == 0) bits = state.oDirectColor ? state.uColorPrec : state.uColorIndexPrec;
  const DWORD cellBytes = bits / 8;
  if (!cells.empty() && (bits % 8 != 0 || cellBytes == 0)) ThrowCgm(guCgmErrNotImplemented, "BitsPerInt(" + std::to_string(bits) + ")");
  const DWORD v = state.uGetVdcSize();
  const DWORD n = state.uGetIntSize();
  const DWORD row = (nx * cellBytes + 1) & ~1u;
  const DWORD head = 6 * v + 3 * n + 2;
  std::string bytes(head + static_cast<std::size_t>(row) * ny, '\0');
  char* out = bytes.data();
  CStructPoint::Write(p, out, state.SVdc);
  CStructPoint::Write(q, out + 2 * v, state.SVdc);
  CStructPoint::Write(r, out + 4 * v, state.SVdc);
  state.WriteInt(out + 6 * v, static_cast<int>(nx));
  state.WriteInt(out + 6 * v + n, static_cast<int>(ny));
  state.WriteInt(out + 6 * v + 2 * n, localPrec);
  WriteEnum(out + 6 * v + 3 * n, 1);
  for (DWORD y = 0; y < ny; ++y)
    for (DWORD x = 0; x < nx; ++x)
      WriteIntOfPrec(out + head + y * row + x * cellBytes, cells[static_cast<std::size_t>(y) * nx + x], bits);
  SetHeader(static_cast<DWORD>(bytes.size()));
  WriteParamBytes(0, bytes.data(), static_cast<DWORD>(bytes.size()));
}

CStrctCircle::CStrctCircle(const SInfo& info) : CStructPoint(info) {
  mdRadius = dGetVDCP(2 * rState().uGetVdcSize());
}

CStrctCircle::CStrctCircle(const SPoint& centre, double radius, SGlobalParams& state)
    : CStructPoint(eCGMCircle, centre, state, state.uGetVdcSize()), mdRadius(radius) {
  char bytes[8];
  state.WriteVdc(bytes, radius);
  WriteParamBytes(2 * state.uGetVdcSize(), bytes, state.uGetVdcSize());
}

void CStrctCircle::PostConstructor() {
  if (mdRadius == 0.0 && !rState().oEdgeVisible) AddCgmMessage(rState(), metafold_msg::kGeometricDegeneracyCircleRadiusR);
}

CStrctCircArcPointClose::CStrctCircArcPointClose(const SInfo& info) : CStrctCircArcPoint(info) {
  miClose = sGetEnumP(6 * rState().uGetVdcSize());
}

CStrctCircArcPointClose::CStrctCircArcPointClose(const SPoint& a, const SPoint& b, const SPoint& c, int closeType,
                                                 eCGMElem type, SGlobalParams& state)
    : CStrctCircArcPoint(a, b, c, type, state, 2), miClose(closeType) {
  char bytes[2];
  WriteEnum(bytes, closeType);
  WriteParamBytes(6 * state.uGetVdcSize(), bytes, 2);
}

CStrctCircArcCenter::CStrctCircArcCenter(const SInfo& info) : CStructPoint(info) {
  const DWORD v = rState().uGetVdcSize();
  mdStartDx = dGetVDCP(2 * v);
  mdStartDy = dGetVDCP(3 * v);
  mdEndDx = dGetVDCP(4 * v);
  mdEndDy = dGetVDCP(5 * v);
  mdRadius = dGetVDCP(6 * v);
  moReversed = info.eType == eCGMCircularArcCentreReversed;
}

CStrctCircArcCenter::CStrctCircArcCenter(const SPoint& centre, double sdx, double sdy, double edx, double edy,
                                         double radius, SGlobalParams& state, eCGMElem type, DWORD extra)
    : CStructPoint(type, centre, state, 5 * state.uGetVdcSize() + extra), mdStartDx(sdx), mdStartDy(sdy),
      mdEndDx(edx), mdEndDy(edy), mdRadius(radius), moReversed(type == eCGMCircularArcCentreReversed) {
  const DWORD v = state.uGetVdcSize();
  const double values[5] = {sdx, sdy, edx, edy, radius};
  char bytes[8];
  for (DWORD j = 0; j < 5; ++j) {
    state.WriteVdc(bytes, values[j]);
    WriteParamBytes((2 + j) * v, bytes, v);
  }
}

CStrctCircArcCenterClose::CStrctCircArcCenterClose(const SInfo& info) : CStrctCircArcCenter(info) {
  miClose = sGetEnumP(7 * rState().uGetVdcSize());
}

CStrctCircArcCenterClose::CStrctCircArcCenterClose(const SPoint& centre, double sdx, double sdy, double edx,
                                                   double edy, double radius, int closeType, SGlobalParams& state)
    : CStrctCircArcCenter(centre, sdx, sdy, edx, edy, radius, state, eCGMCircularArcCentreClose, 2),
      miClose(closeType) {
  char bytes[2];
  WriteEnum(bytes, closeType);
  WriteParamBytes(7 * state.uGetVdcSize(), bytes, 2);
}

CStrctEllipArcClose::CStrctEllipArcClose(const SInfo& info) : CStructPoint3V4(info) {
  miClose = sGetEnumP(10 * rState().uGetVdcSize());
}

CStrctEllipArcClose::CStrctEllipArcClose(const std::vector<double>& values, int closeType, SGlobalParams& state)
    : CStructPoint3V4(values, eCGMEllipticalArcClose, state, 2), miClose(closeType) {
  char bytes[2];
  WriteEnum(bytes, closeType);
  WriteParamBytes(10 * state.uGetVdcSize(), bytes, 2);
}

CStrctPolyBezier::CStrctPolyBezier(const SInfo& info) : CStructIndexPrec(true, info.eType, -1, *info.pSGlobalParams) {
  // The bytes stay in the file: take the element info as read.
  SElemInfo = info;
  const SGlobalParams& state = rState();
  const DWORD i = state.uGetIndexSize();
  const DWORD v = state.uGetVdcSize();
  const DWORD bytes = uGetParamBytes();
  if (bytes < i) return;
  miValue = iGetIndexPrecP(0);
  for (DWORD offset = i; offset + 2 * v <= bytes; offset += 2 * v) {
    SPoint point;
    CStructPoint::Read(point, pcGetParam(offset, 2 * v), state);
    mvSPoints.push_back(point);
  }
}

CStrctPolyBezier::CStrctPolyBezier(int indicator, std::vector<SPoint> points, SGlobalParams& state)
    : CStructIndexPrec(eCGMPolybezier, indicator, state, 2 * state.uGetVdcSize() * static_cast<DWORD>(points.size())),
      mvSPoints(std::move(points)) {
  const DWORD i = state.uGetIndexSize();
  const DWORD v = state.uGetVdcSize();
  char bytes[16];
  for (std::size_t j = 0; j < mvSPoints.size(); ++j) {
    CStructPoint::Write(mvSPoints[j], bytes, state.SVdc);
    WriteParamBytes(i + static_cast<DWORD>(j) * 2 * v, bytes, 2 * v);
  }
}

const SPoint& CStrctPolyBezier::rSGetFirstPoint() const {
  static const SPoint kNoPoint;
  return mvSPoints.empty() ? kNoPoint : mvSPoints.front();
}

const SPoint& CStrctPolyBezier::rSGetLastPoint() const {
  static const SPoint kNoPoint;
  return mvSPoints.empty() ? kNoPoint : mvSPoints.back();
}

void CStrctPolyBezier::PostConstructor() {
  if (mvSPoints.size() < 2) AddCgmMessage(rState(), metafold_msg::kDieStructureDoesNotContains, "Polybezier", "2");
}

CStrctBegTileArr::CStrctBegTileArr(const SInfo& info) : CStructPoint(info) {
  const SGlobalParams& state = rState();
  const DWORD v = state.uGetVdcSize();
  const DWORD n = state.uGetIntSize();
  const DWORD r = state.uGetRealSize();
  miPathDir = sGetEnumP(2 * v);
  miLineDir = sGetEnumP(2 * v + 2);
  DWORD o = 2 * v + 4;
  miTilesPath = iGetIntPrecP(o);
  miTilesLine = iGetIntPrecP(o + n);
  miCellsPath = iGetIntPrecP(o + 2 * n);
  miCellsLine = iGetIntPrecP(o + 3 * n);
  o += 4 * n;
  mdSizePath = dGetRealPrecP(o);
  mdSizeLine = dGetRealPrecP(o + r);
  o += 2 * r;
  miOffsetPath = iGetIntPrecP(o);
  miOffsetLine = iGetIntPrecP(o + n);
  miNumPath = iGetIntPrecP(o + 2 * n);
  miNumLine = iGetIntPrecP(o + 3 * n);
}

CStrctBegTileArr::CStrctBegTileArr(const SPoint& position, int pathDir, int lineDir, int tilesPath, int tilesLine,
                                   int cellsPath, int cellsLine, double sizePath, double sizeLine, int offsetPath,
                                   int offsetLine, int numPath, int numLine, SGlobalParams& state)
    : CStructPoint(eCGMBeginTileArray, position, state, 4 + 8 * state.uGetIntSize() + 2 * state.uGetRealSize()),
      miPathDir(pathDir), miLineDir(lineDir), miTilesPath(tilesPath), miTilesLine(tilesLine), miCellsPath(cellsPath),
      miCellsLine(cellsLine), mdSizePath(sizePath), mdSizeLine(sizeLine), miOffsetPath(offsetPath),
      miOffsetLine(offsetLine), miNumPath(numPath), miNumLine(numLine) {
  WriteParams();
}

CStrctBegTileArr::CStrctBegTileArr(const SPoint& position, double a, double b, unsigned long w, unsigned long h,
                                   bool lineUp, SGlobalParams& state)
    : CStrctBegTileArr(position, 0, lineUp ? 1 : 0, 1, 1, static_cast<int>(w), static_cast<int>(h),
                       static_cast<double>(w) / a, static_cast<double>(h) / b, 0, 0, static_cast<int>(w),
                       static_cast<int>(h), state) {}

void CStrctBegTileArr::WriteParams() {
  const SGlobalParams& state = rState();
  const DWORD n = state.uGetIntSize();
  const DWORD r = state.uGetRealSize();
  std::string bytes(4 + 8 * n + 2 * r, '\0');
  char* p = bytes.data();
  WriteEnum(p, miPathDir);
  WriteEnum(p + 2, miLineDir);
  p += 4;
  for (int value : {miTilesPath, miTilesLine, miCellsPath, miCellsLine}) {
    state.WriteInt(p, value);
    p += n;
  }
  for (double value : {mdSizePath, mdSizeLine}) {
    state.WriteReal(p, value);
    p += r;
  }
  for (int value : {miOffsetPath, miOffsetLine, miNumPath, miNumLine}) {
    state.WriteInt(p, value);
    p += n;
  }
  WriteParamBytes(2 * state.uGetVdcSize(), bytes.data(), static_cast<DWORD>(bytes.size()));
}

void CStrctBegTileArr::PostConstructor() {
  const bool valid = mdSizePath > 0 && mdSizeLine > 0 && miTilesPath != 0 && miTilesLine != 0 &&
                     miCellsPath != 0 && miCellsLine != 0;
  if (!valid) AddCgmMessage(rState(), metafold_msg::kEmbeddedRasterGraphicNotPresentable);
}

namespace {

void AttachTile(CStructBaseTile& tile) {
  CStructCGM* parent = tile.pCGetParent();
  auto* array = dynamic_cast<CStrctBegTileArr*>(parent);
  if (!array) return;
  array->AddChild(&tile);
  tile.SetSequence(static_cast<DWORD>(array->iGetChildren()));
}

}  // namespace

void CStrctBitonalTile::PostConstructor() { AttachTile(*this); }
void CStrctTile::PostConstructor() { AttachTile(*this); }
