// Geometry and colour of elements: colour models and texts, circle, mitre and
// ellipse geometry, setters, moves, extents and dash arrays.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "../cgm_test_support.h"
#include "elements/attributes.h"
#include "elements/descriptors.h"
#include "elements/primitives.h"
#include "elements/structures.h"
#include "fundel/numbers.h"
#include "metafold/message_ids.h"
#include "metafold/messages.h"

namespace metafold_geometry_tests {

// An extent that takes its first point as a whole.
struct SExtent {
  // The largest double in the first x marks the box as still empty. The zeros beside it must not
  // count as a point: the tile array below expects a low corner of (10, 76), which would otherwise
  // come out with y 0.
  SPoint Box[2] = {{std::numeric_limits<double>::max(), 0}, {0, 0}};
};

}  // namespace metafold_geometry_tests

using metafold_geometry_tests::SExtent;

TEST(MetafoldColour, ModelsToRgb) {
  // Red sits in the lowest byte, so 0x123456 is written back to front as 56, 34, 12. When both hex
  // digits of every component are equal the short form is used: 255 gives FF, 00, 00 and so #F00.
  EXPECT_EQ(CStructColor::sGetColorFromDword(255), "#F00");
  EXPECT_EQ(CStructColor::sGetColorFromDword(0), "#000");
  EXPECT_EQ(CStructColor::sGetColorFromDword(0x123456), "#563412");
  // Full magenta and yellow without cyan or black leave pure red, which is 255 because red is the
  // low byte.
  EXPECT_EQ(CStructColor::iGetRgbFromCmyk(0, 255, 255, 0), 255u);
  EXPECT_EQ(CStructColor::iGetRgbFromCmyk(0, 0, 0, 255), 0u);
  // These are the XYZ values of the D65 white point, so all three components reach 255, together
  // 0xFFFFFF or 16777215. Negative input is clamped to black instead of wrapping round.
  EXPECT_EQ(CStructColor::iGetRgbFromXyz(0.9505, 1.0, 1.089), 16777215u);
  EXPECT_EQ(CStructColor::iGetRgbFromXyz(-1, -1, -1), 0u);
  EXPECT_EQ(CStructColor::iGetRgbFromLab(100, 0, 0), 16777215u);
  EXPECT_EQ(CStructColor::iGetRgbFromLab(0, 0, 0), 0u);
  EXPECT_EQ(CStructColor::iGetRgbFromLuv(0, 10, 10), 0u);  // not numbers count as 0
  // The denominator is X + 15Y + 3Z, here 1 + 30 + 9.
  EXPECT_DOUBLE_EQ(CStructColor::dGetDenominator(1, 2, 3), 40.0);
}

