// SVG of lines, Bezier curves, markers, polygons, polygon sets, rectangles,
// circles and circular arcs: golden texts on a fixed mapping (VDC y turned
// over onto a 100-unit canvas), and pixels of the rendered texts.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "elements/primitives.h"
#include "elements/structures.h"
#include "layouts/layouts.h"
#include "metafold/message_ids.h"
#include "svg/svg_test_support.h"

namespace metafold_svg_shape_tests {

// The VDC point of an output point.
SPoint P(double x, double y) { return SPoint(x, 100 - y); }

// Each pair goes through P, so tests give points in output coordinates and can compare them
// directly with the expected path text: {10, 20} is stored as the VDC point (10, 80) and comes out
// as 10,20 again.
std::vector<SPoint> Points(std::initializer_list<std::pair<double, double>> xy) {
  std::vector<SPoint> points;
  for (const auto& p : xy) points.push_back(P(p.first, p.second));
  return points;
}

}  // namespace metafold_svg_shape_tests

using metafold_svg_shape_tests::P;
using metafold_svg_shape_tests::Points;

// One CSvgState serves the whole test, and the structures read t.S when they are converted, not
// when they are built. A change to t.S therefore also alters the output of structures made
// earlier, so the order of the assignments matters.
TEST(MetafoldSvgLines, Polylines) {
  CSvgState t;
  // The repeated (10, 0) is written once and reported as redundant. The last point equals the
  // first, so the path ends in "z", yet the point itself still appears as L0,0.
  CStrctPolyline closed(Points({{0, 0}, {10, 0}, {10, 0}, {0, 0}}), t.S);
  EXPECT_EQ(closed.sConvertSVG(), "<path d=\"M0,0L10,0L0,0z\" style=\"fill:none;stroke:#000;stroke-width:2\"/>\r\n");
  EXPECT_TRUE(t.oHas(metafold_msg::kStructureContainsRedundantPointsWhich, "Polyline"));

  // Two equal points shrink to a single move. The "z" makes it a closed subpath of no length, not
  // a bare move.
  CStrctPolyline dot(Points({{5, 5}, {5, 5}}), t.S);
  EXPECT_EQ(dot.sConvertSVG(), "<path d=\"M5,5z\" style=\"fill:none;stroke:#000;stroke-width:2\"/>\r\n");

  // Dashed without transparency: the auxiliary-colour path below the dashes.
  t.S.oTransparency = false;
  // Type 2 comes out as the dash array 5,3, colour index 2 as #F00, cap 3 as round and join 4 as
  // bevel. The line colour is untouched, so the dashes on top stay #000.
  t.S.iLineType = 2;
  t.S.iAuxColor = 2;
  t.S.iLineCap = 3;
  t.S.iLineJoin = 4;
  CStrctPolyline dashed(Points({{10, 50}, {90, 50}}), t.S);
  EXPECT_EQ(dashed.sConvertSVG(),
            "<path d=\"M10,50L90,50\" style=\"fill:none;stroke-linecap:round;stroke-linejoin:bevel;stroke:#F00;"
            "stroke-width:2\"/>\r\n"
            "<path d=\"M10,50L90,50\" style=\"fill:none;stroke-linecap:round;stroke-linejoin:bevel;stroke:#000;"
            "stroke-dasharray:5,3;stroke-width:2\"/>\r\n");

  // A sharp corner gets its mitre limit; a width whose text is 0 is left out.
  t.S.oTransparency = true;
  t.S.iLineType = 1;
  t.S.iLineCap = 1;
  t.S.iLineJoin = 2;
  // Coordinates and widths are written with at most five decimals, so 0.000001 becomes the text 0.
  t.S.dLineWidth = 0.000001;
  const double a = 20 * 3.14159265358979323846 / 180;
  // The second segment turns back at 20 degrees to the first. The mitre ratio is 1/sin(10
  // degrees), about 5.76, which is above the SVG default limit of 4; without an explicit limit a
  // renderer would bevel this corner.
  CStrctPolyline sharp({P(0, 50), P(50, 50), P(50 - 40 * std::cos(a), 50 - 40 * std::sin(a))}, t.S);
  const std::string text = sharp.sConvertSVG();
  EXPECT_NE(text.find("style=\"fill:none;stroke-miterlimit:10;stroke:#000\"/>"), std::string::npos) << text;

  // Zero width of an IsoDraw binary file: invisible.
  t.S.oIsoDraw = t.S.oBinary = true;
  t.S.dLineWidth = 0;
  // The polyline built for the dashed case is used again: it yields nothing now only because the
  // state it reads has changed.
  EXPECT_EQ(dashed.sConvertSVG(), "");
  EXPECT_TRUE(t.oHas(metafold_msg::kStructureBecomeInvisibleDueIsoDraw, "Polyline"));

  // Inside a figure and with one point: nothing.
  CStructCGMZero figure(eCGMBeginFigure, t.S, nullptr);
  closed.SetParent(&figure);
  EXPECT_EQ(closed.sConvertSVG(), "");
  CStrctPolyline single(Points({{1, 1}}), t.S);
  EXPECT_EQ(single.sConvertSVG(), "");
}

