// Feeds outside text to the parsers of answers, commands and patterns: the
// raw header block of an HTTP answer, a desktop entry's Exec value, and a
// LIKE pattern with a caption. The first byte picks the parser.
#include <cstddef>
#include <cstdint>
#include <map>
#include <string>

#include "fundel/processes.h"
#include "system/http_parts.h"
#include "system/xdg_apps.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  std::string text(reinterpret_cast<const char*>(data + 1), size - 1);
  switch (data[0] % 3) {
    case 0: {
      std::map<std::string, std::string> headers;
      ParseRawHeaders(text.data(), text.data() + text.size(), headers);
      break;
    }
    case 1:
      vXdgExecArguments(text);
      break;
    default: {
      std::size_t split = text.find('\n');
      std::wstring pattern(text.begin(), split == std::string::npos ? text.end() : text.begin() + split);
      std::wstring caption(split == std::string::npos ? text.end() : text.begin() + split + 1, text.end());
      oLikeMatch(pattern, caption);
    }
  }
  return 0;
}
