/*
 * Converts between OLE dates and calendar fields with integer day arithmetic. Both directions
 * count years from 1 March in eras of 400 years, 146097 days each, so the leap day falls at the
 * end of a counted year and needs no special case.
 */
#include "ole_date.h"

#include <cmath>

namespace odbc::detail {

// Days since 1970-01-01 and back (the proleptic Gregorian calendar).
SCivil CivilOfOleDate(double oleDate) {
  // Cuts towards zero, because the fraction is a magnitude: -1.25 is day -1, 29 December 1899, at
  // 06:00.
  double whole = oleDate < 0 ? std::ceil(oleDate) : std::floor(oleDate);
  long long ms = std::llround(std::fabs(oleDate - whole) * 86400000.0);
  if (ms >= 86400000) {
    ms -= 86400000;
    whole += oleDate < 0 ? -1 : 1;
  }
  long long z = static_cast<long long>(whole) - 25569 + 719468;
  long long era = (z >= 0 ? z : z - 146096) / 146097;
  unsigned doe = static_cast<unsigned>(z - era * 146097);
  unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  unsigned mp = (5 * doy + 2) / 153;
  SCivil c;
  c.day = doy - (153 * mp + 2) / 5 + 1;
  c.month = mp < 10 ? mp + 3 : mp - 9;
  c.year = static_cast<long long>(yoe) + era * 400 + (c.month <= 2);
  c.ms = ms;
  return c;
}

double dOleDateOfCivil(const SCivil& c) {
  long long y = c.year - (c.month <= 2);
  long long era = (y >= 0 ? y : y - 399) / 400;
  unsigned yoe = static_cast<unsigned>(y - era * 400);
  unsigned doy = (153 * (c.month + (c.month > 2 ? -3 : 9)) + 2) / 5 + c.day - 1;
  unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  double days = static_cast<double>(era * 146097 + static_cast<long long>(doe) - 719468 + 25569);
  double frac = static_cast<double>(c.ms) / 86400000.0;
  // Before day 0 the time is subtracted: day -1 at 06:00 gives -1.25, not -0.75.
  return days >= 0 ? days + frac : days - frac;
}

}  // namespace odbc::detail
