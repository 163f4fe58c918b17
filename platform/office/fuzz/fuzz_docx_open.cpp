// Opens a document from bytes, replaces a text and writes its parts.
#include <cstddef>
#include <cstdint>

#include "ooxml/document.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  try {
    auto document = ooxml::CDocument::pOpenBytes(reinterpret_cast<const char*>(data), size);
    (void)document->sBodyText();
    document->uReplaceAll(L"ab", L"xyz");
  } catch (const ooxml::COfficeError&) {
  }
  return 0;
}
