// Numbers and values to text (always the "C" locale), padding, joining and
// SQL string literals. Nothing here throws or keeps state.
#pragma once

#include <cstdint>
#include <set>
#include <string>
#include <vector>

#include "fundel/language.h"
#include "fundel/text_tests.h"
#include "win/types.h"

std::string sGetStrA(DWORD value);
std::wstring sGetStrW(DWORD value);
std::string sGetStrIntA(int value);
std::wstring sGetStrIntW(int value);
std::string sGetStrInt64A(std::int64_t value);
std::wstring sGetStrInt64W(std::int64_t value);
std::string sGetStr64A(std::uint64_t value);
std::wstring sGetStr64W(std::uint64_t value);
// Appends value as printf's "%.<decimals>f" writes it in the "C" locale
// ("-0.00" for negative zero, "nan", "-inf", ...), byte for byte, without
// switching locales; fast for up to nine decimals. Negative decimals count as 0.
void AppendFixed(std::string& out, double value, int decimals);
// The text AppendFixed appends, written to end at end with kFixedTextRoom
// bytes before it (the byte before the text may be overwritten); returns its
// first byte, or null for the values AppendFixed writes by a slower path
// (more than nine decimals, magnitudes from 2^53 units of the last decimal
// up, values that are not finite, ties that only the binary value breaks).
inline constexpr int kFixedTextRoom = 24;
char* pcFixedTextBefore(double value, int decimals, char* end);
// "%.5f", or the printf format given (one double), cut to 63 characters.
std::string sGetStrDblA(double value);
std::wstring sGetStrDblW(double value);
std::string sGetStrDblA(double value, const char* format);
std::wstring sGetStrDblW(double value, const wchar_t* format);
// "%.5f" without trailing zeros and without a leading zero: 0.25 -> ".25";
// AppendFixedCompact appends that text.
void AppendFixedCompact(std::string& out, double value);
// That text written from to on, with kFixedTextRoom bytes there (all may be
// overwritten); returns the end of the text, or null for the values that
// AppendFixedCompact writes by a slower path (magnitudes from 2^53
// hundred-thousandths up, values that are not finite, exact ties).
char* pcFixedCompactText(double value, char* to);
std::string sGetStrDblCompA(double value);
std::wstring sGetStrDblCompW(double value);
// "0x%04X" below 0x10000, else "0x%08X".
std::string sGetStrHexA(DWORD value);
std::wstring sGetStrHexW(DWORD value);
// "NULL" when value == nullValue, else the decimal text.
std::string sGetStrNullA(DWORD value, DWORD nullValue);
std::wstring sGetStrNullW(DWORD value, DWORD nullValue);
// "1.5 kB (1536 Bytes)"; units of 1024 up to GB.
std::string sFormatBytesA(std::uint64_t bytes);
std::wstring sFormatBytesW(std::uint64_t bytes);
// Upper-case Roman numeral; empty for 0 and below.
std::string sInt2RomanA(int value);
std::wstring sInt2RomanW(int value);
// Messages 39089 / 39090 ("ja"/"nein", "yes"/"no").
std::string sGetYesNoA(eLanguage language, bool yes);
std::wstring sGetYesNoW(eLanguage language, bool yes);

// Pads on the right (sFillChar, sFillBlanks) or with zeros on the left
// (sFillZero) to width characters; longer texts stay whole.
std::string sFillChar(const std::string& text, DWORD width, char fill);
std::wstring sFillChar(const std::wstring& text, DWORD width, wchar_t fill);
std::string sFillBlanks(const std::string& text, DWORD width);
std::wstring sFillBlanks(const std::wstring& text, DWORD width);
std::string sFillZero(const std::string& text, DWORD width);
std::wstring sFillZero(const std::wstring& text, DWORD width);

// Joins with the separator between elements; the set-of-strings forms add it
// only once the text built so far is not empty.
std::string sJoinA(const std::set<DWORD>& values, const char* sep);
std::wstring sJoinW(const std::set<DWORD>& values, const wchar_t* sep);
std::string sJoinA(const std::vector<DWORD>& values, const char* sep);
std::wstring sJoinW(const std::vector<DWORD>& values, const wchar_t* sep);
std::string sJoinA(const std::vector<std::string>& values, const char* sep);
std::wstring sJoinW(const std::vector<std::wstring>& values, const wchar_t* sep);
std::string sJoinA(const std::set<std::string>& values, const char* sep);
std::wstring sJoinW(const std::set<std::wstring>& values, const wchar_t* sep);
std::string sJoinA(const std::set<std::string, CLessIgnoreCaseA>& values, const char* sep);
std::wstring sJoinW(const std::set<std::wstring, CLessIgnoreCaseW>& values, const wchar_t* sep);
// Each element as sQuotStr / sQuotStrNull.
std::string sJoinQuot(const std::vector<std::string>& values, const char* sep);
std::wstring sJoinQuot(const std::vector<std::wstring>& values, const wchar_t* sep);
std::string sJoinQuotNull(const std::vector<std::string>& values, const char* sep);
std::wstring sJoinQuotNull(const std::vector<std::wstring>& values, const wchar_t* sep);

// SQL string literals, every "'" doubled: narrow 'x', wide N'x' (NoN: 'x').
std::string sQuotStr(const std::string& text);
std::wstring sQuotStr(const std::wstring& text);
std::string sQuotStrNoN(const std::string& text);
std::wstring sQuotStrNoN(const std::wstring& text);
// "NULL" for an empty text or a null pointer, else the literal.
std::string sQuotStrNull(const std::string& text);
std::string sQuotStrNull(const char* text);
std::wstring sQuotStrNull(const std::wstring& text);
std::wstring sQuotStrNull(const wchar_t* text);
std::string sQuotStrNullNoN(const std::string& text);
std::string sQuotStrNullNoN(const char* text);
std::wstring sQuotStrNullNoN(const std::wstring& text);
std::wstring sQuotStrNullNoN(const wchar_t* text);
// "IS NULL" for an empty text or a null pointer, else "= " + sQuotStr.
std::string sWhereNull(const std::string& text);
std::string sWhereNull(const char* text);
std::wstring sWhereNull(const std::wstring& text);
std::wstring sWhereNull(const wchar_t* text);
