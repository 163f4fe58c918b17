// Element classes: decoding from bytes of the tests' own writer, building from
// values to the same bytes, and the state each sets.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "../cgm_test_support.h"
#include "../file/cgm_writer.h"
#include "elements/attributes.h"
#include "elements/descriptors.h"
#include "elements/primitives.h"
#include "elements/structures.h"
#include "fundel/messages.h"
#include "metafold/message_ids.h"

namespace {


// The whole element as the writer writes it, pad byte included.
std::string Whole(const CStructCGM& e) {
  // uLen counts what follows the first header word, including the extra length word of a long
  // header, hence the + 2 for the whole element. It leaves out the pad byte, which is added here
  // when the total is odd: BEGMF "ab" has 2 + 3 bytes and is padded to 6.
  const SInfo& info = e.rSGetInfo();
  std::string bytes(info.pcData, info.uLen + 2);
  if (info.uLen & 1) bytes += '\0';
  return bytes;
}

}  // namespace

// Compares each element built from values with the bytes the tests' writer gives for the same
// parameters. The cases share one state and are built in list order, so a new case that changes
// the state may alter the encoding of those after it.
TEST(MetafoldElements, BuiltFromValuesGivesTheWritersBytes) {
  using namespace cgmw;
  CTestState t;
  SGlobalParams& s = t.S;
  // A partition's length has 15 bits, at most 32767, so 40000 bytes cannot go into one and the
  // element has to be split.
  const std::string big(40000, '\x5a');
  // Two cells in one row, three bytes each.
  const unsigned char cells[6] = {1, 2, 3, 4, 5, 6};
  const struct {
    const char* Name;
    std::function<CStructCGM*()> Build;
    std::string Expected;
  } cases[] = {
      {"BITONALTILE", [&] { return new CStrctBitonalTile("ab", 2, s); },
       Elem(4, 28, I16(2) + I16(16) + I8(0) + I8(1) + I8(0) + "ab")},
      {"BITONALTILE partitions", [&] { return new CStrctBitonalTile(big.data(), 40000, s); },
       Elem(4, 28, I16(2) + I16(16) + I8(0) + I8(1) + I8(0) + big)},
      {"TILE cells", [&] { return new CStrctTile(2, 1, cells, s); },
       Elem(4, 29, I16(5) + I16(0) + I16(8) + I8(0) + "\1\2\3\4\5\6")},
      {"TILE jpg", [&] { return new CStrctTile("jpg", 3, CStructBaseTile::eJpg, s, 0, 8, nullptr); },
       Elem(4, 29, I16(7) + I16(0) + I16(8) + I8(8) + I16(11) + I16(2) + I16(5) + I16(0) + "jpg")},
      {"BEGMF", [&] { return new CStrctBegMetaFile("ab", s); }, BegMf("ab")},
      {"ENDMF", [&] { return new CStrctEndMetaFile(eCGMEndMetafile, s); }, EndMf()},
      {"BEGPIC", [&] { return new CStrctBegPicture("p", s); }, BegPic("p")},
      {"MFVERSION", [&] { return new CStrctMfVersion(4, s); }, MfVersion(4)},
      {"MFDESC", [&] { return new CStrctFileDescr("d", s); }, MfDesc("d")},
      {"VDCEXT", [&] { return new CStrctVdcExtent(SPoint(0, 0), SPoint(100, 50), s); }, VdcExt(0, 0, 100, 50)},
      {"LINE", [&] { return new CStrctPolyline(std::vector<SPoint>{{1, 2}, {3, 4}}, s); }, Polyline({1, 2, 3, 4})},
      {"CIRCLE", [&] { return new CStrctCircle(SPoint(5, 6), 7, s); }, Circle(5, 6, 7)},
      {"LINEWIDTH", [&] { return new CStrctLineWidth(2.0, s); }, LineWidth(2.0)},
      {"TEXT", [&] { return new CStrctText("A", SPoint(1, 2), true, s); }, Text(1, 2, "A")},
      {"BEGAPS", [&] { return new CStrctBegAppStr("id", "grobject", 0, s); }, BegAps("id", "grobject")},
      {"APSATTR", [&] { return new CStrctAppStrAttr("name", "v", s); }, ApsAttrStr("name", "v")},
      {"APSATTR rectangle", [&] { return new CStrctAppStrAttr("region", 0.0, 1.0, 10.0, 20.0, s); },
       ApsAttrRegion(1, {0, 1, 10, 20})},
      {"APSATTR polygon", [&] { return new CStrctAppStrAttr("region", std::vector<SPoint>{{1, 2}, {3, 4}}, s); },
       ApsAttrRegion(3, {1, 2, 3, 4})},
      {"APSATTR ints", [&] { return new CStrctAppStrAttr("q", 1, -2, 3, 70000, s); },
       Elem(9, 1, Str("q") + I8(20) + I16(10) + I16(4) + I32(1) + I32(-2) + I32(3) + I32(70000))},
      {"APNDTEXT", [&] { return new CStrctAppText(true, "C", s, SInfo()); }, AppendText("C")},
      {"BEGTILEARRAY", [&] { return new CStrctBegTileArr(SPoint(1, 2), 4.0, 2.0, 8, 4, true, s); },
       Elem(0, 19, I16(1) + I16(2) + I16(0) + I16(1) + I16(1) + I16(1) + I16(8) + I16(4) + Fx32(2) + Fx32(2) +
                       I16(0) + I16(0) + I16(8) + I16(4))},
      {"REALPREC", [&] { return new CStrctRealPrec(1, 16, 16, s); }, Elem(1, 5, I16(1) + I16(16) + I16(16))},
      {"EDGECAP", [&] { return new CStrctEdgeCap(2, 3, s); }, Elem(5, 44, I16(2) + I16(3))},
      {"COLRTABLE", [&] { return new CStrctColorTable(std::vector<int>{1, 2, 3}, s); }, Elem(5, 34, I8(0) + I8(1) + I8(2) + I8(3))},
      {"TEXTSCORETYPE", [&] { return new CStrctTxtScoreType(true, false, true, false, s); },
       Elem(5, 41, I16(1) + I16(1) + I16(3) + I16(1))},
      {"POLYGONSET", [&] { return new CStrctPolygonSet({{0, 0}, {1, 1}}, {1, 3}, s); },
       Elem(4, 8, I16(0) + I16(0) + I16(1) + I16(1) + I16(1) + I16(3))},
      {"PATTABLE", [&] { return new CStrctPatternTable(1, 1, 1, {0x102030}, s); },
       Elem(5, 32, I16(1) + I16(1) + I16(1) + I16(24) + I8(0x10) + I8(0x20) + I8(0x30))},
      {"ELLIPARCCLOSE", [&] { return new CStrctEllipArcClose(std::vector<double>(10, 1.0), 1, s); },
       Elem(4, 19, [] { std::string p; for (int k = 0; k < 10; ++k) p += I16(1); return p + I16(1); }())},
  };
  for (const auto& c : cases) {
    std::unique_ptr<CStructCGM> e(c.Build());
    // Hex text makes a mismatch readable in the failure output, and the name tells which case it
    // was.
    EXPECT_EQ(sHex(Whole(*e).data(), Whole(*e).size()), sHex(c.Expected.data(), c.Expected.size())) << c.Name;
  }
}

