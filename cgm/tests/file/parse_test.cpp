// Reading binary CGM files: loading errors, the element loop, nesting repair,
// sizes, factories, state effects and hotspots, and writing back unchanged.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <thread>
#include <vector>

#include "../cgm_test_support.h"
#include "cgm_writer.h"
#include "elements/descriptors.h"
#include "elements/primitives.h"
#include "elements/structures.h"
#include "fundel/messages.h"
#include "metafold/file.h"
#include "metafold/message_ids.h"
#include "metafold/messages.h"
#include "temp_folder.h"
#include "win/utf8.h"

namespace {


// Writes the bytes to a file of its own, parses it at once and keeps the outcome. An error is
// stored in Thrown instead of leaving the constructor, so the tests can look at failed parses too.
// The elements belong to File, and pointers to them are valid only as long as this object lives
// and is not parsed again.
struct CParsed {
  CTempFolder Folder;
  std::string Path;
  // A set, so a message that occurs twice is kept once and its order is lost.
  std::set<std::string> Messages;
  // Declared after Folder and Messages and so destroyed before them.
  std::unique_ptr<CFileCGM> File;
  SThrown Thrown;
  explicit CParsed(const std::string& bytes, CStructCGM::eOutput output = CStructCGM::eOutSaveSvg) {
    Path = Folder / "f.cgm";
    PutFile(Path, bytes);
    File = std::make_unique<CFileCGM>(Path);
    Thrown = SThrownBy([&] { File->Parse(output, &Messages); });
  }
  std::vector<eCGMElem> Types() const {
    std::vector<eCGMElem> types;
    for (const CStructCGM* e : File->rGetElements()) types.push_back(e->eGetType());
    return types;
  }
  bool Has(const std::string& text) const { return Messages.count(text) > 0; }
};

// A complete file whose END PICTURE stands inside a figure: the END
// METAFILE closes the figure, the repair the picture and the metafile.
std::string UnclosedPicture() {
  using namespace cgmw;
  return BegMf("a") + BegPic("p") + BegFig() + Polyline({0, 0, 1, 1}) + EndPic() + EndMf();
}

// Adds six elements: four before the body and two after it. Tests that count elements rely on
// this.
std::string Wrap(const std::string& body) {
  using namespace cgmw;
  return BegMf("m") + MfVersion(1) + BegPic("p") + BegPicBody() + body + EndPic() + EndMf(); }

}  // namespace

// Checks the helper against hex worked out by hand, since the other tests take its output as
// correct. BegMf("ab") is class 0, id 1 and length 3, hence 00 23, with a pad at the end. The last
// row compares only the header and partition word.
TEST(MetafoldWriter, MatchesHandMadeBytes) {
  using namespace cgmw;
  const struct {
    std::string Written, Expected;
  } cases[] = {
      {BegMf("ab"), "00 23 02 61 62 00"},
      {EndMf(), "00 40"},
      {BegPic("p"), "00 62 01 70"},
      {EndPic(), "00 a0"},
      {MfVersion(4), "10 22 00 04"},
      {VdcExt(0, 0, 100, 50), "20 c8 00 00 00 00 00 64 00 32"},
      {Polyline({1, 2, 3, 4}), "40 28 00 01 00 02 00 03 00 04"},
      {Circle(5, 6, 7), "41 86 00 05 00 06 00 07"},
      {LineWidth(2.0), "50 64 00 02 00 00"},
      {Text(1, 2, "A"), "40 88 00 01 00 02 00 01 01 41"},
      {BegFig(), "01 00"},
      {Elem(4, 1, std::string(40, '\0')).substr(0, 4), "40 3f 00 28"},
  };
  for (const auto& c : cases) EXPECT_EQ(sHex(c.Written.data(), c.Written.size()), c.Expected);
}

