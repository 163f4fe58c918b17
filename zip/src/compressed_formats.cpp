#include "compressed_formats.h"

#include <array>
#include <cstring>
#include <string_view>
#include <vector>

#include "entry_deflate.h"

namespace packrat {
namespace {

using namespace std::string_view_literals;

// Leading bytes of the formats whose content is compressed by design.
constexpr std::array kSignatures{
    "\x89PNG\r\n\x1A\n"sv,           // PNG
    "\xFF\xD8\xFF"sv,                // JPEG
    "\xFF\x4F\xFF\x51"sv,            // JPEG 2000 code stream
    "\0\0\0\x0CjP  \r\n\x87\n"sv,    // JPEG 2000 file
    "GIF87a"sv, "GIF89a"sv,          // GIF
    "CWS"sv, "ZWS"sv,                // SWF, deflated or LZMA
    "PK\x03\x04"sv, "PK\x05\x06"sv,  // zip (also an empty one)
    "\x1F\x8B"sv,                    // gzip
    "BZh"sv,                         // bzip2
    "\xFD""7zXZ\0"sv,                // xz
    "7z\xBC\xAF\x27\x1C"sv,          // 7z
    "\x1A\x45\xDF\xA3"sv,            // Matroska, WebM
    "OggS"sv,                        // Ogg
    "ID3"sv,                         // MP3 behind its tag
};

bool oStartsWith(const unsigned char* data, std::size_t size, std::string_view head) {
  return size >= head.size() && std::memcmp(data, head.data(), head.size()) == 0;
}

// RIFF containers: only WebP is compressed by its format (WAV and AVI may
// hold raw samples).
bool oWebP(const unsigned char* data, std::size_t size) {
  return oStartsWith(data, size, "RIFF"sv) && size >= 12 && std::memcmp(data + 8, "WEBP", 4) == 0;
}

// MP4, MOV, 3GP and HEIF: a file-type box first.
bool oIsoMedia(const unsigned char* data, std::size_t size) { return size >= 12 && std::memcmp(data + 4, "ftyp", 4) == 0; }

constexpr std::size_t kPdfSlice = 64u << 10;

// A PDF's objects are text; its streams are mostly deflated. A slice out of
// the middle, where the pages' and fonts' streams lie, tells which.
bool oPdfCompressed(const unsigned char* data, std::size_t size) {
  if (!oStartsWith(data, size, "%PDF-"sv)) return false;
  const std::size_t slice = size < kPdfSlice ? size : kPdfSlice;
  const unsigned char* start = data + (size - slice) / 2;
  std::vector<unsigned char> packed;
  if (!oDeflateWhole(start, slice, 0, packed)) return false;
  return packed.size() * 10 > slice * 9;
}

}  // namespace

bool oCompressedAlready(const unsigned char* data, std::size_t size) {
  for (std::string_view head : kSignatures) {
    if (oStartsWith(data, size, head)) return true;
  }
  return oWebP(data, size) || oIsoMedia(data, size) || oPdfCompressed(data, size);
}

}  // namespace packrat
