// Splitting, trimming, case, substrings, counting and INI-section items.
//
// Procedures without a prefix change the string passed by reference; the
// s-functions return a changed copy. Splits append and never clear the vector.
// Blanks are space and tab; with the line-break flag also CR and LF.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "win/types.h"

// --- Splitting ----------------------------------------------------------------

// Parts between separators; empty parts stay, also a last one. maxParts 1 keeps
// the text whole; otherwise splitting stops once out.size() == maxParts - 1
// (0 and 0xFFFFFFFF: no limit). The string forms stop at an embedded NUL.
void SplitString(std::vector<std::string>& out, const std::string& text, char sep, DWORD maxParts = 0xFFFFFFFF);
void SplitString(std::vector<std::string>& out, const char* text, char sep, DWORD maxParts = 0xFFFFFFFF);
void SplitString(std::vector<std::wstring>& out, const std::wstring& text, wchar_t sep,
                 DWORD maxParts = 0xFFFFFFFF);
void SplitString(std::vector<std::wstring>& out, const wchar_t* text, wchar_t sep, DWORD maxParts = 0xFFFFFFFF);

// Any character of the set separates; empty parts inside stay, an empty last
// part is dropped; an empty set keeps the text whole.
void SplitString(std::vector<std::string>& out, const std::string& text, const std::string& sepSet,
                 DWORD maxParts = 0xFFFFFFFF);
void SplitString(std::vector<std::string>& out, const char* text, const std::string& sepSet,
                 DWORD maxParts = 0xFFFFFFFF);
void SplitString(std::vector<std::wstring>& out, const std::wstring& text, const std::wstring& sepSet,
                 DWORD maxParts = 0xFFFFFFFF);
void SplitString(std::vector<std::wstring>& out, const wchar_t* text, const std::wstring& sepSet,
                 DWORD maxParts = 0xFFFFFFFF);

// Every part read as a signed decimal (C runtime rules, 0 without digits) and
// stored as its 32-bit unsigned value: "1,x,-1" gives 1, 0, 4294967295.
void SplitString(std::vector<DWORD>& out, const std::string& text, char sep);
void SplitString(std::vector<DWORD>& out, const char* text, char sep);
void SplitString(std::vector<DWORD>& out, const std::wstring& text, wchar_t sep);
void SplitString(std::vector<DWORD>& out, const wchar_t* text, wchar_t sep);

// Splits at each whole occurrence of sep; a last empty part is dropped.
void SplitStringByStr(std::vector<std::string>& out, const std::string& text, const std::string& sep);
void SplitStringByStr(std::vector<std::wstring>& out, const std::wstring& text, const std::wstring& sep);

// A run of separators counts as one; a last empty part is dropped.
void SplitStringFollow(std::vector<std::string>& out, const char* text, char sep);
void SplitStringFollow(std::vector<std::wstring>& out, const wchar_t* text, wchar_t sep);

// Leading number characters ("0-9.,", "," turned into ".") and the trimmed
// rest; both outputs stay as they are for a blank text.
void SplitNumberAndUnit(const std::string& text, std::string& number, std::string& unit);
void SplitNumberAndUnit(const std::wstring& text, std::wstring& number, std::wstring& unit);

// --- Trimming, blanks and line breaks -------------------------------------------

void TrimBlanks(std::string& text, bool lineBreaks = false);
void TrimBlanks(std::wstring& text, bool lineBreaks = false);
std::string sTrimBlanks(const std::string& text, bool lineBreaks = false);
std::wstring sTrimBlanks(const std::wstring& text, bool lineBreaks = false);
void TrimBlanksLeft(std::string& text, bool lineBreaks = false);
void TrimBlanksLeft(std::wstring& text, bool lineBreaks = false);
void TrimBlanksRight(std::string& text, bool lineBreaks = false);
void TrimBlanksRight(std::wstring& text, bool lineBreaks = false);

