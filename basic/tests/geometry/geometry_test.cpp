/*
 * Tests the points, lines, circles, ellipses and arcs of fundel/geometry.h with figures whose
 * results can be worked out by hand. Computed coordinates are mostly compared with a small
 * tolerance, text and simple values exactly. Cases without a usable answer are checked by the ID
 * of the exception, which uThrownId returns.
 */
#include "fundel/geometry.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "fundel/exception.h"
#include "fundel/numbers.h"
#include "thrown_id.h"

namespace {

constexpr double kPi = 3.141592653589793;

TEST(Geometry, PointBasics) {
  // A default point has no direction, so its angle and its normalised form are NaN; nothing is
  // thrown.
  EXPECT_TRUE(std::isnan(SPoint().dGetWinkel()));
  EXPECT_TRUE(std::isnan(SPoint().SNormalise().x));
  // Points on an axis belong to one fixed quadrant: the positive y axis to 1, the negative x axis
  // to 2 and the negative y axis to 4. The origin counts as 1.
  const struct {
    SPoint p;
    int q;
  } quadrants[] = {{{0, 0}, 1}, {{0, 2}, 1}, {{-1, 0}, 2}, {{-1, -1}, 3}, {{0, -1}, 4}, {{1, -1}, 4}};
  for (const auto& c : quadrants) EXPECT_EQ(c.p.iGetQuadrant(), c.q) << c.p.x << "," << c.p.y;
  // Angles run on past pi: straight down is 1.5 pi, not -pi/2.
  EXPECT_NEAR(SPoint(0, -1).dGetWinkel(), 1.5 * kPi, 1e-12);
  EXPECT_EQ(SPoint(1.5, -0.25).sGetPoint(","), "1.5,-.25");
  EXPECT_EQ(SPoint(3, 0).sGetPoint(" "), "3 0");
  EXPECT_EQ(SPoint(10.5, 0.25).sGetPoint(","), "10.5,.25");
  // Halves round upwards, not away from zero: -2.5 becomes -2 and 2.5 becomes 3.
  EXPECT_EQ(SPoint(-2.5, 2.5).sGetPointRound(","), "-2,3");
  EXPECT_TRUE(SPoint(1, 0).oParallel(SPoint(-2, 0)));
  EXPECT_TRUE(SPoint(1, 1).oIsPerpendicularTo(SPoint(-1, 1)));
  SPoint corners[2] = {{0, 0}, {2, 2}};
  // The point lies on the edge of the rectangle, and the edge counts as inside.
  EXPECT_TRUE(SPoint(2, 0).oIsInside(corners));
  EXPECT_FALSE(SPoint(2.1, 0).oIsInside(corners));
  // Seen from the centre (1,1) the point is (1,0); a quarter turn makes it (0,1), which is (1,2)
  // again in full coordinates.
  SPoint r = SPoint(2, 1).SRotateWithCenter(kPi / 2, SPoint(1, 1));
  EXPECT_NEAR(r.x, 1, 1e-12);
  EXPECT_NEAR(r.y, 2, 1e-12);
  EXPECT_EQ(fsign(-0.0), 1.0);
  EXPECT_EQ(fsign(-3), -1.0);
}

TEST(Geometry, PointTextIsEachNumbersCompactText) {
  // Both numbers as AppendFixedCompact writes them around the separator,
  // whichever path each number takes and however long the separator.
  const double values[] = {0, -0.0, 0.25, -799.99999, 12345.678915, 1e300, -5e-324,
                           std::numeric_limits<double>::quiet_NaN(), -std::numeric_limits<double>::infinity()};
  for (const char* separator : {"", ",", " ", ", ", "<separator>"})
    for (double x : values)
      for (double y : values) {
        // Starting with "M" shows that the point is appended to the text already there.
        std::string expected = "M";
        AppendFixedCompact(expected, x);
        expected += separator;
        AppendFixedCompact(expected, y);
        std::string text = "M";
        SPoint(x, y).AppendPoint(text, separator);
        EXPECT_EQ(text, expected) << x << separator << y;
      }
}

TEST(Geometry, LineIntersections) {
  // A line is a point and a direction. These two are y = x and y = 2 - x, which meet at (1,1).
  SMathLine diag({0, 0}, {1, 1});
  SPoint p = diag & SMathLine({0, 2}, {1, -1});
  EXPECT_NEAR(p.x, 1, 1e-12);
  EXPECT_NEAR(p.y, 1, 1e-12);
  SPoint v = SMathLine({3, 0}, {0, 1}).intersect(diag);  // vertical first line
  EXPECT_NEAR(v.x, 3, 1e-12);
  EXPECT_NEAR(v.y, 3, 1e-12);
  // The same line raises its own error, even when its direction is reversed and scaled. Parallel
  // lines that never meet raise a different one.
  EXPECT_EQ(uThrownId([&] { diag.intersect(SMathLine({0, 0}, {-2, -2})); }), 39108u);
  EXPECT_EQ(uThrownId([&] { diag.intersect(SMathLine({0, 1}, {1, 1})); }), 39109u);
  SPoint same = diag.intersect(SMathLine({0, 0}, {1, -1}));
  EXPECT_EQ(same, SPoint(0, 0));
  SMathLine shifted = SMathLine({0, 0}, {1, 0}).SGetParallel(2);
  // A positive distance shifts the line to the right of its direction: the x axis pointing to +x
  // moves down to y = -2.
  EXPECT_EQ(shifted.mPoint, SPoint(0, -2));
}

TEST(Geometry, CirclesAndEllipses) {
  CCircle unit({0, 0}, 1);
  // Radii may differ only slightly: 0.0009 is accepted, 0.002 raises 39110.
  EXPECT_EQ(unit.vIntersect(CCircle({1, 0}, 1.0009), false).size(), 2u);
  EXPECT_EQ(uThrownId([&] { unit.vIntersect(CCircle({1, 0}, 1.002), false); }), 39110u);
  auto touch = unit.vIntersect(CCircle({2, 0}, 1), false);
  ASSERT_EQ(touch.size(), 1u);
  EXPECT_EQ(touch[0], SPoint(1, 0));
  EXPECT_TRUE(unit.vIntersect(CCircle({5, 0}, 1), false).empty());
  // With true as the last argument, circles too far apart still yield one point instead of none.
  EXPECT_EQ(unit.vIntersect(CCircle({5, 0}, 1), true).size(), 1u);
  auto pts = unit.vIntersect(CCircle({0, 1}, 1), false);
  ASSERT_EQ(pts.size(), 2u);
  for (const SPoint& q : pts) {
    EXPECT_NEAR(q.dNorm(), 1, 1e-9);
    EXPECT_NEAR((q - SPoint(0, 1)).dNorm(), 1, 1e-9);
  }
  auto e = CEllipse({0, 0}, 2, 1, 0).vIntersect(CEllipse({2, 0}, 2, 1, 0), false);
  ASSERT_EQ(e.size(), 2u);
  // Two equal ellipses with centres 2 apart are mirror images about x = 1, so both crossings lie
  // there.
  EXPECT_NEAR(e[0].x, 1, 1e-9);
  EXPECT_EQ(uThrownId([&] { CEllipse({0, 0}, 2, 1, 0).vIntersect(CEllipse({0, 0}, 1, 1, 0), false); }), 39110u);
}

TEST(Geometry, ArcToBezierAndEquidistantPoints) {
  // The expected distance of a control point from its end of the quarter circle, about 0.471.
  const double k = std::sqrt(2.0) / 3;
  SBezier b = CEllipSegment({0, 0}, 1, 1, 0, 0, kPi / 2).SGetBezier();
  SPoint expected[4] = {{1, 0}, {1, k}, {k, 1}, {0, 1}};
  SPoint got[4] = {b.mStart, b.mCtrl1, b.mCtrl2, b.mEnd};
  for (int i = 0; i < 4; ++i) {
    EXPECT_NEAR(got[i].x, expected[i].x, 1e-9) << i;
    EXPECT_NEAR(got[i].y, expected[i].y, 1e-9) << i;
  }
  // The same arc run backwards starts at (0,1), so its first control point is the second one of
  // the forward arc.
  SBezier r = CEllipSegment({0, 0}, 1, 1, 0, kPi / 2, 0).SGetBezier();
  EXPECT_NEAR(r.mCtrl1.x, k, 1e-9);
  EXPECT_NEAR(r.mCtrl1.y, 1, 1e-9);
  auto pts = CEllipSegment().vGetEquidistPoints(5);
  // Both ends are included. The default segment is closed, so the first and the last point
  // coincide at (1,0).
  ASSERT_EQ(pts.size(), 5u);
  EXPECT_NEAR(pts.front().x, 1, 1e-12);
  EXPECT_NEAR(pts.back().x, 1, 1e-9);
  EXPECT_NEAR(pts.back().y, 0, 1e-9);
  EXPECT_EQ(CEllipse().vGetEquidistPoints(0, 1, 0).size(), 2u);
}

}  // namespace