TEST(MetafoldParse, LoadingErrors) {
  using namespace cgmw;
  CTempFolder folder;
  // Constructing the object for a file that does not exist must not throw; the error comes from
  // Parse.
  CFileCGM missing(folder / "none.cgm");
  EXPECT_EQ(SThrownBy([&] { missing.Parse(CStructCGM::eOutSaveSvg, nullptr); }).uId, 39014u);
  PutFile(folder / "empty.cgm", "");
  CFileCGM empty(folder / "empty.cgm");
  EXPECT_EQ(SThrownBy([&] { empty.Parse(CStructCGM::eOutSaveSvg, nullptr); }).uId, 39091u);
  EXPECT_EQ(CParsed("ISOF rest").Thrown.uId, 38908u);
  // Three characters are too few for the rejected "ISOF" start, so this input must fail
  // differently or not at all, and it is not taken for binary.
  CParsed iso("ISO");
  EXPECT_NE(iso.Thrown.uId, 38908u);
  EXPECT_FALSE(iso.File->oIsBinary());
  // The last element claims more bytes than remain.
  const std::string head = BegMf("m");
  // The header announces eight bytes and two follow. Here the error names the element itself and
  // the offset where it starts: BegMf("m") is 2 + 2 = 4 bytes long, hence 0x0004.
  CParsed truncated(head + I16((4 << 12) | (1 << 5) | 8) + I16(1));
  EXPECT_EQ(truncated.Thrown.uId, 38901u);
  EXPECT_EQ(truncated.Thrown.sParam1, "LINE");
  EXPECT_EQ(truncated.Thrown.sParam2, "0x0004");
}

TEST(MetafoldParse, BinaryLoopMessagesAndRepair) {
  using namespace cgmw;
  CParsed twice(BegMf("a") + BegMf("b") + EndMf());
  EXPECT_EQ(twice.Thrown.uId, 0u);
  // The second BEGMF starts behind the four bytes of the first. It is reported and left out of the
  // element list, and parsing goes on.
  EXPECT_TRUE(twice.Has(sCgmMsg(metafold_msg::kStructureBegmfOccursMultipleTimes, "0x0004")));
  EXPECT_EQ(twice.Types(), (std::vector<eCGMElem>{eCGMBeginMetafile, eCGMEndMetafile}));

  // A single zero byte behind END METAFILE is enough for the message, and the exact file next to
  // it shows that it does not appear without cause.
  CParsed padded(BegMf("a") + EndMf() + std::string(1, '\0'));
  EXPECT_TRUE(padded.Has(sCgmMsg(metafold_msg::kThereAdditionalUnexpectedBytesAfter)));
  CParsed exact(BegMf("a") + EndMf());
  EXPECT_FALSE(exact.Has(sCgmMsg(metafold_msg::kThereAdditionalUnexpectedBytesAfter)));

  // Three structures are opened and four closed, the first END PICTURE while the figure is still
  // the innermost one. This is reported but is no error.
  CParsed wrongEnd(BegMf("a") + BegPic("p") + BegFig() + EndPic() + EndFig() + EndPic() + EndMf());
  EXPECT_EQ(wrongEnd.Thrown.uId, 0u);
  EXPECT_TRUE(wrongEnd.Has(sCgmMsg(metafold_msg::kMoreStructureLevelsClosedThan)));

  CParsed unclosed(UnclosedPicture());
  EXPECT_EQ(unclosed.Thrown.uId, 0u);
  EXPECT_TRUE(unclosed.Has(sCgmMsg(metafold_msg::kMoreStructureLevelsClosedThan)));
  EXPECT_TRUE(unclosed.Has(sCgmMsg(metafold_msg::kStructureNotClosed, "BEGPIC")));
  EXPECT_TRUE(unclosed.Has(sCgmMsg(metafold_msg::kStructureNotClosed, "BEGMF")));
  const auto types = unclosed.Types();
  // Six elements come from the file and two are added by the repair, innermost structure first.
  // ASSERT protects the two indexed reads below.
  ASSERT_EQ(types.size(), 8u);
  EXPECT_EQ(types[6], eCGMEndPicture);
  EXPECT_EQ(types[7], eCGMEndMetafile);

  // Data that end before END METAFILE are a file cut short, not repaired.
  CParsed cut(BegMf("a") + BegPic("p") + Polyline({0, 0, 1, 1}));
  EXPECT_EQ(cut.Thrown.uId, 38901u);

  // A second begin of the same kind inside the first is refused with an error instead of being
  // repaired.
  CParsed compound(BegMf("a") + BegPic("p") + Elem(0, 15, "") + Elem(0, 15, "") + EndMf());
  EXPECT_EQ(compound.Thrown.uId, 38952u);
}

