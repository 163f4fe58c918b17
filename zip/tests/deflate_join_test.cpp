// Streams deflated apart and opened at their ends join into one raw deflate
// stream: seeded sources of every kind cut at random places, and streams
// that are not the source's refused untouched.
#include <zlib.h>

#include <random>
#include <string>
#include <vector>
#include <gtest/gtest.h>

#include "deflate_join.h"
#include "entry_deflate.h"

namespace {

const unsigned char* pSourceBytes(const std::string& text) { return reinterpret_cast<const unsigned char*>(text.data()); }

// A seeded source: noise, markup, long runs or a mix of them, so that the
// streams end in stored, fixed and dynamic blocks at every bit position.
std::string sSource(std::mt19937& random, std::size_t size) {
  std::string source;
  // The loop may overshoot, since one round can add up to 2999 bytes, and resize() below cuts the
  // excess. A run of length 0 is possible and only costs another round.
  while (source.size() < size) {
    switch (random() % 4) {
      case 0:
        for (int i = 0; i < 2000; ++i) source += static_cast<char>(random());
        break;
      case 1:
        source += "<step>Loosen screw " + std::to_string(random() % 977) + ".</step>\n";
        break;
      case 2:
        source.append(random() % 3000, static_cast<char>('a' + random() % 3));
        break;
      default:
        source += static_cast<char>(random() % 7);
    }
  }
  source.resize(size);
  return source;
}

// Inflates a raw stream in one call and returns what came out. The outcome is in status:
// Z_STREAM_END only if the stream ended properly and nothing was left behind it.
std::string sInflated(const std::vector<unsigned char>& stream, std::size_t expected, int& status) {
  z_stream inflater{};
  // Room for 64 bytes more than expected, so a stream that yields too much comes back longer and
  // fails the comparison instead of just running out of space.
  std::string back(expected + 64, '\0');
  // Negative window bits select raw deflate, which carries no checksum: wrong content shows only
  // when the caller compares the bytes.
  status = inflateInit2(&inflater, -MAX_WBITS);
  if (status != Z_OK) return {};
  inflater.next_in = const_cast<unsigned char*>(stream.data());
  inflater.avail_in = static_cast<uInt>(stream.size());
  inflater.next_out = reinterpret_cast<Bytef*>(back.data());
  inflater.avail_out = static_cast<uInt>(back.size());
  status = inflate(&inflater, Z_FINISH);
  back.resize(inflater.total_out);
  const bool rest = inflater.avail_in != 0;
  inflateEnd(&inflater);
  // inflate stops at the first block marked final. A piece in the middle that kept its mark would
  // give Z_STREAM_END with the later pieces unread.
  if (rest) status = Z_DATA_ERROR;  // bytes behind the stream's end
  return back;
}

}  // namespace

TEST(DeflateJoin, PiecesDeflatedApartInflateAsOneStream) {
  // One joiner serves all seeds and pieces, so anything it wrongly carried from one call to the
  // next would show here.
  packrat::CDeflateJoiner joiner;
  for (unsigned seed = 1; seed <= 40; ++seed) {
    SCOPED_TRACE("seed " + std::to_string(seed));
    std::mt19937 random(seed);
    const std::string source = sSource(random, 1 + random() % 400000);
    std::vector<unsigned char> joined;
    for (std::size_t begin = 0; begin < source.size();) {
      // Pieces of a byte up to some 150 kB.
      const std::size_t length = std::min<std::size_t>(source.size() - begin, 1 + random() % (random() % 2 ? 40 : 150000));
      const bool last = begin + length == source.size();
      // Half of the pieces have 12 bytes of room in front. oOpenEnd is told of it, and it is left
      // out when the piece is joined.
      const std::size_t header = random() % 2 ? 12 : 0;
      std::vector<unsigned char> piece;
      ASSERT_TRUE(packrat::oDeflateWhole(pSourceBytes(source) + begin, length, header, piece));
      const std::size_t deflated = piece.size();
      if (!last) {
        ASSERT_TRUE(joiner.oOpenEnd(piece, header, pSourceBytes(source) + begin, length)) << "at " << begin;
        // The growth fits an empty stored block: 3 header bits, padding to the byte edge, 4 length
        // bytes. With 3 or more bits free in the last byte that is 4 bytes, otherwise 5.
        EXPECT_GE(piece.size(), deflated + 4);
        EXPECT_LE(piece.size(), deflated + 5);
      }
      joined.insert(joined.end(), piece.begin() + static_cast<std::ptrdiff_t>(header), piece.end());
      begin += length;
    }
    int status = Z_OK;
    const std::string back = sInflated(joined, source.size(), status);
    EXPECT_EQ(status, Z_STREAM_END);
    EXPECT_TRUE(back == source);
  }
}

TEST(DeflateJoin, AStreamNotOfTheSourceIsLeftAsItWas) {
  std::mt19937 random(7);
  const std::string source = sSource(random, 100000);
  std::vector<unsigned char> stream;
  ASSERT_TRUE(packrat::oDeflateWhole(pSourceBytes(source), source.size(), 0, stream));
  std::string other = source;
  // One bit differs and the length stays the same, so only a look at the content can tell this
  // source from the real one.
  other[other.size() / 2] ^= 1;
  std::vector<unsigned char> cut(stream.begin(), stream.begin() + static_cast<std::ptrdiff_t>(stream.size() / 2));
  std::vector<unsigned char> damaged = stream;
  damaged[damaged.size() / 3] ^= 0x5a;
  struct Case {
    std::vector<unsigned char> stream;
    std::string source;
    const char* what;
  } cases[] = {{stream, other, "another source"},
               {stream, source.substr(0, source.size() - 1), "a shorter source"},
               {stream, source + "x", "a longer source"},
               {cut, source, "a stream cut short"},
               {damaged, source, "a damaged stream"},
               {{}, source, "no stream"}};
  packrat::CDeflateJoiner joiner;
  for (Case& c : cases) {
    std::vector<unsigned char> given = c.stream;
    EXPECT_FALSE(joiner.oOpenEnd(given, 0, pSourceBytes(c.source), c.source.size())) << c.what;
    EXPECT_TRUE(given == c.stream) << c.what;
  }
  // This comes last because success changes stream; the cases above hold copies of it.
  EXPECT_TRUE(joiner.oOpenEnd(stream, 0, pSourceBytes(source), source.size())) << "the joiner goes on after refusals";
}
