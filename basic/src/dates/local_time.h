// UTC offsets at a given moment, shared by the date and date-format code.
#pragma once

#include <cstdint>

struct tm;

// Seconds of UTC minus local time at the UTC instant (seconds since 1970).
int iDeltaUTCAtSeconds(std::int64_t utcSeconds);
// Seconds of UTC minus local time at the UTC OLE date.
int iDeltaUTCAt(double dateUTC);
// The UTC OLE date of a local wall-clock OLE date, with the offset in force
// at that local time (for a time skipped or repeated by a clock change, the
// offset before the change).
double dLocalToUTC(double dateLoc);
// Whole seconds since 1970 of an OLE date, rounded to the nearest second;
// false when the date is not finite or out of the 64-bit range.
bool oOleToSeconds(double date, std::int64_t& seconds);
// Day number (whole OLE date) of a calendar date after widening the year as
// dGetDateUTC does; -1 when the date does not exist.
std::int64_t iGetDayNumber(int year, unsigned month, int day);
// Calendar fields of an OLE date (seconds rounded to the nearest), read in
// local time when `local`; 1970-01-01 00:00:00 when beyond years 1 to 9999.
void SplitOleDate(bool local, double date, struct tm& fields);