TEST(MetafoldColour, SvgColourTextsByMode) {
  CTestState t;
  // The top bit lies outside the three colour bytes and marks transparency; it is honoured
  // although the state is in indexed mode.
  EXPECT_EQ(CStructColor::sGetRGBHexColor(t.S, 0x80000000u), "transparent");
  EXPECT_EQ(CStructColor::sGetRGBHexColor(t.S, 0), "#FFF");  // default table
  EXPECT_EQ(CStructColor::sGetRGBHexColor(t.S, 1), "#000");
  EXPECT_EQ(CStructColor::sGetRGBHexColor(t.S, 2), "#F00");
  EXPECT_TRUE(t.Messages.empty());

  // A defined table: an index below its largest is missing, one above it
  // falls back to the default table; both report 38929.
  t.S.oDefaultColorTable = false;
  // Table values hold red in the low byte as well, so entry 5 is red. It is also the largest key,
  // which makes 3 a gap inside the table and 6 an index beyond it.
  t.S.mpColorTable = {{0, 0x00FF00}, {5, 0x0000FF}};
  EXPECT_EQ(CStructColor::sGetRGBHexColor(t.S, 5), "#F00");
  EXPECT_TRUE(t.Messages.empty());
  EXPECT_EQ(CStructColor::sGetRGBHexColor(t.S, 3), "#000");
  EXPECT_EQ(CStructColor::sGetRGBHexColor(t.S, 6), CStructColor::sGetColorFromDword(gmpDefaultColorTable.at(6)));
  // Messages is a set, so the reports for indexes 3 and 6 collapse into one entry.
  EXPECT_EQ(t.Messages, std::set<std::string>{sCgmMsg(metafold_msg::kUndefinedColourIndexUsed)});

  CTestState d;
  d.S.oDirectColor = true;
  EXPECT_EQ(CStructColor::sGetRGBHexColor(d.S, 0x00FF00), "#0F0");
  // Each component is stretched from the range 0 to 100 onto 0 to 255. A value of 50 gives 127.5,
  // cut to 127 or 7F, and 200 lies above the range and is held at 255.
  d.S.uColorExtentMin = 0;
  d.S.uColorExtentMax = 100 | (100 << 8) | (100 << 16);
  EXPECT_EQ(CStructColor::sGetRGBHexColor(d.S, 50 | (50 << 8) | (50 << 16)), "#7F7F7F");
  EXPECT_EQ(CStructColor::sGetRGBHexColor(d.S, 200), "#F00");

  CStructColor colour(eCGMLineColour, 3, t.S);
  const char* names[] = {"[unknown model]", "RGB", "CIELAB", "CIELUV", "CMYK", "RGB-related", "[unknown model]"};
  // The model is changed after the colour was built, so its name must come from the state at the
  // time of the call. Values on both sides of 1 to 5 must give the unknown text and not index past
  // the names.
  for (int model = 0; model <= 6; ++model) {
    t.S.iColorModel = model;
    EXPECT_EQ(colour.sGetColorModel(), names[model]);
  }
}

TEST(MetafoldColour, SetValueRewritesAnIndexAndRefusesDirect) {
  CTestState t;
  const std::string bytes = sHeader(5, 4, 1) + sBytes("03") + std::string(1, '\0');
  // Only the two header bytes and the one index byte are framed; the pad byte stays out.
  CFramed framed(bytes.substr(0, 3), t.S, eCGMLineColour);
  CStrctLineColor colour(framed.Info);
  // The element starts out on the bytes it was read from. Setting a value gives it an encoding of
  // its own first, so the new index lands there and the framed bytes keep their 3.
  colour.SetValue(7);
  EXPECT_EQ(colour.uGetColor(), 7u);
  EXPECT_TRUE(colour.oOwnsEncoding());
  EXPECT_EQ(sHex(colour.rSGetInfo().pcData + 2, 1), "07");
  EXPECT_EQ(framed.Bytes[2], 3);  // the file's bytes stay

  t.S.oDirectColor = true;
  CStrctLineColor direct(0x102030, t.S);
  const std::string before = sEncoding(direct);
  // The refusal must come before anything is written, so the encoding is compared with a copy
  // taken beforehand.
  EXPECT_EQ(SThrownBy([&] { direct.SetValue(1); }).uId, 38903u);
  EXPECT_EQ(sEncoding(direct), before);
}