// Each block frames raw bytes, then hands the decoded header to the constructor under test. Info
// points into the frame's own buffer, so the frame has to stay in scope as long as the element is
// used.
TEST(MetafoldElements, DecodeParameters) {
  using namespace cgmw;
  CTestState t;
  SGlobalParams& s = t.S;
  {
    // Each vertex is x, y and an edge flag of 16 bits each, so these 18 bytes are three vertices
    // with the flags 1, 1 and 3.
    CFramed f(Elem(4, 8, I16(0) + I16(0) + I16(1) + I16(1) + I16(1) + I16(1) + I16(2) + I16(2) + I16(3)), s, eCGMPolygonSet);
    CStrctPolygonSet set(f.Info);
    EXPECT_EQ(set.rviGetFlags(), (std::vector<int>{1, 1, 3}));
  }
  {
    // The second flag is 7, outside 0 to 3. Parameters are counted singly, x, y and flag for each
    // vertex, so the bad one is number 6. Decoding both leaves a message and throws.
    CFramed f(Elem(4, 8, I16(0) + I16(0) + I16(1) + I16(1) + I16(1) + I16(7) + I16(2) + I16(2) + I16(3)), s, eCGMPolygonSet);
    EXPECT_EQ(SThrownBy([&] { CStrctPolygonSet set(f.Info); }).uId, 38910u);
    EXPECT_TRUE(t.Messages.count(sCgmMsg(metafold_msg::kInvalidParameterAllowedValues, "POLYGONSET", "Param 6(Enum)", "{0, 1, 2, 3}")));
  }
  {
    // The parameters are pairs of score type and on/off value. Type 1 is on, type 3 is switched
    // off by its 0, and type 7 sets none of the flags checked below.
    CFramed f(Elem(5, 41, I16(1) + I16(1) + I16(3) + I16(0) + I16(7) + I16(1)), s, eCGMTextScoreType);
    CStrctTxtScoreType score(f.Info);
    EXPECT_TRUE(score.oIsUnderscore());
    EXPECT_FALSE(score.oIsStrikeout() || score.oIsOverscore() || score.oIsBold());
  }
  {
    // The same 14 zero bytes under two element ids: the direction comes from the kind of element,
    // not from its parameters.
    CFramed f(Elem(4, 20, std::string(14, '\0')), s, eCGMCircularArcCentreReversed);
    EXPECT_TRUE(CStrctCircArcCenter(f.Info).oIsReversed());
    CFramed g(Elem(4, 15, std::string(14, '\0')), s, eCGMCircularArcCentre);
    EXPECT_FALSE(CStrctCircArcCenter(g.Info).oIsReversed());
  }
  {
    // One byte is too short for the 16-bit indicator. That does not throw: the value becomes -1
    // and there are no points.
    CFramed f(Elem(4, 26, I8(0)), s, eCGMPolybezier);
    CStrctPolyBezier bezier(f.Info);
    EXPECT_EQ(bezier.iGetValue(), -1);
    EXPECT_TRUE(bezier.rvGetPoints().empty());
  }
  {
    CFramed f(Elem(0, 19, I16(1) + I16(2) + I16(3) + I16(1) + I16(2) + I16(1) + I16(8) + I16(4) + Fx32(0.5) +
                              Fx32(2) + I16(0) + I16(0) + I16(16) + I16(4)),
              s, eCGMBeginTileArray);
    CStrctBegTileArr tiles(f.Info);
    // The order of the fields is position, path and line direction, tiles along path and line,
    // cells along path and line, the two cell sizes, the image offset and the image's cell counts.
    // Path and line values differ where checked, so a swap would show.
    EXPECT_EQ(tiles.iGetPathDir(), 3);
    EXPECT_EQ(tiles.iGetTilesPath(), 2);
    EXPECT_EQ(tiles.iGetCellsLine(), 4);
    EXPECT_DOUBLE_EQ(tiles.dGetCellSizePath(), 0.5);
    EXPECT_EQ(tiles.iGetNumPath(), 16);
  }
  {
    CFramed f(Elem(1, 13, Str("Helvetica") + Str("T")), s, eCGMFontList);
    EXPECT_EQ(CStrctFontList(f.Info).rvGetNames(), (std::vector<std::string>{"Helvetica", "T"}));
  }
  {
    CFramed f(Elem(1, 14, I16(0) + Str("AB") + I16(1) + Str("C") + I16(2) + Str("D")), s, eCGMCharacterSetList);
    // Three sets are listed, and the tail returned is that of the first.
    EXPECT_EQ(CStrctChrSetList(f.Info).rsGetTail(), "AB");
  }
  {
    // After the start index 4 come ten component bytes, three full RGB triples and one byte over.
    // All ten are kept, not cut to whole triples.
    CFramed f(Elem(5, 34, I8(4) + std::string(10, '\1')), s, eCGMColourTable);
    EXPECT_EQ(CStrctColorTable(f.Info).rviGetComponents().size(), 10u);
  }
  {
    CFramed f(Elem(5, 16, I16(0) + I16(1) + I16(1) + I16(0)), s, eCGMCharacterOrientation);
    CStrctChrOrien orientation(f.Info);
    // The state points to the element itself, not to a copy, so the address is compared. The up
    // vector is read first as (0, 1), then the base vector as (1, 0).
    EXPECT_EQ(s.pCChrOrien, &orientation);
    EXPECT_DOUBLE_EQ(orientation.rSGetUp().y, 1.0);
    EXPECT_DOUBLE_EQ(orientation.rSGetBase().x, 1.0);
  }
}