// Width 4 makes the line cover y 48 to 52, so samples at y 50 keep clear of its antialiased
// borders.
TEST(MetafoldSvgLines, PolylinesRendered) {
  CSvgState t;
  t.S.iLineType = 2;
  t.S.iLineColor = 2;
  t.S.dLineWidth = 4;
  CStrctPolyline dashed(Points({{0, 50}, {100, 50}}), t.S);
  CSvgRender image(t.S, dashed.sConvertSVG());
  ASSERT_TRUE(image.oValid());
  EXPECT_TRUE(image.oIs(2, 50, 0xFF0000));    // in the first dash (0 to 5)
  EXPECT_TRUE(image.oIs(6, 50, 0xFFFFFF));    // in the gap (5 to 8)
  EXPECT_TRUE(image.oIs(50, 20, 0xFFFFFF));   // away from the line
}

// Points are taken in pairs, each pair starting with its own move. An odd last point has no
// partner and leaves a move without a line, here M20,20.
TEST(MetafoldSvgLines, DisjointPolylines) {
  CSvgState t;
  CStrctDisjointPolyline odd(Points({{0, 0}, {10, 0}, {20, 20}}), t.S);
  EXPECT_EQ(odd.sConvertSVG(), "<path d=\"M0,0L10,0M20,20\" style=\"fill:none;stroke:#000;stroke-width:2\"/>\r\n");
  t.S.oTransparency = false;
  t.S.iLineType = 3;
  t.S.iLineCap = 4;
  t.S.dLineWidth = 0.000001;
  CStructCGMZero figure(eCGMBeginFigure, t.S, nullptr);
  // Unlike a polyline, a disjoint polyline inside a figure is still drawn, but in the fill colour:
  // index 3 gives #0F0 instead of the black line colour. The underlay keeps the auxiliary colour,
  // which is #FFF here because the test leaves it unset.
  odd.SetParent(&figure);
  t.S.iFillColor = 3;
  // A width that rounds to 0 is written here as stroke-width:0, whereas the polyline leaves the
  // property out.
  EXPECT_EQ(odd.sConvertSVG(),
            "<path d=\"M0,0L10,0M20,20\" style=\"fill:none;stroke:#FFF;stroke-linecap:square;stroke-width:0\"/>\r\n"
            "<path d=\"M0,0L10,0M20,20\" style=\"fill:none;stroke:#0F0;stroke-dasharray:2,2;stroke-linecap:square;"
            "stroke-width:0\"/>\r\n");
}

// With the first argument 1, every curve takes four points of its own. With 2, the first curve
// takes four and each later one three, starting where the one before ended.
TEST(MetafoldSvgLines, Beziers) {
  CSvgState t;
  const std::string style = "\" style=\"fill:none;stroke:#000;stroke-width:2\"/>\r\n";
  // The fourth and fifth points are equal, so the second curve starts where the first ends. No new
  // move is written and its control points simply follow in the same C command.
  const std::vector<SPoint> joined =
      Points({{0, 0}, {1, 1}, {2, 2}, {3, 3}, {3, 3}, {5, 5}, {6, 6}, {7, 7}});
  EXPECT_EQ(CStrctPolyBezier(1, joined, t.S).sConvertSVG(), "<path d=\"M0,0C1,1 2,2 3,3 5,5 6,6 7,7" + style);
  // Here the second curve starts at 4,4, away from the end 3,3 of the first, so it needs a move
  // and a C of its own.
  const std::vector<SPoint> split =
      Points({{0, 0}, {1, 1}, {2, 2}, {3, 3}, {4, 4}, {5, 5}, {6, 6}, {7, 7}});
  EXPECT_EQ(CStrctPolyBezier(1, split, t.S).sConvertSVG(), "<path d=\"M0,0C1,1 2,2 3,3M4,4C5,5 6,6 7,7" + style);
  EXPECT_TRUE(t.Messages.empty());

  // Continuous with 8 points: the last one is not drawn.
  EXPECT_EQ(CStrctPolyBezier(2, split, t.S).sConvertSVG(), "<path d=\"M0,0C1,1 2,2 3,3 4,4 5,5 6,6" + style);
  // Eight points make 4 + 3 used and one left over, which is dropped with this message. The empty
  // set checked before shows that eight points are a fitting number for type 1.
  EXPECT_TRUE(t.oHas(metafold_msg::kStructureInvalidNumberPointsUnnecessary, "Polybezier"));

  // Redundant control points: straight lines.
  CTestState u;
  // A fresh state starts with no messages, so the degeneracy message below can come only from this
  // curve.
  CSvgState s;
  // Each control point coincides with an end point, so the curve is its own chord and is written
  // as one L.
  EXPECT_EQ(CStrctPolyBezier(1, Points({{0, 0}, {0, 0}, {9, 9}, {9, 9}}), s.S).sConvertSVG(),
            "<path d=\"M0,0L9,9" + style);
  EXPECT_TRUE(s.oHas(metafold_msg::kGeometricDegeneracyBZierCurve));

  // No complete curve: the straight path through the points, after 38950.
  CSvgState v;
  // Three points are one short of a curve. They are not dropped but joined by straight lines in
  // the given order.
  EXPECT_EQ(CStrctPolyBezier(1, Points({{0, 0}, {4, 0}, {4, 4}}), v.S).sConvertSVG(),
            "<path d=\"M0,0L4,0L4,4" + style);
  EXPECT_TRUE(v.oHas(metafold_msg::kStructureInvalidNumberPointsUnnecessary, "Polybezier"));

  // Dashes are written last.
  v.S.iLineType = 2;
  // The dash array follows the width here, while polylines put it before the width, so the
  // expected style texts of the two cannot be shared.
  EXPECT_EQ(CStrctPolyBezier(1, split, v.S).sConvertSVG(),
            "<path d=\"M0,0C1,1 2,2 3,3M4,4C5,5 6,6 7,7\" style=\"fill:none;stroke:#000;stroke-width:2;"
            "stroke-dasharray:5,3\"/>\r\n");
}

