// Whole entries deflated in memory with libdeflate, their CRC-32 and their
// text flag. Internal only.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace packrat {

// libdeflate's level for the entries: on a publication's package (modules,
// SVG, text) its entries come out about 4 % larger than at level 2, the
// lowest level no larger than zlib's default, in less than two thirds of
// level 2's time (about five times as fast as zlib's default).
constexpr int kEntryDeflateLevel = 1;

// Bytes the raw deflate stream of size bytes may take at most.
std::uint64_t uDeflateBound(std::uint64_t size);

// CRC-32 of size bytes, continuing crc (0 to start).
unsigned long uCrc32(unsigned long crc, const void* data, std::size_t size);

// The text flag of the archive's internal attributes, by zlib's rule: no
// byte 0-6, 14-25 or 28-31, and at least one tab, line end or byte from 32.
bool oLooksLikeText(const unsigned char* data, std::size_t size);

// The raw deflate stream of the size bytes at data, placed into out behind
// header zero bytes (out is replaced). False, out unchanged, when
// the calling thread's compressor cannot be had; a failed allocation of out
// throws std::bad_alloc. Each thread keeps one compressor, made at its first
// use and freed at its exit.
bool oDeflateWhole(const unsigned char* data, std::size_t size, std::size_t header, std::vector<unsigned char>& out);

}  // namespace packrat