TEST(MetafoldElements, StateEffects) {
  using namespace cgmw;
  CTestState t;
  SGlobalParams& s = t.S;
  // Line width in VDC with mode 0: 16-bit integer VDC 00 03 is 3.0.
  s.iLineWidthMode = 0;
  CFramed width(Elem(5, 3, I16(3)), s, eCGMLineWidth);
  CStrctLineWidth w(width.Info);
  EXPECT_DOUBLE_EQ(s.dLineWidth, 3.0);
  // Building a marker size from a value does not put it in the state: the size there reads 1.0,
  // not 2.5.
  CStrctMarkerSize marker(2.5, s);
  EXPECT_DOUBLE_EQ(s.dMarkerSize, 1.0);
  // Versions 0 and 5 become 1 with a message; 4 stays.
  for (int v : {0, 5}) {
    // Without this the message left by version 0 would satisfy the check for version 5.
    t.Messages.clear();
    CStrctMfVersion version(v, s);
    EXPECT_EQ(s.iMfVersion, 1);
    EXPECT_TRUE(t.Messages.count(sCgmMsg(metafold_msg::kInvalidMetafileVersionAllowedValues)));
  }
  CStrctMfVersion four(4, s);
  EXPECT_EQ(s.iMfVersion, 4);
  // Hatch definitions: gap widths made positive, a second index kept out.
  t.Messages.clear();
  // Of the gap widths 2, 0 and -4 only the last is changed, to 4; zero passes as it is. The
  // results are checked after PostConstructor, which has to be called separately once the object
  // exists.
  CStrctHatchStyleDef first(-3, 1, SPoint(), SPoint(), 1.0, {2, 0, -4}, {1, 1, 1}, s);
  first.PostConstructor();
  EXPECT_EQ(first.viGetGapWidths(), (std::vector<int>{2, 0, 4}));
  EXPECT_TRUE(t.Messages.count(sCgmMsg(metafold_msg::kInvalidParameterAllowedValues, "HATCHSTYLEDEF", "Gap Widths", "positive")));
  // The same index -3 again: the definition is reported and the map goes on pointing to the first
  // element, which must therefore outlive its use through the state.
  CStrctHatchStyleDef second(-3, 1, SPoint(), SPoint(), 1.0, {1}, {1}, s);
  second.PostConstructor();
  EXPECT_TRUE(t.Messages.count(sCgmMsg(metafold_msg::kStructureIndexRedefined, "HATCHSTYLEDEF", "-3")));
  EXPECT_EQ(s.mpHatchStyleDefs.at(-3), &first);
  // Escape texts are counted; other identifiers leave the counter alone.
  const std::string record = I8(7) + I16(14) + I16(1) + Str("tx");
  // The record's length byte 7 covers a 16-bit type, a 16-bit count and the string "tx" with its
  // own length byte: 2 + 2 + 3. Decoding it twice brings the count for "tx" to 2.
  for (int k = 0; k < 2; ++k) {
    CFramed esc(Elem(6, 1, I16(-4000) + record), s, eCGMEscape);
    CStrctEscape escape(esc.Info);
    EXPECT_EQ(escape.rsGetText(), "tx");
  }
  // The same record under identifier 1, so only the identifier can keep the count at 2.
  CFramed other(Elem(6, 1, I16(1) + record), s, eCGMEscape);
  CStrctEscape ignored(other.Info);
  EXPECT_EQ(s.mpEscapeTexts.at("tx"), 2);
  // Bundles: stored under their index and applied.
  CStrctLineRep rep(2, 3, 1.5, 4, s);
  // Storing files the bundle under its index 2; applying copies its line type and width into the
  // current attributes. The map holds the address of rep, not a copy.
  rep.StoreInGlobals();
  rep.ApplyToGlobals();
  EXPECT_EQ(s.mpLineBundles.at(2), &rep);
  EXPECT_EQ(s.iLineType, 3);
  EXPECT_DOUBLE_EQ(s.dLineWidth, 1.5);
  // Marker size decodes by the marker size mode that the MARKER SIZE
  // SPECIFICATION MODE element set.
  CStrctMarkerSizeSpec spec(0, s);
  EXPECT_EQ(s.iMarkerSizeMode, 0);
  // The mode must be in the state before the size is decoded, since it decides how the bytes are
  // read. With mode 0 the 16-bit value 9 is a VDC length of 9.0.
  CFramed size(Elem(5, 7, I16(9)), s, eCGMMarkerSize);
  EXPECT_DOUBLE_EQ(CStrctMarkerSize(size.Info).dGetValue(), 9.0);
}