TEST(MetafoldParse, MessagesInTheRunLanguageAsUtf8) {
  using namespace cgmw;
  // The setting outlives this test, so it is kept here and put back for the others.
  const eLanguage before = eGetBasicLanguage();
  // The German literal is split after \xB6 because a hex escape takes in all hex digits that
  // follow, and the next letters are two f's.
  const struct {
    eLanguage eLang;
    const char* pcClosed;  // 38902
    const char* pcUnclosed;  // 38971
  } cases[] = {
      {eLangEnglish, "More structure levels closed than opened.", "The structure 'BEGPIC' was not closed."},
      {eLangGerman, "Es wurden mehr Strukturebenen geschlossen als ge\xC3\xB6" "ffnet.",
       "Die Struktur 'BEGPIC' wurde nicht geschlossen."},
  };
  for (const auto& c : cases) {
    // Must come before the parses, as messages are worded while parsing. It is restored before the
    // checks, which shows that the stored texts no longer depend on it.
    SetBasicLanguage(c.eLang, false);
    CParsed wrongEnd(BegMf("a") + BegPic("p") + BegFig() + EndPic() + EndFig() + EndPic() + EndMf());
    CParsed unclosed(UnclosedPicture());
    SetBasicLanguage(before, false);
    EXPECT_TRUE(wrongEnd.Has(c.pcClosed)) << c.eLang;
    EXPECT_TRUE(unclosed.Has(c.pcUnclosed)) << c.eLang;
    for (const CParsed* parsed : {&wrongEnd, &unclosed}) {
      for (const std::string& text : parsed->Messages) {
        const std::wstring decoded = sUtf8ToUtf16(text);
        // U+FFFD is what a decoder puts in place of bytes that are not UTF-8. Coming back to the
        // same bytes shows in addition that nothing was lost.
        EXPECT_EQ(decoded.find(L'\xFFFD'), std::wstring::npos) << text;
        EXPECT_EQ(sUtf16ToUtf8(decoded), text);
      }
    }
  }
}

TEST(MetafoldParse, SizesFactoriesAndCleanUp) {
  using namespace cgmw;
  CParsed metric(BegMf("a") + ScalingMetric(0.5) + BegPic("p") + VdcExt(0, 0, 10, 10) + VdcExt(0, 0, 200, 100) +
                 BegPicBody() + EndPic() + EndMf());
  double w = 0, h = 0;
  metric.File->GetSize(w, h);
  // The last extent counts: 200 * 0.5 = 100 and 100 * 0.5 = 50. The first one, 10 by 10, would
  // have given 5 by 5.
  EXPECT_DOUBLE_EQ(w, 100.0);
  EXPECT_DOUBLE_EQ(h, 50.0);

  // One file for three modes: the full parse builds the specific circle class, the hotspot parse
  // lists the circle without that class, and the descriptor parse keeps only the two descriptions.
  const std::string file = Wrap(MfDesc("one") + Circle(5, 5, 2) + MfDesc("two") + Elem(4, 23, I16(0) + I16(0) + I16(1) + I16(1) + I16(2) + I16(0)));
  CParsed hs(file, CStructCGM::eOutParseHotspots);
  CParsed all(file, CStructCGM::eOutSaveSvg);
  ASSERT_EQ(all.Thrown.uId, 0u);
  CParsed meta(file, CStructCGM::eOutParseDescriptors);
  auto findCircle = [](const CParsed& p) -> const CStructCGM* {
    for (const CStructCGM* e : p.File->rGetElements())
      if (e->eGetType() == eCGMCircle) return e;
    return nullptr;
  };
  // Needed for the next check to mean anything: dynamic_cast of a null pointer is null as well, so
  // a circle that was not found would pass it.
  ASSERT_TRUE(findCircle(hs) && findCircle(all));
  EXPECT_EQ(dynamic_cast<const CStrctCircle*>(findCircle(hs)), nullptr);
  EXPECT_NE(dynamic_cast<const CStrctCircle*>(findCircle(all)), nullptr);
  EXPECT_EQ(meta.Types(), (std::vector<eCGMElem>{eCGMMetafileDescription, eCGMMetafileDescription}));
  EXPECT_EQ(meta.File->rSGetGlobalParams().vsMfDescriptions, (std::vector<std::string>{"one", "two"}));
  for (const CStructCGM* e : all.File->rGetElements())
    if (e->eGetType() == eCGMParabolicArc) {
      // typeid compares the exact class, so an object of a derived class would fail here, where a
      // dynamic_cast would still succeed.
      EXPECT_EQ(typeid(*e), typeid(CStructCGM));
    }

  // A second Parse frees what the first built and starts afresh.
  const std::size_t count = all.File->rGetElements().size();
  // Element pointers taken from this file before are not used after this line.
  all.File->Parse(CStructCGM::eOutSaveSvg, nullptr);
  EXPECT_EQ(all.File->rGetElements().size(), count);
  EXPECT_EQ(all.File->rvGetPictures().size(), 1u);

  // Comes while other parsed files are still alive; the types of all are read again below, so the
  // clean-up must leave its elements intact.
  CleanUpCGM();
  CParsed again(file);
  EXPECT_EQ(again.Thrown.uId, 0u);
  EXPECT_EQ(again.Types(), all.Types());
}

