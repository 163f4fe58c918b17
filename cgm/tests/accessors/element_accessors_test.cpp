// Accessors and predicates of elements: orientation, scaling, tile arrays,
// application structures, texts and points.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "../cgm_test_support.h"
#include "elements/attributes.h"
#include "elements/descriptors.h"
#include "elements/primitives.h"
#include "elements/structures.h"

// Each row gives an up vector, a base vector and the expected flags. The second row has up (0, 1)
// and base (0, -2): the angle comes out as 270 degrees, not -90, and the two vectors are parallel,
// so only the up flag holds. In the third row the dot product is 0.0000002, which still counts as
// perpendicular, although the same tiny offsets already clear the vertical and horizontal flags.
TEST(MetafoldAccessors, CharacterOrientation) {
  CTestState t;
  struct {
    double Ux, Uy, Bx, By;
    bool Canonic, UpVertical, BaseHorizontal, Perpendicular;
    double Rotation, BaseLength;
  } cases[] = {
      {0, 1, 1, 0, true, true, true, true, 0.0, 1.0},
      {0, 1, 0, -2, false, true, false, false, 270.0, 2.0},
      {0.0000001, 1, 1, 0.0000001, false, false, false, true, 0.0000001 * 180 / M_PI, 1.0},  // acos: near 1e-6
  };
  for (const auto& c : cases) {
    CStrctChrOrien o(c.Ux, c.Uy, c.Bx, c.By, t.S);
    EXPECT_EQ(o.oCanonic(), c.Canonic);
    EXPECT_EQ(o.oUpVertical(), c.UpVertical);
    EXPECT_EQ(o.oBaseHorizontal(), c.BaseHorizontal);
    EXPECT_EQ(o.oPerpendicular(), c.Perpendicular);
    EXPECT_NEAR(o.dGetRotation(), c.Rotation, 1e-6);
    EXPECT_NEAR(o.dGetBaseLength(), c.BaseLength, 1e-12);
    EXPECT_NEAR(o.dGetUpLength(), 1.0, 1e-12);
  }
  // A base vector of length zero has no direction, so the rotation is NaN. NaN is unequal even to
  // itself, hence isnan instead of a comparison.
  CStrctChrOrien zero(0, 1, 0, 0, t.S);
  EXPECT_TRUE(std::isnan(zero.dGetRotation()));
  // Up is a direction and not a position, so moving the element must leave it at (0, 1).
  zero.Shift(3, 3);
  EXPECT_EQ(zero.rSGetUp(), SPoint(0, 1));
}

TEST(MetafoldAccessors, ScalingModeFactors) {
  CTestState t;
  // In mode 0 the given 2.5 is ignored: the scale reads 0, but the factor reads 1, so multiplying
  // by the factor leaves lengths unchanged. Mode 1 returns 2.5 for both.
  CStrctScalingMode abstract(0, 2.5, t.S);
  EXPECT_EQ(abstract.dGetScale(), 0.0);
  EXPECT_EQ(abstract.dGetScaleFactor(), 1.0);
  CStrctScalingMode metric(1, 2.5, t.S);
  EXPECT_EQ(metric.dGetScale(), 2.5);
  EXPECT_EQ(metric.dGetScaleFactor(), 2.5);
}

TEST(MetafoldAccessors, PointsAndRectangles) {
  CTestState t;
  CStrctRectangle a(SPoint(0, 0), SPoint(1, 1), t.S), b(SPoint(0, 0), SPoint(2, 2), t.S),
      c(SPoint(1, 1), SPoint(0, 0), t.S);
  // Equality does not compare areas: a and b differ in size and are equal, while a and c span the
  // same unit square and are not.
  EXPECT_TRUE(a == b);
  EXPECT_FALSE(a == c);
  EXPECT_EQ(b.dGetWidth(), 2.0);
  // The corners stay in the order given, yet the height from y = 1 down to y = 0 is a positive 1.
  EXPECT_EQ(c.dGetHeight(), 1.0);
  EXPECT_EQ(c.rSGetPoint1(), SPoint(1, 1));

  // With no points, first and last both fall back to the origin instead of reading past the
  // vector.
  CStrctPolyline empty(std::vector<SPoint>{}, t.S);
  EXPECT_EQ(empty.rSGetFirstPoint(), SPoint(0, 0));
  EXPECT_EQ(empty.rSGetLastPoint(), SPoint(0, 0));
  // Adding a point changes the points in memory but not the encoded element, so the bytes taken
  // here must still match afterwards.
  const std::string encoding = sEncoding(empty);
  empty.AddPoint(SPoint(3, 4));
  EXPECT_EQ(empty.rSGetLastPoint(), SPoint(3, 4));
  EXPECT_EQ(sEncoding(empty), encoding);

  CStrctEllipArc arc(std::vector<double>{0, 0, 1, 0, 0, 1, 1, 0, 0, 1}, t.S);
  EXPECT_EQ(arc.GetVector2(), SPoint(0, 1));

  CStrctBegMetaFile name("abc", t.S);
  EXPECT_EQ(name.uGetStrLen(), 3u);
  // The length follows the flag at the time of the call: the same three characters count as 6 once
  // the state is switched to UTF-16, even though the element was built before.
  t.S.oUtf16 = true;
  EXPECT_EQ(name.uGetStrLen(), 6u);
  t.S.oUtf16 = false;

  CStrctLineRep bundle(3, 1, 1.0, 2, t.S);
  EXPECT_EQ(bundle.sConvertSVG(), "");
  // Construction alone enters the bundle under its index 3, and the map holds the address of this
  // very object.
  EXPECT_EQ(t.S.mpLineBundles.at(3), &bundle);
}

