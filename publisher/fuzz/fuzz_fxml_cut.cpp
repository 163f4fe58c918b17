// Fuzz target over the cut of a transformation result at its root start tag.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "output/fxml_cut.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  const std::size_t root = pressel_output::uFindRootStart(text);
  if (root == std::string::npos) return 0;
  if (root + 1 >= text.size() || text[root] != '<') std::abort();
  return 0;
}
