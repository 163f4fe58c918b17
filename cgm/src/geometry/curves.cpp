// Circle, arc, mitre and ellipse geometry.
#include <cmath>
#include <utility>

#include "elements/primitives.h"

namespace metafold_curves {

constexpr double kPi = 3.14159265358979323846;

SPoint SMidpoint(const SPoint& a, const SPoint& b) { return SPoint((a.x + b.x) / 2.0, (a.y + b.y) / 2.0); }

}  // namespace metafold_curves

double CStructPoint3::dGetAngle(const SPoint& p1, const SPoint& p2, const SPoint& p3) {
  const SPoint a = p3 - p2, b = p1 - p2;
  return std::acos(SPoint::dSkalarprodukt(a, b) / (a.dNorm() * b.dNorm()));
}

SPoint CStructPoint3::SGetCenter(const SPoint& p1, const SPoint& p2, const SPoint& p3) {
  using metafold_curves::SMidpoint;
  if (p1 == p2 && p2 == p3) return p1;
  if (p1 == p2) return SMidpoint(p1, p3);
  if (p3 == p1 || p3 == p2) return SMidpoint(p1, p2);
  // Perpendicular bisectors of P1P2 and P2P3.
  const SPoint m1 = SMidpoint(p1, p2), m2 = SMidpoint(p2, p3);
  const SPoint d1 = p2 - p1, d2 = p3 - p2;
  // Points x with d . x = d . m.
  const double c1 = SPoint::dSkalarprodukt(d1, m1), c2 = SPoint::dSkalarprodukt(d2, m2);
  if (p2.y == p3.y) {
    const double x = (p2.x + p3.x) / 2.0;
    return SPoint(x, (c1 - d1.x * x) / d1.y);
  }
  const double det = d1.x * d2.y - d1.y * d2.x;
  return SPoint((c1 * d2.y - c2 * d1.y) / det, (d1.x * c2 - d2.x * c1) / det);
}

bool CStructPoint3::oIsRightRotation(const SPoint& start, const SPoint& centre, const SPoint& middle,
                                     const SPoint& end, bool flag) {
  using metafold_curves::kPi;
  double a = (start - centre).dGetWinkel();
  double b = (end - centre).dGetWinkel();
  if (std::fabs(std::fabs(a - b) - kPi) < 0.0001) b = (middle - centre).dGetWinkel();
  if (flag) {
    if (a > b)
      a -= kPi;
    else
      b -= kPi;
    return b > a;
  }
  if (std::fabs(a - b) > kPi) return a >= b;
  return b > a;
}

std::pair<bool, bool> CStructPoint3::oo_LargeCircle_RightRotation(const SPoint& start, const SPoint& end,
                                                                  double& sweep) {
  using metafold_curves::kPi;
  const double a = start.dGetWinkel();
  const double b = end.dGetWinkel();
  sweep = b - a;
  if (a > b) sweep += 2.0 * kPi;
  return {sweep > kPi, sweep < 0.0};
}

double CStrctPolyline::dGetMitreLength(double lineWidth, const SPoint& v1, const SPoint& v2) {
  const double theta = SPoint::dAngleBetween(v1, v2);
  return (lineWidth / 2.0) / std::sin(theta / 2.0);
}

double CStrctPolyline::dGetMaxMitreLen(double lineWidth, const std::vector<SPoint>& points) {
  if (points.size() < 3) return -1.0;
  double longest = -1.0;
  for (std::size_t i = 1; i + 1 < points.size(); ++i) {
    const double length = dGetMitreLength(lineWidth, points[i - 1] - points[i], points[i + 1] - points[i]);
    if (i == 1 || length > longest) longest = length;
  }
  return longest;
}

void CStrctEllipse::ConvertCDP2Ellipse(double& radius1, double& radius2, double& angle, bool forSvg) const {
  using metafold_curves::kPi;
  const SPoint& c = maSPoints[0];
  const SPoint u = maSPoints[1] - c;
  const SPoint v = maSPoints[2] - c;
  const SPoint w = u.SRotateAngle(kPi / 2.0);
  double raw = 0.0;
  if ((v - w).dNorm() < 0.0001) {
    radius1 = radius2 = u.dNorm();
    angle = u.dGetWinkel();  // radians, as it stands
    return;
  }
  if (std::fabs(SPoint::dAngleBetween(u, v) - kPi / 2.0) < 1e-8) {
    radius1 = u.dNorm();
    radius2 = v.dNorm();
    raw = u.dGetWinkel();
  } else {
    // Rytz construction.
    const SPoint s = (v + w) / 2.0;
    const SPoint d = (v - w) / (v - w).dNorm();
    const SPoint a = s + d * s.dNorm();
    const SPoint b = s - d * s.dNorm();
    radius1 = (b - v).dNorm();
    radius2 = (a - v).dNorm();
    raw = std::atan2(a.y, a.x);
  }
  angle = -raw;
  if (std::fabs(raw) < 1e-8) {
    angle = 0.0;
  } else if (std::fabs(std::fabs(raw) - kPi / 2.0) < 1e-8) {
    std::swap(radius1, radius2);
    angle = 0.0;
  }
  if (forSvg) angle = angle * 360.0 / (2.0 * kPi);
}
