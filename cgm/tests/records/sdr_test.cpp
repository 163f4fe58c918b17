/*
 * Checks that CSDR records, a byte count followed by groups of type, value count and values,
 * decode, encode and copy correctly. A table feeds raw bytes to the decoding constructor and
 * compares the thrown id or the number of values. The later tests build records from values, write
 * them with Out and read the bytes back. Out writes bytes when given a char pointer and a readable
 * listing when given a string.
 */
#include <gtest/gtest.h>

#include "cgm_test_support.h"
#include "metafold/messages.h"
#include "records/sdr.h"

TEST(MetafoldSdr, DecodesAndRefusesBinaryRecords) {
  struct {
    const char* pcName;
    // In 06 00 0b 00 01 00 03 the leading 06 counts the six bytes after it: type 11, one value,
    // the value 3.
    std::string sBytes;
    // The limit includes the count byte itself: a count of 6 needs 7 bytes, so 7 passes and 6 is
    // refused.
    DWORD uMaxLen;
    DWORD uThrown;
    const char* pcParam;
    DWORD uValues;
  } cases[] = {
      {"one index", sBytes("06 00 0b 00 01 00 03"), 7, 0, "", 1},
      {"second value past the count", sBytes("06 00 0b 00 02 00 03 00 04"), 9, guCgmErrSdrLength,
       "BytePosBeg=0x0000 / LengthOverrunPos=0x0009", 0},
      {"negative long count", sBytes("ff 80 01"), 0xFFFFFFFF, guCgmErrSdrLength,
       "BytePosBeg=0x0000 / LengthOutOfBounds(Len=-32767, MaxLen=4294967295)", 0},
      {"count beyond the element", sBytes("06 00 0b 00 01 00 03"), 6, guCgmErrSdrLength,
       "BytePosBeg=0x0000 / LengthOutOfBounds(Len=6, MaxLen=6)", 0},
      {"type 99 with count 0", sBytes("04 00 63 00 00"), 5, 0, "", 0},
      {"type 99 with count 1", sBytes("06 00 63 00 01 00 00"), 7, guCgmErrNotImplemented,
       "SDR data type 99 at BytePos=0x0005", 0},
      {"string past the content", sBytes("07 00 0e 00 01 05 41 42"), 8, guCgmErrSdrLength, nullptr, 0},
      {"nothing allowed", "", 0, guCgmErrSdrLength, nullptr, 0},
      {"bit stream", sBytes("07 00 14 00 01 ab cd ef"), 8, 0, "", 1},
      {"two bit streams", sBytes("07 00 14 00 02 ab cd ef"), 8, guCgmErrSdrLength, nullptr, 0},
  };
  for (const auto& c : cases) {
    CTestState state;
    DWORD values = 0;
    const SThrown thrown = SThrownBy([&] {
      CSDR record(c.sBytes.data(), c.uMaxLen, state.S);
      values = record.uGetValueLen();
    });
    EXPECT_EQ(thrown.uId, c.uThrown) << c.pcName;
    if (c.pcParam) {
      EXPECT_EQ(thrown.sParam1, c.pcParam) << c.pcName;
    }
    EXPECT_EQ(values, c.uValues) << c.pcName;
  }
  CTestState state;
  const std::string bits = sBytes("07 00 14 00 01 ab cd ef");
  CSDR record(bits.data(), 8, state.S);
  // A bit stream has no length of its own and takes what is left of the content, here three bytes;
  // a second one would find nothing.
  EXPECT_EQ(record.rSGetValueAt(0).uLen, 3u);
  std::string text;
  record.Out(text);
  EXPECT_EQ(text, "ab cd ef ");
}

