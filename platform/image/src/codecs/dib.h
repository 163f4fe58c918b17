// The bitmap body shared by the BMP and icon codecs.
#pragma once

#include "codecs/codecs.h"

namespace imagekit {

// Decodes a bitmap info header with its palette and rows. pixelOffset counts
// from dib (0: the rows follow the palette). An icon body has a doubled height
// and an AND mask after the rows, which becomes the alpha channel.
bool oDecodeDib(CxImage& image, const BYTE* dib, std::size_t size, std::size_t pixelOffset, bool icon, DWORD type);

// Appends the info header, palette and rows (bottom-up); an icon body gets the
// doubled height and the AND mask.
void AppendDib(const CxImage& image, ByteVector& out, bool icon);

}  // namespace imagekit