// Marker size 4 means a reach of 2 around (10, 20), so the plus runs from 18 to 22. The slanted
// arms of the asterisk lie at 30 degrees: 2 * cos 30 = 1.73205 gives x 8.26795 and 11.73205, and 2
// * sin 30 = 1 gives y 19 and 21.
TEST(MetafoldSvgMarkers, EveryType) {
  CSvgState t;
  t.S.dMarkerSize = 4;
  const std::string style = "\" style=\"stroke:#000;stroke-width:.2;stroke-linecap:round\"/>\r\n";
  struct {
    int iType;
    std::string sExpected;
  } cases[] = {
      {2, "<path d=\"M10,18L10,22M8,20L12,20" + style},
      {5, "<path d=\"M8,18L12,22M8,22L12,18" + style},
      {3, "<path d=\"M10,18L10,22M8.26795,19L11.73205,21M8.26795,21L11.73205,19" + style},
      {0, "<path d=\"M10,18L10,22M8.26795,19L11.73205,21M8.26795,21L11.73205,19" + style},
      {7, "<path d=\"M10,18L10,22M8.26795,19L11.73205,21M8.26795,21L11.73205,19" + style},
      {4, "<circle cx=\"10\" cy=\"20\" r=\"2\" style=\"stroke:#000;stroke-width:.2;fill:none\"/>\r\n"},
  };
  // One marker object serves all cases, since the type is read from t.S at each conversion. Types
  // 0 and 7 have no shape of their own and fall back to the asterisk of type 3.
  CStrctPolymarker one(Points({{10, 20}}), t.S);
  for (const auto& c : cases) {
    t.S.iMarkerType = c.iType;
    EXPECT_EQ(one.sConvertSVG(), c.sExpected) << c.iType;
  }
  // The fallback for types 0 and 7 is silent as well.
  EXPECT_TRUE(t.Messages.empty());

  t.S.iMarkerType = 1;
  CStrctPolymarker three(Points({{10, 20}, {30, 40}, {50, 60}}), t.S);
  // Dots are filled circles, one element per point. Black is the default fill of SVG, so no style
  // is written until the marker colour changes below.
  EXPECT_EQ(three.sConvertSVG(),
            "<circle cx=\"10\" cy=\"20\" r=\"2\"/>\r\n<circle cx=\"30\" cy=\"40\" r=\"2\"/>\r\n"
            "<circle cx=\"50\" cy=\"60\" r=\"2\"/>\r\n");
  // Comparing the whole set proves that nothing else was reported. Three dots still leave one
  // entry because the messages are kept in a std::set.
  EXPECT_EQ(t.Messages, std::set<std::string>{sCgmMsg(metafold_msg::kUsageMarkerTypeDotDiscouraged)});
  t.S.iMarkerColor = 2;
  EXPECT_EQ(one.sConvertSVG(), "<circle cx=\"10\" cy=\"20\" r=\"2\" style=\"fill:#F00\"/>\r\n");
  CStrctPolymarker none(std::vector<SPoint>{}, t.S);
  EXPECT_EQ(none.sConvertSVG(), "");

  CSvgRender image(t.S, one.sConvertSVG());
  ASSERT_TRUE(image.oValid());
  EXPECT_TRUE(image.oIs(10, 20, 0xFF0000));
  // This sample lies 4 units from the centre of a dot with radius 2, so it must show the
  // background.
  EXPECT_TRUE(image.oIs(14, 20, 0xFFFFFF));
}

// The outline is a triangle once the repeated (90, 10) is skipped. The same polygon is converted
// several times with changed attributes, and its path data must stay the same each time.
TEST(MetafoldSvgAreas, Polygons) {
  CSvgState t;
  t.S.iInteriorStyle = 1;
  t.S.iFillColor = 2;
  CStrctPolygon open(Points({{10, 10}, {90, 10}, {90, 10}, {90, 90}}), t.S);
  EXPECT_EQ(open.sConvertSVG(), "<path d=\"M10,10L90,10L90,90L10,10z\" style=\"fill:#F00;fill-rule:evenodd\"/>\r\n");
  // Conversion changes the structure: the closing point is appended to the stored list. The
  // redundant point stays in it, so four given points and the closing one make 5, although the
  // path shows only four positions. Later conversions find the list closed and add nothing.
  EXPECT_EQ(open.rvGetPoints().size(), 5u);  // closed in place
  EXPECT_TRUE(t.oHas(metafold_msg::kStructureContainsRedundantPointsWhich, "Polygon"));
  {
    CSvgRender image(t.S, open.sConvertSVG());
    ASSERT_TRUE(image.oValid());
    // The filled half is where x is greater than y: (80, 30) meets this and (30, 80) does not.
    EXPECT_TRUE(image.oIs(80, 30, 0xFF0000));  // inside
    EXPECT_TRUE(image.oIs(30, 80, 0xFFFFFF));  // outside, over the diagonal
  }
  // Hollow without edges: the black stroke of width .5, no fill colour.
  t.S.iInteriorStyle = 0;
  EXPECT_EQ(open.sConvertSVG(),
            "<path d=\"M10,10L90,10L90,90L10,10z\" style=\"fill:none;fill-rule:evenodd;stroke-width:.5;"
            "stroke:#000\"/>\r\n");
  // Visible edges: width, edge stroke; black fill left out.
  t.S.oEdgeVisible = true;
  t.S.iInteriorStyle = 1;
  t.S.iFillColor = 1;
  t.S.iEdgeColor = 3;
  // Only the fill colour is omitted for black, since it is the SVG default. The fill rule is still
  // written.
  EXPECT_EQ(open.sConvertSVG(),
            "<path d=\"M10,10L90,10L90,90L10,10z\" style=\"fill-rule:evenodd;stroke-width:2;stroke:#0F0\"/>\r\n");
}