TEST(MetafoldSdr, RectangleRecordSizeBytesAndListing) {
  CTestState state;
  CSDR rect(0.0, 0.0, 10.0, 5.0, state.S);
  ASSERT_EQ(rect.uGetValueLen(), 5u);
  EXPECT_EQ(rect.eGetTypeAt(0), CSDR::eSdrIndex);
  EXPECT_EQ(rect.eGetTypeAt(4), CSDR::eSdrVdc);
  // One count byte, 4 + 2 for the index group and 4 + 4 * 2 for the four coordinates that share a
  // group head: 19.
  EXPECT_EQ(rect.uGetLen(), 19u);
  std::string out(19, '\0');
  rect.Out(out.data());
  EXPECT_EQ(sHex(out.data(), out.size()), "12 00 0b 00 01 00 01 00 10 00 04 00 00 00 00 00 0a 00 05");
  CSDR back(out.data(), 19, state.S);
  EXPECT_EQ(back.uGetValueLen(), 5u);
  EXPECT_EQ(back.dGetValueAt(3), 10.0);
  std::string listing;
  rect.Out(listing);
  EXPECT_EQ(listing, "1 0 0 10 5 ");
  rect.SetPackElements(false);
  // Unpacked, each value has its own four-byte head: 1 + 5 * (4 + 2) = 31.
  EXPECT_EQ(rect.uGetLen(), 31u);
  std::string unpacked(31, '\0');
  rect.Out(unpacked.data());
  CSDR backUnpacked(unpacked.data(), 31, state.S);
  EXPECT_EQ(backUnpacked.dGetValueAt(4), 5.0);
}

TEST(MetafoldSdr, LongCountFrom254ContentBytes) {
  CTestState state;
  // Group head 4 bytes and a string of 249 characters (250 bytes): 254 content bytes.
  CSDR record(std::string(249, 's'), state.S);
  // The count becomes ff plus two bytes, so 3 + 254 = 257.
  ASSERT_EQ(record.uGetLen(), 257u);
  std::string out(257, '\0');
  record.Out(out.data());
  EXPECT_EQ(sHex(out.data(), 3), "ff 00 fe");
  CSDR back(out.data(), 257, state.S);
  EXPECT_EQ(back.rsGetValueAt(0), std::string(249, 's'));
}

TEST(MetafoldSdr, TypedAccessAndCopies) {
  CTestState state;
  CSDR record(1, 2, 3, 4, state.S);
  record.Add(new CSDR::CValue(CSDR::eSdrReal));
  EXPECT_EQ(record.iGetValueAt(2), 3);
  // Past the end the integer getter answers 0 and the type is none, whereas dGetValueAt throws
  // with type 0.
  EXPECT_EQ(record.iGetValueAt(5), 0);
  EXPECT_EQ(record.eGetTypeAt(5), CSDR::eSdrNone);
  const SThrown real = SThrownBy([&] { record.iGetValueAt(4); });
  EXPECT_EQ(real.uId, guCgmErrNotImplemented);
  EXPECT_EQ(real.sParam1, "SDR data type 12");
  EXPECT_EQ(SThrownBy([&] { record.dGetValueAt(5); }).sParam1, "SDR data type 0");
  EXPECT_EQ(SThrownBy([&] { record.rsGetValueAt(0); }).sParam1, "SDR data type 10");
  CSDR region(std::vector<SPoint>{SPoint(1, 2)}, state.S);
  // Value 0 is an integer kind, so 2.9 is cut to 2; the coordinate after it keeps the fraction.
  region.SetValueAt(0, 2.9);
  EXPECT_EQ(region.iGetValueAt(0), 2);
  region.SetValueAt(1, 2.9);
  EXPECT_EQ(region.dGetValueAt(1), 2.9);

  CSDR named(std::string("layer 1"), state.S);
  CSDR copy(named);
  // Copies hold their own values: changing one must not reach the record it came from.
  copy.SetValueAt(0, std::string("other"));
  EXPECT_EQ(named.rsGetValueAt(0), "layer 1");
  EXPECT_EQ(copy.rsGetValueAt(0), "other");
  copy = named;
  EXPECT_EQ(copy.rsGetValueAt(0), "layer 1");
  CSDR empty(true, state.S);
  EXPECT_EQ(empty.uGetLen(), 1u);
  char one = 'x';
  empty.Out(&one);
  EXPECT_EQ(one, '\0');
}
