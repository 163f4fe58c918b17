// OLE dates: conversions to and from seconds and calendar fields, clocks.
#include "fundel/dates.h"

#include <charconv>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <ctime>
#include <mutex>

#include "local_time.h"

namespace {
// Converts between OLE dates (days as a double), whole seconds since 1970 and calendar fields.
// Conversions from an OLE date pass through oOleToSeconds, which rounds to the second and refuses
// values out of range. Zone offsets come from iDeltaUTCAtSeconds, which first refreshes the zone
// rules; they are UTC minus local time, so adding one leads from local time to UTC and subtracting
// one leads back. Calendar input goes through iDayNumber, whose -1 for an impossible date is
// handed on by the callers. Durations, clocks and date filters are built beside these.
constexpr double kUnixEpochOle = 25569.0;
constexpr double kSecondsPerDay = 86400.0;

// Days from 1970-01-01 of a proleptic Gregorian date.
std::int64_t iDaysFromCivil(std::int64_t y, unsigned m, unsigned d) {
  // The year is counted from March, so that a leap day is its last day; January and February
  // belong to the year before.
  y -= m <= 2;
  // Rounds down for negative years too: year -1 gives -400 / 400 = -1, which keeps yoe within 0 to
  // 399.
  const std::int64_t era = (y >= 0 ? y : y - 399) / 400;
  const std::int64_t yoe = y - era * 400;
  // March is month 0 and February month 11. The fraction yields the days before the month: April
  // gives (153 + 2) / 5 = 31.
  const std::int64_t doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
  const std::int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  // For 1970-01-01, era is 4, yoe 369, doy 306 and doe 135080, so 584388 + 135080 - 719468 = 0.
  return era * 146097 + doe - 719468;
}

bool oLeap(std::int64_t y) { return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0; }

std::int64_t iDayNumber(std::int64_t year, unsigned month, std::int64_t day) {
  // 79 becomes 2079 and 80 becomes 1980. This must come before the leap year test, which needs the
  // full year.
  if (year >= 0 && year < 100) year += year < 80 ? 2000 : 1900;
  if (month < 1 || month > 12 || day < 1 || day > 31) return -1;
  if (month == 2 && (day > 29 || (day == 29 && !oLeap(year)))) return -1;
  if (day == 31 && (month == 4 || month == 6 || month == 9 || month == 11)) return -1;
  return iDaysFromCivil(year, month, static_cast<unsigned>(day)) + static_cast<std::int64_t>(kUnixEpochOle);
}

std::int64_t iNowSeconds() { return static_cast<std::int64_t>(std::time(nullptr)); }

// Whole part of a unit, rounded at the seventh decimal (halves away from 0).
long long iWholeUnit(double value) {
  // Rounding before the cut keeps a product such as 2.99999999 from losing a whole unit.
  double v = std::trunc(std::round(value * 1e7) / 1e7);
  // Also catches NaN and the slightly negative remainder left when the larger unit was rounded up.
  if (!(v > 0)) return 0;
  if (v > 9e15) return 9'000'000'000'000'000LL;
  return static_cast<long long>(v);
}

std::string sDuration(double from, double to, bool withMilliseconds) {
  // The order of the two dates does not matter, and a difference that is not finite prints as
  // zero.
  double d = std::fabs(to - from);
  if (!std::isfinite(d)) d = 0;
  // Hours are not folded into days: 1.5 days print as 36:00:00.
  long long h = iWholeUnit(d * 24);
  // Each remainder is rescaled to the unit just taken: for 0.0625 days h is 1, d1 is 0.5 hours and
  // m becomes 30.
  double d1 = (d - static_cast<double>(h) / 24) * 24;
  long long m = iWholeUnit(d1 * 60);
  double d2 = (d1 - static_cast<double>(m) / 60) * 60;
  long long s = iWholeUnit(d2 * 60);
  double d3 = (d2 - static_cast<double>(s) / 60) * 60;
  long long ms = iWholeUnit(d3 * 1000);
  char buf[96];
  if (withMilliseconds)
    std::snprintf(buf, sizeof buf, "%02lld:%02lld:%02lld.%03lld", h, m, s, ms);
  else
    std::snprintf(buf, sizeof buf, "%02lld:%02lld:%02lld", h, m, s);
  return buf;
}

std::string sFixed5(double value) {
  char buf[64];
  // to_chars ignores the C locale, so the decimal sign is a point everywhere. The buffer is sized
  // for the clock dates passed here, not for any double.
  auto res = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::fixed, 5);
  return std::string(buf, res.ptr);
}