// Each flag belongs to the edge that starts at its point: 0 is an invisible edge, 1 a visible one,
// and 3 a visible edge that closes the current outline. In the first set the flag 3 at (10, 10)
// leads back to (0, 0), and the next point opens a second outline.
TEST(MetafoldSvgAreas, PolygonSets) {
  CSvgState t;
  t.S.iInteriorStyle = 1;
  t.S.iFillColor = 2;
  t.S.oEdgeVisible = true;
  // Two closed squares with visible edges.
  CStrctPolygonSet set(Points({{0, 0}, {10, 0}, {10, 10}, {20, 20}, {30, 20}, {30, 30}}), {1, 1, 3, 1, 1, 3}, t.S);
  // Fill and edges are separate elements: one filled path holds all outlines, so the even-odd rule
  // works across them, and the stroked paths come after it so that the fill cannot cover them.
  EXPECT_EQ(set.sConvertSVG(),
            "<path d=\"M0,0L10,0L10,10zM20,20L30,20L30,30z\" style=\"fill:#F00;fill-rule:evenodd\"/>\r\n"
            "<path d=\"M0,0L10,0L10,10L0,0z\" style=\"fill:none;stroke-width:2;stroke:#000\"/>\r\n"
            "<path d=\"M20,20L30,20L30,30L20,20z\" style=\"fill:none;stroke-width:2;stroke:#000\"/>\r\n");
  // An invisible edge splits the outline; the runs that meet are joined.
  CStrctPolygonSet gap(Points({{0, 0}, {10, 0}, {10, 10}, {0, 10}}), {0, 1, 1, 1}, t.S);
  // Only the edge from (0, 0) to (10, 0) is invisible, so the stroke starts at 10,0 and follows
  // the other three edges. No flag closes the outline, yet it is led back to 0,0 with an L instead
  // of a "z".
  EXPECT_EQ(gap.sConvertSVG(),
            "<path d=\"M0,0L10,0L10,10L0,10L0,0\" style=\"fill:#F00;fill-rule:evenodd\"/>\r\n"
            "<path d=\"M10,0L10,10L0,10L0,0\" style=\"fill:none;stroke-width:2;stroke:#000\"/>\r\n");
  // A single point encloses no area and has no edge, so nothing is written.
  CStrctPolygonSet single(Points({{0, 0}}), {1}, t.S);
  EXPECT_EQ(single.sConvertSVG(), "");
}

TEST(MetafoldSvgAreas, Rectangles) {
  CSvgState t;
  t.S.iInteriorStyle = 1;
  t.S.iFillColor = 2;
  // The corners are opposite ones in any order. Here the output points are (10, 90) and (60, 40),
  // and the rect starts at the smaller value of each axis: x 10, y 40, with both sides 50.
  CStrctRectangle box(P(10, 90), P(60, 40), t.S);
  EXPECT_EQ(box.sConvertSVG(), "<rect x=\"10\" y=\"40\" width=\"50\" height=\"50\" style=\"fill:#F00\"/>\r\n");
  {
    CSvgRender image(t.S, box.sConvertSVG());
    ASSERT_TRUE(image.oValid());
    EXPECT_TRUE(image.oIs(30, 60, 0xFF0000));
    EXPECT_TRUE(image.oIs(70, 60, 0xFFFFFF));
  }
  t.S.iInteriorStyle = 0;
  EXPECT_EQ(box.sConvertSVG(),
            "<rect x=\"10\" y=\"40\" width=\"50\" height=\"50\" style=\"stroke:#000;stroke-width:.5;fill:none\"/>\r\n");

  // A zero height: a line in the edge colour and width, with 38916.
  t.S.iEdgeColor = 3;
  t.S.dEdgeWidth = 3;
  // Both corners have the same y, so there is no area to fill. The edge attributes are used
  // although edges are not visible.
  CStrctRectangle flat(P(10, 50), P(60, 50), t.S);
  EXPECT_EQ(flat.sConvertSVG(), "<path d=\"M10,50L60,50\" style=\"fill:none;stroke:#0F0;stroke-width:3\"/>\r\n");
  EXPECT_TRUE(t.oHas(metafold_msg::kGeometricDegeneracyRectangleNotWell));
  // The edge colour must not remain in the shared state as the line colour, or lines converted
  // later from the same state would turn green.
  EXPECT_EQ(t.S.iLineColor, 1);

  // Under an "IsoVP" application structure: nothing, and 38922.
  CStrctBegAppStr viewport("IsoVP_1", "grobject", 1, t.S);
  box.SetParent(&viewport);
  EXPECT_EQ(box.sConvertSVG(), "");
  EXPECT_TRUE(t.oHas(metafold_msg::kCautionIsoViewBugReproducedIsoVP));
  // SetParent replaces the application structure, so this second empty result belongs to the
  // figure alone.
  CStructCGMZero figure(eCGMBeginFigure, t.S, nullptr);
  box.SetParent(&figure);
  EXPECT_EQ(box.sConvertSVG(), "");
}