TEST(MetafoldElements, BeginMetafileEscapesAndDefaults) {
  using namespace cgmw;
  CTestState t;
  SGlobalParams& s = t.S;
  // The escape sequence at the start of the name switches the metafile to UTF-8; the two bytes
  // after it are one UTF-8 character. Recognising the sequence must not shorten the element, so
  // its length is compared too.
  CFramed utf8(Elem(0, 1, Str("\x1b%/I\xc3\xa4")), s, eCGMBeginMetafile);
  CStrctBegMetaFile named(utf8.Info);
  EXPECT_TRUE(s.oUtf8);
  EXPECT_FALSE(s.oUtf16);
  EXPECT_EQ(named.rSGetInfo().uLen, utf8.Info.uLen);
  CFramed plain(BegMf("x"), s, eCGMBeginMetafile);
  // A name without an escape sequence clears the flag the previous metafile had set in the same
  // state.
  CStrctBegMetaFile second(plain.Info);
  EXPECT_FALSE(s.oUtf8 || s.oUtf16);
  // The length byte promises 20 bytes but only 6 follow, four of the escape sequence and "ab". The
  // string must be refused before the sequence is trusted, and the exception names the element and
  // the parameter.
  CFramed tooLong(Elem(0, 1, I8(20) + "\x1b%/Iab"), s, eCGMBeginMetafile);
  const SThrown thrown = SThrownBy([&] { CStrctBegMetaFile bad(tooLong.Info); });
  EXPECT_EQ(thrown.uId, 38975u);
  EXPECT_EQ(thrown.sParam1, "BEGMF/StrLen");

  // The parameters are complete elements with headers of their own. They are decoded in turn and
  // take effect at once, so the line width is already in the state when the constructor returns.
  CFramed defaults(Elem(1, 12, LineWidth(2.0) + EndFig()), s, eCGMMetafileDefaultsReplacement);
  CStrctMetaDefRepl replacement(defaults.Info);
  EXPECT_DOUBLE_EQ(s.dLineWidth, 2.0);
  ASSERT_EQ(replacement.rvGetElements().size(), 2u);
  EXPECT_EQ(replacement.rvGetElements()[1]->eGetType(), eCGMEndFigure);
  // The second inner header announces 8 bytes for class 5, id 3, but the enclosing element ends
  // right behind it.
  CFramed cut(Elem(1, 12, LineWidth(2.0) + I16((5 << 12) | (3 << 5) | 8)), s, eCGMMetafileDefaultsReplacement);
  const SThrown past = SThrownBy([&] { CStrctMetaDefRepl bad(cut.Info); });
  EXPECT_EQ(past.uId, 38901u);
  EXPECT_EQ(past.sParam1, "BEGMFDEFAULTS");
}

