#include "packrat/zlib_buffer.h"

#include <gtest/gtest.h>
#include <zlib.h>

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
  unpackedLen = 100;
  EXPECT_EQ(ZLibUncompress(unpacked.data(), &unpackedLen, packed.data(), packedLen), Z_BUF_ERROR);
  unpackedLen = static_cast<DWORD>(unpacked.size());
  EXPECT_EQ(ZLibUncompress(unpacked.data(), &unpackedLen, source, 1000), Z_DATA_ERROR) << "no zlib stream";
}