TEST(MetafoldSvgCircles, CirclesAndDots) {
  CSvgState t;
  t.S.iInteriorStyle = 1;
  t.S.iFillColor = 2;
  CStrctCircle circle(P(50, 50), 20, t.S);
  EXPECT_EQ(circle.sConvertSVG(), "<circle cx=\"50\" cy=\"50\" r=\"20\" style=\"fill:#F00\"/>\r\n");
  {
    CSvgRender image(t.S, circle.sConvertSVG());
    ASSERT_TRUE(image.oValid());
    EXPECT_TRUE(image.oIs(50, 50, 0xFF0000));
    EXPECT_TRUE(image.oIs(50, 75, 0xFFFFFF));
  }
  // A circle of radius 0 has nothing to fill and disappears as long as edges are invisible.
  CStrctCircle dot(P(50, 50), 0, t.S);
  EXPECT_EQ(dot.sConvertSVG(), "");
  t.S.oEdgeVisible = true;
  t.S.iEdgeType = 2;
  t.S.iFillColor = 1;
  // With visible edges the same circle becomes a dot. Radius .5 and a stroke of 1 reach 1 unit
  // from the centre, so the dot is 2 across, which equals the edge width of this state.
  EXPECT_EQ(dot.sConvertSVG(),
            "<circle cx=\"50\" cy=\"50\" r=\".5\" style=\"stroke-width:1;stroke:#000;stroke-dasharray:5,3\"/>\r\n");
  CStructCGMZero figure(eCGMBeginFigure, t.S, nullptr);
  circle.SetParent(&figure);
  EXPECT_EQ(circle.sConvertSVG(), "");
}

// The two vectors give the directions of the start and end in VDC, where y points up. (1, 0) leads
// to output 70,50 and (0, 1) to 50,30, so the relative end of the arc is -20,-20.
TEST(MetafoldSvgCircles, CentreArcs) {
  CSvgState t;
  const std::string style = "\" style=\"fill:none;stroke:#000;stroke-width:2\"/>\r\n";
  CStrctCircArcCenter quarter(P(50, 50), 1, 0, 0, 1, 20, t.S, eCGMCircularArcCentre, 0);
  EXPECT_EQ(quarter.sConvertSVG(), "<path d=\"M70,50a20,20 0 0,0 -20,-20" + style);
  // The reversed arc has the same end points but takes the other way round, so both flags change:
  // three quarters of the circle, clockwise on the screen.
  CStrctCircArcCenter reversed(P(50, 50), 1, 0, 0, 1, 20, t.S, eCGMCircularArcCentreReversed, 0);
  EXPECT_EQ(reversed.sConvertSVG(), "<path d=\"M70,50a20,20 0 1,1 -20,-20" + style);
  {
    CSvgRender image(t.S, quarter.sConvertSVG());
    ASSERT_TRUE(image.oValid());
    // At 45 degrees the arc is 20 * 0.7071 = 14.14 from the centre on each axis, which is about
    // (64, 36). The tolerance of 80 allows for antialiasing on the thin line.
    EXPECT_TRUE(image.oIs(64, 36, 0x000000, 80));  // on the arc at 45 degrees
    EXPECT_TRUE(image.oIs(36, 64, 0xFFFFFF));      // the quarter not drawn
  }
  // Coinciding directions: a full circle in the line colour and width.
  t.S.iLineColor = 2;
  // The vectors (1, 1) and (2, 2) differ in length but not in direction, and only the direction
  // counts.
  CStrctCircArcCenter full(P(50, 50), 1, 1, 2, 2, 20, t.S, eCGMCircularArcCentre, 0);
  EXPECT_EQ(full.sConvertSVG(), "<circle cx=\"50\" cy=\"50\" r=\"20\" style=\"stroke-width:2;fill:none;stroke:#F00\"/>\r\n");
  // Drawing the full circle must leave the edge visibility of the shared state as it was.
  EXPECT_FALSE(t.S.oEdgeVisible);
  // Inside a figure: the fill colour as stroke without visible edges.
  t.S.iFillColor = 3;
  CStructCGMZero figure(eCGMBeginFigure, t.S, nullptr);
  // Unlike a full circle, an arc in a figure is still written. The fill colour, green, replaces
  // the red line colour set above.
  quarter.SetParent(&figure);
  EXPECT_EQ(quarter.sConvertSVG(), "<path d=\"M70,50a20,20 0 0,0 -20,-20\" style=\"fill:none;stroke:#0F0;stroke-width:2\"/>\r\n");
  // A zero vector has no direction: nothing.
  CStrctCircArcCenter zero(P(50, 50), 0, 0, 0, 1, 20, t.S, eCGMCircularArcCentre, 0);
  EXPECT_EQ(zero.sConvertSVG(), "");
  CStrctCircArcCenterClose zeroClosed(P(50, 50), 1, 0, 0, 0, 20, 0, t.S);
  EXPECT_EQ(zeroClosed.sConvertSVG(), "");
}