TEST(MetafoldGeometry, CentreMitreAndEllipse) {
  // The centre is that of the circle through the three points, here the unit circle round the
  // origin.
  const SPoint c = CStructPoint3::SGetCenter({0, 1}, {-1, 0}, {1, 0});
  EXPECT_NEAR(c.x, 0.0, 1e-12);
  EXPECT_NEAR(c.y, 0.0, 1e-12);
  // Coinciding points define no single circle. Three equal points give that point, and two
  // distinct ones give their midpoint, whichever of the three repeats: (0, 0) and (2, 4) give (1,
  // 2).
  EXPECT_EQ(CStructPoint3::SGetCenter({1, 1}, {1, 1}, {1, 1}), SPoint(1, 1));
  EXPECT_EQ(CStructPoint3::SGetCenter({0, 0}, {0, 0}, {2, 4}), SPoint(1, 2));
  EXPECT_EQ(CStructPoint3::SGetCenter({0, 0}, {2, 4}, {0, 0}), SPoint(1, 2));
  // The last point lies 0.0001 off the circle of radius 3, so the centre is only close to the
  // origin and the tolerance is wider.
  const SPoint general = CStructPoint3::SGetCenter({3, 0}, {0, 3}, {-3, 0.0001});
  EXPECT_NEAR(general.x, 0.0, 1e-3);
  EXPECT_NEAR(general.y, 0.0, 1e-3);
  // With three points the angle is measured at the second one; with a single point it is the
  // signed direction from the x axis.
  EXPECT_NEAR(CStructPoint3::dGetAngle({1, 0}, {0, 0}, {0, 1}), M_PI / 2, 1e-12);
  EXPECT_NEAR(CStructPoint3::dGetAngle(SPoint(0, -1)), -M_PI / 2, 1e-12);

  // Two points have no joint, and -1 stands for no mitre at all.
  EXPECT_EQ(CStrctPolyline::dGetMaxMitreLen(2, std::vector<SPoint>{{0, 0}, {1, 0}}), -1.0);
  // For the right angle at (1, 0) the expected length is half the width over the sine of half the
  // angle: 1 / sin 45° = 1.41421.
  EXPECT_NEAR(CStrctPolyline::dGetMaxMitreLen(2, std::vector<SPoint>{{0, 0}, {1, 0}, {1, 1}}), 1.41421, 1e-5);
  // A repeated first point takes nothing from the later joints.
  EXPECT_NEAR(CStrctPolyline::dGetMaxMitreLen(2, std::vector<SPoint>{{0, 0}, {0, 0}, {1, 0}, {1, 1}}), 1.41421, 1e-5);
  // Every joint here lacks an angle, so the result falls back to -1 and must not become a NaN.
  EXPECT_EQ(CStrctPolyline::dGetMaxMitreLen(2, std::vector<SPoint>{{0, 0}, {0, 0}, {0, 0}}), -1.0);

  CTestState t;
  // P1 and P2 are the ends of two conjugate diameters, and R1, R2 and Angle are the expected radii
  // and rotation, the angle in radians.
  struct {
    SPoint P1, P2;
    double R1, R2, Angle;
  } cases[] = {
      {{2, 0}, {0, 1}, 2, 1, 0},           // axes
      {{0, 2}, {-1, 0}, 1, 2, 0},          // first axis vertical: swapped
      {{3, 0}, {0, 3}, 3, 3, 0},           // circle
      {{1, 1}, {-1, 1}, M_SQRT2, M_SQRT2, M_PI / 4},  // circle: direction of u as it stands
  };
  for (const auto& e : cases) {
    CStrctEllipse ellipse(SPoint(0, 0), e.P1, e.P2, t.S);
    double r1 = 0, r2 = 0, angle = 0;
    // The false asks for radians, with the sign as measured: P1 at (1, 1) gives plus a quarter of
    // pi.
    ellipse.ConvertCDP2Ellipse(r1, r2, angle, false);
    EXPECT_NEAR(r1, e.R1, 1e-9);
    EXPECT_NEAR(r2, e.R2, 1e-9);
    EXPECT_NEAR(angle, e.Angle, 1e-9);
  }
  // A rotated ellipse through conjugate diameters: semi-axes 2 and 1 at 30 degrees.
  const double a = M_PI / 6;
  // The two axes of the ellipse stand at right angles, turned by 30 degrees.
  const SPoint major = SPoint(2 * std::cos(a), 2 * std::sin(a)), minor = SPoint(-std::sin(a), std::cos(a));
  const double s = 0.3;
  // The points at parameters s and s + pi/2 are a conjugate pair. With unequal axes and s = 0.3
  // they are not perpendicular, so the conversion has to recover the axes and cannot just take the
  // lengths of the two vectors.
  CStrctEllipse skew(SPoint(0, 0), major * std::cos(s) + minor * std::sin(s), minor * std::cos(s) - major * std::sin(s),
                     t.S);
  double r1 = 0, r2 = 0, degrees = 0;
  skew.ConvertCDP2Ellipse(r1, r2, degrees, true);
  // Which radius comes out first is left open, so the larger and the smaller are compared.
  EXPECT_NEAR(std::max(r1, r2), 2.0, 1e-9);
  EXPECT_NEAR(std::min(r1, r2), 1.0, 1e-9);
  // The angle is that of the first radius' axis, negated, in degrees.
  EXPECT_NEAR(std::fmod(degrees + 720.0, 180.0), r1 > 1.5 ? 150.0 : 60.0, 1e-6);
}

