// URI decoding: no NUL byte appears that was not in the input, the text
// never grows, and the encoders and decoders of both widths never fail.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "fundel/convert.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string text(reinterpret_cast<const char*>(data), size);
  std::string decoded = text;
  decodeURI(decoded);
  if (decoded.size() > text.size()) std::abort();
  if (text.find('\0') == std::string::npos && decoded.find('\0') != std::string::npos) std::abort();
  (void)sDecodeURI(text);
  std::wstring wide = sToWString(text);
  (void)sDecodeURI(wide);
  (void)sEncodeURI(text);
  std::wstring encoded = sEncodeURI(wide);
  if (text.find('\0') == std::string::npos && text.find('+') == std::string::npos) {
    // Encoding a Latin-1 text and decoding it gives the text back.
    std::string narrowEncoded = sEncodeURI(text);
    if (sDecodeURI(narrowEncoded) != text) std::abort();
  }
  return 0;
}
