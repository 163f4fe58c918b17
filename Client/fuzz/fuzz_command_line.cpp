// oParseCommandLine over arbitrary text: a failed parse leaves the record as
// it was, and a line joined from the parsed arguments parses back to them.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "quillon/shell/command_line.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::wstring text;
  // Two bytes make one UTF-16 unit; no NUL, which would end the text early.
  for (std::size_t i = 0; i + 1 < size; i += 2) {
    const auto unit = static_cast<wchar_t>(data[i] | (data[i + 1] << 8));
    if (unit) text += unit;
  }
  SCommandLine line;
  line.mvArguments = {L"before"};
  if (!oParseCommandLine(line, text.c_str(), L'-')) {
    if (line.mvArguments.size() != 1 || !line.mmapOptions.empty()) std::abort();
    return 0;
  }
  SCommandLine again;
  const std::wstring joined = sJoinCommandLine(line.mvArguments);
  if (!oParseCommandLine(again, joined.c_str(), L'\0') || again.mvArguments != line.mvArguments) std::abort();
  return 0;
}
