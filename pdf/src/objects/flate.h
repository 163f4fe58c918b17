// Flate compression of the library's streams (FlateDecode: the zlib format)
// through libdeflate, which compresses a whole buffer at once. Each thread
// keeps one compressor, made at its first use and freed at the thread's
// exit. The zip and package writers keep Packrat's zlib compressor.
#pragma once

#include <cstddef>
#include <string>

// libdeflate's level for the streams. Its default level makes files about
// as small as zlib's default level did (content streams and raster images
// alike a little smaller) at a fraction of the time.
constexpr int kFolivoFlateLevel = 6;

// Compresses `size` bytes at `data` into `out` (a zlib stream). True when
// the compressed stream takes at most `limit` bytes; false, with `out`
// empty, when it takes more or when no compressor can be had (out of
// memory: the next call tries again). A failed allocation of `out` throws
// std::bad_alloc.
bool oFolivoDeflate(const char* data, std::size_t size, std::size_t limit, std::string& out);