std::wstring sWiden(const std::string& ascii) { return std::wstring(ascii.begin(), ascii.end()); }

// "<", ">", "<=", ">=", "<>": the operator's length at the start, else 0.
template <class S>
std::size_t uOperatorLength(const S& value) {
  if (value.empty() || (value[0] != '<' && value[0] != '>')) return 0;
  if (value.size() > 1 && (value[1] == '=' || (value[0] == '<' && value[1] == '>'))) return 2;
  return 1;
}

// A decimal number: optional "-", digits, optional "." and digits.
template <class S>
bool oIsDecimal(const S& value, std::size_t pos) {
  while (pos < value.size() && value[pos] == ' ') ++pos;
  if (pos < value.size() && value[pos] == '-') ++pos;
  std::size_t digits = 0;
  while (pos < value.size() && value[pos] >= '0' && value[pos] <= '9') ++pos, ++digits;
  if (pos < value.size() && value[pos] == '.') {
    ++pos;
    while (pos < value.size() && value[pos] >= '0' && value[pos] <= '9') ++pos, ++digits;
  }
  // Digits on either side of the point suffice, so "5." and ".5" pass while "-" and "." fail.
  // Trailing blanks fail as well, because the whole text must be used up.
  return digits > 0 && pos == value.size();
}

template <class S>
S sDateFilter(const S& value, const S& column) {
  std::size_t op = uOperatorLength(value);
  if (!oIsDecimal(value, op)) {
    // A condition that is true for no row, so an unreadable value selects nothing instead of
    // breaking the query.
    static const char kNone[] = "1=0";
    return S(kNone, kNone + 3);
  }
  if (op > 0) return column + value;
  const char* ge = " >= ";
  const char* andLt = " AND ";
  const char* lt = " < ";
  const char* plus = " + 1";
  auto lit = [](const char* p) { return S(p, p + std::char_traits<char>::length(p)); };
  // Without an operator the value stands for a span of one day: 45000 gives column >= 45000 AND
  // column < 45000 + 1.
  return column + lit(ge) + value + lit(andLt) + column + lit(lt) + value + lit(plus);
}
}  // namespace

bool oOleToSeconds(double date, std::int64_t& seconds) {
  double v = (date - kUnixEpochOle) * kSecondsPerDay;
  // Checked before the cast, which is undefined for NaN or a value beyond 64 bits. On false,
  // seconds is left untouched.
  if (!std::isfinite(v) || std::fabs(v) > 9.0e15) return false;
  // Halves go up on both sides of 1970, where a plain cast would cut towards zero.
  seconds = static_cast<std::int64_t>(std::floor(v + 0.5));
  return true;
}

namespace {
// The zone's rules for a conversion. With TZ set, the C library reads them
// again only when its text changed. Without TZ, each reading looks at the
// system's zone file (a file status for every date of every message): that
// is done again when TZ was set at the last call, else at most once a second.
void ReadZoneRules() {
  using Clock = std::chrono::steady_clock;
  static std::mutex mutex;
  static bool oSystemZoneRead = false;
  static Clock::time_point systemZoneReadAt;
  // Guards the two statics, and keeps the threads that come through here from running tzset at the
  // same time.
  std::lock_guard lock(mutex);
  if (std::getenv("TZ") != nullptr) {
    tzset();
    oSystemZoneRead = false;
    return;
  }
  const Clock::time_point now = Clock::now();
  if (oSystemZoneRead && now - systemZoneReadAt < std::chrono::seconds(1)) return;
  tzset();
  oSystemZoneRead = true;
  systemZoneReadAt = now;
}
}  // namespace

