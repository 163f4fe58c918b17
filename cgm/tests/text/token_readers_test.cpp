// The clear-text token readers: numbers, integers, points, strings, words,
// colours, hexadecimal bit streams and precisions from ranges.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <memory>
#include <string>

#include "../cgm_test_support.h"
#include "metafold/message_ids.h"
#include "text/text_parser.h"

namespace {

// Readers over one parameter text; the text ends where a terminator stands.
class CTokenProbe : public CTextCGMColour {
 public:
  CTokenProbe(const std::string& text, SGlobalParams& state)
      : CTextCGMColour(eCGMUnknown, &state, Text(text), Text(text) + text.size()) {}
  static const char* Text(const std::string& text) { return text.c_str(); }
};

bool oIsAbsent(double v) { return std::memcmp(&v, &CStrctTextCGM::gdNoNumber, sizeof v) == 0; }

}  // namespace

TEST(MetafoldTextTokens, NumbersInTheirForms) {
  const struct {
    const char* Text;
    double Value;
    bool NullMessage;
  } cases[] = {
      {"16#FF", 255, false},   {"-2#101", -5, false}, {"1.5E3", 1500, false}, {"1.5e3", 1500, false},
      {"1E-3", 0.001, false},  {"-1.5E-3", -0.0015, false}, {"1E+3", 1000, false}, {"1_000", 1000, true},
      {"+7", 7, false},        {".5", 0.5, false},    {"( 3, 4 )", 3, false},  {"%c 9% 2", 2, false},
      {"1$0", 10, true},       {"x-12y", -12, false},
  };
  for (const auto& c : cases) {
    CTestState state;
    const std::string text = c.Text;
    CTokenProbe probe(text, state.S);
    EXPECT_DOUBLE_EQ(probe.dNextReal("f", true), c.Value) << c.Text;
    EXPECT_EQ(state.Messages.count(sCgmMsg(metafold_msg::kNullCharsFoundNumbersNotSupported)), c.NullMessage ? 1u : 0u) << c.Text;
  }
}

TEST(MetafoldTextTokens, TokenEndsAndIntegers) {
  CTestState state;
  const std::string text = "-1.5E-3 2.9 -2.9 1.5.5 4000000000";
  CTokenProbe probe(text, state.S);
  EXPECT_DOUBLE_EQ(probe.dNextReal("f", true), -0.0015);
  EXPECT_EQ(probe.iNextInt("f", true), 2);
  EXPECT_EQ(probe.iNextInt("f", true), -2);
  EXPECT_DOUBLE_EQ(probe.dNextReal("f", true), 1.5);  // the second "." ends the token
  EXPECT_DOUBLE_EQ(probe.dNextReal("f", true), 5);
  EXPECT_EQ(probe.iNextInt("f", true), CStrctTextCGM::giNoInt);  // out of range
  EXPECT_TRUE(oIsAbsent(probe.dNextReal("f", false)));
  EXPECT_EQ(probe.iNextInt("f", false), CStrctTextCGM::giNoInt);
  const SThrown missing = SThrownBy([&] { probe.dNextReal("file.cgm", true); });
  EXPECT_EQ(missing.uId, 38900u);
  EXPECT_EQ(missing.sParam1, "file.cgm");
  EXPECT_EQ(missing.sParam2, "missing double value");
}

TEST(MetafoldTextTokens, PointsNeedBothCoordinates) {
  CTestState state;
  const std::string text = "(1.5, -2) 7";
  CTokenProbe probe(text, state.S);
  EXPECT_EQ(probe.SNextPoint("f"), SPoint(1.5, -2));
  const SThrown thrown = SThrownBy([&] { probe.SNextPoint("f"); });
  EXPECT_EQ(thrown.uId, 38900u);
  EXPECT_EQ(thrown.sParam2, "point is missing");
}

