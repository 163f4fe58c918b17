#include "objects/flate.h"

#include <libdeflate.h>

#include <memory>

#include "packrat/deflate_compressor.h"

namespace {
// The thread's room for the worst case of a compression, kept for its next
// one up to kMaxKeptRoom bytes: a stream's room is not allocated (nor the
// allocator's free lists reordered for it) at every stream.
struct SDeflateRoom {
  std::unique_ptr<char[]> pBytes;
  std::size_t uSize = 0;
};
thread_local SDeflateRoom gtRoom;
constexpr std::size_t kMaxKeptRoom = 4u * 1024u * 1024u;
}  // namespace

bool oFolivoDeflate(const char* data, std::size_t size, std::size_t limit, std::string& out, int level) {
  out.clear();
  libdeflate_compressor* compressor = pThreadDeflateCompressor(level);
  if (compressor == nullptr) return false;
  // Room for the worst case, so that libdeflate never gives up for want of
  // room; whether the result is small enough is decided afterwards. The room
  // is left uninitialised (a string's would be cleared first, every byte of
  // a bound larger than the input) and only the packed bytes are copied.
  const std::size_t bound = libdeflate_zlib_compress_bound(compressor, size);
  if (gtRoom.uSize < bound) {
    gtRoom.pBytes.reset();
    gtRoom.uSize = 0;
    gtRoom.pBytes.reset(new char[bound]);
    gtRoom.uSize = bound;
  }
  const std::size_t packed = libdeflate_zlib_compress(compressor, data, size, gtRoom.pBytes.get(), bound);
  const bool fits = packed != 0 && packed <= limit;
  if (fits) out.assign(gtRoom.pBytes.get(), packed);
  if (gtRoom.uSize > kMaxKeptRoom) {
    gtRoom.pBytes.reset();
    gtRoom.uSize = 0;
  }
  return fits;
}