// Leading white space and zeros before a significant digit: "007" -> "7",
// "00A1" -> "0A1"; "0", "0.5" and "10" stay.
void TrimZeros(std::string& text);
void TrimZeros(std::wstring& text);
std::string sTrimZeros(const std::string& text);
std::wstring sTrimZeros(const std::wstring& text);

// Every run of two or more spaces becomes one space; tabs are untouched.
void CompressBlanks(std::string& text);
void CompressBlanks(std::wstring& text);
std::string sCompressBlanks(const std::string& text);
std::wstring sCompressBlanks(const std::wstring& text);

// Every run of blanks (with lineBreaks also CR, LF) becomes one space.
std::string sReplWhitespaces(const std::string& text, bool lineBreaks = false);
std::wstring sReplWhitespaces(const std::wstring& text, bool lineBreaks = false);

// Line breaks, tabs and no-break spaces to single spaces, ends trimmed.
void ShrinkWhitespaces(std::string& text);
void ShrinkWhitespaces(std::wstring& text);

// toSign: CRLF, LF, CR to the pilcrow (0xB6), tabs to spaces; else the
// pilcrow back to CRLF.
std::string sReplCRLF(const std::string& text, bool toSign);
std::wstring sReplCRLF(const std::wstring& text, bool toSign);

// Empties the string and gives its memory back.
void CleanUp(std::string& text);
void CleanUp(std::wstring& text);

// --- Case and character replacement ---------------------------------------------

// Each code unit mapped on its own by the C runtime (tolower / towlower).
void ToLower(std::string& text);
void ToLower(std::wstring& text);
std::string sToLower(const std::string& text);
std::wstring sToLower(const std::wstring& text);
void ToUpper(std::string& text);
void ToUpper(std::wstring& text);
std::string sToUpper(const std::string& text);
std::wstring sToUpper(const std::wstring& text);

// "1.234,56" -> "1234.56": removes every ".", then every "," becomes ".".
void ReplDoubleDE(std::string& text);
void ReplDoubleDE(std::wstring& text);

// "*" -> "%", "?" -> "_".
std::string sReplWildCards(const std::string& text);
std::wstring sReplWildCards(const std::wstring& text);
// "abc" -> "a b c".
std::string sCharSpacing(const std::string& text);
std::wstring sCharSpacing(const std::wstring& text);
std::string sReverseStr(const std::string& text);
std::wstring sReverseStr(const std::wstring& text);

// --- Substrings, counting and lookup ----------------------------------------------

// The text after the first start marker up to the first end marker after it
// (lastEnd: the last end marker in the text); to the end when none follows.
std::string sSubstringBetween(const std::string& text, const std::string& start, const std::string& end,
                              bool lastEnd = false);
std::wstring sSubstringBetween(const std::wstring& text, const std::wstring& start, const std::wstring& end,
                               bool lastEnd = false);
// The text without its last n units; empty when n exceeds the length; the whole
// text when the low 32 bits of n are negative as a signed number.
std::string sSubstringEnd(const std::string& text, std::size_t n);
std::wstring sSubstringEnd(const std::wstring& text, std::size_t n);
// Occurrences of c before the first NUL.
DWORD uCountSign(const std::string& text, char c);
DWORD uCountSign(const std::wstring& text, wchar_t c);
// Index of the first element exactly equal to text, else def.
int iIndexOf(const std::vector<std::string>& list, const std::string& text, int def);
int iIndexOf(const std::vector<std::wstring>& list, const std::wstring& text, int def);

// --- INI-file items -----------------------------------------------------------

// Appends the item name (before "=", comment stripped) of every entry of the
// section (name without case); nothing when a name is empty or the file or
// section does not exist.
void GetIniSecItems(const std::string& fileName, const std::string& section, std::vector<std::string>& out);
// The text before its first ";", trimmed of blanks, upper-cased when asked.
std::string sStripComm(const char* text, bool upper);
