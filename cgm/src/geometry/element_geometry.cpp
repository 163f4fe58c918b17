// Value setters with re-encoding, moving of points, bounding extents and the
// canvas tests of the elements.
#include <cmath>
#include <string>

#include "elements/descriptors.h"
#include "elements/primitives.h"
#include "encoding/codecs.h"
#include "metafold/message_ids.h"
#include "metafold/messages.h"
#include "metafold/state.h"

namespace metafold_geometry {

// Rewrites the values of elements inside their encoded parameters, moves points and collects
// extents. The setters and the Shift methods that encode for themselves keep one order: pcGetParam
// for the whole range, CopyData, then WriteParamBytes, with the decoded member updated beside the
// bytes so that both agree. Other Shift methods work out the new points and hand them to a setter.
// The GetExtent methods feed single points to GetExtentPoint, which gathers them in the caller's
// extent; round shapes pass two opposite corners of their bounding square.
void TakeSquare(const SPoint& centre, double radius, SPoint* extent) {
  const double r = std::fabs(radius);
  CStructCGM::GetExtentPoint(SPoint(centre.x + r, centre.y + r), extent);
  CStructCGM::GetExtentPoint(SPoint(centre.x - r, centre.y - r), extent);
}

}  // namespace metafold_geometry

void CStructColor::SetValue(DWORD value) {
  if (moDirect) ThrowCgm(guCgmErrNotImplemented, "CGM - Direct color setting");
  const SGlobalParams& state = rState();
  const DWORD size = state.uGetColorSize();
  pcGetParam(0, size);
  CopyData(0);
  char bytes[8];
  state.WriteColor(bytes, static_cast<int>(value));
  WriteParamBytes(0, bytes, size);
  muColor = value;
}

void CStructWidth::SetValue(double value) {
  const SGlobalParams& state = rState();
  // The mode is read through the pointer at each call. The one flag picks both size and codec, so
  // the bytes written fill exactly the range requested.
  const bool real = *mpiMode != 0;
  const DWORD size = state.uGetRealOrVdcSize(real);
  pcGetParam(0, size);
  CopyData(0);
  char bytes[8];
  state.WriteRealOrVdc(bytes, value, real);
  WriteParamBytes(0, bytes, size);
  mdValue = value;
}

// The caller chooses the precision, which sets both the sizes and the encoding. With 2-byte values
// the first point takes bytes 0 to 3 and the second 4 to 7.
void CStructPoint2::SetValues(const SPoint& first, const SPoint& second, const SVdcPrec& vdc) {
  const DWORD v = uGetVdcSizeOf(vdc);
  pcGetParam(0, 4 * v);
  CopyData(0);
  char bytes[32];
  CStructPoint::Write(first, bytes, vdc);
  CStructPoint::Write(second, bytes + 2 * v, vdc);
  WriteParamBytes(0, bytes, 4 * v);
  mSFirst = first;
  mSSecond = second;
}

// The element's own VDC precision is used here, not the one the state holds at the time of the
// call.
void CStrctVdcExtent::SetValues(const SPoint& first, const SPoint& second) {
  CStructPoint2::SetValues(first, second, mSVdc);
}

void CStructPointN::SetPoints(const SPoint* points, DWORD count) {
  // Checked before any byte or point changes. A smaller count is allowed and leaves the points
  // behind it as they are.
  if (count > mvSPoints.size()) ThrowCgm(metafold_msg::kInvalidParameter, "CStructPointN::SetPoints");
  const SGlobalParams& state = rState();
  const DWORD v = state.uGetVdcSize();
  const DWORD stride = 2 * v + muSkip;
  // Must come before the range is worked out: count - 1 is unsigned and would wrap for 0.
  if (count == 0) return;
  // The skip bytes of the last point are not part of the range. With v = 2, a skip of 2 and 3
  // points the stride is 6, the range 2 * 6 + 4 = 16 bytes, and the points go to 0, 6 and 12; the
  // skip bytes between them are not written.
  pcGetParam(0, (count - 1) * stride + 2 * v);
  CopyData(0);
  char bytes[32];
  for (DWORD i = 0; i < count; ++i) {
    CStructPoint::Write(points[i], bytes, state.SVdc);
    WriteParamBytes(i * stride, bytes, 2 * v);
    mvSPoints[i] = points[i];
  }
}

void CStructPoint::Shift(double dx, double dy) {
  const SGlobalParams& state = rState();
  const DWORD v = state.uGetVdcSize();
  pcGetParam(0, 2 * v);
  CopyData(0);
  mSPoint.Shift(dx, dy);
  char bytes[16];
  Write(mSPoint, bytes, state.SVdc);
  WriteParamBytes(0, bytes, 2 * v);
}

void CStructPoint::GetExtent(SPoint* extent) { GetExtentPoint(mSPoint, extent); }

// Works on copies, so the members change only at the end of SetValues, after both points are
// encoded.
void CStructPoint2::Shift(double dx, double dy) {
  SPoint first = mSFirst, second = mSSecond;
  first.Shift(dx, dy);
  second.Shift(dx, dy);
  SetValues(first, second, rState().SVdc);
}

// Only the first 6 * v bytes are rewritten. Parameters behind the points, such as the vectors of
// CStructPoint3V4, stay as they are, since a move does not change a direction.
void CStructPoint3::Shift(double dx, double dy) {
  const SGlobalParams& state = rState();
  const DWORD v = state.uGetVdcSize();
  pcGetParam(0, 6 * v);
  CopyData(0);
  char bytes[16];
  for (DWORD i = 0; i < 3; ++i) {
    maSPoints[i].Shift(dx, dy);
    CStructPoint::Write(maSPoints[i], bytes, state.SVdc);
    WriteParamBytes(i * 2 * v, bytes, 2 * v);
  }
}

