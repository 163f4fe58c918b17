// Small text and file helpers of the basic library that Parsimo needs.
// local until the shared helper lands
#pragma once

#include <string>

namespace parsimo_local {

void ToLower(std::wstring& text);
void ToUpper(std::string& text);
void ToUpper(std::wstring& text);
// Removes blanks and tabs (with bCrLf also CR and LF) at both ends.
void TrimBlanks(std::string& text, bool bCrLf);
void TrimBlanks(std::wstring& text, bool bCrLf);
// Every occurrence replaced; the scan goes on after each replacement.
std::string sFindReplConst(const std::string& text, const char* search, const char* replacement);
std::wstring sFindReplConst(const std::wstring& text, const wchar_t* search, const wchar_t* replacement);
// True when the name is a row of the built-in entity table.
bool oIsKnownEntity(std::string& name);
bool oIsKnownEntity(std::wstring& name);
// Resolves "&#x..;", "&#..;" and known "&name;" references above U+0020 into
// the character (bHex: into "&#x%X;").
void ReplaceCharSGML(std::wstring& text, bool bHex);
// Writes the texts one after the other as UTF-8 (BOM when asked), replacing
// the file; throws CVXExceptionW 39018 with the path when it cannot be written.
void WriteFileUtf8(const std::wstring& head, const std::wstring& body, const wchar_t* file, bool bBom);

}  // namespace parsimo_local
