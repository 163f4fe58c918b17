/*
 * Tests how the encoding of one CGM element is read, built, resized, copied and listed. The tests
 * either decode raw bytes into an SInfo or build an element from values, then compare lengths,
 * flags and bytes with figures worked out by hand. An SInfo made from raw bytes points into the
 * test's own string, so that string must outlive it, until CopyData gives the element an encoding
 * of its own.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "cgm_test_support.h"
#include "layouts/layouts.h"

namespace {

// pcData must be set before GetHeader, which decodes from there and takes the end of the data as
// its first argument. The result still points into bytes, so the caller's string has to stay
// alive.
SInfo SDecode(const std::string& bytes, std::size_t dataSize) {
  SInfo info;
  info.pcData = bytes.data();
  CStructCGM::GetHeader(bytes.data() + dataSize, info);
  return info;
}

}  // namespace

TEST(MetafoldHeader, DecodesShortAndLongForms) {
  struct {
    const char* pcName;
    std::string sBytes;
    // Counts the parameter bytes plus two for each partition word, without header word or pad: 16
    // + 4 + 2 * 2 = 24 for the two partitions. 0xFFFFFFFF stands for an element that does not fit
    // its data. A single missing byte is tolerated, so 19 declared with 18 present still gives 19.
    DWORD uLen;
    // The long form has 4 because its first partition word counts as header, although uLen
    // includes that word too. It stays 0 when the header word itself is cut.
    DWORD uHeaderLen;
    int iClass;
    DWORD uId;
  } cases[] = {
      {"0x2033 short", sBytes("20 33") + std::string(20, 'x'), 19, 2, 2, 1},
      {"long, one partition", sBytes("40 3f 00 64") + std::string(100, 'x'), 102, 4, 4, 1},
      {"long, two partitions", sBytes("40 3f 80 10") + std::string(16, 'x') + sBytes("00 04") + "abcd", 24, 4, 4, 1},
      {"partition word behind the data", sBytes("40 3f 80 02 01 02"), 0xFFFFFFFF, 4, 4, 1},
      {"more than one byte behind", sBytes("20 33") + std::string(16, 'x'), 0xFFFFFFFF, 2, 2, 1},
      {"exactly one byte behind", sBytes("20 33") + std::string(18, 'x'), 19, 2, 2, 1},
      {"header cut", sBytes("20"), 0xFFFFFFFF, 0, 0, 0},
  };
  for (const auto& c : cases) {
    const SInfo info = SDecode(c.sBytes, c.sBytes.size());
    EXPECT_EQ(info.uLen, c.uLen) << c.pcName;
    EXPECT_EQ(info.uHeaderLen, c.uHeaderLen) << c.pcName;
    EXPECT_EQ(info.iClass, c.iClass) << c.pcName;
    EXPECT_EQ(info.uID, c.uId) << c.pcName;
  }
  SInfo info = SDecode(cases[0].sBytes, cases[0].sBytes.size());
  EXPECT_FALSE(info.oLongForm);
  info.MoveNext();
  // 2 header bytes, 19 parameter bytes and the pad byte that brings the next element to an even
  // offset.
  EXPECT_EQ(info.pcData - cases[0].sBytes.data(), 22);
}

TEST(MetafoldHeader, SetHeaderWritesHeaderAndPartitionWords) {
  CTestState state;
  struct {
    DWORD uLength;
    DWORD uLen;
    bool oLong;
  } cases[] = {{0, 0, false}, {30, 30, false}, {31, 33, true}, {32766, 32768, true}, {32767, 32771, true}};
  // 30 is the last length of the short form. From 31 on each partition of up to 32766 bytes adds a
  // word, so 32767 needs two of them: 32767 + 4 = 32771.
  for (const auto& c : cases) {
    CStructCGM element(eCGMPolyline, state.S);
    element.SetHeader(c.uLength);
    const SInfo& info = element.rSGetInfo();
    EXPECT_EQ(info.uLen, c.uLen) << c.uLength;
    EXPECT_EQ(info.oLongForm, c.oLong) << c.uLength;
    EXPECT_EQ(info.uHeaderLen, c.oLong ? 4u : 2u) << c.uLength;
    EXPECT_TRUE(element.oOwnsEncoding());
    // Class 4, id 1 and a five-bit count in which 31 marks the long form: 30 gives 0x403E, while
    // 31 and more give 0x403F.
    const int word = (4 << 12) | (1 << 5) | (c.oLong ? 31 : static_cast<int>(c.uLength));
    EXPECT_EQ(CStructCGM::sGetShort(info.pcData) & 0xFFFF, word) << c.uLength;
  }
  CStructCGM big(eCGMPolyline, state.S);
  big.SetHeader(32767);
  // 32766 with the continuation bit set is 0xFFFE. The second word, for the one byte left over,
  // follows at 2 + 2 + 32766 = 32770.
  EXPECT_EQ(sHex(big.rSGetInfo().pcData + 2, 2), "ff fe");
  EXPECT_EQ(sHex(big.rSGetInfo().pcData + 32770, 2), "00 01");
  CStructCGM one(eCGMPolyline, state.S);
  one.SetHeader(31);
  EXPECT_EQ(sHex(one.rSGetInfo().pcData, 4), "40 3f 00 1f");
  // A value-built list above one partition reads back through the partition words.
  std::vector<SPoint> points;
  // At two bytes a coordinate 9000 points take 36000 bytes, so the list spans two partitions.
  for (int i = 0; i < 9000; ++i) points.emplace_back(i, -i);
  CStructPointN list(eCGMPolyline, points, state.S, 0);
  CStructPointN back(list.rSGetInfo(), 0);
  EXPECT_EQ(vPoints(back.rvGetPoints()), points);
}

TEST(MetafoldHeader, CopyDataMakesTheEncodingPrivateAndResizesIt) {
  CTestState state;
  CFramed framed(sBytes("20 33") + std::string(19, 'a') + std::string(1, '\0'), state.S, eCGMScalingMode);
  CStructCGM read(framed.Info);
  EXPECT_FALSE(read.oOwnsEncoding());
  // A change of 0 keeps the length and only replaces the borrowed bytes by a private copy; the pad
  // is not part of the 21 bytes compared.
  read.CopyData(0);
  EXPECT_TRUE(read.oOwnsEncoding());
  EXPECT_NE(read.rSGetInfo().pcData, framed.Bytes.data());
  EXPECT_EQ(sEncoding(read), framed.Bytes.substr(0, 21));

  CFramed short29(sBytes("20 3d") + std::string(29, 'b'), state.S, eCGMScalingMode);
  CStructCGM grown(short29.Info);
  // 29 + 2 = 31 no longer fits the short count, so the header grows by a partition word and the
  // old parameters move from offset 2 to offset 4. The two added bytes are not checked, as their
  // content is not part of what is tested.
  grown.CopyData(2);
  EXPECT_TRUE(grown.rSGetInfo().oLongForm);
  EXPECT_EQ(grown.rSGetInfo().uLen, 33u);
  EXPECT_EQ(grown.rSGetInfo().uHeaderLen, 4u);
  EXPECT_EQ(sHex(grown.rSGetInfo().pcData, 4), "20 3f 00 1f");
  EXPECT_EQ(std::string(grown.rSGetInfo().pcData + 4, 29), std::string(29, 'b'));

  // 31 - 3 = 28, hence the count 0x1C in the low bits of 0x203C.
  grown.CopyData(-3);  // back to the short form
  EXPECT_FALSE(grown.rSGetInfo().oLongForm);
  EXPECT_EQ(grown.rSGetInfo().uLen, 28u);
  EXPECT_EQ(sHex(grown.rSGetInfo().pcData, 2), "20 3c");
  EXPECT_EQ(std::string(grown.rSGetInfo().pcData + 2, 28), std::string(28, 'b'));
}

TEST(MetafoldHeader, OutWritesThePadByte) {
  CTestState state;
  CFramed framed(sBytes("20 23 01 02 03"), state.S, eCGMScalingMode);
  CStructCGM element(framed.Info);
  std::FILE* file = std::tmpfile();
  ASSERT_NE(file, nullptr);
  element.Out(file);
  const long size = std::ftell(file);
  std::rewind(file);
  char written[8] = {};
  // Asking for eight bytes and getting six shows that nothing follows the pad. The source holds
  // five bytes, so the sixth comes from Out.
  ASSERT_EQ(std::fread(written, 1, 8, file), 6u);
  std::fclose(file);
  EXPECT_EQ(size, 6);
  EXPECT_EQ(sHex(written, 6), "20 23 01 02 03 00");
}

TEST(MetafoldHeader, ListingHead) {
  CTestState state;
  std::string data = std::string(0x1A, '\0') + sBytes("40 28") + std::string(8, 'p') + std::string(1, '\0');
  SInfo info;
  info.pcData = data.data() + 0x1A;
  info.pSGlobalParams = &state.S;
  // The end passed here leaves out the trailing zero byte. The 0x1A bytes in front give the
  // element a known offset, which the listing prints relative to data.data().
  CStructCGM::GetHeader(data.data() + data.size() - 1, info);
  info.eType = eCGMPolyline;
  info.uDepth = 1;
  info.oValid = false;
  CStructCGM element(info);
  std::string line;
  CStructCGM::OutStruct(&element, static_cast<CStructCGM::eOutput>(4 | 8), data.data(), line);
  // Depth 1 shows as two blanks of indent, and oValid = false adds the faulty mark; the second
  // listing has depth 0 and neither of them.
  EXPECT_EQ(line, "  0x00001A 4 1 8 POLYLINE [***FAULTY***] \n");
  line.clear();
  info.eType = eCGMUnknown;
  info.oValid = true;
  info.uDepth = 0;
  CStructCGM unknown(info);
  CStructCGM::OutStruct(&unknown, CStructCGM::eOutParseHotspots, data.data(), line);
  EXPECT_EQ(line, "UNKNOWN\n");
}

TEST(MetafoldHeader, LinksAndFigures) {
  CTestState state;
  CStructCGMZero figure(eCGMBeginFigure, state.S, nullptr);
  CStructCGMZero picture(eCGMBeginPicture, state.S, nullptr);
  // The point only links to figure and picture. Both are declared before it and so are destroyed
  // after it.
  CStructPoint point(eCGMFillReferencePoint, SPoint(1, 2), state.S, 0);
  EXPECT_FALSE(point.oIsFigure());
  point.SetParent(&picture);
  EXPECT_FALSE(point.oIsFigure());
  point.SetParent(&figure);
  EXPECT_TRUE(point.oIsFigure());
  point.SetPrevStruct(&figure);
  point.SetDepth(2);
  CStructPoint copy(point);
  EXPECT_EQ(copy.pCGetPrev(), &figure);
  EXPECT_EQ(copy.uGetDepth(), 2u);
  EXPECT_NE(copy.rSGetInfo().pcData, point.rSGetInfo().pcData);  // an owned encoding is copied
  EXPECT_EQ(sEncoding(copy), sEncoding(point));
}

TEST(MetafoldHeader, ExtentPointWidensTheBox) {
  // The largest double in the first x marks a box that is still empty. The first point then
  // replaces both corners: a plain minimum would leave y at 0 instead of 4.
  SPoint box[2] = {SPoint(1.7976931348623157e308, 0), SPoint()};
  CStructCGM::GetExtentPoint(SPoint(3, 4), box);
  EXPECT_EQ(box[0], SPoint(3, 4));
  EXPECT_EQ(box[1], SPoint(3, 4));
  CStructCGM::GetExtentPoint(SPoint(-1, 10), box);
  EXPECT_EQ(box[0], SPoint(-1, 4));
  EXPECT_EQ(box[1], SPoint(3, 10));
}
