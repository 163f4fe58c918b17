// The text pieces of the print index lines. Not exported.
#pragma once

#include <string>

namespace pressel_print_index {
// Appends the text as 8-bit text ("?" for characters above U+00FF).
void AppendNarrow(std::string& out, const std::wstring& text);
// Appends what sToString(sReplaceCharForXML(text, true, true)) gives.
void AppendEscaped(std::string& out, const std::wstring& text);
void AppendEscaped(std::string& out, const std::string& text);
}  // namespace pressel_print_index
