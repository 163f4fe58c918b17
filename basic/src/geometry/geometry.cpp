// Plane geometry.
#include "fundel/geometry.h"

#include <cmath>
#include <cstring>

#include "fundel/exception.h"
#include "fundel/message_ids.h"
#include "fundel/numbers.h"

namespace {

constexpr double kTol = 1e-6;
constexpr double kK1 = 0.3333333333333333;
constexpr double kK2 = 0.6666666666666666;

long long iRoundHalfUp(double v) {
  double f = std::floor(v);
  return static_cast<long long>(v - f >= 0.5 ? f + 1 : f);
}

}  // namespace

double fsign(double value) { return value < 0.0 ? -1.0 : 1.0; }

SPoint& SPoint::operator+=(const SPoint& o) {
  x += o.x;
  y += o.y;
  return *this;
}
SPoint& SPoint::operator-=(const SPoint& o) {
  x -= o.x;
  y -= o.y;
  return *this;
}
SPoint& SPoint::operator*=(double f) {
  x *= f;
  y *= f;
  return *this;
}
SPoint& SPoint::operator/=(double f) {
  x /= f;
  y /= f;
  return *this;
}
void SPoint::Shift(double dx, double dy) {
  x += dx;
  y += dy;
}
void SPoint::Scale(double sx, double sy) {
  x *= sx;
  y *= sy;
}
SPoint SPoint::SScale(double sx, double sy) const { return {x * sx, y * sy}; }
void SPoint::FlipAxes(bool flipX, bool flipY) {
  if (flipX) x = -x;
  if (flipY) y = -y;
}
void SPoint::Swap(SPoint& a, SPoint& b) { std::swap(a, b); }
SPoint SPoint::SGetCenter(const SPoint& a, const SPoint& b) { return (a + b) * 0.5; }
void SPoint::RotateAngle(double angle) { *this = SRotateAngle(angle); }
SPoint SPoint::SRotateAngle(double angle) const {
  double c = std::cos(angle), s = std::sin(angle);
  return {x * c - y * s, y * c + x * s};
}
void SPoint::RotateWithCenter(double angle, const SPoint& center) { *this = SRotateWithCenter(angle, center); }
SPoint SPoint::SRotateWithCenter(double angle, const SPoint& center) const {
  return (*this - center).SRotateAngle(angle) + center;
}
double SPoint::dNorm() const { return std::sqrt(x * x + y * y); }
SPoint SPoint::SNormalise() const { return *this / dNorm(); }
void SPoint::ToSize(double length) { *this = SToSize(length); }
SPoint SPoint::SToSize(double length) const { return *this * (length / dNorm()); }
double SPoint::dGetWinkel() const {
  double a = std::acos(x / dNorm());
  return y >= 0 ? a : gdTwoPi - a;
}
double SPoint::dAngleBetween(const SPoint& a, const SPoint& b) {
  return std::acos(dSkalarprodukt(a, b) / (a.dNorm() * b.dNorm()));
}
double SPoint::dAngleBetweenDir(const SPoint& a, const SPoint& b) { return b.dGetWinkel() - a.dGetWinkel(); }
double SPoint::dSkalarprodukt(const SPoint& a, const SPoint& b) { return a.x * b.x + a.y * b.y; }
int SPoint::iGetQuadrant() const {
  if (y >= 0) return x >= 0 ? 1 : 2;
  return x < 0 ? 3 : 4;
}
bool SPoint::oNearlyEqual(const SPoint& o, double tolerance) const {
  return std::fabs(o.x - x) <= tolerance && std::fabs(o.y - y) <= tolerance;
}
bool SPoint::oIsPerpendicularTo(const SPoint& o) const { return std::fabs(dSkalarprodukt(*this, o)) < kTol; }
bool SPoint::oParallel(const SPoint& o) const {
  SPoint a = SNormalise(), b = o.SNormalise();
  if (a.x * b.x < 0 || a.y * b.y < 0) b = b * -1.0;
  return a.oNearlyEqual(b, kTol);
}
bool SPoint::oIsInside(const SPoint* corners) const {
  return corners[0].x <= x && x <= corners[1].x && corners[0].y <= y && y <= corners[1].y;
}
std::string SPoint::sGetPoint(const std::string& separator) const {
  std::string text;
  AppendPoint(text, separator);
  return text;
}
void SPoint::AppendPoint(std::string& out, std::string_view separator) const {
  // Both numbers and a short separator in one piece where they allow it.
  char text[2 * kFixedTextRoom + 8];
  if (separator.size() <= 8) {
    char* end = pcFixedCompactText(x, text);
    if (end != nullptr) {
      std::memcpy(end, separator.data(), separator.size());
      end = pcFixedCompactText(y, end + separator.size());
    }
    if (end != nullptr) {
      out.append(text, static_cast<std::size_t>(end - text));
      return;
    }
  }
  AppendFixedCompact(out, x);
  out += separator;
  AppendFixedCompact(out, y);
}
std::string SPoint::sGetPointRound(const std::string& separator) const {
  return std::to_string(iRoundHalfUp(x)) + separator + std::to_string(iRoundHalfUp(y));
}