TEST(MetafoldSvgCircles, ClosedCentreArcs) {
  CSvgState t;
  t.S.iInteriorStyle = 1;
  t.S.iFillColor = 2;
  CStrctCircArcCenterClose pie(P(50, 50), 1, 0, 0, 1, 20, 0, t.S);
  // Close type 0 is a pie: the path starts at the centre, goes out to the start of the arc and
  // returns with "z".
  EXPECT_EQ(pie.sConvertSVG(), "<path d=\"M50,50l20,0a20,20 0 0,0 -20,-20z\" style=\"fill:#F00\"/>\r\n");
  {
    CSvgRender image(t.S, pie.sConvertSVG());
    ASSERT_TRUE(image.oValid());
    // The sample is 8 units from the centre on both axes, a distance of about 11.3, well inside
    // the radius of 20. The next one mirrors it into the quarter that is not filled.
    EXPECT_TRUE(image.oIs(58, 42, 0xFF0000));
    EXPECT_TRUE(image.oIs(42, 58, 0xFFFFFF));
  }
  // Close type 1 is a chord: after the arc an explicit line of 20,20 cancels its -20,-20 and
  // returns to the start, without a "z".
  CStrctCircArcCenterClose chord(P(50, 50), 1, 0, 0, 1, 20, 1, t.S);
  t.S.iInteriorStyle = 0;
  EXPECT_EQ(chord.sConvertSVG(),
            "<path d=\"M70,50a20,20 0 0,0 -20,-20l20,20\" style=\"fill:none;stroke:#000;stroke-width:.5\"/>\r\n");
}

TEST(MetafoldSvgCircles, ThreePointArcs) {
  CSvgState t;
  const std::string style = "\" style=\"fill:none;stroke:#000;stroke-width:2\"/>\r\n";
  // Upper half of the circle around (50, 50) from the right to the left point.
  CStrctCircArcPoint half(P(70, 50), P(50, 30), P(30, 50), eCGMCircularArcPoint, t.S, 0);
  EXPECT_EQ(half.sConvertSVG(), "<path d=\"M70,50a20,20 0 0,0 -40,0" + style);
  // The start and end are the same as before; only the middle point, now at the bottom, turns the
  // sweep flag to 1. A half circle does not count as a large arc.
  CStrctCircArcPoint lower(P(70, 50), P(50, 70), P(30, 50), eCGMCircularArcPoint, t.S, 0);
  EXPECT_EQ(lower.sConvertSVG(), "<path d=\"M70,50a20,20 0 0,1 -40,0" + style);
  // From the right through the bottom to the top is 270 degrees, hence the large-arc flag.
  // sGetSvgPath returns the path data without an element or style.
  CStrctCircArcPoint large(P(70, 50), P(50, 70), P(50, 30), eCGMCircularArcPoint, t.S, 0);
  EXPECT_EQ(large.sGetSvgPath(), "M70,50a20,20 0 1,1 -20,-20");
  {
    CSvgRender image(t.S, half.sConvertSVG());
    ASSERT_TRUE(image.oValid());
    EXPECT_TRUE(image.oIs(50, 30, 0x000000, 80));
    EXPECT_TRUE(image.oIs(50, 70, 0xFFFFFF));
  }
  // Collinear points lie on no circle: the straight path.
  CStrctCircArcPoint line(P(10, 50), P(20, 50), P(40, 50), eCGMCircularArcPoint, t.S, 0);
  EXPECT_EQ(line.sConvertSVG(), "<path d=\"M10,50L20,50L40,50" + style);
  t.S.iInteriorStyle = 1;
  t.S.iFillColor = 2;
  // The closed form of collinear points keeps the fill style, although the path encloses no area.
  CStrctCircArcPointClose closedLine(P(10, 50), P(20, 50), P(40, 50), 1, eCGMCircularArc3PointClose, t.S);
  EXPECT_EQ(closedLine.sConvertSVG(), "<path d=\"M10,50L20,50L40,50z\" style=\"fill:#F00\"/>\r\n");
  CStrctCircArcPointClose pie(P(70, 50), P(50, 30), P(30, 50), 0, eCGMCircularArc3PointClose, t.S);
  EXPECT_EQ(pie.sConvertSVG(), "<path d=\"M50,50l20,0a20,20 0 0,0 -40,0z\" style=\"fill:#F00\"/>\r\n");
  CStrctCircArcPointClose chord(P(70, 50), P(50, 30), P(30, 50), 1, eCGMCircularArc3PointClose, t.S);
  EXPECT_EQ(chord.sConvertSVG(), "<path d=\"M70,50a20,20 0 0,0 -40,0l40,0\" style=\"fill:#F00\"/>\r\n");
}

