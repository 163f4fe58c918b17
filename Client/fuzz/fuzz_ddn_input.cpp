// The preparation of a dispatch note over arbitrary bytes: the decoded text
// with its DOCTYPE name lower-cased changes only that name, a second pass
// changes nothing, and the lower-cased text encodes back in the encoding
// read; a relative name that passes the check stays below its folder.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "fundel/encodings.h"
#include "quillon/tools/ddn_input.h"
#include "quillon/tools/dtd_transfer.h"

namespace {

void CheckLowerCasing(const std::wstring& text, eEncoding encoding, bool mark) {
  std::wstring lowered = text;
  if (!oLowerDoctypeName(lowered)) {
    if (lowered != text) std::abort();
    return;
  }
  if (lowered.size() != text.size() || lowered == text) std::abort();
  // The changed units form one run after "<!DOCTYPE " and a blank.
  std::size_t first = 0, last = text.size();
  while (lowered[first] == text[first]) ++first;
  while (lowered[last - 1] == text[last - 1]) --last;
  if (first < 10) std::abort();
  if (text.rfind(L"<!DOCTYPE", first) == std::wstring::npos) std::abort();
  for (std::size_t i = first; i < last; ++i)
    if (lowered[i] == L' ' || lowered[i] == L'<' || lowered[i] == L'>') std::abort();
  std::wstring again = lowered;
  if (oLowerDoctypeName(again)) std::abort();
  std::string original, bytes;
  if (oEncodeText(text, encoding, mark, original) && !oEncodeText(lowered, encoding, mark, bytes)) std::abort();
}

// Walks the steps as a path resolution would: never above the folder.
void CheckRelativeName(const std::wstring& name) {
  if (!oIsSafeRelativeName(name)) return;
  if (name[0] == L'/' || name[0] == L'\\') std::abort();
  long depth = 0;
  std::size_t start = 0;
  for (;;) {
    const std::size_t end = name.find_first_of(L"/\\", start);
    const std::wstring step = name.substr(start, end == std::wstring::npos ? std::wstring::npos : end - start);
    if (step == L"..") --depth;
    else if (!step.empty() && step != L".") ++depth;
    if (depth < 0) std::abort();
    if (end == std::wstring::npos) break;
    start = end + 1;
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string bytes(reinterpret_cast<const char*>(data), size);
  eEncoding encoding = eEncoding8Bit;
  bool mark = false;
  const std::wstring text = sDecodeText(bytes, encoding, mark);
  CheckLowerCasing(text, encoding, mark);
  CheckRelativeName(text);
  return 0;
}