TEST(MetafoldAccessors, TileArrayValidity) {
  CTestState t;
  const double nan = std::numeric_limits<double>::quiet_NaN();
  // Each invalid row spoils one value. NaN needs its own row because every ordered comparison with
  // it is false, so a plain "less than or equal to zero" test would let it through.
  struct {
    int TilesLine;
    double SizePath;
    bool Valid;
  } cases[] = {{3, 1.0, true}, {0, 1.0, false}, {3, nan, false}, {3, -1.0, false}};
  for (const auto& c : cases) {
    CStrctBegTileArr array(SPoint(0, 0), 0, 1, 2, c.TilesLine, 8, 4, c.SizePath, 1.0, 0, 0, 16, 12, t.S);
    EXPECT_EQ(array.oIsValid(), c.Valid);
    // The remaining getters do not depend on validity and return the constructor's values for the
    // rejected rows too.
    EXPECT_TRUE(array.oUpsideDown());
    EXPECT_EQ(array.uGetTilesX(), 2u);
    EXPECT_EQ(array.uGetWidth(), 8u);
    EXPECT_EQ(array.uGetHeight(), 4u);
    EXPECT_EQ(array.uGetImgHeight(), 12u);
  }
}

TEST(MetafoldAccessors, ApplicationStructuresAndTexts) {
  CTestState t;
  CStrctBegAppStr structure("L1", "grobject", 0, t.S);
  EXPECT_EQ(structure.iGetRegionType(), 0);
  EXPECT_TRUE(structure.rvGetRegion().empty());
  EXPECT_EQ(structure.rsGetName(), "");
  EXPECT_EQ(structure.rsGetHSTooltip(), "");
  CStrctAppStrAttr name("name", "Layer one", t.S);
  structure.SetStructName(&name);
  structure.SetDepth(2);
  // Being a layer takes both the type "grobject" and depth 2: depth 3 fails below, and so does the
  // type "other" with the same name and depth.
  EXPECT_TRUE(structure.oIsLayer());
  EXPECT_EQ(structure.rsGetName(), "Layer one");
  structure.SetDepth(3);
  EXPECT_FALSE(structure.oIsLayer());
  CStrctBegAppStr other("L2", "other", 0, t.S);
  other.SetStructName(&name);
  other.SetDepth(2);
  EXPECT_FALSE(other.oIsLayer());

  CStrctAppStrAttr region("region", 1.0, 2.0, 3.0, 4.0, t.S);
  // Entry 0 is the integer 1 and the four reals follow it, so index 3 is the third real, 3.0.
  EXPECT_EQ(region.uGetSDRSize(), 5u);
  EXPECT_EQ(region.iGetValueSDR(0), 1);
  EXPECT_EQ(region.dGetValueSDR(3), 3.0);
  // Entry 1 holds a real; asking for it as a string throws instead of converting.
  EXPECT_EQ(SThrownBy([&] { region.rsGetValueSDR(1); }).uId != 0, true);

  CStrctResText restricted("r", 4, 5, 1, 1, true, t.S);
  EXPECT_EQ(restricted.uGetHorAlign(), 0xFFFFFFFFu);
  EXPECT_EQ(restricted.dGetCornerX(), 4.0);
  EXPECT_EQ(restricted.dGetCornerY(), 5.0);
  restricted.SetFinal(false);
  EXPECT_FALSE(restricted.oIsFinal());
  EXPECT_EQ(restricted.AppendText("s").rsGetText(), "rs");

  CStrctText text("a", SPoint(7, 8), true, t.S);
  // As with the polyline, appended text grows the string in memory while the encoding stays as
  // built.
  const std::string encoding = sEncoding(text);
  EXPECT_EQ(text.AppendText("b").rsGetText(), "ab");
  EXPECT_EQ(sEncoding(text), encoding);
  EXPECT_EQ(text.dGetCornerX(), 7.0);
  text.SetFinal(false);
  EXPECT_FALSE(text.oIsFinal());
}
