// The text pieces of the print index lines. Not exported.
#pragma once

#include <string>
#include <string_view>

namespace pressel_print_index {
// Appends what sToString(sReplaceCharForXML(text, true, true)) gives.
void AppendEscaped(std::string& out, std::wstring_view text);
void AppendEscaped(std::string& out, std::string_view text);
}  // namespace pressel_print_index