TEST(MetafoldGeometry, RotationSense) {
  const SPoint o(0, 0);
  // The arguments are the start, the centre, a point on the way and the end. True means turning
  // from the x axis towards the y axis, which is clockwise only where y points down.
  EXPECT_TRUE(CStructPoint3::oIsRightRotation({1, 0}, o, {0.7, 0.7}, {0, 1}, false));
  EXPECT_FALSE(CStructPoint3::oIsRightRotation({0, 1}, o, {0.7, 0.7}, {1, 0}, false));
  // Opposite ends: the middle point decides.
  EXPECT_TRUE(CStructPoint3::oIsRightRotation({1, 0}, o, {0, 1}, {-1, 0}, false));
  double sweep = 0;
  // The sweep is counted the positive way round, so going from (1, 0) to (0, -1) takes 270 degrees
  // and not -90. That is more than half a circle, hence the first flag.
  const auto flags = CStructPoint3::oo_LargeCircle_RightRotation({1, 0}, {0, -1}, sweep);
  EXPECT_TRUE(flags.first);
  EXPECT_FALSE(flags.second);
  EXPECT_NEAR(sweep, 3 * M_PI / 2, 1e-12);
}

TEST(MetafoldGeometry, SettersShiftAndExtents) {
  CTestState t;
  CStrctPolyline line(std::vector<SPoint>{{0, 0}, {10, 5}, {3, -2}}, t.S);
  // Shifting has to change both the decoded points and the encoded bytes. The encoding is
  // therefore compared with that of a new line built from the moved points.
  line.Shift(1, 2);
  EXPECT_EQ(vPoints(line.rvGetPoints()), (std::vector<SPoint>{{1, 2}, {11, 7}, {4, 0}}));
  EXPECT_EQ(sEncoding(line), sEncoding(CStrctPolyline(vPoints(line.rvGetPoints()), t.S)));
  SExtent e;
  line.GetExtent(e.Box);
  EXPECT_EQ(e.Box[0], SPoint(1, 0));
  EXPECT_EQ(e.Box[1], SPoint(11, 7));
  const SPoint two[2] = {{5, 5}, {6, 6}};
  // Fewer points than before are accepted.
  line.SetPoints(two, 2);
  EXPECT_EQ(line.rvGetPoints()[1], SPoint(6, 6));
  // The array holds only two points, so a count of 4 has to be refused before any point is read
  // from it.
  EXPECT_EQ(SThrownBy([&] { line.SetPoints(two, 4); }).uId, 38910u);

  // A negative radius counts by its size: the box is 10 - 3 to 10 + 3 in both directions.
  CStrctCircle circle(SPoint(10, 10), -3, t.S);
  SExtent c;
  circle.GetExtent(c.Box);
  EXPECT_EQ(c.Box[0], SPoint(7, 7));
  EXPECT_EQ(c.Box[1], SPoint(13, 13));
  // The canvas is set after the circle was built, and the test uses the extent found in the state
  // at the time of the call.
  t.S.aSVdcExtent[0] = SPoint(0, 0);
  t.S.aSVdcExtent[1] = SPoint(100, 100);
  EXPECT_TRUE(circle.oIsInsideOfCanvas());
  CStrctCircle outside(SPoint(200, 200), 5, t.S);
  EXPECT_FALSE(outside.oIsInsideOfCanvas());
  CStrctRectangle rect(SPoint(-20, -20), SPoint(-10, -10), t.S);
  EXPECT_FALSE(rect.oIsInsideOfCanvas());
  rect.Shift(15, 15);
  // Overlap is enough to count as inside: the moved rectangle runs from -5 to 5 and only its upper
  // part lies on the canvas.
  EXPECT_TRUE(rect.oIsInsideOfCanvas());
  EXPECT_EQ(sEncoding(rect), sEncoding(CStrctRectangle(SPoint(-5, -5), SPoint(5, 5), t.S)));

  // Three points: the parallelogram's far corners too, but for CELL ARRAY.
  CStrctEllipse ellipse(SPoint(0, 0), SPoint(2, 0), SPoint(0, 1), t.S);
  SExtent p;
  ellipse.GetExtent(p.Box);
  EXPECT_EQ(p.Box[0], SPoint(-2, -1));
  EXPECT_EQ(p.Box[1], SPoint(2, 1));
  // The points of a cell array are corners and not a centre with two ends, so nothing is mirrored
  // and the low corner stays at (0, 0).
  CStrctCellArr cells(SPoint(0, 0), SPoint(2, 0), SPoint(0, 1), 1, 1, 8, {1}, t.S);
  SExtent q;
  cells.GetExtent(q.Box);
  EXPECT_EQ(q.Box[0], SPoint(0, 0));

  CStrctVdcExtent vdc(SPoint(0, 0), SPoint(4, 3), t.S);
  // The extent describes the canvas and is no drawn object, so Shift leaves it in place; only
  // SetValues changes it.
  vdc.Shift(5, 5);
  EXPECT_EQ(vdc.rSGetFirstPoint(), SPoint(0, 0));
  vdc.SetValues(SPoint(1, 1), SPoint(9, 9));
  EXPECT_EQ(sEncoding(vdc), sEncoding(CStrctVdcExtent(SPoint(1, 1), SPoint(9, 9), t.S)));
  SPoint size;
  // The qualified call picks the base class's GetSize. The size is the difference of the corners,
  // 9 - 1 in each direction.
  vdc.CStructPoint2::GetSize(size);
  EXPECT_EQ(size, SPoint(8, 8));

  CStrctPolyBezier bezier(1, {{0, 0}, {1, 1}, {2, 2}, {3, 3}}, t.S);
  // The leading 1 must come through the shift unchanged; only the four points move.
  bezier.Shift(1, 0);
  EXPECT_EQ(sEncoding(bezier), sEncoding(CStrctPolyBezier(1, {{1, 0}, {2, 1}, {3, 2}, {4, 3}}, t.S)));

  CStrctLineWidth width(2.5, t.S);
  // A setter must leave the same bytes as building the element with the new value, so that a later
  // write gives the new width.
  width.SetValue(4.0);
  EXPECT_EQ(sEncoding(width), sEncoding(CStrctLineWidth(4.0, t.S)));
  CStrctChrHeight height(3, t.S);
  height.SetValue(6);
  EXPECT_EQ(sEncoding(height), sEncoding(CStrctChrHeight(6, t.S)));
}

