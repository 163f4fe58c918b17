// Mutated FindRepl options, search texts and replacements over a fixture
// file below a private system root. The input is "options\nsearch\nreplacement";
// search texts longer than 200 bytes are left out, as the regular-expression
// engine of the C++ library recurses once per element of a pattern.
#include <cstddef>
#include <cstdint>
#include <fstream>
#include <string>

#include "fuzz_folder.h"
#include "text/file_content.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const bool oReady = (fuzz_folder::Enter("setup-replace-fuzz-XXXXXX"), true);
  (void)oReady;
  const std::string& root = fuzz_folder::rsFolder();
  std::ofstream(root + "/conf.txt", std::ios::binary) << "port=8080\r\nhost = a.b\r\n\r\n# Port 1 2 3\r\nend";
  const std::string input(reinterpret_cast<const char*>(data), size);
  const std::size_t first = input.find('\n');
  const std::size_t second = first == std::string::npos ? std::string::npos : input.find('\n', first + 1);
  const std::string options = input.substr(0, first);
  const std::size_t searchEnd = second == std::string::npos ? input.size() : second;
  const std::string search =
      first == std::string::npos ? std::string() : input.substr(first + 1, searchEnd - first - 1);
  if (search.size() > 200) return 0;
  const std::string replacement = second == std::string::npos ? std::string() : input.substr(second + 1);
  oFindRepl("/conf.txt", options, search, replacement);
  return 0;
}