bool SMathLine::oParallel(const SMathLine& o) const {
  SPoint a = mDir.SNormalise(), b = o.mDir.SNormalise();
  return a.oNearlyEqual(b, kTol) || a.oNearlyEqual(b * -1.0, kTol);
}
bool SMathLine::operator==(const SMathLine& o) const { return mPoint.oNearlyEqual(o.mPoint, kTol) && oParallel(o); }

SPoint SMathLine::intersect(const SMathLine& o) const {
  bool samePoint = mPoint.oNearlyEqual(o.mPoint, kTol);
  bool parallel = oParallel(o);
  if (samePoint && parallel) throw CVXExceptionA(fundel_msg::kLinesIdenticalThereInfiniteIntersections, nullptr, nullptr, nullptr, nullptr, eLogError);
  if (parallel) throw CVXExceptionA(fundel_msg::kLinesParallelThereNoIntersections, nullptr, nullptr, nullptr, nullptr, eLogError);
  if (samePoint) return mPoint;
  const SMathLine& s = mDir.x != 0.0 ? *this : o;
  const SMathLine& w = mDir.x != 0.0 ? o : *this;
  double m = s.mDir.y / s.mDir.x;
  double e = w.mDir.x, f = w.mDir.y;
  double g = ((w.mPoint.x - s.mPoint.x) * m + (s.mPoint.y - w.mPoint.y)) / (f - e * m);
  return {w.mPoint.x + g * e, w.mPoint.y + g * f};
}

SMathLine SMathLine::SGetParallel(double distance) const {
  return {mPoint + SPoint(mDir.y, -mDir.x) * (distance / mDir.dNorm()), mDir};
}
SMathLine SMathLine::SGetPerpendicular() const { return {mPoint, SPoint(mDir.y, -mDir.x)}; }

SBezier::SBezier(double ax, double bx, double cx, double dx, double ay, double by, double cy, double dy)
    : mStart(dx, dy),
      mCtrl1(dx + cx * kK1, dy + cy * kK1),
      mCtrl2(dx + cx * kK2 + bx * kK1, dy + cy * kK2 + by * kK1),
      mEnd(ax + bx + cx + dx, ay + by + cy + dy) {}

void SBezier::MirrorY(double y) {
  for (SPoint* p : {&mStart, &mCtrl1, &mCtrl2, &mEnd}) p->y = 2 * y - p->y;
}
void SBezier::RotateWithCenter(double angle, const SPoint& center) {
  if (angle == 0.0) return;
  for (SPoint* p : {&mStart, &mCtrl1, &mCtrl2, &mEnd}) p->RotateWithCenter(angle, center);
}

std::vector<SPoint> CCircle::vIntersect(const CCircle& o, bool midpointWhenApart) const {
  double r = mdRadius, r2 = o.mdRadius;
  if (std::fabs(r / r2 - 1) > 0.001) throw CVXExceptionA(fundel_msg::kTwoEllipsesDifferentHalfAxes, nullptr, nullptr, nullptr, nullptr, eLogError);
  double d = (o.mCenter - mCenter).dNorm();
  SPoint mid = SPoint::SGetCenter(mCenter, o.mCenter);
  if (std::fabs(d / (2 * r) - 1) < 0.001) return {mid};
  if (d > 2 * r) return midpointWhenApart ? std::vector<SPoint>{mid} : std::vector<SPoint>{};
  SPoint c((o.mCenter.x - mCenter.x) / r2, (o.mCenter.y - mCenter.y) / r2);
  SPoint a, b;
  if (c.y != 0.0) {
    double phi = std::atan2(-c.x, c.y);
    double len2 = c.x * c.x + c.y * c.y;
    double u = SPoint(0, len2 / (2 * c.y)).SRotateAngle(-phi).y;
    double w = std::sqrt(1 - u * u);
    a = SPoint(w, u).SRotateAngle(phi);
    b = SPoint(-w, u).SRotateAngle(phi);
  } else {
    double u = c.x / 2, w = std::sqrt(1 - u * u);
    a = SPoint(u, w);
    b = SPoint(u, -w);
  }
  return {mCenter + a * r, mCenter + b * r};
}

