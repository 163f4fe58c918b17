#include "xml_chars.h"

namespace parsimo_detail {
namespace {
bool oHigh(wchar_t c) { return c >= 0xD800 && c <= 0xDBFF; }
bool oLow(wchar_t c) { return c >= 0xDC00 && c <= 0xDFFF; }
}  // namespace

void AppendXmlChars(std::wstring& out, const std::wstring& text) {
  const std::size_t n = text.size();
  for (std::size_t i = 0; i < n; ++i) {
    const wchar_t c = text[i];
    if (c >= 0x20 && c < 0xD800) {
      out += c;
    } else if (c == L'\t' || c == L'\n' || c == L'\r' || (c >= 0xE000 && c <= 0xFFFD)) {
      out += c;
    } else if (oHigh(c) && i + 1 < n && oLow(text[i + 1])) {
      out += c;
      out += text[++i];
    } else {
      out += static_cast<wchar_t>(0xFFFD);
    }
  }
}
}  // namespace parsimo_detail
