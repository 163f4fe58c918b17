// Purgo's command-line parser on arbitrary text: it never reads past the
// text, never stores more than the limit or an argument out of range.
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "purgo.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::vector<purgo::SCommand> commands;
  purgo::eParseCommandLine(std::string_view(reinterpret_cast<const char*>(data), size), commands);
  if (commands.size() > purgo::guMaxCommands) std::abort();
  for (const auto& command : commands)
    if (command.sArgument.empty() || command.sArgument.size() > purgo::guMaxArgument) std::abort();
  return 0;
}
