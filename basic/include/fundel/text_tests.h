// Predicates on text: comparisons without case, substring tests, character
// classes (ASCII only), decimal numbers, numeric list filters, host names and
// web addresses. Nothing here throws on bad input.
#pragma once

#include <string>
#include <vector>

#include "win/types.h"

// Both sides lowered unit by unit under the current C locale, compared as
// unsigned units up to the first NUL.
bool oCompEqualNoCase(const std::string& a, const std::string& b);
bool oCompEqualNoCase(const std::wstring& a, const std::wstring& b);
bool oCompLessNoCase(const std::string& a, const std::string& b);
bool oCompLessNoCase(const std::wstring& a, const std::wstring& b);

// Ordering of the case-insensitive sets and maps: oCompLessNoCase(a, b).
struct CLessIgnoreCaseA {
  bool operator()(const std::string& a, const std::string& b) const { return oCompLessNoCase(a, b); }
};
struct CLessIgnoreCaseW {
  bool operator()(const std::wstring& a, const std::wstring& b) const { return oCompLessNoCase(a, b); }
};

// caseSensitive false: both sides through sToLower first. The needle must not
// be null; a null or empty prefix or suffix gives true.
bool oContains(const std::string& text, const char* needle, bool caseSensitive);
bool oContains(const std::wstring& text, const wchar_t* needle, bool caseSensitive);
bool oStartsWith(const std::string& text, const char* prefix, bool caseSensitive);
bool oStartsWith(const std::wstring& text, const wchar_t* prefix, bool caseSensitive);
bool oEndsWith(const std::string& text, const char* suffix, bool caseSensitive);
bool oEndsWith(const std::wstring& text, const wchar_t* suffix, bool caseSensitive);
// True when an element equals text by oCompEqualNoCase.
bool oIsInListNoCase(const std::vector<std::string>& list, const std::string& text);
bool oIsInListNoCase(const std::vector<std::wstring>& list, const std::wstring& text);

// Character classes up to the first NUL; an empty text passes.
bool oIsAlpha(const std::string& text);
bool oIsAlpha(const std::wstring& text);
bool oIsAlphaNum(const std::string& text);
bool oIsAlphaNum(const std::wstring& text);
bool oIsAlphaUpperNum(const std::string& text);
bool oIsAlphaUpperNum(const std::wstring& text);
bool oIsNumber(const std::string& text);
bool oIsNumber(const std::wstring& text);
// Optional "0x"/"0X" prefix (only from three characters on), then hex digits.
bool oIsHexNumber(const std::string& text);
bool oIsHexNumber(const std::wstring& text);
bool oIsAlphaNumLen(const std::string& text, DWORD min, DWORD max);
bool oIsAlphaNumLen(const std::wstring& text, DWORD min, DWORD max);
bool oIsNumberLen(const std::string& text, DWORD min, DWORD max);
bool oIsNumberLen(const std::wstring& text, DWORD min, DWORD max);

// Unsigned decimal with optional thousands grouping; decimalComma chooses ","
// (else ".") as the decimal separator, the other one groups.
bool oIsDouble(const std::string& text, bool decimalComma);
bool oIsDouble(const std::wstring& text, bool decimalComma);
// As oIsDouble after one optional leading "-".
bool oIsDoubleFull(const std::string& text, bool decimalComma);
bool oIsDoubleFull(const std::wstring& text, bool decimalComma);
// "1.234,5" -> 1234.5 (ReplDoubleDE, then the C runtime's atof); 0.0 without a number.
double dScanDoubleDE(const std::string& text);
double dScanDoubleDE(const std::wstring& text);

// Checks a numeric list filter ("5", "1-5", ">=5", "!=5", "*", ...) and writes
// its SQL condition (" = 5", " BETWEEN 1 AND 5", ">=5", "<>5") when asked.
bool oIsFilterNumeric(const std::string& text, bool allowDecimal, std::string* condition);
bool oIsFilterNumeric(const std::wstring& text, bool allowDecimal, std::wstring* condition);

// "127.0.0.1", "::1", or "localhost", "loopback", the computer name without case.
bool oIsLocalhost(const std::string& host);
bool oIsLocalhost(const std::wstring& host);
// Begins with "http://" or "https://" (case-sensitive).
bool oIsValidHttpUrl(const std::string& text);
bool oIsValidHttpUrl(const std::wstring& text);