TEST(MetafoldSvgEllipses, Ellipses) {
  CSvgState t;
  const std::string style = " style=\"stroke-width:.5;stroke:#000;fill:none\"/>\r\n";
  struct {
    SPoint SFirst, SSecond;
    std::string sExpected;
    DWORD uMessage;
  } cases[] = {
      {{52, 50}, {50, 51}, "<ellipse cx=\"50\" cy=\"50\" rx=\"2\" ry=\"1\"" + style, 0},
      {{50, 52}, {49, 50}, "<ellipse cx=\"50\" cy=\"50\" rx=\"1\" ry=\"2\"" + style, 0},  // axes exchanged
      {{51, 51}, {49, 51}, "<circle cx=\"50\" cy=\"50\" r=\"1.41421\"" + style, 0},
      // Flat: a line through the centre along the first diameter, as long as
      // the major axis.
      {{53, 54}, {50, 50}, "<path d=\"M47,54L53,46\" style=\"fill:none;stroke:#000;stroke-width:2\"/>\r\n", 38921},
      {{51, 50}, {51, 50.00001},
       "<path d=\"M48.58579,50L51.41421,50\" style=\"fill:none;stroke:#000;stroke-width:2\"/>\r\n", 38921},
      {{50, 50}, {50, 53}, "<path d=\"M50,53L50,47\" style=\"fill:none;stroke:#000;stroke-width:2\"/>\r\n", 38921},
      {{50, 50}, {50, 50}, "", 38920},
  };
  // The centre (50, 50) maps to itself, so raw VDC points are used and only the y offsets change
  // sign: (53, 54) appears as 53,46. In the nearly parallel case both half-diameters have length
  // 1, so the major half-axis is the square root of 1 + 1, 1.41421, and the line runs from
  // 48.58579 to 51.41421.
  for (const auto& c : cases) {
    // Without this a message of an earlier case could satisfy the check of a later one. A case
    // with message 0 makes no statement about messages.
    t.Messages.clear();
    CStrctEllipse ellipse(SPoint(50, 50), c.SFirst, c.SSecond, t.S);
    EXPECT_EQ(ellipse.sConvertSVG(), c.sExpected) << c.sExpected;
    if (c.uMessage) {
      EXPECT_TRUE(t.oHas(MsgId{c.uMessage})) << c.uMessage;
    }
  }
  // A rotated, filled ellipse: the fill is inside the turned axes only.
  t.S.iInteriorStyle = 1;
  t.S.iFillColor = 2;
  // The half-axes are perpendicular here, about 28.3 towards the upper right and 7.1 across. Both
  // outer samples are about 21.2 from the centre, so the first is inside and the second outside.
  // The pixels also prove the sign of the rotation, which the text check leaves open.
  CStrctEllipse turned(P(50, 50), P(70, 30), P(45, 45), t.S);
  const std::string text = turned.sConvertSVG();
  EXPECT_NE(text.find(" transform=\"rotate("), std::string::npos) << text;
  CSvgRender image(t.S, text);
  ASSERT_TRUE(image.oValid());
  EXPECT_TRUE(image.oIs(50, 50, 0xFF0000));
  EXPECT_TRUE(image.oIs(65, 35, 0xFF0000));  // along the long axis
  EXPECT_TRUE(image.oIs(65, 65, 0xFFFFFF));  // across it
}

