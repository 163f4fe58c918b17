// Fuzz target over the head rewriting's text operations: the first byte
// chooses the head position (as a share of the text), the rest is the text.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "input/head_rewrite.h"
#include "win/utf8.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  std::wstring text = sUtf8ToUtf16(std::string(reinterpret_cast<const char*>(data) + 1, size - 1));
  std::uint64_t pos = data[0] == 255 ? ~std::uint64_t{0} : text.size() * data[0] / 254;
  const bool whole = pos == ~std::uint64_t{0};
  pressel_input::RemoveHeadNotations(text, pos);
  if (!whole && pos > text.size()) std::abort();
  pressel_input::ReplaceInHead(text, L">%", L"> %", pos);
  pressel_input::ReplaceInHead(text, L"%ISOEntities;", L"", pos);
  if (!whole && pos > text.size()) std::abort();
  pressel_input::ReplaceIsoEntities(text, pos);
  if (!whole && pos > text.size()) std::abort();
  return 0;
}