TEST(MetafoldParse, StateEffects) {
  using namespace cgmw;
  // Each part of the body triggers one effect. Version 5 is out of range, so the 1 written by Wrap
  // stays. The element of class 1, id 12 carries a complete LINE WIDTH as its parameters, which
  // sets the default to 2.0. The polyline has one point instead of two, the circle has radius 0,
  // and the indicator names region 4 while only 3 was begun.
  CParsed p(Wrap(Elem(1, 1, I16(5)) + Elem(1, 12, Elem(5, 3, Fx32(2.0))) + Polyline({0, 0}) +
                 Elem(5, 34, I8(0) + I8(255) + I8(0) + I8(0) + I8(0) + I8(0) + I8(255)) + Circle(1, 1, 0) +
                 BegProt(3) + ProtInd(4, 1) + BegFig() + BegFig() + EndFig() + EndFig()));
  ASSERT_EQ(p.Thrown.uId, 0u) << p.Thrown.sParam1;
  const SGlobalParams& s = p.File->rSGetGlobalParams();
  EXPECT_EQ(s.iMfVersion, 1);
  EXPECT_TRUE(p.Has(sCgmMsg(metafold_msg::kInvalidMetafileVersionAllowedValues)));
  EXPECT_DOUBLE_EQ(s.dLineWidth, 2.0);
  EXPECT_TRUE(p.Has(sCgmMsg(metafold_msg::kDieStructureDoesNotContains, "Polyline", "2")));
  EXPECT_TRUE(p.Has(sCgmMsg(metafold_msg::kGeometricDegeneracyCircleRadiusR)));
  EXPECT_TRUE(p.Has(sCgmMsg(metafold_msg::kCGMGraphicUsesUndefinedIndex, "PROTECTION REGION INDICATOR")));
  std::vector<const CStructCGMZero*> ends;
  std::vector<const CStructCGM*> begins;
  for (const CStructCGM* e : p.File->rGetElements()) {
    if (e->eGetType() == eCGMBeginFigure) begins.push_back(e);
    if (e->eGetType() == eCGMEndFigure) ends.push_back(dynamic_cast<const CStructCGMZero*>(e));
  }
  ASSERT_EQ(ends.size(), 2u);
  // Figures close in reverse order: the first END belongs to the inner begin, which is the second
  // in the list.
  EXPECT_EQ(ends[0]->pCGetStructPtr(), begins[1]);
  EXPECT_EQ(ends[1]->pCGetStructPtr(), begins[0]);
}

TEST(MetafoldParse, ColourTablesAndRealPrecisions) {
  using namespace cgmw;
  // The first element fills entries 2 and 3, the second one overwrites entry 3. Red is the lowest
  // byte, so 255, 0, 0 gives 255 and 1, 2, 3 gives 0x030201.
  CParsed table(Wrap(Elem(5, 34, I8(2) + I8(255) + I8(0) + I8(0) + I8(0) + I8(0) + I8(255)) +
                     Elem(5, 34, I8(3) + I8(1) + I8(2) + I8(3))));
  ASSERT_EQ(table.Thrown.uId, 0u);
  const auto& ct = table.File->rSGetGlobalParams().mpColorTable;
  EXPECT_EQ(ct.at(2), 255u);
  EXPECT_EQ(ct.at(3), 0x030201u);
  // After the start index four bytes remain, which is not a whole number of three-byte colours.
  EXPECT_EQ(CParsed(Wrap(Elem(5, 34, I8(0) + I8(1) + I8(2) + I8(3) + I8(4)))).Thrown.uId, 38938u);
  const struct {
    // Form and the two widths together select the real precision. Widths 9 and 23 mean Float32
    // whatever Form says, while 16 and 16 are valid only with Form 1.
    int Form, W1, W2;
    DWORD Thrown;
    CStructCGM::eRealPrec Code;
  } cases[] = {{1, 16, 16, 0, CStructCGM::eFixed32}, {1, 32, 32, 0, CStructCGM::eFixed64},
               {0, 9, 23, 0, CStructCGM::eFloat32},  {1, 9, 23, 0, CStructCGM::eFloat32},
               {0, 16, 16, 38911, CStructCGM::eFixed32}, {0, 10, 20, 38911, CStructCGM::eFixed32}};
  for (const auto& c : cases) {
    CParsed p(BegMf("m") + Elem(1, 5, I16(c.Form) + I16(c.W1) + I16(c.W2)) + EndMf());
    EXPECT_EQ(p.Thrown.uId, c.Thrown) << c.Form << c.W1;
    // After an error the precision is not checked, so Code is only a filler in the last two rows.
    if (!c.Thrown) {
      EXPECT_EQ(p.File->rSGetGlobalParams().eRealPrec, c.Code);
    }
    // Fixed64 is accepted, but it is the one form that has to leave a message.
    EXPECT_EQ(p.Has(sCgmMsg(metafold_msg::kGraphicUsesRealPrecisionFixed)), c.Code == CStructCGM::eFixed64 && !c.Thrown);
  }
  // An 8-bit integer precision changes how a later METAFILE VERSION reads.
  CParsed prec(BegMf("m") + Elem(1, 4, I16(8)) + Elem(1, 1, I8(4)) + EndMf());
  ASSERT_EQ(prec.Thrown.uId, 0u);
  EXPECT_EQ(prec.File->rSGetGlobalParams().iMfVersion, 4);
}

