// The library's functions by C names, for a program that opens the library
// when it first needs it (dlopen, dlsym) instead of linking it: the SGML
// parser it wraps is large, and most runs read no SGML. Parser failures are
// thrown as by CParserSGML2XML (CVXExceptionA/CVXExceptionW).
#pragma once

#include <string>

extern "C" {
// Converts the SGML file input into the XML file output: the external
// entities kept, the catalogue file given added to the parser's.
void ParsimoConvertFileToXml(const std::wstring* input, const std::wstring* output, const std::wstring* catalog);
using FParsimoConvertFileToXml = decltype(&ParsimoConvertFileToXml);

// CParserSGML2XML::FindDocType.
void ParsimoFindDocType(const std::wstring* publicId, std::wstring* result);
using FParsimoFindDocType = decltype(&ParsimoFindDocType);

// SP_ParserCleanUp.
void ParsimoCleanUp();
using FParsimoCleanUp = decltype(&ParsimoCleanUp);
}
