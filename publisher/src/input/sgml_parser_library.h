// The SGML library (and the parser it wraps) opened when a run first needs
// it rather than at the program's start: most runs read no SGML.
#pragma once

#include <string>

namespace pressel_sgml_parser {

// Converts one SGML file into XML with the catalogue given. Throws the
// parser's failures, and CVXExceptionW 39036 when the library cannot be
// opened.
void ConvertFileToXml(const std::wstring& input, const std::wstring& output, const std::wstring& catalog);

// The XML DTD mapped from an SGML public identifier; empty when there is
// none (or the library cannot be opened).
std::wstring sFindDocType(const std::wstring& publicId);

// Frees the parser's shared objects when the library was opened.
void CleanUpWhenOpened();

}  // namespace pressel_sgml_parser
