// String helpers of the installer engine, on narrow (Latin-1) texts. The
// basic library's FindRepl, ToLower, ToUpper, oCompEqualNoCase, sGetStr64A
// and sEncodeText serve the installer as they are; what differs lives here.
#pragma once

#include <string>
#include <vector>

// Appends the pieces between separators (the last one even when empty; the
// empty text gives one empty piece). Pieces are not trimmed; the list is not
// cleared.
void StrSplit(std::vector<std::string>& out, const char* text, char separator);
// Appends the pieces between NUL characters up to the text's length; a NUL
// at the end gives a last empty piece.
void StrSplitNul(std::vector<std::string>& out, const std::string& text);
// Removes blanks, tabs, CR and LF at both ends.
void StrTrim(std::string& text);
// Removes blanks and tabs at both ends (CR and LF stay).
void StrTrimBlanks(std::string& text);
// Replaces every occurrence, going on behind each replacement.
void StrReplAll(std::string& text, const std::string& search, const std::string& replacement);

std::string sIntToStr(int value);
std::string sToLowerCopy(const std::string& text);
std::string sToUpperCopy(const std::string& text);
std::string sTrimmedCopy(const std::string& text);
std::string sReplaceAllCopy(const std::string& text, const std::string& search, const std::string& replacement);
// The first four characters, or the whole text when shorter.
std::string sPrefix4(const std::string& text);
// The pieces with the separator between each two; empty for an empty list.
std::string sJoin(const std::vector<std::string>& pieces, const std::string& separator);
// Width conversions through the C runtime's current locale (wcstombs,
// mbstowcs); a text the locale cannot convert gives an empty result.
std::string sNarrow(const std::wstring& text);
std::wstring wsWiden(const std::string& text);
// True when the bytes are UTF-8 (an ASCII or empty text is).
bool oIsUtf8(const std::string& text);

bool oEqualNoCase(const std::string& a, const std::string& b);
bool oStartsWithNoCase(const char* text, const char* prefix);
bool oEndsWithNoCase(const char* text, const char* ending);
// A-Z, a-z, 0-9 and "_".
bool oIsIdentChar(char c);
bool oHasNoDigit(const std::string& text);
// The index of the highest version by iCompareVersions; -1 for an empty
// list, the first among equals.
int iHighestVersion(const std::vector<std::string>& versions);

namespace setup {
// The installer's form of the text decipher: it never fails. Pairs of hex
// digits (a pair that is no number gives 0) padded with zero bytes to whole
// blocks (at least one), deciphered with the basic library's text key;
// zero bytes are left out. A wrong input gives an unreadable text.
std::string sDecodeText(const std::string& hexText);
}  // namespace setup
