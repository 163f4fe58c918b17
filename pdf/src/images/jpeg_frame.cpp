// A bounded walk over a JPEG's header markers.
#include "images/jpeg_frame.h"

#include <cstddef>

namespace {

// Start-of-frame markers: every coding process, not DHT (C4), JPG (C8) nor DAC (CC).
bool oIsFrameMarker(unsigned char code) {
  return code >= 0xC0 && code <= 0xCF && code != 0xC4 && code != 0xC8 && code != 0xCC;
}

// Markers that stand alone, without a length: TEM, RST0-7 (and a stray SOI).
bool oIsBareMarker(unsigned char code) { return code == 0x01 || (code >= 0xD0 && code <= 0xD8); }

}  // namespace

SJpegFrame oReadJpegFrame(std::string_view data) {
  SJpegFrame frame;
  const auto byte = [&data](std::size_t at) { return static_cast<unsigned char>(data[at]); };
  const std::size_t size = data.size();
  if (size < 2 || byte(0) != 0xFF || byte(1) != 0xD8) return frame;
  std::size_t at = 2;
  for (;;) {
    if (at >= size || byte(at) != 0xFF) return frame;
    // Any number of fill bytes may come before the marker's code.
    while (at < size && byte(at) == 0xFF) ++at;
    if (at >= size) return frame;
    const unsigned char code = byte(at++);
    if (oIsBareMarker(code)) continue;
    if (code == 0xD9 || code == 0xDA || code == 0x00) return frame;
    if (size - at < 2) return frame;
    const std::size_t length = (static_cast<std::size_t>(byte(at)) << 8) | byte(at + 1);
    if (length < 2 || length > size - at) return frame;
    const std::string_view segment = data.substr(at + 2, length - 2);
    if (oIsFrameMarker(code) && frame.iComponents == 0) {
      // Precision, height, width, then the count and three bytes per component.
      if (segment.size() < 6) return frame;
      const int components = static_cast<unsigned char>(segment[5]);
      if (segment.size() < 6 + 3 * static_cast<std::size_t>(components)) return frame;
      frame.iComponents = components;
    } else if (code == 0xEE && segment.substr(0, 5) == "Adobe") {
      frame.oAdobe = true;
    }
    at += length;
  }
}