TEST(MetafoldElements, TextAlignmentRewrite) {
  using namespace cgmw;
  CTestState t;
  CFramed f(Elem(5, 18, I16(1) + I16(2) + Fx32(0) + Fx32(0)), t.S, eCGMTextAlignment);
  CStrctTxtAlign align(f.Info);
  EXPECT_EQ(t.S.pCTxtAlign, &align);
  // The setters write a new encoding. The header word 52 4c is class 5, id 18 and 12 parameter
  // bytes; alignments 1 and 2 become 3 and 5. The framed buffer still holds the old values, so a
  // change does not write into the bytes the element was read from.
  align.SetHorAlign(3);
  align.SetVerAlign(5);
  EXPECT_EQ(sHex(align.rSGetInfo().pcData, 6), "52 4c 00 03 00 05");
  EXPECT_EQ(sHex(f.Bytes.data(), 6), "52 4c 00 01 00 02");
}

TEST(MetafoldElements, RestrictedTextEditing) {
  using namespace cgmw;
  CTestState t;
  // The alignment is put in the state first because it governs how a text's box lies around its
  // point.
  CStrctTxtAlign align(1, 5, 0, 0, t.S);
  CStrctResText text("ab", 10, 20, 8, 4, true, t.S);
  const std::string built = sHex(text.rSGetInfo().pcData, text.rSGetInfo().uLen + 2);
  const std::string expected = Elem(4, 5, I16(8) + I16(4) + I16(10) + I16(20) + I16(1) + Str("ab"));
  // Thirteen parameter bytes make 15 with the header. The writer adds a pad byte that uLen leaves
  // out, so the comparison stops before it.
  EXPECT_EQ(built, sHex(expected.data(), text.rSGetInfo().uLen + 2));
  text.PostConstructor();
  // The box grows with the text: 8 units for two characters are 4 for each, so four characters
  // take 16.
  text.SetText("abcd");
  EXPECT_DOUBLE_EQ(text.dGetDeltaW(), 16);
  text.Shift(1, 2);
  // Reading the edited element back shows that its encoding follows the edits, not only its
  // members.
  CFramed back(std::string(text.rSGetInfo().pcData, text.rSGetInfo().uLen + 2), t.S, eCGMRestrictedText);
  CStrctResText read(back.Info);
  EXPECT_EQ(read.rsGetText(), "abcd");
  EXPECT_DOUBLE_EQ(read.rSGetPoint().x, 11);
  EXPECT_DOUBLE_EQ(read.dGetDeltaW(), 16);
  const SPoint box[2] = {SPoint(0, 0), SPoint(100, 100)};
  EXPECT_TRUE(text.oIsInside(box));
  // The corners start inverted, so the first box met sets both of them. After the shift the text
  // starts at x = 11 and is 16 wide, which puts the right edge at 27.
  SPoint extent[2] = {SPoint(1e300, 1e300), SPoint(-1e300, -1e300)};
  text.GetExtent(extent);
  EXPECT_DOUBLE_EQ(extent[1].x, 27);
}

