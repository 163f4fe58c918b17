// Fuzz target over the two rewrites of a viewer preview's data-set list:
// arbitrary bytes, a script line taken from the input's first line.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "output/ds_list.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  const std::string script = text.substr(0, text.find('\n'));
  // With an empty script line the insertion changes nothing.
  if (pressel_output::sInsertAfterDsListLines(text, std::string()) != text) std::abort();
  const std::string inserted = pressel_output::sInsertAfterDsListLines(text, script);
  if (inserted.size() < text.size()) std::abort();
  const std::string renamed = pressel_output::sHtmlRefsToXml(inserted);
  if (renamed.size() > inserted.size()) std::abort();  // ".htm" and ".html" become ".xml"
  return 0;
}
