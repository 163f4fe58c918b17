/*
 * Builds elements from plain values, hands the encoding each one produced to the reading
 * constructor of a layout class and expects the same values back. Both tests run over the same
 * table of precision combinations, written straight into a fresh state before an element is built,
 * since writer and reader take their field widths from that state. The second test covers value
 * lists, which it reads from the raw bytes with the state's own readers, and tile heads, which it
 * assembles by hand.
 */
#include <gtest/gtest.h>

#include <string>

#include "cgm_test_support.h"
#include "encoding/codecs.h"
#include "layouts/layouts.h"

namespace {

struct SPrecisions {
  DWORD uBits;
  CStructCGM::eRealPrec eReal;
  CStructCGM::SVdcPrec SVdc;
  // Labels a failed check, as the loops below run the same lines for each combination. 8 bits with
  // real form 0 and integer VDC gives "8 bits, real 0, VDC integer 8".
  std::string Name() const {
    return std::to_string(uBits) + " bits, real " + std::to_string(eReal) + ", VDC " +
           (SVdc.oVdcReal ? "real " + std::to_string(SVdc.eVdcRealPrec) : "integer " + std::to_string(SVdc.uVdcIntPrec));
  }
};

// Four widths times four real forms times two kinds of VDC make 32 combinations.
std::vector<SPrecisions> vAllPrecisions() {
  std::vector<SPrecisions> all;
  for (DWORD bits : {8u, 16u, 24u, 32u})
    for (int real = 0; real < 4; ++real) {
      const auto form = static_cast<CStructCGM::eRealPrec>(real);
      all.push_back({bits, form, {false, bits, CStructCGM::eFixed32}});
      all.push_back({bits, form, {true, 16, form}});
    }
  return all;
}

// Sets one width for integers, indexes, names and colour indexes. The width of direct colour
// components is left as the state has it.
void SetPrecisions(SGlobalParams& state, const SPrecisions& p) {
  state.uIntPrec = state.uIndexPrec = state.uNamePrec = state.uColorIndexPrec = p.uBits;
  state.eRealPrec = p.eReal;
  state.SVdc = p.SVdc;
}

}  // namespace

