/*
 * Checks the layouts that CGM elements share, such as points, strings, colours and
 * representations, in both directions: bytes into values and values into bytes. Decoding tests
 * frame a few hand-written bytes with CFramed and hand its Info to a layout class, while encoding
 * tests build a layout from values and look at the bytes behind its header. The state in
 * CTestState holds the precisions and modes that decide how many bytes a value takes, so it has to
 * be set before an element is decoded or built. Elements that end too early must throw and not
 * read on.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

#include "cgm_test_support.h"
#include "layouts/layouts.h"
#include "metafold/messages.h"

TEST(MetafoldLayouts, DecodeEdgeCases) {
  CTestState state;
  {
    // A 24-bit index takes three bytes, the highest first.
    state.S.uIndexPrec = 24;
    CFramed framed(sHeader(5, 1, 3) + sBytes("01 02 03"), state.S, eCGMLineBundleIndex);
    EXPECT_EQ(CStructIndexPrec(framed.Info).iGetValue(), 0x010203);
    // The state is shared with the blocks below, so the precision goes back to 16 bits.
    state.S.uIndexPrec = 16;
  }
  {
    CFramed framed(sHeader(7, 1, 0), state.S, eCGMMessage);
    // An element of length 0 lacks even the count byte of a string. It reads as an empty text and
    // reports nothing.
    CStructString empty(framed.Info, true);
    EXPECT_EQ(empty.rsGetStrg(), "");
    EXPECT_TRUE(state.Messages.empty());
  }
  {
    // Five bytes: one whole 16-bit point, one byte left over.
    CFramed framed(sHeader(4, 1, 5) + sBytes("00 01 00 02 07"), state.S, eCGMPolyline);
    CStructPointN points(framed.Info, 0);
    ASSERT_EQ(points.rvGetPoints().size(), 1u);
    EXPECT_EQ(points.rvGetPoints()[0], SPoint(1, 2));
  }
  {
    // Long form, two partitions; the word between them is no coordinate.
    CFramed framed(sBytes("40 3f 80 04 00 01 00 02 00 04 00 03 00 04"), state.S, eCGMPolyline);
    // The second argument is the number of bytes to skip behind each point, none for a polyline.
    CStructPointN points(framed.Info, 0);
    ASSERT_EQ(points.rvGetPoints().size(), 2u);
    EXPECT_EQ(points.rvGetPoints()[1], SPoint(3, 4));
    EXPECT_EQ(points.rSGetLastPoint(), SPoint(3, 4));
  }
  {
    // A point split by the partition word is joined.
    CFramed framed(sBytes("40 3f 80 03 00 01 00 00 01 02 00 05"), state.S, eCGMPolyline);
    // The first partition ends in the middle of y: its 00 is joined with the 02 of the one-byte
    // second partition to give 2. The last 00 05 lies past the element and must not start another
    // point.
    CStructPointN points(framed.Info, 0);
    ASSERT_EQ(points.rvGetPoints().size(), 1u);
    EXPECT_EQ(points.rvGetPoints()[0], SPoint(1, 2));
  }
  {
    // Two bytes behind each point (polygon set flags).
    CFramed framed(sHeader(4, 8, 12) + sBytes("00 01 00 02 00 01 00 03 00 04 00 03"), state.S, eCGMPolygonSet);
    // Each point takes 4 bytes of coordinates and 2 of flags, so 12 bytes hold two points. Without
    // the skip the flags would be read as coordinates.
    CStructPointN points(framed.Info, 2);
    ASSERT_EQ(points.rvGetPoints().size(), 2u);
    EXPECT_EQ(points.rvGetPoints()[1], SPoint(3, 4));
  }
  struct {
    const char* pcName;
    CStructCGM::SVdcPrec SVdc;
    std::string sBytes;
    SPoint SExpected;
  } vdcs[] = {
      {"32-bit integer", {false, 32, CStructCGM::eFixed32}, sBytes("ff ff ff fe 00 01 00 00"), SPoint(-2, 65536)},
      {"Float64", {true, 16, CStructCGM::eFloat64}, sBytes("3f f8 00 00 00 00 00 00 c0 00 00 00 00 00 00 00"),
       SPoint(1.5, -2)},
  };
  for (const auto& c : vdcs) {
    CTestState local;
    // The precision decides the size of a point, 8 bytes for 32-bit integers and 16 for doubles.
    // Integers are signed: ff ff ff fe is -2.
    local.S.SVdc = c.SVdc;
    CFramed framed(sHeader(4, 1, static_cast<int>(c.sBytes.size())) + c.sBytes, local.S, eCGMPolyline);
    CStructPointN points(framed.Info, 0);
    ASSERT_EQ(points.rvGetPoints().size(), 1u) << c.pcName;
    EXPECT_EQ(points.rvGetPoints()[0], c.SExpected) << c.pcName;
  }
}

TEST(MetafoldLayouts, RepresentationOffsets) {
  CTestState state;
  // The width mode decides how many bytes the width takes, and with that where the colour behind
  // it starts.
  state.S.iLineWidthMode = 0;  // absolute: a 16-bit VDC width
  // index 2, type 3, width 7, colour index 5 at 2i + 2 = 6
  CFramed framed(sHeader(2, 11, 7) + sBytes("00 02 00 03 00 07 05"), state.S, eCGMLineRepresentation);
  CStructRepresentation line(framed.Info, true);
  EXPECT_EQ(line.iGetIndex(), 2);
  EXPECT_EQ(line.iGetType(), 3);
  EXPECT_EQ(line.dGetWidth(), 7);
  EXPECT_EQ(line.iGetColr(), 5);
  state.S.iLineWidthMode = 1;  // scaled: a Fixed32 real, colour at 8
  // The same seven bytes no longer suffice: the width now fills bytes 4 to 7, so the colour would
  // be read past the end.
  EXPECT_EQ(SThrownBy([&] { CStructRepresentation again(framed.Info, true); }).uId, guCgmErrPrematureEnd);
  EXPECT_EQ(CStructRepresentation::uGetSpecMode(eCGMMarkerRepresentation, state.S), 1u);
  EXPECT_EQ(CStructRepresentation::uGetSpecMode(eCGMTextRepresentation, state.S), 0u);
  // With false only the object is set up and nothing is decoded. The index stays 0 although the
  // bytes hold 2, and the short element does not throw.
  CStructRepresentation text(framed.Info, false);
  EXPECT_EQ(text.iGetIndex(), 0);
}

TEST(MetafoldLayouts, ColourFromComponents) {
  CTestState state;
  state.S.oDirectColor = true;
  // Components are cut to their low byte: 300 is 0x12c and is written as 2c, or 44.
  CStructColor color(eCGMLineColour, 300, 2, 3, state.S);
  EXPECT_EQ(sHex(color.rSGetInfo().pcData + 2, 3), "2c 02 03");
  EXPECT_EQ(color.uGetColor(), 44u + 2 * 256 + 3 * 65536);
  // Reading the written bytes back must give the same value, with red in the low byte both times.
  CStructColor back(color.rSGetInfo());
  EXPECT_EQ(back.uGetColor(), color.uGetColor());
  // Read back as its components, red first.
  EXPECT_EQ(state.S.iReadColor(sBytes("10 20 30").data()), 0x302010);
  // Four components are taken as CMYK, and the stored colour is the RGB value made from them, here
  // red.
  CStructColor red(eCGMLineColour, 0, 255, 255, 0, state.S);
  EXPECT_EQ(red.uGetColor(), 255u);
  EXPECT_EQ(CStructColor::iGetRgbFromCmyk(0, 0, 0, 255), 0u);
  // Wider components keep their top byte and are written at full scale.
  state.S.uColorPrec = 16;
  CStructColor wide(eCGMLineColour, 0x10203, state.S);
  // Each byte is doubled to fill 16 bits, 03 becoming 03 03, so that FF would reach the full FF
  // FF. Red, the low byte of 0x10203, comes first.
  EXPECT_EQ(sHex(wide.rSGetInfo().pcData + 2, 6), "03 03 02 02 01 01");
  EXPECT_EQ(state.S.iReadColor(sBytes("ff ff 80 00 00 01").data()), 0x0080FF);
  EXPECT_EQ(state.S.uGetColorSize(), 6u);
  // Components of four bits can be neither written nor read. The read error names 12 bits, the
  // three components together.
  state.S.uColorPrec = 4;
  EXPECT_EQ(SThrownBy([&] { CStructColor narrow(eCGMLineColour, 0x10203, state.S); }).uId, 38903u);
  EXPECT_EQ(SThrownBy([&] { state.S.iReadColor("\0\0\0\0\0\0"); }).sParam1,
            "CGM - Integer Precision with BitsPerInt(12)");
}

TEST(MetafoldLayouts, PointText) {
  std::string text = "P=";
  // The text is appended, so what the string already holds stays in front.
  CStructPoint::Out(SPoint(0.5, 32767), text);
  CStructPoint::Out(SPoint(-1e6, 0), text);
  EXPECT_EQ(text, "P=(0.5, 32767)(-1e+06, 0)");
}

TEST(MetafoldLayouts, PointLayoutsListTheirPoints) {
  CTestState state;
  SGlobalParams& s = state.S;
  // The lead-in differs between the layouts: two points have brackets and no space before the
  // word. The texts are compared exactly as they stand.
  const struct {
    const char* Name;
    std::function<CStructCGM*()> Build;
    const char* Expected;
  } cases[] = {
      {"one", [&] { return new CStructPoint(eCGMMarkerSize, SPoint(1, 2), s, 0); }, " Values=(1, 2)"},
      {"two", [&] { return new CStructPoint2(eCGMRectangle, SPoint(1, 2), SPoint(3, 4), s, 0); },
       "Values=[(1, 2) (3, 4)]"},
      {"three", [&] { return new CStructPoint3(SPoint(1, 2), SPoint(3, 4), SPoint(5, 6), eCGMCircularArcPoint, s, 0); },
       " Values=(1, 2) (3, 4) (5, 6)"},
      {"three and vectors",
       [&] { return new CStructPoint3V4({1, 2, 3, 4, 5, 6, 7, 8, 9, 0.5}, eCGMEllipticalArc, s, 0); },
       " Values=(1, 2) (3, 4) (5, 6) vector= 7 8 9 0.5"},
      {"list", [&] { return new CStructPointN(eCGMPolyline, std::vector<SPoint>{{1, 2}, {3, 4}}, s, 0); },
       " Values= (1, 2) (3, 4)"},
      {"empty list", [&] { return new CStructPointN(eCGMPolyline, std::vector<SPoint>{}, s, 0); }, " Values="},
  };
  for (const auto& c : cases) {
    // Build returns a new object that the caller owns, so it is released at the end of each round.
    std::unique_ptr<CStructCGM> e(c.Build());
    std::string text;
    e->Out(CStructCGM::eOutListParams, nullptr, text);
    EXPECT_EQ(text, c.Expected) << c.Name;
  }
}

TEST(MetafoldLayouts, StringsOfEveryLength) {
  CTestState state;
  // A length of 255 is the first that no longer fits the single count byte, because ff there
  // announces a 16-bit count. The text so takes 3 + 255 bytes.
  CStructString s255(eCGMMessage, std::string(255, 'a'), state.S, 0);
  EXPECT_EQ(s255.rSGetInfo().uLen, 258u + 2);  // long form: 258 bytes and the partition word
  EXPECT_EQ(sHex(s255.rSGetInfo().pcData + 4, 3), "ff 00 ff");
  EXPECT_EQ(CStructString(s255.rSGetInfo(), true).rsGetStrg(), std::string(255, 'a'));
  // Each string has its own count: one byte before the five letters of Arial and three before the
  // 300 that follow. The partition word adds the last two.
  CStructStringN several(eCGMFontList, {"Arial", std::string(300, 'b')}, state.S, 0);
  EXPECT_EQ(several.rSGetInfo().uLen, 6u + 303 + 2);
  // A string whose count reaches past the element is refused.
  CFramed cut(sHeader(7, 1, 3) + sBytes("05 41 42"), state.S, eCGMMessage);
  const SThrown thrown = SThrownBy([&] { CStructString bad(cut.Info, true); });
  EXPECT_EQ(thrown.uId, guCgmErrPrematureEnd);
  EXPECT_EQ(thrown.sParam1, "MESSAGE");
  EXPECT_EQ(thrown.sParam2, "0x0002");
}

TEST(MetafoldLayouts, FixedLayoutsStayWithinTheElement) {
  CTestState state;
  // Each row has fewer bytes than its layout needs, for instance 3 of the 4 for a point or 10 of
  // the 12 for three points.
  struct {
    const char* pcName;
    std::string sBytes;
    std::function<void(const SInfo&)> Decode;
  } cases[] = {
      {"enum", sHeader(2, 1, 1) + "x", [](const SInfo& i) { CStructEnum e(i); }},
      {"integer", sHeader(1, 1, 0), [](const SInfo& i) { CStructIntPrec e(i); }},
      {"real", sHeader(3, 19, 2) + "xx", [](const SInfo& i) { CStructRealPrec e(i); }},
      {"point", sHeader(4, 12, 3) + "xxx", [](const SInfo& i) { CStructPoint e(i); }},
      {"two points", sHeader(2, 6, 6) + "xxxxxx", [](const SInfo& i) { CStructPoint2 e(i); }},
      {"three points", sHeader(4, 13, 10) + "xxxxxxxxxx", [](const SInfo& i) { CStructPoint3 e(i); }},
      {"vectors", sHeader(4, 18, 18) + std::string(18, 'x'), [](const SInfo& i) { CStructPoint3V4 e(i); }},
      {"colour", sHeader(5, 4, 0), [](const SInfo& i) { CStructColor e(i); }},
      {"tile record", sHeader(4, 29, 6) + "xxxxxx", [](const SInfo& i) { CStructBaseTile e(i, false); }},
  };
  for (const auto& c : cases) {
    // All rows are framed under the same element type, so the refusal has to come from the
    // layout's own size and not from the header's class and id.
    CFramed framed(c.sBytes, state.S, eCGMPolyline);
    EXPECT_EQ(SThrownBy([&] { c.Decode(framed.Info); }).uId, guCgmErrPrematureEnd) << c.pcName;
  }
}