int iDeltaUTCAtSeconds(std::int64_t utcSeconds) {
  // Has to come first, since localtime_r need not look at the zone settings itself.
  ReadZoneRules();
  std::time_t t = static_cast<std::time_t>(utcSeconds);
  struct tm local {};
  if (!localtime_r(&t, &local)) return 0;
  // tm_gmtoff counts seconds east of UTC, hence the sign: one hour east gives -3600. A failed
  // conversion above counts as UTC.
  return static_cast<int>(-local.tm_gmtoff);
}

int iDeltaUTCAt(double dateUTC) {
  std::int64_t s = 0;
  // A date that cannot be converted gets the offset in force now.
  return oOleToSeconds(dateUTC, s) ? iDeltaUTCAtSeconds(s) : iGetDeltaUTC();
}

double dLocalToUTC(double dateLoc) {
  std::int64_t s = 0;
  if (!oOleToSeconds(dateLoc, s)) return dateLoc;
  std::time_t t = static_cast<std::time_t>(s);
  struct tm fields {};
  // A first estimate that takes the local time for a UTC instant. It can be off near a clock
  // change and stays only if mktime gives no answer.
  std::int64_t utc = s + iDeltaUTCAtSeconds(s);
  // gmtime_r merely splits the wall-clock time into fields without shifting it; mktime then reads
  // those fields as local time.
  if (gmtime_r(&t, &fields)) {
    // Leaves it to the library to find out whether summer time applies.
    fields.tm_isdst = -1;
    tzset();
    std::time_t back = mktime(&fields);
    if (back != static_cast<std::time_t>(-1)) utc = static_cast<std::int64_t>(back);
  }
  // Only the shift is added, so the fraction of a second in dateLoc survives the rounding done for
  // the lookup.
  return dateLoc + static_cast<double>(utc - s) / kSecondsPerDay;
}

double dGetTimeUTC(std::int64_t seconds) { return static_cast<double>(seconds) / kSecondsPerDay + kUnixEpochOle; }

double dGetTimeLoc(std::int64_t seconds) { return dGetTimeUTC(seconds - iDeltaUTCAtSeconds(seconds)); }

double dGetNowUTC() { return dGetTimeUTC(iNowSeconds()); }

// A positive argument goes back into the past.
double dGetNowUTC(int seconds) { return dGetTimeUTC(iNowSeconds() - seconds); }

double dGetNowLoc() { return dGetTimeLoc(iNowSeconds()); }

int iGetDeltaUTC() { return iDeltaUTCAtSeconds(iNowSeconds()); }

std::int64_t iGetDayNumber(int year, unsigned month, int day) { return iDayNumber(year, month, day); }

double dGetDateUTC(DWORD year, DWORD month, DWORD day, DWORD hour, DWORD minute, DWORD second) {
  std::int64_t number = iDayNumber(year, month, day);
  if (number == -1) return -1;
  // The time parts are not range-checked: hour 24 gives midnight of the next day.
  return static_cast<double>(number) +
         (static_cast<double>(minute) / 24 / 60 + static_cast<double>(hour) / 24) +
         static_cast<double>(second) / 24 / 60 / 60;
}

double dGetDateLoc(DWORD year, DWORD month, DWORD day) {
  double date = dGetDateUTC(year, month, day, 0, 0, 0);
  return date == -1 ? -1 : dLocalToUTC(date);
}

void SplitOleDate(bool local, double date, struct tm& fields) {
  // Set before anything can fail, so each early return leaves 1970-01-01 00:00:00; tm_year counts
  // from 1900.
  fields = {};
  fields.tm_mday = 1;
  fields.tm_year = 70;
  std::int64_t s = 0;
  if (!oOleToSeconds(date, s)) return;
  // Shifting first lets gmtime_r produce the local clock. The zone members of the result therefore
  // describe UTC.
  if (local) s -= iDeltaUTCAtSeconds(s);
  std::time_t t = static_cast<std::time_t>(s);
  struct tm out {};
  // Four-digit years only, so every text form keeps its width.
  if (!gmtime_r(&t, &out) || out.tm_year < 1 - 1900 || out.tm_year > 9999 - 1900) return;
  fields = out;
}

