// Characters and their SGML and XML forms: entity and character references,
// XML escaping, XML names, dashes.
//
// Narrow forms read each byte as the character of the same code point
// (Latin-1); wide forms work on UTF-16 code units. The lookup tables are
// process-wide, built once on first use under a lock, freed by
// SpecCharCleanUp. Nothing here throws except std::bad_alloc.
#pragma once

#include <string>

// Resolves entity references (HTML 4.01 and ISO 8879 names) and character
// references "&#n;" / "&#xh;" in place; references to values up to U+0020,
// unknown names and names longer than 8 stay as written. With `asHexRef`
// each resolved character is written as "&#xH;"; otherwise as the character
// (narrow: "?" above U+00FF). Produced text is never rescanned.
void ReplaceCharSGML(std::string& text, bool asHexRef);
void ReplaceCharSGML(std::wstring& text, bool asHexRef);
// As ReplaceCharSGML against the ISO 8879 entity sets, always as "&#xH;".
void ReplaceCharSGMLISO(std::wstring& text);
// Writes every character outside printable ASCII, and "&" and "<", as an
// entity reference, or "?" where no entity exists.
void ReplaceCharForSGML(std::string& text);
void ReplaceCharForSGML(std::wstring& text);
// Copy escaped for XML: `markup` escapes " & ' < >, `nonAscii` writes every
// character from U+0080 up as "&#xH;" (a surrogate pair as one reference).
// Characters XML does not allow (controls other than tab, line feed and
// carriage return, lone surrogates, U+FFFE, U+FFFF) become "?".
std::string sReplaceCharForXML(const std::string& text, bool markup, bool nonAscii);
std::wstring sReplaceCharForXML(const std::wstring& text, bool markup, bool nonAscii);
void ReplaceCharForXML(std::string& text, bool markup, bool nonAscii);
void ReplaceCharForXML(std::wstring& text, bool markup, bool nonAscii);
// Copy turned into a valid XML name of the same length: characters that may
// not stand at their place become "_"; empty stays empty.
std::string sReplaceCharForXMLTag(const std::string& text);
std::wstring sReplaceCharForXMLTag(const std::wstring& text);
void ReplaceCharForXMLTag(std::string& text);
void ReplaceCharForXMLTag(std::wstring& text);
// ` name="value"` with & < " escaped in the value (and characters XML does
// not allow as "?").
std::string sFormatXMLAttr(const std::string& name, const std::string& value);
std::wstring sFormatXMLAttr(const std::wstring& name, const std::wstring& value);
// U+2012 to U+2015 become "-".
void NormalizeDashesW(std::wstring& text);
// The name is an entity of the general table (exact, case-sensitive).
bool oIsKnownEntity(const std::string& name);
bool oIsKnownEntity(const std::wstring& name);
// Frees the lookup tables; call only when no other thread uses them.
void SpecCharCleanUp();
