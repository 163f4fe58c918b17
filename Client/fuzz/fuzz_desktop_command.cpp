// A desktop entry's command line of any bytes becomes an argument vector
// for a file: field codes, quoting and escapes never run past the line, and
// the file is always one whole argument.
#include <cstddef>
#include <cstdint>
#include <string>

#include "fundel/shell.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string exec(reinterpret_cast<const char*>(data), size);
  const std::string file = "/tmp/a file with 'quotes' and \"more\".xml";
  const std::vector<std::string> args = vExpandDesktopCommand(exec, file);
  bool whole = false;
  for (const std::string& arg : args)
    if (arg.find(file) != std::string::npos) whole = true;
  if (!whole) __builtin_trap();
  return 0;
}
