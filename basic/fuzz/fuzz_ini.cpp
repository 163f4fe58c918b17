// The INI reader on arbitrary text: the first line names the section.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>
#include <vector>

#include "fundel/strings.h"
#include "text/text_ini.h"

// Splits the input at the first line feed into section name and content, then aborts when a
// section not found still yields entries, or when an entry is empty or spans lines.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string_view all(reinterpret_cast<const char*>(data), size);
  std::size_t eol = all.find('\n');
  std::string_view section = all.substr(0, eol);
  // Without a line feed the whole input is the name; the test is needed because npos + 1 wraps to
  // 0.
  std::string_view content = eol == std::string_view::npos ? std::string_view() : all.substr(eol + 1);
  std::vector<std::string> entries;
  bool found = oParseIniSection(content, section, entries);
  if (!found && !entries.empty()) std::abort();
  for (const std::string& entry : entries) {
    if (entry.empty() || entry.find('\n') != std::string::npos) std::abort();
    (void)sStripComm(entry.c_str(), true);
  }
  return 0;
}
