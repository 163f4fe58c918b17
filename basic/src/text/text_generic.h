// Width-generic helpers shared by the text sources.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace text_detail {

template <typename Ch>
using Str = std::basic_string<Ch>;
template <typename Ch>
using View = std::basic_string_view<Ch>;

// An ASCII literal in either width.
template <typename Ch>
Str<Ch> lit(const char* ascii) {
  Str<Ch> out;
  for (; *ascii; ++ascii) out.push_back(static_cast<Ch>(static_cast<unsigned char>(*ascii)));
  return out;
}

// The unit as an unsigned value (bytes 0-255, UTF-16 units 0-0xFFFF).
inline unsigned code(char c) { return static_cast<unsigned char>(c); }
inline unsigned code(wchar_t c) { return static_cast<unsigned>(c); }

template <typename Ch>
bool isBlank(Ch c, bool lineBreaks) {
  return c == Ch(' ') || c == Ch('\t') || (lineBreaks && (c == Ch('\r') || c == Ch('\n')));
}

// The view up to the first NUL.
template <typename Ch>
View<Ch> untilNul(const Str<Ch>& text) {
  View<Ch> v(text);
  auto nul = v.find(Ch(0));
  return nul == View<Ch>::npos ? v : v.substr(0, nul);
}

// The view of a C text; a null pointer is the empty view.
template <typename Ch>
View<Ch> cview(const Ch* text) {
  return text ? View<Ch>(text) : View<Ch>();
}

// A copy of text passed through the in-place procedure.
template <typename S>
S copyThen(const S& text, void (*procedure)(S&)) {
  S out = text;
  procedure(out);
  return out;
}

}  // namespace text_detail
