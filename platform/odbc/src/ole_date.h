// Calendar arithmetic of OLE dates (days since 30 December 1899; the
// fraction's absolute value is the time of day).
#pragma once

namespace odbc::detail {

struct SCivil {
  long long year;
  unsigned month, day;
  long long ms;  // milliseconds of the day
};

SCivil CivilOfOleDate(double oleDate);
double dOleDateOfCivil(const SCivil& civil);

}  // namespace odbc::detail