TEST(MetafoldElements, CellArrayAndPatternTable) {
  using namespace cgmw;
  CTestState t;
  SGlobalParams& s = t.S;
  s.oDirectColor = true;
  // Direct colour of 24 bits takes three bytes a cell, so a row of three cells has 9 bytes and is
  // padded to an even 10. The check subtracts 2 from uLen for the length word of the long header.
  CStrctCellArr cells(SPoint(), SPoint(), SPoint(), 3, 2, 24, std::vector<int>(6, 0x010203), s);
  // 16-bit VDC and integers: 12 + 6 + 2 bytes of head, rows of 9 + 1 pad.
  EXPECT_EQ(cells.rSGetInfo().uLen - 2, 20u + 2 * 10);
  // A precision of 3 bits is refused with one id, and a list of one colour for 2 x 1 cells with
  // another.
  EXPECT_EQ(SThrownBy([&] { CStrctCellArr bad(SPoint(), SPoint(), SPoint(), 1, 1, 3, {0}, s); }).uId, 38936u);
  EXPECT_EQ(SThrownBy([&] { CStrctCellArr bad(SPoint(), SPoint(), SPoint(), 2, 1, 8, {0}, s); }).uId, 38940u);
  // Every allowed byte precision fits its list.
  for (int prec : {8, 16, 32}) {
    CStrctCellArr any(SPoint(), SPoint(), SPoint(), 3, 1, prec, {1, 2, 3}, s);
    // Whole adds the pad byte where needed, so the frame holds the element as it would stand in a
    // file.
    CFramed back(Whole(any), s, eCGMCellArray);
    EXPECT_EQ(CStrctCellArr(back.Info).iGetLocalPrec(), prec);
  }
  // The last of the 3 x 2 cells needs all 24 bits, so a precision chosen from the small values
  // before it would lose part of it.
  CStrctPatternTable table(1, 3, 2, {0, 1, 2, 3, 4, 0x0A0B0C}, s);
  CFramed back(Whole(table), s, eCGMPatternTable);
  CStrctPatternTable read(back.Info);
  EXPECT_EQ(read.rviGetCells()[5], 0x0A0B0C);
  // Cells past the element's bytes are 0.
  CFramed shortTable(Elem(5, 32, I16(1) + I16(2) + I16(1) + I16(8) + I8(7)), s, eCGMPatternTable);
  EXPECT_EQ(CStrctPatternTable(shortTable.Info).rviGetCells(), (std::vector<int>{7, 0}));
}

