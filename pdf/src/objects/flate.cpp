#include "objects/flate.h"

#include <libdeflate.h>

#include <memory>

#include "packrat/deflate_compressor.h"

bool oFolivoDeflate(const char* data, std::size_t size, std::size_t limit, std::string& out, int level) {
  out.clear();
  libdeflate_compressor* compressor = pThreadDeflateCompressor(level);
  if (compressor == nullptr) return false;
  // Room for the worst case, so that libdeflate never gives up for want of
  // room; whether the result is small enough is decided afterwards. The room
  // is left uninitialised (a string's would be cleared first, every byte of
  // a bound larger than the input) and only the packed bytes are copied.
  const std::size_t bound = libdeflate_zlib_compress_bound(compressor, size);
  const std::unique_ptr<char[]> room(new char[bound]);
  const std::size_t packed = libdeflate_zlib_compress(compressor, data, size, room.get(), bound);
  if (packed == 0 || packed > limit) return false;
  out.assign(room.get(), packed);
  return true;
}
