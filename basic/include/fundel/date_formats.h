// Date texts by locale and the reader of typed dates.
//
// The texts follow the date conventions of the current date locale (order of
// day, month and year, separators, 12- or 24-hour clock, AM/PM texts): the
// user's default locale on first use, the language's locale after
// SetBasicLanguage(language, true). Kinds:
//   0 short date, two-digit year    1 short date, four-digit year
//   2 kind 0 + time without seconds 3 kind 1 + time without seconds
//   4 kind 1 + time with seconds    5 "yyyy-MM-dd"
//   6 "yyyyMMdd-HHmmss"             7 and above: "Mon Jun 01 15:05:09 2020\n"
// Any thread may call these; nothing here throws.
#pragma once

#include <cstdint>
#include <string>

#include "win/types.h"

// Text of the OLE date read in UTC / local time.
std::string sGetDateUTCA(double date, DWORD kind);
std::wstring sGetDateUTCW(double date, DWORD kind);
std::string sGetDateLocA(double date, DWORD kind);
std::wstring sGetDateLocW(double date, DWORD kind);
// The same for a date given as decimal text ("C" locale; no number reads 0).
std::string sGetDateUTCA(const std::string& date, DWORD kind);
std::wstring sGetDateUTCW(const std::wstring& date, DWORD kind);
std::string sGetDateLocA(const std::string& date, DWORD kind);
std::wstring sGetDateLocW(const std::wstring& date, DWORD kind);
// The same for seconds since 1970.
std::string sGetDateEpochUTCA(std::int64_t seconds, DWORD kind);
std::wstring sGetDateEpochUTCW(std::int64_t seconds, DWORD kind);
std::string sGetDateEpochLocA(std::int64_t seconds, DWORD kind);
std::wstring sGetDateEpochLocW(std::int64_t seconds, DWORD kind);

// The date a typed text denotes: a short date, a date and a time, or a time
// alone (today's UTC day); a leading "<" or ">" is skipped. -1 when the text
// is no date. The Loc forms read the text as local time and return UTC.
double dGetDateTimeUTC(const std::string& text);
double dGetDateTimeUTC(const std::wstring& text);
double dGetDateTimeLoc(const std::string& text);
double dGetDateTimeLoc(const std::wstring& text);
// The text denotes a date (dGetDateTimeUTC is not -1).
bool oTestDateTime(const std::string& text);
bool oTestDateTime(const std::wstring& text);
