/*
 * Checks writing text in a chosen encoding, recognising the encoding when a file is read back, and
 * the byte-level helpers underneath. Each test that touches the disk works in its own CTempFolder,
 * and what lands there is compared byte for byte, so a wrong mark or byte order shows up directly.
 * The last reading test joins both directions: the encoding and mark found by sFromEncoding are
 * handed back to WriteFileEncoding and must reproduce the same file.
 */
#include "fundel/encodings.h"

#include <gtest/gtest.h>

#include "fundel/exception.h"
#include "temp_folder.h"

namespace {
// Takes numbers so that zero bytes can be listed; a string built from a plain literal would end at
// the first zero.
std::string Bytes(std::initializer_list<int> values) {
  std::string out;
  for (int v : values) out += static_cast<char>(v);
  return out;
}
}  // namespace

TEST(WriteFileEncoding, WritesEachEncodingWithAndWithoutMark) {
  CTempFolder tmp;
  struct {
    eEncoding encoding;
    bool mark;
    std::string bytes;
  } cases[] = {
      {eEncodingUTF8, true, Bytes({0xEF, 0xBB, 0xBF, 'a', 'b', 'c'})},
      {eEncodingUTF8, false, "abc"},
      {eEncodingUTF16LE, true, Bytes({0xFF, 0xFE, 'a', 0, 'b', 0, 'c', 0})},
      {eEncodingUTF16BE, true, Bytes({0xFE, 0xFF, 0, 'a', 0, 'b', 0, 'c'})},
      {eEncodingUTF16BE, false, Bytes({0, 'a', 0, 'b', 0, 'c'})},
      {eEncoding8Bit, true, "abc"},
      {eEncodingLatin1, false, "abc"},
  };
  // All cases write the same file, so shorter results also have to replace longer ones: the 8
  // bytes of UTF-16BE with a mark are followed by 6 without it, then by the 3 bytes of "abc". The
  // one-byte encodings have no mark, even when one is asked for.
  for (const auto& c : cases) {
    std::string file = tmp / "out.txt";
    WriteFileEncoding(std::wstring(L"abc"), file.c_str(), c.encoding, c.mark);
    EXPECT_EQ(GetFile(file), c.bytes) << c.encoding << " " << c.mark;
  }
  // Empty text leaves an empty file: no mark is written although one is requested.
  WriteFileEncoding(std::wstring(), (tmp / "empty.txt").c_str(), eEncodingUTF8, true);
  EXPECT_EQ(GetFile(tmp / "empty.txt"), "");
  // Each euro sign takes three bytes in UTF-8, so 10 characters become 30 bytes and the output is
  // longer than the character count.
  WriteFileEncoding(std::wstring(10, L'\u20AC'), tmp.Wide("euro.txt").c_str(), eEncodingUTF8, false);
  std::string euro;
  for (int i = 0; i < 10; ++i) euro += "\xE2\x82\xAC";
  EXPECT_EQ(GetFile(tmp / "euro.txt"), euro);
  // The narrow overload takes bytes as they are: 0xE4 alone is not valid UTF-8 but goes through
  // unchanged.
  WriteFileEncoding(std::string("\xE4"), (tmp / "latin.txt").c_str(), eEncoding8Bit, false);
  EXPECT_EQ(GetFile(tmp / "latin.txt"), "\xE4");
}