TEST(MetafoldGeometry, ShiftWritesAcrossPartitionsOfAFileElement) {
  CTestState t;
  // A polyline of 3 points in two partitions of 6 bytes: the middle point
  // straddles the partition word.
  const std::string bytes = sBytes("40 3f 80 06 0000 0000 0001") + sBytes("00 06 0001 0002 0002");
  CFramed framed(bytes, t.S, eCGMPolyline);
  CStrctPolyline line(framed.Info);
  ASSERT_EQ(line.rvGetPoints().size(), 3u);
  line.Shift(1, 1);
  // The shift writes through the framing: the coordinates become 1 1 2 and 2 3 3, while the
  // partition word 00 06 between them and the header stay. Writing the points as one run would
  // overwrite that word.
  EXPECT_EQ(sHex(line.rSGetInfo().pcData, bytes.size()), "40 3f 80 06 00 01 00 01 00 02 00 06 00 02 00 03 00 03");
}

TEST(MetafoldGeometry, TileArrayExtent) {
  CTestState t;
  // A null Thrown marks the accepted row. Each of the others changes one value of that row, so the
  // refusal can be tied to it.
  struct {
    int PathDir, LineDir, OffsetPath;
    double SizePath;
    const char* Thrown;
  } cases[] = {
      {0, 1, 0, 2.0, nullptr},
      {1, 1, 0, 2.0, "BEGIN TILE ARRAY direction"},
      {0, 0, 0, 2.0, "BEGIN TILE ARRAY direction"},
      {0, 1, 3, 2.0, "BEGIN TILE ARRAY offset"},
      {0, 1, 0, 0.0, "BEGIN TILE ARRAY scale"},
  };
  for (const auto& c : cases) {
    // Two tiles of 8 cells along the path and 3 tiles of 4 cells along the lines make the 16 by 12
    // image. The sizes are divisors, cells per unit, which is why a size of 0 has to be refused.
    CStrctBegTileArr array(SPoint(10, 100), c.PathDir, c.LineDir, 2, 3, 8, 4, c.SizePath, 0.5, c.OffsetPath, 0, 16, 12,
                           t.S);
    SExtent e;
    const SThrown thrown = SThrownBy([&] { array.GetExtent(e.Box); });
    if (!c.Thrown) {
      EXPECT_EQ(thrown.uId, 0u);
      EXPECT_EQ(e.Box[0], SPoint(10, 76));  // 100 - 4 * 3 / 0.5
      EXPECT_EQ(e.Box[1], SPoint(18, 100));  // 10 + 8 * 2 / 2
    } else {
      EXPECT_EQ(thrown.uId, 38910u);
      // The error id is the same for all refusals; only the parameter tells which check failed.
      EXPECT_EQ(thrown.sParam1, c.Thrown);
    }
  }
}

