// Keeps converter output well-formed: units XML 1.0 cannot hold at all.
#pragma once

#include <string>

namespace parsimo_detail {
// Appends text with every unit that no XML document may contain (control
// characters other than tab, LF and CR; U+FFFE, U+FFFF; unpaired surrogates)
// replaced by U+FFFD.
void AppendXmlChars(std::wstring& out, const std::wstring& text);
}  // namespace parsimo_detail