TEST(WriteFileEncoding, UnconvertibleTextAndFullDiskFailWithoutLoss) {
  CTempFolder tmp;
  std::string file = tmp / "keep.txt";
  // The old content shows whether a failed conversion has already truncated the target.
  PutFile(file, "old");
  try {
    WriteFileEncoding(std::wstring(L"price \u20AC"), file.c_str(), eEncoding8Bit, false);
    ADD_FAILURE() << "8-bit text cannot hold U+20AC";
  } catch (const CVXExceptionA& e) {
    // A narrow path throws CVXExceptionA and a wide path CVXExceptionW; unconvertible text and a
    // failed write share the same error number.
    EXPECT_EQ(e.uGetErrID(), 39018u);
  }
  EXPECT_EQ(GetFile(file), "old");
  try {
    // /dev/full can be opened but refuses every write with "no space left", so the error has to
    // come from writing or closing and must carry the path.
    WriteFileEncoding(std::wstring(70000, L'x'), L"/dev/full", eEncodingUTF8, false);
    ADD_FAILURE() << "a full device must fail";
  } catch (const CVXExceptionW& e) {
    EXPECT_EQ(e.uGetErrID(), 39018u);
    EXPECT_EQ(e.rsGetParam1(), L"/dev/full");
  }
  std::FILE* full = std::fopen("/dev/full", "wb");
  ASSERT_NE(full, nullptr);
  // The FILE overload reports by its result instead of throwing. Mark and text are just 8 bytes
  // and fit in the stdio buffer, so false is possible only if the call flushes before it returns.
  EXPECT_FALSE(WriteFileEncoding(std::wstring(L"abc"), full, eEncodingUTF16LE, true));
  std::fclose(full);
}

TEST(FromEncoding, DetectsMarksZeroBytesAndXmlDeclarations) {
  CTempFolder tmp;
  // A mark decides first, then zero bytes in alternate places, then an XML declaration, which
  // means UTF-8 unless it names ISO-8859-1. ENCODING='latin1' does not switch it to 8-bit, and the
  // 21-byte file is too short for its declaration to count. In the UTF-16LE case with five bytes
  // the lone last byte is dropped.
  struct {
    std::string bytes;
    std::wstring text;
    eEncoding encoding;
    bool mark;
  } cases[] = {
      {Bytes({0xEF, 0xBB, 0xBF, 'a', 'b', 'c'}), L"abc", eEncodingUTF8, true},
      {"abc", L"abc", eEncoding8Bit, false},
      {Bytes({'a', 0, 'b', 0}), L"ab", eEncodingUTF16LE, false},
      {Bytes({0, 'a', 0, 'b'}), L"ab", eEncodingUTF16BE, false},
      {Bytes({0xFE, 0xFF, 0, 'a'}), L"a", eEncodingUTF16BE, true},
      {Bytes({0xFF, 0xFE, 'a', 0, 'b'}), L"a", eEncodingUTF16LE, true},
      {"<?xml version='1.0'?><r>\xC3\xA4</r>", L"<?xml version='1.0'?><r>\u00E4</r>", eEncodingUTF8, false},
      {"<?xml version='1.0' encoding='ISO-8859-1'?><r>\xE4</r>", L"<?xml version='1.0' encoding='ISO-8859-1'?><r>\u00E4</r>",
       eEncoding8Bit, false},
      {"<?xml version='1.0' encoding=\"UTF-8\"?><r/>", L"<?xml version='1.0' encoding=\"UTF-8\"?><r/>", eEncodingUTF8, false},
      {"<?xml version='1.0' ENCODING='latin1'?><r/>", L"<?xml version='1.0' ENCODING='latin1'?><r/>", eEncodingUTF8, false},
      {"<?xml version='1'?>\xC3\xA4", L"<?xml version='1'?>\u00C3\u00A4", eEncoding8Bit, false},  // 21 bytes
      {"", L"", eEncoding8Bit, false},
  };
  for (const auto& c : cases) {
    PutFile(tmp / "in.txt", c.bytes);
    // Start values that differ from nearly every expected result, so that a call which leaves them
    // unset is noticed.
    eEncoding encoding = eEncodingUTF16BE;
    bool mark = true;
    EXPECT_EQ(sFromEncoding(tmp.Wide("in.txt").c_str(), encoding, mark), c.text) << c.bytes;
    EXPECT_EQ(encoding, c.encoding) << c.bytes;
    EXPECT_EQ(mark, c.mark) << c.bytes;
  }
  eEncoding encoding = eEncodingUTF16BE;
  bool mark = true;
  // A missing file returns empty text like an empty one, but leaves both output arguments alone,
  // whereas the empty file above sets them to 8-bit and no mark.
  EXPECT_EQ(sFromEncoding((tmp / "missing").c_str(), encoding, mark), L"");
  EXPECT_EQ(encoding, eEncodingUTF16BE);
  EXPECT_TRUE(mark);
}

