// Text and file helpers of the readers and the module writer: the schema of a
// module file, escaping for XML output, white space.
//
// All texts are 8-bit (Latin-1).
#pragma once

#include <regex>
#include <string>

class CXmlSchemaCollection;

// Adds the schema that the module file names (noNamespaceSchemaLocation) to
// the collection under the empty namespace. A location with a folder part is
// resolved as searchDir + "/" + location, a bare file name in the module's
// folder. Throws CVXExceptionA 39092 (no location; display name or path) or
// 39014 (schema file missing), CXmlError when the schema cannot be added.
void AddSchemaOfFile(CXmlSchemaCollection& schemas, const std::string& searchDir, const char* path,
                     const char* displayName);
// True when the "&" at pos does not start an entity or character reference:
// no ";" after it, or a blank or another "&" before that ";".
bool oIsBareAmpersand(const std::string& text, std::size_t pos);
// Every bare "&" becomes "&amp;".
void EscapeBareAmpersands(std::string& text);
// Bare "&", then "<", "\"" and "'" as named references; ">" stays.
std::string sEscapeXmlNamed(const std::string& text);
// With bAmpersands every "&" first becomes "&#x26;"; then "<", "\"" and "'"
// as hexadecimal character references; ">" stays.
std::string sEscapeXmlNumeric(const std::string& text, bool bAmpersands);
// Every run of blanks, tabs, CR and LF becomes one blank; a single CR or LF
// at the very start is kept.
std::string sCollapseWhiteSpace(const std::string& text);
// One word character ("\w"); built at load time, only searched with.
extern const std::regex gRegexWordChar;
