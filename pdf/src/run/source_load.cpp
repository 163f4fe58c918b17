#include "run/source_load.h"

#include <cstddef>
#include <string>

#include "fundel/attribute_finder.h"
#include "fundel/convert.h"
#include "fundel/machine.h"
#include "fundel/text_tests.h"

namespace {

// From this size on a source's freed bytes are given back at once.
constexpr std::size_t kFolivoLargeSourceText = std::size_t{16} << 20;

// The text parses as UTF-8 just as its file would: it starts with markup,
// and a declaration names UTF-8 or no encoding.
bool oFolivoParsesAsUtf8(const std::string& text) {
  if (text.empty() || text.front() != '<') return false;
  if (text.rfind("<?xml", 0) != 0) return true;
  const std::size_t close = text.find("?>");
  if (close == std::string::npos) return false;
  const CFindAttribA encoding(text.substr(5, close - 5), "encoding", nullptr);
  return !encoding.oHasFound() || oCompEqualNoCase(encoding.rsGetValue(), std::string("UTF-8"));
}

}  // namespace

bool oFolivoLoadSource(CXmlDocument& dom, const std::string& file, std::string& text) {
  const bool fromText = oFolivoParsesAsUtf8(text);
  const bool loaded = fromText && dom.loadXMLUtf8(text);
  // A large text was made on another thread (the run's, before the layout),
  // whose heap would keep its freed pages resident beside the layout's
  // tree: they go back to the system.
  const bool large = text.capacity() >= kFolivoLargeSourceText;
  std::string().swap(text);
  if (large) oReturnFreedHeap(0);
  return loaded || dom.load(sToWString(file));
}
