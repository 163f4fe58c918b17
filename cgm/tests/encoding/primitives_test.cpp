/*
 * Tests the lowest layer of the binary encoding: reals, integers, strings and single bits, each
 * against bytes written out in hex. Numbers are checked in both directions where a writer exists,
 * so a byte-order mistake shared by reader and writer still shows up. Unsupported precisions must
 * throw, and string tests take a fresh CTestState where they count messages.
 */
#include <gtest/gtest.h>

#include <string>

#include "cgm_test_support.h"
#include "encoding/codecs.h"
#include "metafold/messages.h"

TEST(MetafoldPrimitives, FixedPointReals) {
  struct {
    double dValue;
    const char* pcBytes;
  } cases[] = {{0.5, "00 00 80 00"}, {-0.5, "ff ff 80 00"}, {-1.25, "ff fe c0 00"}, {-2.0, "ff fe 00 00"},
               {3.0, "00 03 00 00"}};
  for (const auto& c : cases) {
    char out[4];
    CStructCGM::WriteFixed32(out, c.dValue);
    EXPECT_EQ(sHex(out, 4), c.pcBytes) << c.dValue;
    EXPECT_EQ(CStructCGM::dGetFixed32(sBytes(c.pcBytes).data()), c.dValue) << c.dValue;
  }
  char out[8];
  CStructCGM::WriteFixed64(out, -1.25);
  EXPECT_EQ(sHex(out, 8), "ff ff ff fe c0 00 00 00");
  EXPECT_EQ(CStructCGM::dGetFixed64(out), -1.25);
}

TEST(MetafoldPrimitives, IntegersOfEveryPrecisionMostSignificantByteFirst) {
  struct {
    const char* pcBytes;
    int iBits;
    // 8 and 24 bits read as unsigned, 16 and 32 bits as signed: ff is 255, but ff fe is -2.
    int iValue;
  } cases[] = {
      {"ff", 8, 255},          {"80 00", 16, -32768},       {"ff fe", 16, -2},
      {"01 02 03", 24, 0x010203},  // ISO/IEC 8632-3 order
      {"ff ff ff", 24, 0xFFFFFF}, {"ff ff ff fe", 32, -2},     {"12 34 56 78", 32, 0x12345678},
  };
  for (const auto& c : cases) {
    const std::string bytes = sBytes(c.pcBytes);
    EXPECT_EQ(iReadIntOfPrec(bytes.data(), c.iBits), c.iValue) << c.pcBytes;
    char out[4];
    WriteIntOfPrec(out, c.iValue, static_cast<DWORD>(c.iBits));
    EXPECT_EQ(sHex(out, bytes.size()), c.pcBytes);
  }
  for (int bits : {0, 12, 48}) {
    // Six zero bytes cover even the 48-bit case, so the test itself never offers too little data.
    const SThrown thrown = SThrownBy([&] { iReadIntOfPrec("\0\0\0\0\0\0", bits); });
    EXPECT_EQ(thrown.uId, guCgmErrNotImplemented) << bits;
    EXPECT_EQ(thrown.sParam1, "CGM - Integer Precision with BitsPerInt(" + std::to_string(bits) + ")");
    EXPECT_EQ(SThrownBy([&] { uGetSizeOfBits(static_cast<DWORD>(bits)); }).uId, guCgmErrNotImplemented);
  }
  // 4 and -1 lie outside the real forms that the functions accept.
  EXPECT_EQ(SThrownBy([] { uGetRealSizeOf(static_cast<CStructCGM::eRealPrec>(4)); }).uId, guCgmErrRealFormat);
  EXPECT_EQ(SThrownBy([] { dReadRealOfPrec("\0\0\0\0", static_cast<CStructCGM::eRealPrec>(-1)); }).uId,
            guCgmErrRealFormat);
}

TEST(MetafoldPrimitives, FloatsAndVdcSizes) {
  char out[8];
  CStructCGM::WriteFloat32(out, 1.5);
  EXPECT_EQ(sHex(out, 4), "3f c0 00 00");
  EXPECT_EQ(CStructCGM::dGetFloat32(out), 1.5);
  EXPECT_EQ(CStructCGM::dGetFloat(out, CStructCGM::eFixed32), 1.5);  // every form but 1 is Float32
  CStructCGM::WriteFloat64(out, -2.25);
  EXPECT_EQ(sHex(out, 8), "c0 02 00 00 00 00 00 00");
  EXPECT_EQ(CStructCGM::dGetFloat(out, CStructCGM::eFloat64), -2.25);
  // For integer VDCs the bit count sets the size. For real ones only the real form counts, which
  // is why 16 bits give 8 or 4 bytes in the last two rows.
  struct {
    CStructCGM::SVdcPrec SVdc;
    DWORD uSize;
  } sizes[] = {{{false, 16, CStructCGM::eFixed32}, 2},
               {{false, 32, CStructCGM::eFixed32}, 4},
               {{true, 16, CStructCGM::eFloat64}, 8},
               {{true, 16, CStructCGM::eFixed32}, 4}};
  for (const auto& c : sizes) EXPECT_EQ(uGetVdcSizeOf(c.SVdc), c.uSize);
  // The first byte lands in the lowest eight bits, so red, green, blue in the file become
  // 0xBBGGRR.
  EXPECT_EQ(CStructCGM::iGetColor(sBytes("10 20 30").data()), 0x302010);
}

