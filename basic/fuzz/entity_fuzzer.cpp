// Fuzz target: entity and character-reference replacement and XML escaping.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "fundel/special_chars.h"

namespace {
// Characters XML forbids must never be written.
void CheckXml(const std::wstring& text) {
  // Walks the UTF-16 units and aborts on a forbidden one. A high surrogate followed by a low one
  // is a valid pair: the extra step here and the loop's own pass both units, so a surrogate that
  // reaches the last test stands alone.
  for (std::size_t i = 0; i < text.size(); ++i) {
    auto u = static_cast<std::uint32_t>(text[i]);
    bool high = u >= 0xD800 && u <= 0xDBFF, low = u >= 0xDC00 && u <= 0xDFFF;
    if (high && i + 1 < text.size() && text[i + 1] >= 0xDC00 && text[i + 1] <= 0xDFFF) {
      ++i;
      continue;
    }
    if ((u < 0x20 && u != 9 && u != 10 && u != 13) || high || low || u == 0xFFFE || u == 0xFFFF) std::abort();
  }
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string narrow(reinterpret_cast<const char*>(data), size);
  std::wstring wide;
  for (std::size_t i = 0; i + 1 < size; i += 2) wide.push_back(static_cast<wchar_t>(data[i] | data[i + 1] << 8));
  bool flag = size > 0 && (data[0] & 1);
  // The replacers change their argument in place, so each gets its own copy and the inputs stay
  // intact for the later calls.
  std::string n1 = narrow;
  ReplaceCharSGML(n1, flag);
  std::wstring w1 = wide, w2 = wide, w3 = wide;
  ReplaceCharSGML(w1, !flag);
  ReplaceCharSGMLISO(w2);
  ReplaceCharForSGML(w3);
  std::string n2 = narrow;
  ReplaceCharForSGML(n2);
  CheckXml(sReplaceCharForXML(wide, flag, !flag));
  // w1 has already been through ReplaceCharSGML, so this escapes text in which references may have
  // become characters.
  CheckXml(sReplaceCharForXML(w1, true, true));
  CheckXml(sFormatXMLAttr(std::wstring(L"a"), wide));
  std::string x = sReplaceCharForXML(narrow, true, flag);
  CheckXml(std::wstring(x.begin(), x.end()));
  // The tag form must keep the length in both widths, even for empty input.
  if (sReplaceCharForXMLTag(wide).size() != wide.size() || sReplaceCharForXMLTag(narrow).size() != narrow.size())
    std::abort();
  return 0;
}
