// Conversions between the narrow (8-bit, Latin-1) and the wide (UTF-16) width,
// UTF-8, URI escapes, file URLs, UTF-8 size cuts, MFC escapes and hex texts.
// None of them throws on bad input or keeps state.
#pragma once

#include <string>

#include "win/types.h"

// Widens byte by byte: each byte becomes the UTF-16 unit of the same value.
std::wstring sToWString(const std::string& text);
// Narrows unit by unit: units below 256 stay, every other unit becomes "?".
std::string sToString(const std::wstring& text);

// --- UTF-8 --------------------------------------------------------------------

// UTF-8 bytes to UTF-16; invalid sequences become U+FFFD; the result ends at
// the first NUL. The wide overload returns a copy.
std::wstring sMultiByteToWString(const std::string& utf8);
std::wstring sMultiByteToWString(const std::wstring& text);

// True when a unit above 255 stands before the first NUL (sToString would lose
// it); always false for narrow text.
bool oContainsUnicode(const std::wstring& text);
bool oContainsUnicode(const wchar_t* text);
bool oContainsUnicode(const std::string& text);
bool oContainsUnicode(const char* text);

// UTF-16 to UTF-8 up to the first NUL (pure ASCII: the whole text narrowed);
// surrogate pairs become one 4-byte sequence. The narrow form reads Latin-1.
std::string sEncodeUTF8(const std::wstring& text);
std::string sEncodeUTF8(const std::string& latin1);
// UTF-8 to Latin-1; characters without a Latin-1 form and invalid bytes become "?".
std::string sUtf8ToAnsi(const std::string& utf8);

// Cuts text so its estimated UTF-8 size fits limit bytes, ending in "..." from
// limit 3 on. False, with out untouched, when it fits already.
bool oTruncateValUtf8(const std::string& text, std::string& out, DWORD limit);
bool oTruncateValUtf8(const std::wstring& text, std::wstring& out, DWORD limit);
std::string sTruncateValUtf8(const std::string& text, DWORD limit);
std::wstring sTruncateValUtf8(const std::wstring& text, DWORD limit);

// --- URIs and escapes -----------------------------------------------------------

// The 18 characters ! # $ % & ( ) * + , / : ; = ? @ [ ].
bool oIsReservedUriCharacter(char c);
// Hex digit value, 0 for any other character.
unsigned char nibbleToByte(char c);
char nibblesToChar(char high, char low);

// Unchanged unless the text holds "%" or a non-ASCII character; then reserved
// characters and the UTF-8 bytes of non-ASCII characters become "%XX".
std::string sEncodeURI(const std::string& text);
std::wstring sEncodeURI(const std::wstring& text);
// In place: "+" to space, then "%XX" to the byte; an escape that would give a
// NUL byte, and a "%" at one of the last two positions, stay as they are.
void decodeURI(std::string& text);
// decodeURI, then UTF-8 to Latin-1 (narrow) or to UTF-16 (wide).
std::string sDecodeURI(const std::string& text);
std::wstring sDecodeURI(const std::wstring& text);

// Backslashes to slashes; "file:///" in front when the second character is ":".
std::string sFileToURL(const std::string& path);
std::wstring sFileToURL(const std::wstring& path);
// "&" <-> "&&".
std::string sEscapeMfc(const std::string& text);
std::wstring sEscapeMfc(const std::wstring& text);
std::string sUnEscapeMfc(const std::string& text);
std::wstring sUnEscapeMfc(const std::wstring& text);

// The value as "%X" (upper) or "%x", zero-padded to width digits when width > 0.
std::string sToHexA(DWORD value, DWORD width, bool upper);
std::wstring sToHexW(DWORD value, DWORD width, bool upper);
