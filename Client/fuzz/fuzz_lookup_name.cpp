// sLookedUpName over arbitrary name-lookup output and domain: the name is
// the host or a part of the output, never longer than either.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "quillon/server/diagnosis.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string input(reinterpret_cast<const char*>(data), size);
  const std::size_t split = input.find('\0');
  const std::string output = input.substr(0, split);
  const std::string domain = split == std::string::npos ? "" : input.substr(split + 1);
  const std::string name = sLookedUpName(output, "host-a", domain);
  if (name != "host-a" && name.size() > output.size()) std::abort();
  return 0;
}