TEST(MetafoldSvgEllipses, EllipticalAndParabolicArcs) {
  CSvgState t;
  // The conjugate diameters run clockwise: sweep 1, large-arc flag inverted.
  CStrctEllipArc clockwise({50, 50, 52, 50, 50, 49, 1, 0, 0, 1}, t.S);
  EXPECT_EQ(clockwise.sConvertSVG(),
            "<path d=\"M52,50A2,1 0 1,1 50,49\" style=\"fill:none;stroke:#000;stroke-width:2\"/>\r\n");
  // The end points match those of the clockwise arc. Only the side of the second diameter differs,
  // and it turns three quarters of the ellipse into one.
  CStrctEllipArc counter({50, 50, 52, 50, 50, 51, 1, 0, 0, 1}, t.S);
  EXPECT_EQ(counter.sConvertSVG(),
            "<path d=\"M52,50A2,1 0 0,0 50,49\" style=\"fill:none;stroke:#000;stroke-width:2\"/>\r\n");
  CStrctEllipArc zeroAxis({50, 50, 52, 50, 50, 50, 1, 0, 0, 1}, t.S), zeroVector({50, 50, 52, 50, 50, 51, 0, 0, 0, 1},
                                                                                  t.S);
  EXPECT_EQ(zeroAxis.sConvertSVG(), "");
  EXPECT_EQ(zeroVector.sConvertSVG(), "");
  t.S.iEdgeColor = 3;
  CStrctEllipArcClose pie({50, 50, 52, 50, 50, 51, 1, 0, 0, 1}, 0, t.S), chord({50, 50, 52, 50, 50, 51, 1, 0, 0, 1}, 1,
                                                                               t.S);
  EXPECT_EQ(pie.sConvertSVG(), "<path d=\"M50,50L52,50A2,1 0 0,0 50,49z\" style=\"fill:none;stroke:#0F0;"
                               "stroke-width:.5\"/>\r\n");
  // The elliptical chord closes with "z", unlike the circular one with its explicit line. Both
  // closed forms take the edge colour although edges are invisible.
  EXPECT_EQ(chord.sConvertSVG(), "<path d=\"M52,50A2,1 0 0,0 50,49z\" style=\"fill:none;stroke:#0F0;"
                                 "stroke-width:.5\"/>\r\n");
  // Turned diameters: the path in the axis frame, turned back about the centre.
  const std::vector<double> turned = {50, 50, 52, 52, 49, 51, 1, 0, 0, 1};
  // The half-axes are 2.82843 and 1.41421. In the frame of the axes the start direction lies at 45
  // degrees, where x * x * (1/8 + 1/2) = 1 gives x = 1.26491, so the arc starts at
  // 51.26491,51.26491.
  const std::string arcData = "51.26491,51.26491A2.82843,1.41421 0 0,0 51.26491,48.73509";
  const std::string turn = " transform=\"rotate(-45, 50,50)\"/>\r\n";
  EXPECT_EQ(CStrctEllipArc(turned, t.S).sConvertSVG(),
            "<path d=\"M" + arcData + "\" style=\"fill:none;stroke:#000;stroke-width:2\"" + turn);
  EXPECT_EQ(CStrctEllipArcClose(turned, 0, t.S).sConvertSVG(),
            "<path d=\"M50,50L" + arcData + "z\" style=\"fill:none;stroke:#0F0;stroke-width:.5\"" + turn);
  EXPECT_EQ(CStrctEllipArcClose(turned, 1, t.S).sConvertSVG(),
            "<path d=\"M" + arcData + "z\" style=\"fill:none;stroke:#0F0;stroke-width:.5\"" + turn);

  // Dashed with transparency off: a solid underlay in the auxiliary colour.
  CStrctParabolicArc arc(P(20, 80), P(10, 90), P(30, 90), t.S);
  const std::string path = "<path d=\"M10,90Q20,80 30,90\" style=\"fill:none;stroke:";
  EXPECT_EQ(arc.sConvertSVG(), path + "#000;stroke-width:2\"/>\r\n");
  t.S.iLineType = 2;
  t.S.oTransparency = false;
  t.S.iLineCap = 3;
  EXPECT_EQ(arc.sConvertSVG(), "<path d=\"M10,90Q20,80 30,90\" style=\"fill:none;stroke-linecap:round;stroke:#FFF;"
                               "stroke-width:2\"/>\r\n<path d=\"M10,90Q20,80 30,90\" style=\"fill:none;"
                               "stroke-linecap:round;stroke:#000;stroke-dasharray:5,3;stroke-width:2\"/>\r\n");
}

TEST(MetafoldSvgRaster, CellArrays) {
  CSvgState t;
  CStrctCellArr pair(SPoint(0, 0), SPoint(2, 1), SPoint(2, 0), 2, 1, 8, {2, 3}, t.S);
  EXPECT_EQ(pair.sConvertSVG(), "<g transform=\"translate(0, 100) skewX(0)\">\r\n"
                                "<rect x=\"0\" y=\"0\" width=\"1\" height=\"1\" style=\"fill:#F00\"/>\r\n"
                                "<rect x=\"1\" y=\"0\" width=\"1\" height=\"1\" style=\"fill:#0F0\"/>\r\n</g>\r\n");
  // A cell whose index equals the transparent colour is left out. The value is reset to -1
  // afterwards so that the arrays below are drawn in full.
  t.S.iTranspCellColor = 3;
  EXPECT_EQ(pair.sConvertSVG().find("#0F0"), std::string::npos);
  t.S.iTranspCellColor = -1;
  // A skew of 45 degrees leaves the cells no height: drawn as a picture.
  CStrctCellArr skewed(SPoint(0, 0), SPoint(1, -1), SPoint(2, 0), 2, 1, 8, {2, 3}, t.S);
  // rfind with position 0 tests for a prefix, so the encoded picture data is not compared.
  EXPECT_EQ(skewed.sConvertSVG().rfind("<image x=\"0\" y=\"100\" width=\"2\" height=\"1\" href=\"data:image/png;base64,", 0),
            0u);

  // 22 x 23 cells are rectangles, 23 x 23 one picture; red on the left,
  // blue on the right.
  for (const DWORD nx : {22u, 23u}) {
    std::vector<int> cells;
    for (DWORD i = 0; i < 23; ++i)
      for (DWORD j = 0; j < nx; ++j) cells.push_back(j < nx / 2 ? 2 : 4);
    // The first corner is the upper left one on the canvas, and the cells are listed row by row
    // from there. Both widths give 11 red columns, so the colours meet near x 50, far from the
    // samples at 20 and 80.
    CStrctCellArr array(SPoint(0, 100), SPoint(100, 0), SPoint(100, 100), nx, 23, 8, cells, t.S);
    const std::string text = array.sConvertSVG();
    std::size_t rects = 0;
    for (std::size_t at = text.find("<rect"); at != std::string::npos; at = text.find("<rect", at + 1)) ++rects;
    EXPECT_EQ(rects, nx == 22 ? 506u : 0u);
    if (nx == 23) {
      EXPECT_EQ(text.rfind("<image x=\"0\" y=\"0\" width=\"100\" height=\"100\" href=\"data:image/png;base64,", 0), 0u);
    }
    CSvgRender image(t.S, text);
    ASSERT_TRUE(image.oValid());
    EXPECT_TRUE(image.oIs(20, 50, 0xFF0000)) << nx;
    EXPECT_TRUE(image.oIs(80, 50, 0x0000FF)) << nx;
  }
}
