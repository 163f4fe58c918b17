// The column filter over arbitrary text: the pattern always compiles and a
// project name of the filter's own literal text (no wildcards) matches it.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <regex>
#include <string>

#include "quillon/admin/project_filter.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::wstring typed;
  // Texts of the filter header and of the server: no NUL inside.
  for (std::size_t i = 0; i + 1 < size && typed.size() < 64; i += 2)
    if (const auto c = static_cast<wchar_t>(data[i] | (data[i + 1] << 8)); c != 0) typed += c;
  try {
    std::array<std::wstring, 3> texts{typed, L"", L""};
    const CProjectFilter filter(texts);
    std::wstring name = typed;
    const bool literal = name.find_first_of(L"*?|") == std::wstring::npos;
    SProject project{1, 0, 0, name.data(), nullptr, nullptr, 1, false};
    const bool matched = !filter.oActive() || filter.oMatches(project);
    if (literal && !matched) std::abort();
  } catch (const std::regex_error&) {
    std::abort();
  }
  return 0;
}
