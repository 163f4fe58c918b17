#include "objects/flate.h"

#include <libdeflate.h>

#include <memory>

namespace {
struct SFreeCompressor {
  void operator()(libdeflate_compressor* compressor) const { libdeflate_free_compressor(compressor); }
};

// The calling thread's compressor; null when it cannot be allocated.
libdeflate_compressor* pThreadCompressor() {
  thread_local std::unique_ptr<libdeflate_compressor, SFreeCompressor> compressor;
  if (!compressor) compressor.reset(libdeflate_alloc_compressor(kFolivoFlateLevel));
  return compressor.get();
}
}  // namespace

bool oFolivoDeflate(const char* data, std::size_t size, std::size_t limit, std::string& out) {
  out.clear();
  libdeflate_compressor* compressor = pThreadCompressor();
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
