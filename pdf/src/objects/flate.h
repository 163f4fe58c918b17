// Flate compression of the library's streams (FlateDecode: the zlib format)
// through libdeflate, which compresses a whole buffer at once, with the
// calling thread's compressor from Packrat (the zip entries' too).
#pragma once

#include <cstddef>
#include <string>

// libdeflate's level for the pictures' and fonts' streams: files about as
// small as with zlib's default level (within 2 %), and faster than zlib on
// every kind of stream. At level 6, regular operator text compresses slower
// than with zlib.
constexpr int kFolivoFlateLevel = 4;
// The level for the pages' operators, the most of a document's streams:
// level 1 takes less than half of level 4's time on them for streams about
// 5 % larger (a publication's pages 28 % of their text against 27 %).
constexpr int kFolivoContentFlateLevel = 1;

// Compresses `size` bytes at `data` into `out` (a zlib stream) at libdeflate's
// `level`. True when
// the compressed stream takes at most `limit` bytes; false, with `out`
// empty, when it takes more or when no compressor can be had (out of
// memory: the next call tries again). A failed allocation of `out` or of
// the room for the worst case throws std::bad_alloc.
bool oFolivoDeflate(const char* data, std::size_t size, std::size_t limit, std::string& out,
                    int level = kFolivoFlateLevel);
