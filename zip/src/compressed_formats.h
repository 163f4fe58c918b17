// Sources whose bytes are compressed already: their entries are stored as
// they are (method 0), since deflating them again costs the time and saves
// next to nothing. Internal only.
#pragma once

#include <cstddef>

namespace packrat {

// True for the images, archives and media that compress by their format
// (PNG, JPEG, JPEG 2000, GIF, WebP, compressed SWF, zip, gzip, bzip2, xz,
// 7z, MP4 and its kin, Matroska, Ogg, MP3 with its tag) by their first
// bytes, and for a PDF when a slice of it out of the middle deflates by less
// than a tenth (its streams are compressed; a PDF written without that is
// deflated as text is).
bool oCompressedAlready(const unsigned char* data, std::size_t size);

}  // namespace packrat