TEST(MetafoldGeometry, DashArraysAndHatchGaps) {
  CTestState t;
  t.S.dScale = 2.0;
  t.S.dLineWidth = 1.0;
  // One dash without a gap makes no pattern: the text stays empty, which leaves the line solid,
  // and a message is reported.
  CStrctLineEdgeDef single(-1, 10, {4}, t.S);
  EXPECT_EQ(single.sGetSvgDashArray(true), "");
  EXPECT_EQ(t.Messages, std::set<std::string>{sCgmMsg(metafold_msg::kDefinitionLinePatternDasharrayContains)});
  // The pattern length 10 is shared out over the sum of the parts, 3 + 1, and scaled by 2, so one
  // part is 5 units long.
  CStrctLineEdgeDef dashes(-2, 10, {3, 1}, t.S);
  EXPECT_EQ(dashes.sGetSvgDashArray(true), sGetStrDblA(15) + "," + sGetStrDblA(5));  // 10 / 4 * 2 * (3, 1)
  // Passing false takes the edge width instead of the line width. The stored width is 0 here, so
  // the expected text is built from what dGetSvgEdgeWidth() makes of it.
  t.S.dEdgeWidth = 0.0;
  EXPECT_EQ(dashes.sGetSvgDashArray(false), sGetStrDblA(10.0 / 4 * t.S.dGetSvgEdgeWidth() * 3) + "," +
                                                sGetStrDblA(10.0 / 4 * t.S.dGetSvgEdgeWidth() * 1));
  CStrctHatchStyleDef hatch(1, 1, SPoint(1, 0), SPoint(0, 1), 5, {2, -1, 3}, {1, 1, 1}, t.S);
  // The negative gap adds nothing to the sum, 2 + 3 = 5, but its line is still counted among the
  // three.
  EXPECT_EQ(hatch.uGetSumOfGaps(), 5u);
  EXPECT_EQ(hatch.uGetLinesCount(), 3u);
  EXPECT_TRUE(hatch.oIsCrossHatch());
  EXPECT_EQ(hatch.rSGetHatchDir2(), SPoint(0, 1));
}