TEST(MetafoldPrimitives, StringParameters) {
  CTestState state;
  const std::string text300(300, 'x');
  std::string out(303, '\0');
  CStructCGM::WriteString(out.data(), text300);
  // A count byte of ff announces a two-byte length: 0x012c = 300, which makes 3 + 300 = 303 bytes.
  EXPECT_EQ(sHex(out.data(), 3), "ff 01 2c");
  std::uint64_t consumed = 0;
  EXPECT_EQ(CStructCGM::sGetStringFetchLen(out.data(), consumed, state.S, 0, false), text300);
  EXPECT_EQ(consumed, 303u);
  EXPECT_EQ(CStructCGM::uGetSingleStrLen(std::string(200, 'a'), false), 201u);
  // In UTF-16 mode 200 characters are 400 bytes. That is too much for one count byte, so three are
  // added instead of one.
  EXPECT_EQ(CStructCGM::uGetSingleStrLen(std::string(200, 'a'), true), 403u);
  EXPECT_EQ(SThrownBy([] {
              // The room would hold the whole string and its three count bytes, so an overrun
              // cannot hide the expected error.
              std::string big(32768, 'a'), room(32771, '\0');
              CStructCGM::WriteString(room.data(), big);
            }).sParam1,
            "String size > 32.767");
  // Count bytes or text past the end do not fit.
  const std::string cut = sBytes("05 41 42");
  EXPECT_FALSE(CStructCGM::oStringFits(cut.data(), cut.data() + cut.size(), 0, consumed));
  const std::string longCut = sBytes("ff 01");
  EXPECT_FALSE(CStructCGM::oStringFits(longCut.data(), longCut.data() + longCut.size(), 0, consumed));
  // A non-zero third argument takes the place of the stored count: with 2 the string ends after 1
  // + 2 = 3 bytes, although its count byte says 5.
  EXPECT_TRUE(CStructCGM::oStringFits(cut.data(), cut.data() + cut.size(), 2, consumed));
  EXPECT_EQ(consumed, 3u);
}

TEST(MetafoldPrimitives, PlaceholdersByEncoding) {
  struct {
    const char* pcName;
    bool oUtf16;
    bool oUtf8;
    bool oClean;
    // The count byte gives bytes, not characters: 04 covers two UTF-16 characters.
    std::string sBytes;
    // The decoded text has one byte a character. What does not fit Latin-1 becomes \xFF, and so
    // does a control character in UTF-16 or when cleaning is asked for; a tab survives the
    // cleaning.
    std::string sText;
    // One message is expected for a string, even where two characters were replaced.
    bool oMessage;
  } cases[] = {
      {"utf-16 ascii and e acute", true, false, false, sBytes("04 00 41 00 e9"), "A\xE9", false},
      {"utf-16 outside latin-1", true, false, false, sBytes("04 00 41 20 ac"), "A\xFF", true},
      {"utf-16 control", true, false, false, sBytes("02 00 07"), "\xFF", true},
      {"utf-8 name", false, true, false, sBytes("03 41 c3 a9"), "A\xE9", false},
      {"cleaned control", false, false, true, sBytes("04 41 09 07 7f"), "A\t\xFF\xFF", true},
      {"kept control", false, false, false, sBytes("02 41 07"), "A\x07", false},
      {"empty", false, false, true, sBytes("00"), "", false},
  };
  for (const auto& c : cases) {
    CTestState state;
    state.S.oUtf16 = c.oUtf16;
    state.S.oUtf8 = c.oUtf8;
    EXPECT_EQ(CStructCGM::sGetString(c.sBytes.data(), state.S, 0, c.oClean), c.sText) << c.pcName;
    EXPECT_EQ(state.Messages.size(), c.oMessage ? 1u : 0u) << c.pcName;
  }
  // Two bytes a character when writing in UTF-16 mode.
  std::string out(7, '\0');
  EXPECT_EQ(CStructCGM::WriteString(out.data(), "AB\xE9", true), 7u);
  EXPECT_EQ(sHex(out.data(), 7), "06 00 41 00 42 00 e9");
}

TEST(MetafoldPrimitives, BitStreamer) {
  const std::string bytes = sBytes("b5 0f ff 00");
  CBitStreamer bits(bytes.data());
  EXPECT_TRUE(bits.oReadBit());
  // b5 is 1011 0101: the first read took the 1, this one takes 011. The position then points past
  // the byte that is only half read.
  EXPECT_EQ(bits.iReadBits(3), 0b011u);
  EXPECT_EQ(bits.pcGetPosition(), bytes.data() + 1);
  // The read crosses a byte boundary: 0101 from b5 and 0000 from 0f.
  EXPECT_EQ(bits.iReadBits(8), 0x50u);
  bits.Align(2);
  EXPECT_EQ(bits.pcGetPosition(), bytes.data() + 2);
  EXPECT_EQ(bits.iReadBits(8), 0xFFu);
  bits.Align(1);  // already on a boundary
  EXPECT_EQ(bits.pcGetPosition(), bytes.data() + 3);
  // Skip counts bits and may go back: from bit 24 to bit 12, the low half of 0f.
  bits.Skip(-12);
  EXPECT_EQ(bits.iReadBits(4), 0xFu);
  CBitStreamer copy = bits;
  bits.Reset();
  EXPECT_EQ(bits.iReadBits(16), 0xB50Fu);
  // The copy was taken at bit 16 and keeps that position, although the original has been reset and
  // read again since.
  EXPECT_EQ(copy.iReadBits(8), 0xFFu);
  // 65 bits are one more than a 64-bit result can hold.
  EXPECT_EQ(SThrownBy([&] { bits.iReadBits(65); }).uId, 0xFFFFFFFFu);
}