SPoint CEllipse::SGetPoint(double angle) const {
  SPoint p(mdRx * std::cos(angle), mdRy * std::sin(angle));
  if (mdRotation != 0.0) p.RotateAngle(mdRotation);
  if (!mCenter.oZeroPoint()) p += mCenter;
  return p;
}

double CEllipse::dGetPhi(const SPoint& p) const {
  return std::atan2((p.y - mCenter.y) * (1 / mdRy), (p.x - mCenter.x) * (1 / mdRx));
}

std::vector<SPoint> CEllipse::vIntersect(const CEllipse& o, bool midpointWhenApart) const {
  if (std::fabs(mdRx / o.mdRx - 1) > 0.001 || std::fabs(mdRy / o.mdRy - 1) > 0.001)
    throw CVXExceptionA(fundel_msg::kTwoEllipsesDifferentHalfAxes, nullptr, nullptr, nullptr, nullptr, eLogError);
  CCircle self(SPoint(0, 0), 1);
  CCircle other(SPoint((o.mCenter.x - mCenter.x) / mdRx, (o.mCenter.y - mCenter.y) / mdRy), 1);
  std::vector<SPoint> points = self.vIntersect(other, midpointWhenApart);
  for (SPoint& p : points) p = SPoint(p.x * mdRx + mCenter.x, p.y * mdRy + mCenter.y);
  return points;
}

std::vector<SPoint> CEllipse::vGetEquidistPoints(double startAngle, double endAngle, DWORD count) const {
  if (count <= 2) return {SGetPoint(startAngle), SGetPoint(endAngle)};
  const std::size_t n = 10 * static_cast<std::size_t>(count);
  std::vector<SPoint> samples(n);
  std::vector<double> lengths(n, 0.0);
  samples[0] = SGetPoint(startAngle);
  for (std::size_t i = 1; i < n; ++i) {
    samples[i] = SGetPoint(startAngle + (endAngle - startAngle) / static_cast<double>(n - 1) * static_cast<double>(i));
    lengths[i] = lengths[i - 1] + (samples[i] - samples[i - 1]).dNorm();
  }
  double total = lengths[n - 1];
  std::vector<SPoint> out{samples[0]};
  for (std::size_t i = 1; i < n; ++i) {
    double d = total / (count - 1) * static_cast<double>(out.size());
    if (lengths[i - 1] <= d && lengths[i] >= d)
      out.push_back(std::fabs(lengths[i - 1] - d) < std::fabs(lengths[i] - d) ? samples[i - 1] : samples[i]);
  }
  if (out.size() < count) out.push_back(SGetPoint(endAngle));
  return out;
}

SPoint CEllipSegment::SGetPoint(double t) const { return CEllipse::SGetPoint(mdStart + (mdEnd - mdStart) * t); }

SPoint CEllipSegment::SGetGradient(double t) const {
  SPoint p = SGetPoint(t);
  SPoint g((p.y - mCenter.y) * mdRx * mdRx, -(p.x - mCenter.x) * mdRy * mdRy);
  return g / g.dNorm();
}

SBezier CEllipSegment::SGetBezier() const {
  SPoint p0 = SGetPoint(0), p3 = SGetPoint(1);
  SPoint g0 = SGetGradient(0), g1 = SGetGradient(1);
  double chord = (p0 - p3).dNorm();
  double s = mdStart > mdEnd ? -1.0 : 1.0;
  SPoint t0 = (g0 * -s).SToSize(chord), t1 = (g1 * -s).SToSize(chord);
  auto coeff = [](double a0, double a3, double ta, double tb, double& a, double& b, double& c, double& d) {
    a = 2 * a0 - 2 * a3 + ta + tb;
    b = 3 * a3 - 3 * a0 - 2 * ta - tb;
    c = ta;
    d = a0;
  };
  double ax, bx, cx, dx, ay, by, cy, dy;
  coeff(p0.x, p3.x, t0.x, t1.x, ax, bx, cx, dx);
  coeff(p0.y, p3.y, t0.y, t1.y, ay, by, cy, dy);
  return SBezier(ax, bx, cx, dx, ay, by, cy, dy);
}

std::vector<SPoint> CEllipSegment::vGetEquidistPoints(DWORD count) const {
  return CEllipse::vGetEquidistPoints(mdStart, mdEnd, count);
}