// Every encoding survives a read and a write back, at and around 64 KiB.
TEST(FromEncoding, RoundTripsAtSixtyFourKilobyteBoundaries) {
  CTempFolder tmp;
  // Mixes Latin-1 letters, a character above 0xFF, a surrogate pair and a CR LF. It is 17 units
  // long, so 65535 is exactly 3855 repeats and the next two sizes add "G" and "Gr".
  std::wstring sample = L"Gr\u00FC\u00DFe \u20AC \xD83D\xDE00 text\r\n";
  for (eEncoding encoding : {eEncoding8Bit, eEncodingLatin1, eEncodingUTF8, eEncodingUTF16LE, eEncodingUTF16BE}) {
    for (bool mark : {false, true}) {
      for (std::size_t size : {65535u, 65536u, 65537u}) {
        std::wstring text;
        while (text.size() < size) text += sample;
        text.resize(size);
        // The one-byte encodings hold values up to 0xFF; larger ones would make the write throw,
        // so they become '?'. The comparison relies on both of these encodings coming before the
        // Unicode ones in the enum.
        if (encoding <= eEncodingLatin1)
          for (auto& c : text)
            if (c > 0xFF) c = L'?';
        if (text.back() >= 0xD800 && text.back() <= 0xDBFF) text.back() = L'x';  // no half pair at the cut
        std::string file = tmp / "round.txt";
        WriteFileEncoding(text, file.c_str(), encoding, mark);
        std::string written = GetFile(file);
        eEncoding found = eEncoding8Bit;
        bool foundMark = false;
        std::wstring back = sFromEncoding(file.c_str(), found, foundMark);
        // UTF-8 without a mark reads as 8-bit text; its bytes still come back unchanged.
        if (encoding == eEncodingUTF8 && !mark)
          EXPECT_EQ(found, eEncoding8Bit);
        else
          EXPECT_TRUE(back == text) << encoding << mark << size;
        // Writes with what was found, not with what was asked for: Latin-1 may come back as 8-bit
        // and a requested mark may be absent, yet the bytes have to match.
        WriteFileEncoding(back, file.c_str(), found, foundMark);
        EXPECT_TRUE(GetFile(file) == written) << encoding << mark << size;
      }
    }
  }
}

TEST(UnicodeBytes, MarksZeroBytesAndSwaps) {
  // Both start as true, so the little-endian call has to set them to false itself.
  bool big = true, mark = true;
  const unsigned char le[] = {'a', 0}, be[] = {0, 'a'}, plain[] = {'a', 'b', 'c'};
  EXPECT_TRUE(oIsUnicodeByte(le, 2, big, mark));
  EXPECT_FALSE(big);
  EXPECT_FALSE(mark);
  EXPECT_TRUE(oIsUnicodeByte(be, 2, big, mark));
  EXPECT_TRUE(big);
  EXPECT_FALSE(oIsUnicodeByte(plain, 3, big, mark));
  unsigned char swap[] = {1, 2, 3};
  // Bytes are swapped in pairs and an odd last byte stays: 1, 2, 3 becomes 2, 1, 3.
  BigEndianSwitch(swap, 3);
  EXPECT_EQ(swap[0], 2);
  EXPECT_EQ(swap[1], 1);
  EXPECT_EQ(swap[2], 3);
  std::wstring text = L"x";
  // This overload leaves its input alone and appends the decoded characters: 0, 'a' is read as one
  // big-endian 'a' and goes behind the "x" already there.
  BigEndianSwitch(be, 2, text);
  EXPECT_EQ(text, L"xa");

  CTempFolder tmp;
  PutFile(tmp / "u16", "\xFF\xFE");
  PutFile(tmp / "u8", "\xEF\xBB\xBF");
  // A file holding nothing but the UTF-16 mark is enough. The UTF-8 mark does not count as Unicode
  // here, and neither does a missing file.
  EXPECT_TRUE(oIsUnicodeFile((tmp / "u16").c_str()));
  EXPECT_FALSE(oIsUnicodeFile((tmp / "u8").c_str()));
  EXPECT_FALSE(oIsUnicodeFile(tmp.Wide("missing").c_str()));
}
