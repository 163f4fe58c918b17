/*
 * Keeps one libdeflate compressor per thread and level, made at its first request and freed when
 * the thread ends; callers borrow the pointer.
 */
#include "packrat/deflate_compressor.h"

#include <libdeflate.h>

#include <array>
#include <memory>

namespace {
struct SFreeCompressor {
  void operator()(libdeflate_compressor* compressor) const { libdeflate_free_compressor(compressor); }
};
constexpr int kLevels = 13;
}  // namespace

libdeflate_compressor* pThreadDeflateCompressor(int level) {
  thread_local std::array<std::unique_ptr<libdeflate_compressor, SFreeCompressor>, kLevels> compressors;
  // Levels run from 0 to 12.
  if (level < 0 || level >= kLevels) return nullptr;
  auto& compressor = compressors[static_cast<std::size_t>(level)];
  if (!compressor) compressor.reset(libdeflate_alloc_compressor(level));
  return compressor.get();
}