TEST(MetafoldRoundTrip, EveryLayoutGivesItsValuesBack) {
  for (const SPrecisions& p : vAllPrecisions()) {
    const std::string name = p.Name();
    CTestState state;
    SetPrecisions(state.S, p);
    SGlobalParams& s = state.S;
    // Values every precision holds: 8-bit integers are unsigned, integer VDC whole.
    const int small = 100;
    // -2.25, 0.5 and the whole numbers have exact binary forms, so the checks can compare for
    // equality and need no tolerance.
    const double real = -2.25, x = 12, y = p.SVdc.oVdcReal ? 0.5 : 34;

    CStructCGMZero zero(eCGMEndPicture, s, nullptr);
    EXPECT_EQ(zero.rSGetInfo().uLen, 0u) << name;
    EXPECT_EQ(CStructCGMZero(zero.rSGetInfo(), &zero).pCGetStructPtr(), &zero);
    EXPECT_EQ(CStructName(CStructName(eCGMPickIdentifier, small, s, 0).rSGetInfo()).iGetValue(), small) << name;
    EXPECT_EQ(CStructEnum(CStructEnum(eCGMLineCap, -3, s, 0).rSGetInfo()).iGetValue(), -3) << name;
    EXPECT_EQ(CStructIntPrec(CStructIntPrec(eCGMMaximumColourIndex, small, s, 0).rSGetInfo()).iGetValue(), small)
        << name;
    EXPECT_EQ(CStructIntPrec(CStrctPrec(eCGMIntegerPrecision, 32, s).rSGetInfo()).iGetValue(), 32) << name;
    EXPECT_EQ(CStructIndexPrec(CStructIndexPrec(eCGMLineType, small, s, 0).rSGetInfo()).iGetValue(), small) << name;
    EXPECT_EQ(CStructColorIndexPrec(CStructColorIndexPrec(eCGMAuxiliaryColour, small, s, 0).rSGetInfo()).uGetValue(),
              static_cast<DWORD>(small))
        << name;
    EXPECT_EQ(CStructRealPrec(CStructRealPrec(eCGMMitreLimit, real, s, 0).rSGetInfo()).dGetValue(), real) << name;
    EXPECT_EQ(CStructVDC(CStructVDC(eCGMCharacterHeight, x, s).rSGetInfo()).dGetValue(), x) << name;
    // Mode 0 stores the width in VDC, mode 1 as a real. -2.25 is used with mode 1 only, because an
    // integer VDC could not hold it.
    for (int mode : {0, 1}) {
      const double width = mode ? real : x;
      CStructWidth built(width, &mode, eCGMLineWidth, s);
      EXPECT_EQ(CStructWidth(built.rSGetInfo(), &mode).dGetValue(), width) << name << " mode " << mode;
    }
    EXPECT_EQ(CStructColor(CStructColor(eCGMFillColour, small, s).rSGetInfo()).uGetColor(), static_cast<DWORD>(small))
        << name;
    // The checks further down share this state, so the flag goes back to false afterwards; the
    // edge representation stores its colour 5 as an index.
    s.oDirectColor = true;
    EXPECT_EQ(CStructColor(CStructColor(eCGMFillColour, 0x332211, s).rSGetInfo()).uGetColor(), 0x332211u) << name;
    s.oDirectColor = false;
    EXPECT_EQ(CStructString(CStructString(eCGMMessage, "Hello", s, 0).rSGetInfo(), true).rsGetStrg(), "Hello")
        << name;

    const SPoint a(x, y), b(y, x), c(x, x);
    EXPECT_EQ(CStructPoint(CStructPoint(eCGMFillReferencePoint, a, s, 0).rSGetInfo()).rSGetPoint(), a) << name;
    // The element that wrote the bytes is gone after this statement, so the reader has to answer
    // from values it decoded while it was constructed.
    CStructPoint2 two(CStructPoint2(eCGMVdcExtent, x, y, y, x, s, 0).rSGetInfo());
    EXPECT_EQ(two.rSGetFirstPoint(), a) << name;
    EXPECT_EQ(two.rSGetLastPoint(), b) << name;
    CStructPoint3 three(CStructPoint3(a, b, c, eCGMCircularArcPoint, s, 0).rSGetInfo());
    EXPECT_EQ(three.rSGetPoint(1), b) << name;
    EXPECT_EQ(three.rSGetLastPoint(), c) << name;
    // Ten numbers make five pairs: three points, then the start and the end vector. Points count
    // from zero, so point 2 is the third pair, (x, x).
    CStructPoint3V4 arc(CStructPoint3V4({x, y, y, x, x, x, y, y, x, y}, eCGMEllipticalArc, s, 0).rSGetInfo());
    EXPECT_EQ(arc.rSGetPoint(2), c) << name;
    EXPECT_EQ(arc.rSGetStartVector(), SPoint(y, y)) << name;
    EXPECT_EQ(arc.rSGetEndVector(), SPoint(x, y)) << name;

    const std::vector<SPoint> list = {a, b, c};
    EXPECT_EQ(vPoints(CStructPointN(CStructPointN(eCGMPolyline, list, s, 0).rSGetInfo(), 0).rvGetPoints()), list)
        << name;
    EXPECT_EQ(vPoints(CStructPointN(CStructPointN(eCGMPolyline, list.data(), 3, s).rSGetInfo(), 0).rvGetPoints()),
              list);
    EXPECT_EQ(vPoints(CStructPointN(CStructPointN(eCGMPolyline, {x, y, y, x}, s).rSGetInfo(), 0).rvGetPoints()),
              (std::vector<SPoint>{a, b}));
    EXPECT_EQ(vPoints(CStructPointN(CStructPointN(eCGMPolyline, a, b, s).rSGetInfo(), 0).rvGetPoints()),
              (std::vector<SPoint>{a, b}));

    for (int mode : {0, 1}) {
      // The mode is not an argument as it is for CStructWidth: writing and reading both find it in
      // the state.
      s.iEdgeWidthMode = mode;
      const double width = mode ? real : x;
      CStructRepresentation rep(CStructRepresentation(eCGMEdgeRepresentation, 3, 2, width, 5, s, true).rSGetInfo(),
                                true);
      EXPECT_EQ(rep.iGetIndex(), 3) << name;
      EXPECT_EQ(rep.iGetType(), 2) << name;
      EXPECT_EQ(rep.dGetWidth(), width) << name;
      EXPECT_EQ(rep.iGetColr(), 5) << name;
    }
  }
}