TEST(MetafoldParse, Hotspots) {
  using namespace cgmw;
  // Outside the hotspots, the last text holds an ICN. The first two hotspots differ in their ident
  // only by case, and only two of the three structures end up in the list.
  CParsed p(Wrap(BegAps("IsoLayer1", "grobject") + ApsAttrStr("linkuri", "x") + EndAps() +
                 BegAps("isolayer1", "grobject") + ApsAttrStr("linkuri", "x") + ApsAttrStr("visibility", "Off") +
                 Text(0, 0, "A") + Text(0, 0, "B") + AppendText("C") + EndAps() +
                 BegAps("r5", "GROBJECT") + ApsAttrRegion(5, {0, 0, 10, 10}) + ApsAttrStr("visibility", "hidden") +
                 ApsAttrStr("name", "n") + Text(0, 0, "K") + EndAps() + Text(0, 0, " icn-abc ")));
  ASSERT_EQ(p.Thrown.uId, 0u) << p.Thrown.uId << p.Thrown.sParam1;
  const auto& hotspots = p.File->rvGetHotspots();
  ASSERT_EQ(hotspots.size(), 2u);
  EXPECT_EQ(hotspots[0]->rsGetIdent(), "isolayer1");
  // Separate texts are joined with a blank, but appended text follows directly: A, then B with C.
  EXPECT_EQ(hotspots[0]->rsGetHSText(), "A BC");
  // "Off" counts as off, so the value is compared without regard to case. The structure type is
  // not: "GROBJECT" is no grobject.
  EXPECT_FALSE(hotspots[0]->oIsVisible());
  EXPECT_FALSE(hotspots[1]->oIsGrObject());
  // "hidden" is not an allowed value. It is reported below and leaves the hotspot visible.
  EXPECT_TRUE(hotspots[1]->oIsVisible());
  EXPECT_TRUE(p.Has(sCgmMsg(metafold_msg::kHotspotIDInvalidRegionType, "r5", "5", "1", "4")));
  EXPECT_TRUE(p.Has(sCgmMsg(metafold_msg::kInvalidParameterAllowedValues, "BegApsAttr", "Param 1 (String)", "{on | off | inherit}")));
  EXPECT_TRUE(hotspots[1]->oIsSingleChar());
  // Changes the name, so it must run before the next check: from the name "n" and the single
  // character K it makes "$_$K".
  EXPECT_TRUE(hotspots[1]->oCorrectHotspot());
  EXPECT_EQ(hotspots[1]->rsGetHSName(), "$_$K");
  EXPECT_EQ(p.File->rSGetGlobalParams().setIcns, (std::set<std::string>{"ABC"}));

  const struct {
    std::string In, Out;
    bool Icn;
  } icns[] = {{" icn-abc ", "ABC", true}, {"a-b-c-d-e-f-g-h-i", "A-B-C-D-E-F-G-H-I", true},
              {"a-b-c-d-e-f-g-h", "A-B-C-D-E-F-G-H", false}, {"a-b-c-d-e-f-g-h-i-j", "A-B-C-D-E-F-G-H-I-J", false}};
  // oContainsICN works on its argument: the text is trimmed, put in capitals and freed of the ICN-
  // prefix, even when the answer is false. Without the prefix exactly nine parts pass here, while
  // eight and ten do not. Hence the copy in text.
  for (const auto& c : icns) {
    std::string text = c.In;
    EXPECT_EQ(CStrctResText::oContainsICN(text), c.Icn) << c.In;
    EXPECT_EQ(text, c.Out);
  }
  EXPECT_TRUE(CStrctText::oIsBlank(""));
  // \xA0 is the no-break space of Latin-1.
  EXPECT_TRUE(CStrctText::oIsBlank("\t\xA0"));
  EXPECT_FALSE(CStrctText::oIsBlank("a"));
}

