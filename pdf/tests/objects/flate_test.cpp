// The streams' Flate compression: zlib streams that zlib inflates back to
// the input, the limit on their size, one compressor per thread.
#include <gtest/gtest.h>

#include <zlib.h>

#include <cstdint>
#include <limits>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "objects/flate.h"

namespace folivo_flate_test {

// Compresses inputs of very different kinds and has zlib itself unpack the result, so the
// compressor is checked against an independent reader. The inputs come from generators with fixed
// seeds or counters, so the sizes and bytes compared are the same in every run. The remaining
// tests compare the packed size with zlib's own, try the size limit at its exact edge, and repeat
// the work on several threads.
constexpr std::size_t kNoLimit = std::numeric_limits<std::size_t>::max();

std::string sInflate(const std::string& packed, std::size_t size) {
  std::string back(size + 1, '\0');  // one byte more: a longer result shows
  uLongf length = back.size();
  // On entry length is the room in the buffer, on return the number of bytes written.
  const int status = uncompress(reinterpret_cast<Bytef*>(back.data()), &length,
                                reinterpret_cast<const Bytef*>(packed.data()), packed.size());
  EXPECT_EQ(status, Z_OK);
  // After a failure the result is empty, so the bytes of a partial result are not compared.
  back.resize(status == Z_OK ? length : 0);
  return back;
}

std::string sRandom(std::size_t size, unsigned seed) {
  std::mt19937 random(seed);
  std::string text(size, '\0');
  for (char& c : text) c = static_cast<char>(random() & 0xFF);
  return text;
}

// Operators as the content streams hold them, with numbers that vary.
std::string sPageText(std::size_t size) {
  std::string text;
  // Whole blocks are added until the size is reached, and the resize then cuts to the exact
  // length, possibly within an operator. For i = 61 the position is 699.61, as 700 - 61 % 60 is
  // 699 and 61 % 100 is 61.
  for (int i = 0; text.size() < size; ++i)
    text += "BT\r\n/F1 10.00 Tf\r\n1 0 0 1 56.69 " + std::to_string(700 - i % 60) + "." + std::to_string(i % 100) +
            " Tm\r\n(Paragraph " + std::to_string(i) + " of the generated module, long enough to wrap.) Tj\r\nET\r\n";
  text.resize(size);
  return text;
}

struct SCase {
  const char* name;
  std::string data;
  std::size_t uMostPacked;  // the largest compressed size that is right
};

// The bounds for random data leave room for overhead. A stored block holds at most 65535 bytes and
// costs about 5 more, so 64 KiB needs two blocks, some 10 bytes, plus 6 for the zlib header and
// checksum, well within the 64 allowed.
std::vector<SCase> vCases() {
  const std::string random = sRandom(64 * 1024, 7);
  const std::string largeRandom = sRandom(1024 * 1024 + 5, 11);
  const std::string page = sPageText(20000);
  const std::string largePage = sPageText(3 * 1024 * 1024 + 17);
  return {
      {"empty", "", 16},
      {"one byte", "q", 16},
      {"incompressible random", random, random.size() + 64},  // stored blocks and the wrapper
      {"highly repetitive", std::string(256 * 1024, 'x'), 256 * 1024 / 100},
      {"page text", page, page.size() / 3},
      {"more than 1 MiB", largePage, largePage.size() / 3},
      {"random, more than 1 MiB", largeRandom, largeRandom.size() + 1024},
  };
}

TEST(FolivoFlate, RoundTripsThroughZlib) {
  for (const SCase& c : vCases()) {
    // The old content must be replaced, not appended to: "le" read as a header is 27749, which
    // leaves 4 when divided by 31, and the next check would fail.
    std::string packed = "left over";
    ASSERT_TRUE(oFolivoDeflate(c.data.data(), c.data.size(), kNoLimit, packed)) << c.name;
    ASSERT_GE(packed.size(), 2u) << c.name;
    // The first two bytes, read as one big-endian number, must be a multiple of 31: 0x78 0x9C is
    // 30876, or 31 * 996. The casts matter because char may be signed and 0x9C would then count as
    // negative.
    EXPECT_EQ((static_cast<unsigned char>(packed[0]) * 256 + static_cast<unsigned char>(packed[1])) % 31, 0)
        << c.name << ": a zlib header";
    EXPECT_EQ(packed[0] & 0x0F, 8) << c.name << ": deflate";
    EXPECT_LE(packed.size(), c.uMostPacked) << c.name;
    EXPECT_EQ(sInflate(packed, c.data.size()), c.data) << c.name;
  }
}

TEST(FolivoFlate, AsSmallAsZlibsDefaultLevel) {
  const std::string text = sPageText(200000);
  std::string packed;
  ASSERT_TRUE(oFolivoDeflate(text.data(), text.size(), text.size(), packed));
  std::string reference(compressBound(text.size()), '\0');
  uLongf length = reference.size();
  ASSERT_EQ(compress2(reinterpret_cast<Bytef*>(reference.data()), &length,
                      reinterpret_cast<const Bytef*>(text.data()), text.size(), Z_DEFAULT_COMPRESSION),
            Z_OK);
  // Two percent more than zlib is accepted: for a reference of 10000 bytes, up to 10200.
  EXPECT_LE(packed.size(), length + length / 50) << "zlib: " << length;
}

TEST(FolivoFlate, NothingLongerThanTheLimit) {
  std::string packed = "left over";
  // The zlib header and checksum alone take 6 bytes, so no stream fits into 3.
  EXPECT_FALSE(oFolivoDeflate("q\r\n", 3, 3, packed)) << "three bytes do not shrink";
  EXPECT_TRUE(packed.empty());
  const std::string random = sRandom(64 * 1024, 3);
  // Filled again so that the check below shows that a refusal clears the output.
  packed = "left over";
  EXPECT_FALSE(oFolivoDeflate(random.data(), random.size(), random.size(), packed));
  EXPECT_TRUE(packed.empty());

  const std::string text = sPageText(50000);
  ASSERT_TRUE(oFolivoDeflate(text.data(), text.size(), kNoLimit, packed));
  const std::size_t size = packed.size();
  std::string exact;
  EXPECT_TRUE(oFolivoDeflate(text.data(), text.size(), size, exact)) << "a limit of just the size";
  // The limit only decides between success and refusal; it must not change the bytes produced.
  EXPECT_EQ(exact, packed);
  EXPECT_FALSE(oFolivoDeflate(text.data(), text.size(), size - 1, exact)) << "one byte less";
  EXPECT_TRUE(exact.empty());
}

// Each thread compresses with its own compressor, to the same bytes.
TEST(FolivoFlate, ThreadsCompressAlike) {
  const std::vector<SCase> cases = vCases();
  std::vector<std::string> expected;
  for (const SCase& c : cases) {
    std::string packed;
    ASSERT_TRUE(oFolivoDeflate(c.data.data(), c.data.size(), kNoLimit, packed));
    expected.push_back(packed);
  }
  // Sized before the threads start, because each thread keeps a reference to its element and a
  // growing vector would move them.
  std::vector<std::vector<std::string>> results(8);
  std::vector<std::thread> threads;
  for (std::vector<std::string>& result : results)
    threads.emplace_back([&cases, &result] {
      for (int round = 0; round < 3; ++round)
        for (const SCase& c : cases) {
          std::string packed;
          // A failure is stored as text that matches no expected stream, so it appears in the
          // comparison after the join.
          if (!oFolivoDeflate(c.data.data(), c.data.size(), kNoLimit, packed)) packed = "failed";
          // Only the last round is kept, when the thread has already compressed all cases twice;
          // anything carried over from earlier inputs would change these bytes.
          if (round == 2) result.push_back(packed);
        }
    });
  for (std::thread& thread : threads) thread.join();
  for (const std::vector<std::string>& result : results) EXPECT_EQ(result, expected);
}

}  // namespace folivo_flate_test