TEST(MetafoldElements, AttributeFromRecordLinksToTheInfosParent) {
  CTestState t;
  CStrctBegAppStr parent("spot", "grobject", 0, t.S);
  SInfo info;
  // Only the parent is set in this info; it is how an element built from values learns which
  // structure it belongs to.
  info.pCParent = &parent;
  const CSDR linkRecord("http://x", t.S);
  CStrctAppStrAttr link("linkuri", linkRecord, t.S, info);
  EXPECT_EQ(link.pCGetParent(), &parent);
  // The link attribute alone turns its parent into a hotspot.
  EXPECT_TRUE(parent.oIsHotspot());
  const CSDR region(0.0, 0.0, 4.0, 2.0, t.S);
  CStrctAppStrAttr area("region", region, t.S, info);
  // Four numbers are two corners, so the region is a rectangle kept as two points.
  EXPECT_EQ(parent.iGetRegionType(), CStrctBegAppStr::HOTSPOT_TYPE_RECTANGLE);
  EXPECT_EQ(parent.rvGetRegion().size(), 2u);
  // Without an info there is no parent to join, so the structure gets no name from this attribute.
  CStrctAppStrAttr unlinked("name", CSDR("n", t.S), t.S);
  EXPECT_EQ(parent.pCGetStrctName(), nullptr);
}

TEST(MetafoldElements, TextsFromValuesJoinTheirHotspot) {
  CTestState t;
  CStrctBegAppStr spot("spot", "grobject", 0, t.S);
  SInfo info;
  info.pCParent = &spot;
  CStrctAppStrAttr link("linkuri", CSDR("http://x", t.S), t.S, info);
  // Each text adds itself to the structure named in info as it is built, so the order matters. A
  // new restricted text is set off by a blank, while the appended text continues the last one
  // directly: "A", "A B", "A BC".
  CStrctResText a("A", 0, 0, 1, 1, true, t.S, info);
  CStrctResText b("B", 0, 0, 1, 1, true, t.S, info);
  CStrctAppText c(false, "C", t.S, info);
  EXPECT_EQ(spot.rsGetHSText(), "A BC");
  EXPECT_EQ(c.pCGetParent(), &spot);
  EXPECT_FALSE(c.oIsFinal());
  std::string listing;
  c.Out(CStructCGM::eOutListParams, nullptr, listing);
  EXPECT_EQ(listing, "Text=C NOTFINAL");
  // Built without an info, this text leaves the hotspot's text alone.
  CStrctResText plain("D", 0, 0, 1, 1, true, t.S);
  EXPECT_EQ(spot.rsGetHSText(), "A BC");
}

