// UTC offsets at a given moment, shared by the date and date-format code.
#pragma once

#include <cstdint>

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