TEST(MetafoldRoundTrip, ValueListsAndTileRecords) {
  for (const SPrecisions& p : vAllPrecisions()) {
    const std::string name = p.Name();
    CTestState state;
    SetPrecisions(state.S, p);
    const SGlobalParams& s = state.S;
    CStructRealN reals(eCGMMetafileVersion, {1.5, -2.25}, state.S);
    // Skips the two-byte short header, which serves parameter lists of up to 30 bytes; two 64-bit
    // reals take 16. Reading the second value also checks the step from one value to the next.
    const char* r = reals.rSGetInfo().pcData + 2;
    EXPECT_EQ(s.dReadReal(r + s.uGetRealSize()), -2.25) << name;
    CStructVdcN vdcs(eCGMVdcExtent, {7, 9}, state.S);
    EXPECT_EQ(s.dReadVdc(vdcs.rSGetInfo().pcData + 2 + s.uGetVdcSize()), 9) << name;
    CStructIndexPrecN indexes(eCGMMetafileElementList, {4, 5}, state.S, 0);
    EXPECT_EQ(s.iReadIndex(indexes.rSGetInfo().pcData + 2 + s.uGetIndexSize()), 5) << name;
    CStructPointNVdcN runs(eCGMPolyline, {1}, {2}, state.S);
    EXPECT_EQ(s.dReadVdc(runs.rSGetInfo().pcData + 2 + s.uGetVdcSize()), 2) << name;

    // A TILE head: compression, row padding, cell colour precision, record.
    const CSDR record(1, 2, 3, 4, s);
    // Byte offsets in the head: with 8 bits the index is at 0, the integers at 1 and 2 and the
    // record at 3; with 32 bits they are at 0, 4, 8 and 12.
    const DWORD i = s.uGetIndexSize(), n = s.uGetIntSize();
    std::string params(i + 2 * n + record.uGetLen(), '\0');
    s.WriteIndex(params.data(), 2);
    s.WriteInt(params.data() + i, 0);
    s.WriteInt(params.data() + i + n, 8);
    record.Out(params.data() + i + 2 * n);
    // Supplies a header with the right length. Its parameter area is then overwritten by the same
    // number of bytes, so the header still fits.
    CStructCGM carrier(eCGMTile, state.S);
    carrier.SetHeader(static_cast<DWORD>(params.size()));
    std::string bytes = sEncoding(carrier);
    bytes.replace(carrier.rSGetInfo().uHeaderLen, params.size(), params);
    CFramed framed(bytes, state.S, eCGMTile);
    CStructBaseTile tile(framed.Info, false);
    EXPECT_EQ(tile.iGetValue(), 2) << name;
    ASSERT_NE(tile.pCGetCSDR(), nullptr);
    EXPECT_EQ(tile.pCGetCSDR()->iGetValueAt(3), 4) << name;
    // The copy needs a record of its own, as both tiles are destroyed at the end of the round.
    CStructBaseTile copy(tile);
    EXPECT_NE(copy.pCGetCSDR(), tile.pCGetCSDR());
    EXPECT_EQ(copy.pCGetCSDR()->iGetValueAt(0), 1);
    CStructBaseTile built(true, eCGMBitonalTile, 1, state.S, &record);
    EXPECT_EQ(built.pCGetCSDR()->uGetValueLen(), 4u);
  }
}