namespace {
DWORD uDatePart(bool local, double date, eDatePart part) {
  struct tm f {};
  SplitOleDate(local, date, f);
  switch (part) {
    case eDatePartYear: return static_cast<DWORD>(f.tm_year + 1900);
    case eDatePartMonth: return static_cast<DWORD>(f.tm_mon + 1);
    case eDatePartDay: return static_cast<DWORD>(f.tm_mday);
    case eDatePartHour: return static_cast<DWORD>(f.tm_hour);
    case eDatePartMinute: return static_cast<DWORD>(f.tm_min);
    case eDatePartSecond: return static_cast<DWORD>(f.tm_sec);
  }
  // Reached only for an unknown part. A date that cannot be split yields the parts of 1970-01-01
  // instead.
  return 0xFFFFFFFF;
}
}  // namespace

DWORD uGetDatePartUTC(double date, eDatePart part) { return uDatePart(false, date, part); }

DWORD uGetDatePartLoc(double date, eDatePart part) { return uDatePart(true, date, part); }

bool oIsSchaltjahr(DWORD year) { return year % 400 == 0 || (year % 100 != 0 && year % 4 == 0); }

bool oDateRangeValid(DWORD year, DWORD month, DWORD day) {
  // The year is taken literally, unlike in iDayNumber: year 0 is refused here but means 2000
  // there.
  if (day < 1 || day > 31 || month < 1 || month > 12 || year == 0) return false;
  if (day == 31 && month != 1 && month != 3 && month != 5 && month != 7 && month != 8 && month != 10 &&
      month != 12)
    return false;
  if (month == 2) return day <= 28 || (day == 29 && oIsSchaltjahr(year));
  return true;
}

std::string sGetTimeDurationA(double from, double to, bool withMilliseconds) {
  return sDuration(from, to, withMilliseconds);
}

std::wstring sGetTimeDurationW(double from, double to, bool withMilliseconds) {
  return sWiden(sDuration(from, to, withMilliseconds));
}

std::uint64_t uGetNowEpochUTC() {
  struct timespec ts {};
  clock_gettime(CLOCK_REALTIME, &ts);
  return static_cast<std::uint64_t>(ts.tv_sec) * 1000u + static_cast<std::uint64_t>(ts.tv_nsec) / 1'000'000u;
}

void GetStartTime(LARGE_INTEGER& start) {
  struct timespec ts {};
  clock_gettime(CLOCK_MONOTONIC, &ts);
  // Nanoseconds of a clock that setting the system time does not move. The value has meaning only
  // as a start for uEndTime.
  start.QuadPart = static_cast<LONGLONG>(ts.tv_sec) * 1'000'000'000LL + ts.tv_nsec;
}

std::uint64_t uEndTime(const LARGE_INTEGER& start) {
  LARGE_INTEGER now;
  GetStartTime(now);
  // Avoids a huge unsigned result when no time has passed; otherwise the answer is in
  // microseconds.
  if (now.QuadPart <= start.QuadPart) return 0;
  return static_cast<std::uint64_t>(now.QuadPart - start.QuadPart) / 1000u;
}

std::string sGetNowUTCA() { return sFixed5(dGetNowUTC()); }

std::wstring sGetNowUTCW() { return sWiden(sFixed5(dGetNowUTC())); }

std::string sGetNowLocA() { return sFixed5(dGetNowLoc()); }

std::wstring sGetNowLocW() { return sWiden(sFixed5(dGetNowLoc())); }

std::string sMakeDateFilter(const std::string& value, const std::string& column) {
  return sDateFilter(value, column);
}

std::wstring sMakeDateFilter(const std::wstring& value, const std::wstring& column) {
  return sDateFilter(value, column);
}
