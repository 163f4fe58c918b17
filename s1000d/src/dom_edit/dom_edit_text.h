// Text helpers of the XML editing engine.
#pragma once

#include <initializer_list>
#include <string>

class CXmlNode;

namespace dom_edit {

// A text of the document escaped for the output: markup characters as
// entity references, every character from U+0080 up as "&#xH;" (ASCII).
std::string sOut(const std::wstring& text);
// A namespace name escaped for the output as a URI: characters a URI cannot
// hold (and a "%" that starts no escape) as UTF-8 bytes in "%XX" form, then
// markup escaped.
std::string sUriOut(const std::wstring& uri);
// A text of the document as Latin-1, for lookups in the caller's records.
std::string sKey(const std::wstring& text);
// A name of the document as 8-bit text; throws CVXExceptionA 39031 when it
// holds a character ISO-8859-1 output cannot carry in a name.
std::string sName(const std::wstring& name);
// A record's Latin-1 text for an attribute in the quotation mark, written
// straight into a file: markup and bytes from 128 up as references.
std::string sRecordValue(const std::string& text, char quote);
// Upper case outside entity and character references.
std::string sUpperKeepRefs(const std::string& text);
std::string sLower(const std::string& text);
bool oIsOneOf(const std::string& name, std::initializer_list<const char*> names);

}  // namespace dom_edit
