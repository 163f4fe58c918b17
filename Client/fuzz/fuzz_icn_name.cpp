// The ICN parser on arbitrary file names: every parsed name composes to a
// name that parses again to the same parts.
#include <cstddef>
#include <cstdint>
#include <string>

#include "quillon/dialogs/icn_name.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::wstring name;
  for (std::size_t i = 0; i + 1 < size; i += 2) name.push_back(static_cast<wchar_t>(data[i] | (data[i + 1] << 8)));
  quillon::SIcnParts parts;
  if (!quillon::oParseIcnFileName(name, parts)) return 0;
  quillon::SIcnParts again;
  if (!quillon::oParseIcnFileName(quillon::sIcnFileName(parts), again) || again.mvParts != parts.mvParts) __builtin_trap();
  return 0;
}
