// Keeps converter output well-formed: units XML 1.0 cannot hold at all.
#pragma once

#include <algorithm>
#include <cstddef>
#include <string>

namespace parsimo_detail {

// Appends text with every unit that no XML document may contain (control
// characters other than tab, LF and CR; U+FFFE, U+FFFF; unpaired surrogates)
// replaced by U+FFFD.
void AppendXmlChars(std::wstring& out, const std::wstring& text);

// Appends characters (UTF-16 units, or parser characters that are written as
// UTF-16) with the five markup characters escaped as entity references and
// the units above as in AppendXmlChars.
template <class C>
void AppendEscapedXml(std::wstring& out, const C* text, std::size_t length) {
  if (out.capacity() - out.size() < length) out.reserve(std::max(out.size() + length, 2 * out.capacity()));
  for (std::size_t i = 0; i < length; ++i) {
    const auto c = static_cast<unsigned long>(text[i]);
    switch (c) {
      case '"': out += L"&quot;"; continue;
      case '&': out += L"&amp;"; continue;
      case '\'': out += L"&apos;"; continue;
      case '<': out += L"&lt;"; continue;
      case '>': out += L"&gt;"; continue;
      default: break;
    }
    if ((c >= 0x20 && c < 0xD800) || c == '\t' || c == '\n' || c == '\r' || (c >= 0xE000 && c <= 0xFFFD)) {
      out += static_cast<wchar_t>(c);
    } else if (c >= 0x10000 && c <= 0x10FFFF) {
      out += static_cast<wchar_t>(0xD800 + ((c - 0x10000) >> 10));
      out += static_cast<wchar_t>(0xDC00 + ((c - 0x10000) & 0x3FF));
    } else if (c >= 0xD800 && c <= 0xDBFF && i + 1 < length && static_cast<unsigned long>(text[i + 1]) >= 0xDC00 &&
               static_cast<unsigned long>(text[i + 1]) <= 0xDFFF) {
      out += static_cast<wchar_t>(c);
      out += static_cast<wchar_t>(text[++i]);
    } else {
      out += static_cast<wchar_t>(0xFFFD);
    }
  }
}

}  // namespace parsimo_detail
