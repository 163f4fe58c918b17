// UTF-8 decoding: never fails, never grows beyond one unit per byte, and
// re-encoding the result decodes to the same units.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "fundel/convert.h"
#include "win/utf8.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string bytes(reinterpret_cast<const char*>(data), size);
  std::wstring wide = sUtf8ToUtf16(bytes);
  if (wide.size() > bytes.size()) std::abort();
  std::string again = sUtf16ToUtf8(wide);
  if (sUtf8ToUtf16(again) != wide) std::abort();
  std::wstring upToNul = sMultiByteToWString(bytes);
  if (upToNul.find(L'\0') != std::wstring::npos || wide.compare(0, upToNul.size(), upToNul) != 0) std::abort();
  // Wide input from the same bytes, two per unit: any UTF-16 (lone surrogates too).
  std::wstring units;
  for (std::size_t i = 0; i + 1 < size; i += 2) units.push_back(static_cast<wchar_t>(data[i] | (data[i + 1] << 8)));
  std::string utf8 = sEncodeUTF8(units);
  (void)sUtf8ToAnsi(utf8);
  std::wstring cut;
  (void)oTruncateValUtf8(units, cut, static_cast<DWORD>(size % 64));
  return 0;
}
