#include "objects/flate.h"

#include <libdeflate.h>

#include "packrat/deflate_compressor.h"

bool oFolivoDeflate(const char* data, std::size_t size, std::size_t limit, std::string& out) {
  out.clear();
  libdeflate_compressor* compressor = pThreadDeflateCompressor(kFolivoFlateLevel);
  if (compressor == nullptr) return false;
  // Room for the worst case, so that libdeflate never gives up for want of
  // room; whether the result is small enough is decided afterwards.
  out.resize(libdeflate_zlib_compress_bound(compressor, size));
  const std::size_t packed = libdeflate_zlib_compress(compressor, data, size, out.data(), out.size());
  if (packed == 0 || packed > limit) {
    out.clear();
    return false;
  }
  out.resize(packed);
  return true;
}
