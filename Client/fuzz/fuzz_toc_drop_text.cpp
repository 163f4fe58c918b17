// ReadDropFields over arbitrary text: a text is valid exactly when it has a
// multiple of three fields and at least three, and then it holds one
// document per group after the header.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "quillon/toc/toc_editor.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::wstring text;
  for (std::size_t i = 0; i + 1 < size; i += 2) text += static_cast<wchar_t>(data[i] | (data[i + 1] << 8));
  std::size_t fields = 1;
  for (const wchar_t c : text) fields += c == L'|';
  const quillon::STocDropText drop = quillon::ReadDropFields(text);
  if (drop.mbValid != (fields >= 3 && fields % 3 == 0)) std::abort();
  if (drop.mbValid && drop.mvDocuments.size() != fields / 3 - 1) std::abort();
  if (!drop.mbValid && !drop.mvDocuments.empty()) std::abort();
  return 0;
}
