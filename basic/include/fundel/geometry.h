// Plane geometry for vector graphics: points and vectors, straight lines,
// cubic Bezier curves, circles, ellipses and elliptic arcs. Angles are
// radians counter-clockwise from the positive x axis with y pointing up.
// Plain values; only the intersections throw (CVXExceptionA 39108, 39109,
// 39110); degenerate input gives infinite or NaN coordinates.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "win/types.h"

constexpr double gdTwoPi = 6.283185307179586;

// -1.0 for a negative argument, else +1.0 (also for zero and NaN).
double fsign(double value);

struct SPoint {
  double x = 0.0;
  double y = 0.0;

  SPoint() = default;
  SPoint(double ax, double ay) : x(ax), y(ay) {}

  bool operator==(const SPoint& o) const { return x == o.x && y == o.y; }
  bool operator!=(const SPoint& o) const { return !(*this == o); }
  SPoint operator+(const SPoint& o) const { return {x + o.x, y + o.y}; }
  SPoint operator-(const SPoint& o) const { return {x - o.x, y - o.y}; }
  SPoint& operator+=(const SPoint& o);
  SPoint& operator-=(const SPoint& o);
  SPoint operator*(double f) const { return {x * f, y * f}; }
  SPoint operator/(double f) const { return {x / f, y / f}; }
  SPoint& operator*=(double f);
  SPoint& operator/=(double f);

  void Clear() { x = y = 0.0; }
  void Shift(double dx, double dy);
  void Scale(double sx, double sy);
  SPoint SScale(double sx, double sy) const;
  void FlipAxes(bool flipX, bool flipY);
  static void Swap(SPoint& a, SPoint& b);
  static SPoint SGetCenter(const SPoint& a, const SPoint& b);
  void RotateAngle(double angle);
  SPoint SRotateAngle(double angle) const;
  void RotateWithCenter(double angle, const SPoint& center);
  SPoint SRotateWithCenter(double angle, const SPoint& center) const;
  // (y, -x): turned clockwise by a right angle.
  SPoint SGetPerpendicular() const { return {y, -x}; }
  double dNorm() const;
  SPoint SNormalise() const;
  void ToSize(double length);
  SPoint SToSize(double length) const;
  // Direction angle in [0, two pi); NaN for the zero vector.
  double dGetWinkel() const;
  static double dAngleBetween(const SPoint& a, const SPoint& b);
  static double dAngleBetweenDir(const SPoint& a, const SPoint& b);
  static double dSkalarprodukt(const SPoint& a, const SPoint& b);
  int iGetQuadrant() const;
  bool oZeroPoint() const { return x == 0.0 && y == 0.0; }
  bool oNearlyEqual(const SPoint& o, double tolerance) const;
  bool oIsPerpendicularTo(const SPoint& o) const;
  bool oParallel(const SPoint& o) const;
  // corners[0] lower, corners[1] upper corner; borders included.
  bool oIsInside(const SPoint* corners) const;
  // Compact decimals ("1.5,-.25"); AppendPoint appends that text.
  std::string sGetPoint(const std::string& separator) const;
  void AppendPoint(std::string& out, std::string_view separator) const;
  // Rounded with halves upwards ("-2,3" for (-2.5, 2.5)).
  std::string sGetPointRound(const std::string& separator) const;
};

struct SMathLine {
  SPoint mPoint;
  SPoint mDir;

  SMathLine(const SPoint& point, const SPoint& direction) : mPoint(point), mDir(direction) {}
  bool oParallel(const SMathLine& o) const;
  bool operator==(const SMathLine& o) const;
  // The intersection point; throws 39108 (same line) or 39109 (parallel).
  SPoint intersect(const SMathLine& o) const;
  SPoint operator&(const SMathLine& o) const { return intersect(o); }
  // Shifted by the distance to the right of the direction.
  SMathLine SGetParallel(double distance) const;
  SMathLine SGetPerpendicular() const;
};

struct SBezier {
  SPoint mStart, mCtrl1, mCtrl2, mEnd;

  SBezier(const SPoint& s, const SPoint& c1, const SPoint& c2, const SPoint& e)
      : mStart(s), mCtrl1(c1), mCtrl2(c2), mEnd(e) {}
  // x(t) = ax t^3 + bx t^2 + cx t + dx (and y) for t in [0, 1].
  SBezier(double ax, double bx, double cx, double dx, double ay, double by, double cy, double dy);
  void MirrorY(double y);
  void RotateWithCenter(double angle, const SPoint& center);
};

class CCircle {
 public:
  CCircle() = default;
  CCircle(const SPoint& center, double radius) : mCenter(center), mdRadius(radius) {}
  CCircle operator-(const CCircle& o) const { return {mCenter - o.mCenter, mdRadius}; }
  CCircle operator+(const CCircle& o) const { return {mCenter + o.mCenter, mdRadius}; }
  // Throws 39110 when the radii differ by more than 0.1 per cent.
  std::vector<SPoint> vIntersect(const CCircle& o, bool midpointWhenApart) const;

  SPoint mCenter;
  double mdRadius = 1.0;
};

class CEllipse {
 public:
  CEllipse() = default;
  CEllipse(const SPoint& center, double rx, double ry, double rotation)
      : mCenter(center), mdRx(rx), mdRy(ry), mdRotation(rotation) {}
  SPoint SGetPoint(double angle) const;
  double dGetPhi(const SPoint& p) const;
  // Throws 39110 when the radii differ by more than 0.1 per cent.
  std::vector<SPoint> vIntersect(const CEllipse& o, bool midpointWhenApart) const;
  std::vector<SPoint> vGetEquidistPoints(double startAngle, double endAngle, DWORD count) const;

  SPoint mCenter;
  double mdRx = 1.0;
  double mdRy = 1.0;
  double mdRotation = 0.0;
};

class CEllipSegment : public CEllipse {
 public:
  CEllipSegment() = default;
  CEllipSegment(const SPoint& center, double rx, double ry, double rotation, double start, double end)
      : CEllipse(center, rx, ry, rotation), mdStart(start), mdEnd(end) {}
  SPoint SGetPoint(double t) const;
  SPoint SGetGradient(double t) const;
  SBezier SGetBezier() const;
  std::vector<SPoint> vGetEquidistPoints(DWORD count) const;

  double mdStart = 0.0;
  double mdEnd = gdTwoPi;
};
