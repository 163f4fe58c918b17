/*
 * Checks the buffer compressor and its counterpart by packing and unpacking sample data, by
 * provoking their error statuses and by comparing packed bytes with those of zlib's compress2. The
 * length argument works both ways: it carries the room in the output buffer into the call and the
 * bytes produced out of it, so it has to be set again before each call.
 */
#include "zlib_buffer.h"

#include <gtest/gtest.h>
#include <zlib.h>

#include <thread>
#include <vector>

#include "test_support.h"

TEST(ZLibBuffer, RoundTripAndStatuses) {
  std::string data = packrat_test::sSampleData(100000);
  std::vector<BYTE> packed(compressBound(data.size()));
  DWORD packedLen = static_cast<DWORD>(packed.size());
  const BYTE* source = reinterpret_cast<const BYTE*>(data.data());
  ASSERT_EQ(ZLibCompress(packed.data(), &packedLen, source, static_cast<DWORD>(data.size())), Z_OK);
  EXPECT_LT(packedLen, data.size());

  std::vector<BYTE> unpacked(data.size());
  DWORD unpackedLen = static_cast<DWORD>(unpacked.size());
  ASSERT_EQ(ZLibUncompress(unpacked.data(), &unpackedLen, packed.data(), packedLen), Z_OK);
  EXPECT_EQ(std::string(unpacked.begin(), unpacked.end()), data);

  DWORD tooSmall = 10;
  EXPECT_EQ(ZLibCompress(packed.data(), &tooSmall, source, static_cast<DWORD>(data.size())), Z_BUF_ERROR);
  // 100 bytes of room for 100000 bytes of data: the stream is intact, so the status must blame the
  // buffer and not the data.
  unpackedLen = 100;
  EXPECT_EQ(ZLibUncompress(unpacked.data(), &unpackedLen, packed.data(), packedLen), Z_BUF_ERROR);
  unpackedLen = static_cast<DWORD>(unpacked.size());
  EXPECT_EQ(ZLibUncompress(unpacked.data(), &unpackedLen, source, 1000), Z_DATA_ERROR) << "no zlib stream";
}

// The thread's compressor is reused: every buffer, also one after an output
// that did not fit and one on a second thread, gives compress2's bytes.
TEST(ZLibBuffer, ReusedCompressorGivesCompress2Bytes) {
  // A failed ASSERT leaves only this lambda, so the remaining cases still run.
  auto expectSame = [](const std::string& data, const char* name) {
    std::vector<BYTE> reference(compressBound(data.size()));
    uLongf referenceLen = reference.size();
    const BYTE* source = reinterpret_cast<const BYTE*>(data.data());
    ASSERT_EQ(compress2(reference.data(), &referenceLen, source, data.size(), Z_DEFAULT_COMPRESSION), Z_OK);
    std::vector<BYTE> packed(reference.size());
    DWORD packedLen = static_cast<DWORD>(packed.size());
    ASSERT_EQ(ZLibCompress(packed.data(), &packedLen, source, static_cast<DWORD>(data.size())), Z_OK) << name;
    // Both buffers have compressBound's size, so each is cut to its reported length before
    // comparing. This checks the lengths along with the bytes.
    EXPECT_EQ(std::vector<BYTE>(packed.begin(), packed.begin() + packedLen),
              std::vector<BYTE>(reference.begin(), reference.begin() + static_cast<std::ptrdiff_t>(referenceLen)))
        << name;
  };
  const std::string large = packrat_test::sSampleData(300000);
  const struct {
    const char* name;
    // The order matters: short inputs follow a large one, so anything left in the reused
    // compressor from the earlier buffer would change their bytes.
    std::string data;
  } cases[] = {{"large", large}, {"empty", ""}, {"one byte", "x"}, {"small after large", "BT /F1 12 Tf ET"},
               {"large again", large}};
  for (const auto& c : cases) expectSame(c.data, c.name);
  DWORD tooSmall = 10;
  std::vector<BYTE> room(10);
  // The call stops with output still pending, the state most likely to leak into the next one. The
  // same data must then pack as if nothing had happened.
  ASSERT_EQ(ZLibCompress(room.data(), &tooSmall, reinterpret_cast<const BYTE*>(large.data()),
                         static_cast<DWORD>(large.size())),
            Z_BUF_ERROR);
  expectSame(large, "after an output that did not fit");
  // The thread uses large and expectSame by reference, so it is joined before they go out of
  // scope.
  std::thread other([&] { expectSame(large, "second thread"); });
  other.join();
}