void CStructPoint3::GetExtent(SPoint* extent) {
  for (const SPoint& p : maSPoints) GetExtentPoint(p, extent);
  // The first point acts as a centre and the other two are mirrored through it: centre (5, 5) and
  // end point (8, 6) add (2, 4).
  GetExtentPoint(maSPoints[0] * 2.0 - maSPoints[1], extent);
  GetExtentPoint(maSPoints[0] * 2.0 - maSPoints[2], extent);
}

void CStrctCellArr::GetExtent(SPoint* extent) {
  for (const SPoint& p : maSPoints) GetExtentPoint(p, extent);
}

void CStructPointN::Shift(double dx, double dy) {
  if (mvSPoints.empty()) return;
  // SetPoints takes final positions and stores them itself, so the sums are made in a copy.
  std::vector<SPoint> moved(mvSPoints.begin(), mvSPoints.end());
  for (SPoint& p : moved) p.Shift(dx, dy);
  SetPoints(moved.data(), static_cast<DWORD>(moved.size()));
}

void CStructPointN::GetExtent(SPoint* extent) {
  for (const SPoint& p : mvSPoints) GetExtentPoint(p, extent);
}

void CStrctPolyBezier::Shift(double dx, double dy) {
  if (mvSPoints.empty()) return;
  const SGlobalParams& state = rState();
  const DWORD i = state.uGetIndexSize();
  const DWORD v = state.uGetVdcSize();
  // The points start behind one index and follow each other without skip bytes: with a 2-byte
  // index and 2-byte values the third point is at 2 + 2 * 4 = 10.
  pcGetParam(i, static_cast<DWORD>(mvSPoints.size()) * 2 * v);
  CopyData(0);
  char bytes[16];
  for (std::size_t j = 0; j < mvSPoints.size(); ++j) {
    mvSPoints[j].Shift(dx, dy);
    CStructPoint::Write(mvSPoints[j], bytes, state.SVdc);
    WriteParamBytes(i + static_cast<DWORD>(j) * 2 * v, bytes, 2 * v);
  }
}

void CStrctPolyBezier::GetExtent(SPoint* extent) {
  for (const SPoint& p : mvSPoints) GetExtentPoint(p, extent);
}

void CStrctRectangle::GetExtent(SPoint* extent) {
  GetExtentPoint(mSFirst, extent);
  GetExtentPoint(mSSecond, extent);
}

bool CStrctRectangle::oIsInsideOfCanvas() { return oIsInsideOfCanvasPt(mSFirst, mSSecond); }

void CStrctCircle::GetExtent(SPoint* extent) { metafold_geometry::TakeSquare(mSPoint, mdRadius, extent); }

bool CStrctCircle::oIsInsideOfCanvas() {
  // A negative radius would swap the two corners; its absolute value keeps the lower one first.
  const double r = std::fabs(mdRadius);
  return oIsInsideOfCanvasPt(SPoint(mSPoint.x - r, mSPoint.y - r), SPoint(mSPoint.x + r, mSPoint.y + r));
}

// Takes the full circle whatever part of it the arc covers, so the extent can be larger than the
// arc.
void CStrctCircArcCenter::GetExtent(SPoint* extent) { metafold_geometry::TakeSquare(mSPoint, mdRadius, extent); }

bool CStrctBegTileArr::oIsValid() const {
  return mdSizePath > 0.0 && mdSizeLine > 0.0 && uGetTileWid() != 0 && uGetTileHei() != 0 && uGetTilesX() != 0 &&
         uGetTilesY() != 0;
}

void CStrctBegTileArr::GetExtent(SPoint* extent) {
  // The sums below hold for one layout only: path to the right, lines downwards, no offset. Others
  // throw before the extent is touched.
  if (miPathDir != 0 || miLineDir != 1) ThrowCgm(metafold_msg::kInvalidParameter, "BEGIN TILE ARRAY direction");
  if (miOffsetPath != 0 || miOffsetLine != 0) ThrowCgm(metafold_msg::kInvalidParameter, "BEGIN TILE ARRAY offset");
  if (mdSizePath == 0.0 || mdSizeLine == 0.0) ThrowCgm(metafold_msg::kInvalidParameter, "BEGIN TILE ARRAY scale");
  GetExtentPoint(mSPoint, extent);
  // Cells per tile times tiles, divided by the cells per unit of length: 256 cells, 4 tiles and a
  // size of 2 give 512. The cast comes first so that the product is not formed in integers.
  const double w = static_cast<double>(miCellsPath) * miTilesPath / mdSizePath;
  const double h = static_cast<double>(miCellsLine) * miTilesLine / mdSizeLine;
  GetExtentPoint(SPoint(mSPoint.x + w, mSPoint.y - h), extent);
}

double CStructPoint2::dGetWidth() const { return std::fabs(mSSecond.x - mSFirst.x); }
double CStructPoint2::dGetHeight() const { return std::fabs(mSSecond.y - mSFirst.y); }

bool CStructPoint2::operator==(const CStructPoint2& other) const {
  return mSFirst == other.mSFirst || mSSecond == other.mSSecond;
}

void CStructPoint2::GetSize(SPoint& size) const { size = SPoint(dGetWidth(), dGetHeight()); }
