// The diagnostic collector's indent transform and entry naming over
// arbitrary bytes: a name is the position or made of [A-Za-z0-9_-] only, and
// the indented text starts with the XML declaration.
#include <cstddef>
#include <cstdint>
#include <cctype>
#include <cstdlib>
#include <string>

#include "quillon/admin/diagnostic_collector.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  const std::string name = sDiagnosticEntryName(text, size + 1);
  if (name.empty()) std::abort();
  for (char c : name)
    if (!(std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '-')) std::abort();
  if (sIndentDiagnosticXml(text).rfind("<?xml version='1.0'?>\r\n", 0) != 0) std::abort();
  return 0;
}
