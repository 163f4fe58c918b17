// OLE dates and the clocks of the system.
//
// An OLE date is a double counting days since 1899-12-30 00:00 (UTC unless a
// name ends in Loc); its fraction is the time of day. -1 is the result for a
// date that cannot be built. Local time follows the process's time zone
// (TZ), with the UTC offset in force at the date converted. No function here
// throws; all may be called from any thread.
#pragma once

#include <cstdint>
#include <string>

#include "win/types.h"

enum eDatePart : std::int32_t {
  eDatePartYear = 0,
  eDatePartMonth = 1,
  eDatePartDay = 2,
  eDatePartHour = 3,
  eDatePartMinute = 4,
  eDatePartSecond = 5,
};

// Now in UTC, whole seconds; with an argument, that many seconds earlier.
double dGetNowUTC();
double dGetNowUTC(int seconds);
// Now as local wall-clock date.
double dGetNowLoc();
// OLE date of seconds since 1970 (UTC), and of their local wall-clock time.
double dGetTimeUTC(std::int64_t seconds);
double dGetTimeLoc(std::int64_t seconds);
// Date of the calendar fields; years below 100 are widened (0-79: 2000-2079,
// 80-99: 1980-1999). Hour, minute and second are added unchecked. -1 when the
// calendar date does not exist.
double dGetDateUTC(DWORD year, DWORD month, DWORD day, DWORD hour, DWORD minute, DWORD second);
// UTC date of local midnight of that day; -1 when the date does not exist.
double dGetDateLoc(DWORD year, DWORD month, DWORD day);
// Seconds of UTC minus local time now (-3600 in Central European Time,
// -7200 in its summer time); re-read on every call, never cached.
int iGetDeltaUTC();
// One field of the date read in UTC / local time (table of eDatePart: year
// with four digits, month 1-12, day 1-31, hour, minute, second); 0xFFFFFFFF
// for another part. A date outside the representable range reads as
// 1970-01-01 00:00:00.
DWORD uGetDatePartUTC(double date, eDatePart part);
DWORD uGetDatePartLoc(double date, eDatePart part);
// Gregorian leap year (no widening of two-digit years).
bool oIsSchaltjahr(DWORD year);
// The calendar date exists (years taken as given; year 0 is invalid).
bool oDateRangeValid(DWORD year, DWORD month, DWORD day);
// |to - from| as "HH:MM:SS" or "HH:MM:SS.mmm"; hours do not wrap.
std::string sGetTimeDurationA(double from, double to, bool withMilliseconds);
std::wstring sGetTimeDurationW(double from, double to, bool withMilliseconds);
// Milliseconds since 1970-01-01 00:00 UTC.
std::uint64_t uGetNowEpochUTC();
// Stores the counter (nanoseconds of the monotonic clock in QuadPart);
// uEndTime gives the microseconds since then (64 bits, so long runs do not wrap).
void GetStartTime(LARGE_INTEGER& start);
std::uint64_t uEndTime(const LARGE_INTEGER& start);
// dGetNowUTC / dGetNowLoc printed with "%.5f".
std::string sGetNowUTCA();
std::wstring sGetNowUTCW();
std::string sGetNowLocA();
std::wstring sGetNowLocW();
// SQL condition on a date column: for "<n", ">n" (also "<=", ">=", "<>") the
// column directly followed by the value, for a day number n the 24 hours
// from n on ("C >= n AND C < n + 1"). The value must be a decimal number
// after the operator; any other value gives "1=0", which selects no row.
std::string sMakeDateFilter(const std::string& value, const std::string& column);
std::wstring sMakeDateFilter(const std::wstring& value, const std::wstring& column);