TEST(MetafoldTextTokens, QuotedStringsAndControlCharacters) {
  CTestState state;
  const std::string text = "%'no'% 'it''s \"x\"' \"a'b\" 'c\x01\x7f' rest";
  CTokenProbe probe(text, state.S);
  EXPECT_EQ(probe.sNextString(true), "it's \"x\"");
  EXPECT_EQ(probe.sNextString(true), "a'b");
  EXPECT_TRUE(state.Messages.empty());
  EXPECT_EQ(probe.sNextString(true), "c??");
  EXPECT_EQ(state.Messages.count(sCgmMsg(metafold_msg::kSomeControlCharactersRemovedFrom)), 1u);
  EXPECT_EQ(probe.sNextString(true), "");
  EXPECT_EQ(probe.pcGetPos(), text.c_str() + text.size());

  CTestState kept;
  const std::string raw = "'c\x7f'";
  CTokenProbe uncleaned(raw, kept.S);
  EXPECT_EQ(uncleaned.sNextString(true), "c\x7f");  // 127 alone stays
  EXPECT_TRUE(kept.Messages.empty());
}

TEST(MetafoldTextTokens, WordsAndWidthModes) {
  CTestState state;
  const std::string text = " %x% up,Close_Vis $A 12 ";
  CTokenProbe probe(text, state.S);
  EXPECT_EQ(probe.sNextWord(), "UP");
  EXPECT_EQ(probe.sNextWord(), "CLOSEVIS");
  EXPECT_TRUE(state.Messages.empty());
  EXPECT_EQ(probe.sNextWord(), "A");
  EXPECT_EQ(state.Messages.count(sCgmMsg(metafold_msg::kNullCharsFoundEnumsNotSupported)), 1u);
  EXPECT_EQ(probe.sNextWord(), "12");
  EXPECT_EQ(probe.sNextWord(), "");
  EXPECT_GT(probe.pcGetPos(), text.c_str() + text.size());  // behind the terminator
  EXPECT_TRUE(oIsAbsent(probe.dNextReal("f", false)));

  const struct {
    const char* Text;
    int Mode;
  } modes[] = {{"abs", 0}, {"Absolute", 0}, {"scaled", 1}, {"FRACTIONAL", 2}, {"mm", 3}, {"wide", 1}};
  for (const auto& m : modes) {
    CTestState s;
    const std::string t = m.Text;
    CTokenProbe p(t, s.S);
    EXPECT_EQ(p.iNextWidthMode("MARKERWIDTHMODE"), m.Mode) << m.Text;
    const bool bad = m.Mode == 1 && std::string(m.Text) == "wide";
    EXPECT_EQ(s.Messages.count(sCgmMsg(metafold_msg::kInvalidParameterAllowedValues, "MARKERWIDTHMODE", "Param 1 (Enum)",
                                       "{ABS | ABSOLUTE | SCALED | FRACTIONAL | MM}")),
              bad ? 1u : 0u);
  }
}

TEST(MetafoldTextTokens, ColoursByModeAndModel) {
  CTestState state;
  const std::string text = "3 255 0 0 0 0 0 255 100 0 0";
  CTokenProbe probe(text, state.S);
  EXPECT_EQ(probe.iNextColor("f"), 3);
  state.S.oDirectColor = true;
  EXPECT_EQ(probe.iNextColor("f"), 255);
  state.S.iColorModel = 4;
  EXPECT_EQ(probe.iNextColor("f"), 0);  // black of CMYK
  state.S.iColorModel = 2;
  EXPECT_EQ(probe.iNextColor("f"), 0xFFFFFF);  // L 100: white
  state.S.iColorModel = 7;
  const SThrown thrown = SThrownBy([&] { probe.iNextColor("f"); });
  EXPECT_EQ(thrown.uId, 38900u);
  EXPECT_EQ(thrown.sParam2, "Colour Model 7 not implemented yet!!");
}

TEST(MetafoldTextTokens, HexBytesAndBits) {
  const std::string text = "0F a1 B2";
  const char* pos = text.c_str();
  DWORD count = 0;
  std::unique_ptr<unsigned char[]> bytes(pucHexToBytes(pos, text.c_str() + text.size(), count));
  ASSERT_EQ(count, 2u);  // lower-case digits are skipped, the lone 2 dropped
  EXPECT_EQ(bytes[0], 0x0F);
  EXPECT_EQ(bytes[1], 0x1B);
  EXPECT_EQ(pos, text.c_str() + text.size());
  const struct {
    double Value;
    DWORD Bits;
  } ranges[] = {{255, 8}, {256, 16}, {-65535, 16}, {65536, 24}, {16777216, 32}, {4294967296.0, 64}};
  for (const auto& r : ranges) EXPECT_EQ(uBitsForValue(r.Value), r.Bits) << r.Value;
}
