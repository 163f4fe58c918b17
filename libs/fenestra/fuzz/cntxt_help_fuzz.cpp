// Fuzz target: the reader of the popup texts.
#include <cstddef>
#include <cstdint>
#include <map>
#include <string_view>

#include "fenestra/help.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::map<DWORD, std::wstring> topics;
  oReadContextHelp(std::string_view(reinterpret_cast<const char*>(data), size), topics);
  return 0;
}