TEST(MetafoldElements, PngTileKeepsItsHeadInTheRecord) {
  CTestState t;
  std::string image(1000, '\0');
  // Neighbouring bytes differ and the pattern repeats only after 256 bytes, so data copied from a
  // slightly wrong offset would not match.
  for (std::size_t k = 0; k < image.size(); ++k) image[k] = static_cast<char>(k * 7);
  CStrctTile built(image.data(), 1000, CStructBaseTile::ePng, t.S, 0, 8, nullptr);
  const std::string bytes = Whole(built);
  // Long header, compression, padding, precision, record of 30 bytes, bitmap, pad byte.
  ASSERT_EQ(bytes.size(), 4u + 6 + 30 + 975 + 1);
  // The bitmap starts after 4 + 6 + 30 bytes. The first 25 bytes of the image are in the record
  // and the other 975 follow here, so neither part repeats the other.
  EXPECT_EQ(bytes.substr(40, 975), image.substr(25));
  CFramed f(bytes, t.S, eCGMTile);
  CStrctTile read(f.Info);
  ASSERT_EQ(read.pCGetCSDR()->eGetTypeAt(0), CSDR::eSdrBitStream);
  // head refers to data reached through this copy, so the copy has to stay alive while head is
  // used.
  CSDR record(*read.pCGetCSDR());
  const CSDR::CValue::SBitStream& head = record.rSGetValueAt(0);
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(head.pucData), head.uLen), image.substr(0, 25));
  // An image shorter than the 25-byte head goes into the record whole, and the recorded length is
  // 3, not 25.
  const char tiny[3] = {1, 2, 3};
  CStrctTile shortImage(tiny, 3, CStructBaseTile::ePng, t.S, 0, 8, nullptr);
  EXPECT_EQ(shortImage.pCGetCSDR()->rvGetValues().at(0)->SBits.uLen, 3u);
}

TEST(MetafoldElements, ListingOfTextsAndStructures) {
  using namespace cgmw;
  CTestState t;
  SGlobalParams& s = t.S;
  // The final flag 0 after the point gives NOTFINAL in the listing. The four frames stand outside
  // the table because its functions decode them only when the loop below calls them.
  CFramed text(Elem(4, 4, I16(3) + I16(-2) + I16(0) + Str("Hi")), s, eCGMText);
  CFramed append(Elem(4, 6, I16(1) + Str("C")), s, eCGMAppendText);
  CFramed begin(Elem(0, 21, Str("IsoL1") + Str("layer") + I16(1)), s, eCGMBeginApplicationStructure);
  CFramed region(ApsAttrRegion(1, {0, 1, 10, 20}), s, eCGMApplicationStructureAttribute);
  const struct {
    const char* Name;
    std::function<CStructCGM*()> Build;
    const char* Expected;
  } cases[] = {
      {"TEXT", [&] { return new CStrctText(text.Info); }, "Text=Hi Point=(3, -2) NOTFINAL"},
      {"RESTRTEXT", [&] { return new CStrctResText("ab", 1.5, 2, 8, 4, true, s); },
       "Text=ab Point=(1.5, 2), Delta=(8, 4) FINAL"},
      {"APNDTEXT", [&] { return new CStrctAppText(append.Info); }, "Text=C FINAL"},
      {"BEGAPS", [&] { return new CStrctBegAppStr(begin.Info); }, "Ident=IsoL1 Type=layer Flag=1"},
      {"APSATTR", [&] { return new CStrctAppStrAttr(region.Info); }, "region Data=1 0 1 10 20 "},
      {"APSATTR", [&] { return new CStrctAppStrAttr("name", "v", s); }, "name Data='v' "},
  };
  // In the region listing the first 1 is the region type and 0 1 10 20 are the corners; the blank
  // at the end belongs to the expected text. The restricted text lists x as the 1.5 it was given.
  for (const auto& c : cases) {
    std::unique_ptr<CStructCGM> e(c.Build());
    std::string listing;
    e->Out(CStructCGM::eOutListParams, nullptr, listing);
    EXPECT_EQ(listing, c.Expected) << c.Name;
  }
}
