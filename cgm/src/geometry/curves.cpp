// Circle, arc, mitre and ellipse geometry.
#include <array>
#include <cmath>
#include <span>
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

namespace metafold_curves {

// Cosines this far below the largest one give mitres shorter than its own by
// far more than the rounding of the cosines and of the length's sine and arc
// cosine: their lengths are not worked out.
constexpr double kCosineMargin = 1e-9;
// Nearer to 1 or -1 than this, the cosine is taken as dAngleBetween takes
// it, whose bits tell whether it has an arc cosine at all.
constexpr double kCosineEdge = 1e-6;

// The cosine of the angle at the joint between the points before, at and
// after it: to within a few units in the last place of the one
// dAngleBetween takes, or that one itself near 1 or -1.
inline double dJointCosine(const SPoint& before, const SPoint& at, const SPoint& after) {
  const double x1 = before.x - at.x, y1 = before.y - at.y, x2 = after.x - at.x, y2 = after.y - at.y;
  const double cosine = (x1 * x2 + y1 * y2) / std::sqrt((x1 * x1 + y1 * y1) * (x2 * x2 + y2 * y2));
  if (std::fabs(cosine) < 1.0 - kCosineEdge) return cosine;
  const SPoint v1 = before - at, v2 = after - at;
  return SPoint::dSkalarprodukt(v1, v2) / (v1.dNorm() * v2.dNorm());
}

}  // namespace metafold_curves

// The longest mitre of the joints that have one: a joint at a repeated point
// has no angle and no length (-1 without any joint that has one).
double CStrctPolyline::dGetMaxMitreLen(double lineWidth, std::span<const SPoint> points) {
  using metafold_curves::kCosineMargin;
  if (points.size() < 3) return -1.0;
  const auto mitre = [&](std::size_t i) {
    return dGetMitreLength(lineWidth, points[i - 1] - points[i], points[i + 1] - points[i]);
  };
  const auto cosine = [&](std::size_t i) {
    return metafold_curves::dJointCosine(points[i - 1], points[i], points[i + 1]);
  };
  if (!(lineWidth > 0) || !std::isfinite(lineWidth)) {
    double longest = -1.0;
    bool found = false;
    for (std::size_t i = 1; i + 1 < points.size(); ++i) {
      const double length = mitre(i);
      if (std::isnan(length)) continue;
      if (!found || length > longest) longest = length;
      found = true;
    }
    return longest;
  }
  // With a positive width the mitre grows with the cosine (half the width over
  // the sine of half the angle): only the joints of about the largest cosine
  // can be the longest. Cosines outside [-1, 1] give no length (nor do those
  // that are not a number).
  const auto valid = [](double c) { return c >= -1.0 && c <= 1.0; };
  // The first joints' cosines are kept for the second pass, the others
  // worked out again.
  std::array<double, 32> kept;
  double largest = -2.0;
  for (std::size_t i = 1; i + 1 < points.size(); ++i) {
    const double c = cosine(i);
    if (i <= kept.size()) kept[i - 1] = c;
    if (valid(c) && c > largest) largest = c;
  }
  const double threshold = largest - kCosineMargin;
  double longest = -1.0;
  bool found = false;
  for (std::size_t i = 1; i + 1 < points.size(); ++i) {
    const double c = i <= kept.size() ? kept[i - 1] : cosine(i);
    if (!valid(c) || c < threshold) continue;
    const double length = mitre(i);
    if (!found || length > longest) longest = length;
    found = true;
  }
  return longest;
}

void CStrctEllipse::ConvertCDP2Ellipse(const SPoint* points, double& radius1, double& radius2, double& angle,
                                       bool forSvg) {
  using metafold_curves::kPi;
  const SPoint& c = points[0];
  const SPoint u = points[1] - c;
  const SPoint v = points[2] - c;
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
