#include "entry_deflate.h"

#include <libdeflate.h>

#include <array>
#include <cstdint>
#include <memory>

#include "packrat/deflate_compressor.h"

namespace packrat {
namespace {

// zlib's classes of bytes for the text flag.
enum eByteClass : unsigned char { eByteNeutral, eByteText, eByteBinary };

constexpr std::array<unsigned char, 256> kByteClasses = [] {
  std::array<unsigned char, 256> classes{};
  for (int c = 0; c < 256; ++c) {
    const bool binary = c <= 6 || (c >= 14 && c <= 25) || (c >= 28 && c <= 31);
    const bool text = c == 9 || c == 10 || c == 13 || c >= 32;
    classes[c] = binary ? eByteBinary : text ? eByteText : eByteNeutral;
  }
  return classes;
}();

}  // namespace

std::uint64_t uDeflateBound(std::uint64_t size) {
  return libdeflate_deflate_compress_bound(nullptr, static_cast<std::size_t>(size));
}

unsigned long uCrc32(unsigned long crc, const void* data, std::size_t size) {
  return libdeflate_crc32(static_cast<std::uint32_t>(crc), data, size);
}

bool oLooksLikeText(const unsigned char* data, std::size_t size) {
  bool text = false;
  for (std::size_t i = 0; i < size; ++i) {
    const unsigned char kind = kByteClasses[data[i]];
    if (kind == eByteBinary) return false;
    text = text || kind == eByteText;
  }
  return text;
}

bool oDeflateWhole(const unsigned char* data, std::size_t size, std::size_t header, std::vector<unsigned char>& out) {
  libdeflate_compressor* compressor = pThreadDeflateCompressor(kEntryDeflateLevel);
  if (compressor == nullptr) return false;
  // Room for the worst case: libdeflate then never gives up for want of room.
  // The room is not cleared (only what libdeflate writes is read), and the
  // entry keeps only the bytes it takes.
  const std::size_t room = libdeflate_deflate_compress_bound(compressor, size);
  const std::unique_ptr<unsigned char[]> packed(new unsigned char[room]);
  const std::size_t length = libdeflate_deflate_compress(compressor, data, size, packed.get(), room);
  if (length == 0) return false;
  std::vector<unsigned char> stored;
  stored.reserve(header + length);
  stored.assign(header, 0);
  stored.insert(stored.end(), packed.get(), packed.get() + length);
  out = std::move(stored);
  return true;
}

}  // namespace packrat