// The longest mitre of a polyline is every joint's length compared, the
// first joint's standing when it is not a number: the same bits for lines of
// repeated, collinear, reversed, square and near-straight joints and for
// widths that are not positive or not finite.
TEST(MetafoldGeometry, LongestMitreAsEveryJointCompared) {
  // This is the plain reference: it takes the full length of every joint, with no shortcut, for
  // dGetMaxMitreLen to be measured against.
  const auto compared = [](double width, const std::vector<SPoint>& points) {
    if (points.size() < 3) return -1.0;
    // Joints without an angle (a repeated point) have no length and do not count.
    double longest = -1.0;
    bool found = false;
    for (std::size_t i = 1; i + 1 < points.size(); ++i) {
      const double length =
          CStrctPolyline::dGetMitreLength(width, points[i - 1] - points[i], points[i + 1] - points[i]);
      // Only a NaN differs from itself, so this skips joints without an angle.
      if (length != length) continue;
      // The flag is needed because -1 cannot serve as the starting maximum: a negative width can
      // give lengths below it, and the first real length must still replace it.
      if (!found || length > longest) longest = length;
      found = true;
    }
    return longest;
  };
  // Comparing the bytes tells 0 from -0 and allows no rounding difference. NaNs are matched
  // separately, since their bits may differ.
  const auto same = [](double a, double b) { return std::memcmp(&a, &b, sizeof a) == 0 || (a != a && b != b); };
  const double nan = std::numeric_limits<double>::quiet_NaN(), inf = std::numeric_limits<double>::infinity();
  const double widths[] = {2, 0.35, 1e-300, 0, -1.5, nan, inf};
  // The fixed seed repeats the same sequence on each run, so a line number in a failure can be
  // found again.
  std::mt19937 random(11);
  for (int line = 0; line < 4000; ++line) {
    // Now and then a line of more joints than the first pass keeps the cosines of.
    std::vector<SPoint> points(line % 10 == 0 ? 30 + random() % 16 : 3 + random() % 9);
    // The kinds take turns. The long lines have even numbers and so fall to kinds 0 and 2.
    const int kind = line % 4;
    const double dx = 1.0 + random() % 7, dy = 1.0 + random() % 7;
    for (std::size_t k = 0; k < points.size(); ++k) {
      const double t = static_cast<double>(k);
      if (kind == 0) {
        // Repeats, squares, reversals.
        points[k] = SPoint(static_cast<double>(random() % 3), static_cast<double>(random() % 3));
      } else if (kind == 1) {
        // A 32-bit number divided by 2^20 gives coordinates from 0 to just under 4096 with 20
        // binary places, so angles of all sizes turn up.
        const auto scaled = [&random] { return std::ldexp(static_cast<double>(random()), -20); };
        points[k] = SPoint(scaled(), scaled());
      } else if (kind == 2) {
        // Nearly straight: a run along a line with offsets of a few bits.
        points[k] = SPoint(t * 10.0, t * 3.0 + std::ldexp(static_cast<double>(random() % 5), -45));
      } else {
        // Back and forth along one line (cosines of 1 and -1, or a bit beyond
        // them, without an arc cosine), one point off it now and then.
        const double along = static_cast<double>(random() % 7);
        // With only seven positions neighbouring points often coincide or turn back. About one
        // point in five is mirrored to a negative y, which breaks the straight line.
        points[k] = random() % 5 == 0 ? SPoint(along, -along) : SPoint(along * dx, along * dy);
      }
    }
    // The widths share the same points, because a shortcut that ranks joints by angle alone must
    // still be right when the width is zero, negative or not finite.
    for (double width : widths)
      EXPECT_TRUE(same(CStrctPolyline::dGetMaxMitreLen(width, points), compared(width, points)))
          << "line " << line << ", width " << width;
  }
}
