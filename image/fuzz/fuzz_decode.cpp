// Decodes outside data through the facade's buffer constructor. Built once per
// decoder with FUZZ_IMAGE_TYPE set; without it the first byte is the type id.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "image/image.h"
#include "pictavo/image_api.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
#ifdef FUZZ_IMAGE_TYPE
  DWORD type = FUZZ_IMAGE_TYPE;
#else
  if (size == 0) return 0;
  DWORD type = data[0] % 20;
  ++data;
  --size;
#endif
  // Pictures of more than 4 million samples are valid but only slow the
  // search down: the decoders refuse them.
  static const bool limited = (SetImageDecodeLimit(1u << 22), true);
  (void)limited;
  std::vector<unsigned char> buffer(data, data + size);
  CxImageAPI image(buffer.data(), static_cast<DWORD>(buffer.size()), type);
  if (image.IsValid()) {
    // Touch the pixels the decoder claims to have written.
    volatile BYTE sink = 0;
    for (DWORD y = 0; y < image.GetHeight(); y += 7) sink = sink + image.GetBits(y)[0];
    image.oHasMoreThan2Colors();
  }
  return 0;
}