TEST(MetafoldParse, TextHeightFromMeasure) {
  using namespace cgmw;
  // Returns a fixed size instead of measuring, so the results do not depend on the installed
  // fonts.
  struct CFake : ITextMeasure {
    double W, H;
    CFake(double w, double h) : W(w), H(h) {}
    bool oMeasure(const std::string&, const std::string&, double& w, double& h) override {
      w = W;
      h = H;
      return true;
    }
  };
  CFake square(512, 512), wide(1024, 512), tall(256, 512);
  double w = 10, h = 3;
  // For text at least as wide as it is high, the height follows from the width: 10 * 512 / 512 =
  // 10, and 10 * 512 / 1024 = 5 for the wide one.
  CStrctText::CalcTextHeight("x", "Arial", w, h, square);
  EXPECT_DOUBLE_EQ(h, 10);
  w = 10, h = 3;
  CStrctText::CalcTextHeight("x", "Arial", w, h, wide);
  EXPECT_DOUBLE_EQ(h, 5);
  w = 10, h = 3;
  // Text higher than wide goes the other way round: the height is the fixed side and the width
  // becomes 3 * 256 / 512 = 1.5.
  CStrctText::CalcTextHeight("x", "Arial", w, h, tall);
  EXPECT_DOUBLE_EQ(w, 1.5);
  // The system's fonts: a long line is wider than high.
  w = 100, h = 100;
  CStrctText::CalcTextHeight("a long line of text", "Liberation Sans", w, h);
  EXPECT_DOUBLE_EQ(w, 100);
  // A loose bound, because the measured height depends on the font that the system provides.
  EXPECT_LT(h, 30);
}

TEST(MetafoldParse, WritesBackByteForByte) {
  using namespace cgmw;
  // The name starts with the escape sequence that announces UTF-8, which has to set oUtf8 and
  // still be written back. Forty values are 80 bytes, so the polyline also tests the long form,
  // and the defaults element tests nested parameters.
  const std::string file = BegMf(std::string("\x1b%/I") + "na\xc3\xa4me") + MfDesc("d") +
                           Elem(1, 12, Elem(5, 3, Fx32(2.0))) + BegPic("p") + BegPicBody() +
                           Polyline(std::vector<int>(40, 7)) + Text(1, 2, "abc") + EndPic() + EndMf();
  CParsed p(file);
  ASSERT_EQ(p.Thrown.uId, 0u);
  CTempFolder out;
  FILE* f = std::fopen((out / "o.cgm").c_str(), "wb");
  for (const CStructCGM* e : p.File->rGetElements()) e->Out(f);
  // Closing flushes the buffered bytes; reading the file earlier could find it incomplete.
  std::fclose(f);
  EXPECT_EQ(GetFile(out / "o.cgm"), file);
  EXPECT_TRUE(p.File->rSGetGlobalParams().oUtf8);
}

TEST(MetafoldParse, ThreadsParseDifferentFiles) {
  using namespace cgmw;
  std::vector<std::thread> threads;
  // Sized before the threads start, so no element moves. It holds int and not bool because
  // std::vector<bool> packs neighbours into one byte, and writes from different threads would then
  // collide.
  std::vector<int> ok(8, 0);
  for (int t = 0; t < 8; ++t)
    threads.emplace_back([t, &ok] {
      CParsed p(Wrap(Polyline({0, 0, t, t}) + Text(0, 0, std::to_string(t))));
      // The six elements of Wrap and the two of the body. The thread only stores the result, and
      // it is checked after all threads have been joined.
      ok[static_cast<std::size_t>(t)] = p.Thrown.uId == 0 && p.File->rGetElements().size() == 8;
    });
  for (auto& th : threads) th.join();
  EXPECT_EQ(ok, std::vector<int>(8, 1));
}
