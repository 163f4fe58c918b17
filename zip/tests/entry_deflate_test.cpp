// Whole entries deflated by libdeflate: the text flag by zlib's byte
// classes, the CRC against zlib's, the raw stream inflated back by zlib.
#include <zlib.h>

#include <random>
#include <string>
#include <vector>
#include <gtest/gtest.h>

#include "entry_deflate.h"

namespace {
const unsigned char* pBytes(const std::string& text) { return reinterpret_cast<const unsigned char*>(text.data()); }
}  // namespace

// One byte of the forbidden class rules text out, even among letters, as "text\x1f" shows. Without
// one, a single allowed byte is enough, as with the lone tab. Neutral controls count for neither
// side, so alone they are not text.
TEST(EntryDeflate, TextFlagByZlibsByteClasses) {
  struct Case {
    std::string bytes;
    bool text;
    const char* what;
  } cases[] = {{"", false, "empty"},
               {"<para>text</para>\r\n", true, "markup"},
               {"\t", true, "a tab alone"},
               {"\x07\x08\x0b\x0c\x1a\x1b", false, "only neutral controls"},
               {"\x0c page two", true, "form feed in text"},
               {std::string("text\0more", 9), false, "a null byte"},
               {"text\x1f", false, "unit separator"},
               {"\xe4\xf6\xfc", true, "Latin-1 letters"}};
  for (const Case& c : cases) EXPECT_EQ(packrat::oLooksLikeText(pBytes(c.bytes), c.bytes.size()), c.text) << c.what;
}

TEST(EntryDeflate, InflatesBackWithZlibsCrc) {
  std::mt19937 random(3);
  std::string noise(300000, '\0');
  for (char& c : noise) c = static_cast<char>(random());
  std::string text;
  while (text.size() < 300000) text += "<step>Loosen screw " + std::to_string(text.size() % 977) + ".</step>\n";
  // Both edge sizes, 0 and 1, then bytes that hardly compress and bytes that compress well.
  for (const std::string& source : {std::string(), std::string("x"), noise, text}) {
    SCOPED_TRACE(source.size());
    std::vector<unsigned char> stored;
    ASSERT_TRUE(packrat::oDeflateWhole(pBytes(source), source.size(), 12, stored));
    EXPECT_EQ(std::vector<unsigned char>(stored.begin(), stored.begin() + 12), std::vector<unsigned char>(12, 0))
        << "header room";
    // The bound covers the deflate stream alone, so the 12 bytes of header room are taken off
    // first.
    EXPECT_LE(stored.size() - 12, packrat::uDeflateBound(source.size()));
    z_stream stream{};
    ASSERT_EQ(inflateInit2(&stream, -MAX_WBITS), Z_OK);
    // The spare 16 bytes also give inflate somewhere to write when the source is empty.
    std::string back(source.size() + 16, '\0');
    stream.next_in = stored.data() + 12;
    stream.avail_in = static_cast<uInt>(stored.size() - 12);
    stream.next_out = reinterpret_cast<Bytef*>(back.data());
    stream.avail_out = static_cast<uInt>(back.size());
    EXPECT_EQ(inflate(&stream, Z_FINISH), Z_STREAM_END);
    back.resize(stream.total_out);
    inflateEnd(&stream);
    EXPECT_TRUE(back == source);
    const uLong zlibCrc = crc32(0, pBytes(source), static_cast<uInt>(source.size()));
    EXPECT_EQ(packrat::uCrc32(0, source.data(), source.size()), zlibCrc);
    // For "x" half is 0: the first call runs over no bytes and must hand on a value from which the
    // second still reaches the CRC of the whole.
    const std::size_t half = source.size() / 2;
    EXPECT_EQ(packrat::uCrc32(packrat::uCrc32(0, source.data(), half), source.data() + half, source.size() - half),
              zlibCrc)
        << "continued";
  }
}
