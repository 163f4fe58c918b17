// The data-set list of a viewer preview: the copy beside the module XML gets
// the style-sheet script after its list start tag, and its references to
// HTML files name the module XML instead. Both rewrites are single scans.
#pragma once

#include <string>

namespace pressel_output {
// After every line that is a start tag of "dslist" (from the line's start
// through the first ">", then LF or CR LF), the script line is inserted.
// The script line is copied as it is.
std::string sInsertAfterDsListLines(const std::string& text, const std::string& scriptLine);
// Every white space followed by "filename='", a name without ".", and
// ".htm" or ".html" gets ".xml" in place of the extension.
std::string sHtmlRefsToXml(const std::string& text);
// The language as it may enter the style-sheet text: 2 or 3 ASCII letters,
// else "en".
std::wstring sSafeStyleLanguage(const std::wstring& language);
}  // namespace pressel_output
