/*
 * Checks the conversions between epoch seconds, calendar fields and OLE day numbers, in UTC and in
 * local time, and the texts built from them. Expected values are mostly fixed numbers, while tests
 * that read the clock allow a small tolerance. Local time depends on the TZ variable of the
 * process, so tests that need a certain zone hold a CTimeZoneGuard, which puts the old value back
 * at the end.
 */
#include <gtest/gtest.h>

#include <clocale>
#include <cmath>

#include "fundel/dates.h"
#include "tz_guard.h"

namespace {
// One second as a fraction of a day.
constexpr double kSecond = 1.0 / 86400;
}

TEST(Dates, SecondsAndOleDates) {
  // 1970-01-01 is day 25569 counted from 1899-12-30, and 86400 seconds move the number by one,
  // backwards too.
  EXPECT_EQ(dGetTimeUTC(0), 25569.0);
  EXPECT_EQ(dGetTimeUTC(86400), 25570.0);
  EXPECT_EQ(dGetTimeUTC(-86400), 25568.0);
  double now = dGetNowUTC(), earlier = dGetNowUTC(3600);
  // The argument goes back by that many seconds. The two calls read the clock separately and may
  // fall into different seconds, hence the tolerance.
  EXPECT_NEAR(now - earlier, 1.0 / 24, 1.5 * kSecond);
}

// Years of two digits get a century: 79 becomes 2079 and 80 becomes 1980. Since 1900 was no leap
// year, March 1 directly follows February 28, as days 61 and 60.
TEST(Dates, DayNumbersAcrossTheCalendar) {
  struct {
    DWORD y, m, d;
    double expected;
  } cases[] = {
      {1899, 12, 30, 0},  {1899, 12, 31, 1},   {1900, 1, 1, 2},     {1900, 2, 28, 60},
      {1900, 3, 1, 61},   {1970, 1, 1, 25569}, {2000, 2, 29, 36585}, {2020, 6, 1, 43983},
      {5, 1, 1, 38353},   {79, 1, 1, 65381},   {80, 1, 1, 29221},   {1600, 2, 29, -109512},
      {1900, 2, 29, -1},  {2019, 2, 29, -1},   {2021, 4, 31, -1},   {2021, 13, 1, -1},
      {2021, 1, 0, -1},   {2021, 2, 30, -1},
  };
  for (const auto& c : cases)
    EXPECT_EQ(dGetDateUTC(c.y, c.m, c.d, 0, 0, 0), c.expected) << c.y << "-" << c.m << "-" << c.d;
  EXPECT_EQ(dGetDateUTC(2020, 2, 29, 12, 0, 0), 43890.5);
  // Hours above 23 are carried on, not refused: 30 hours add 1.25 days.
  EXPECT_DOUBLE_EQ(dGetDateUTC(2020, 2, 29, 30, 0, 0), 43890 + 1.25);
  // An invalid date stays invalid whatever its time.
  EXPECT_EQ(dGetDateUTC(2019, 2, 29, 12, 0, 0), -1);
  // Adding the time to the mark would give about -0.00001, which a caller comparing with -1 would
  // take for a date.
  EXPECT_EQ(dGetDateUTC(2019, 2, 29, 23, 59, 59), -1);
}

// Years divisible by 100 are leap years only when 400 divides them too, which is why 2000 and 1900
// differ.
TEST(Dates, LeapYearsAndRangeValidity) {
  EXPECT_TRUE(oIsSchaltjahr(2000));
  EXPECT_TRUE(oIsSchaltjahr(2024));
  EXPECT_FALSE(oIsSchaltjahr(1900));
  EXPECT_FALSE(oIsSchaltjahr(2023));
  struct {
    DWORD y, m, d;
    bool valid;
  } cases[] = {{2021, 4, 31, false}, {2024, 2, 29, true}, {2023, 2, 29, false}, {0, 1, 1, false},
               {5, 2, 29, false},    {2021, 12, 31, true}, {2021, 0, 1, false},  {2021, 1, 32, false}};
  for (const auto& c : cases) EXPECT_EQ(oDateRangeValid(c.y, c.m, c.d), c.valid) << c.y << "-" << c.m << "-" << c.d;
}

TEST(Dates, DatePartsIncludingDatesBefore1970) {
  EXPECT_EQ(uGetDatePartUTC(25569.75, eDatePartHour), 18u);
  // 6 lies just past the last part; the answer is the largest 32-bit value, which no real part
  // reaches.
  EXPECT_EQ(uGetDatePartUTC(25569.75, static_cast<eDatePart>(6)), 0xFFFFFFFFu);
  double date = dGetDateUTC(2020, 6, 1, 15, 5, 9);
  DWORD expected[] = {2020, 6, 1, 15, 5, 9};
  // Relies on the enumerators running from 0 to 5 in the order year, month, day, hour, minute,
  // second. The fraction for 15:05:09 has no exact binary form, so cutting it off instead of
  // rounding could yield second 8.
  for (int part = 0; part < 6; ++part)
    EXPECT_EQ(uGetDatePartUTC(date, static_cast<eDatePart>(part)), expected[part]) << "part " << part;
  EXPECT_EQ(uGetDatePartUTC(0.0, eDatePartYear), 1899u);
  EXPECT_EQ(uGetDatePartUTC(61.0, eDatePartMonth), 3u);
  // A number far outside the calendar falls back to 1970 instead of overflowing.
  EXPECT_EQ(uGetDatePartUTC(1e300, eDatePartYear), 1970u);
}

TEST(Dates, LocalTimeFollowsDaylightSavingOfTheDateConverted) {
  CTimeZoneGuard tz(gpcTzBerlin);
  std::int64_t winter = 1610000000;  // 2021-01-07
  std::int64_t summer = 1625000000;  // 2021-06-29
  EXPECT_NEAR(dGetTimeLoc(winter) - dGetTimeUTC(winter), 1.0 / 24, 1e-9);
  EXPECT_NEAR(dGetTimeLoc(summer) - dGetTimeUTC(summer), 2.0 / 24, 1e-9);
  // dGetDateLoc gives the UTC moment at which the local day begins: midnight in Berlin is 23:00
  // UTC of the day before in winter and 22:00 in summer.
  EXPECT_NEAR(dGetDateLoc(2021, 1, 1), dGetDateUTC(2020, 12, 31, 23, 0, 0), 1e-9);
  EXPECT_NEAR(dGetDateLoc(2021, 7, 1), dGetDateUTC(2021, 6, 30, 22, 0, 0), 1e-9);
  // The day of the change to summer time starts in winter time.
  EXPECT_NEAR(dGetDateLoc(2021, 3, 28), dGetDateUTC(2021, 3, 27, 23, 0, 0), 1e-9);
  EXPECT_NEAR(dGetDateLoc(2021, 3, 29), dGetDateUTC(2021, 3, 28, 22, 0, 0), 1e-9);
  EXPECT_EQ(dGetDateLoc(2021, 2, 30), -1);
  EXPECT_EQ(uGetDatePartLoc(dGetDateUTC(2021, 7, 1, 12, 0, 0), eDatePartHour), 14u);
  EXPECT_EQ(uGetDatePartLoc(dGetDateUTC(2021, 1, 1, 12, 0, 0), eDatePartHour), 13u);
  int delta = iGetDeltaUTC();
  // The difference is UTC minus local time in seconds, so it is negative east of Greenwich. It
  // holds for the present moment, and either value is right depending on the season of the run.
  EXPECT_TRUE(delta == -3600 || delta == -7200) << delta;
}

TEST(Dates, LocalTimeFollowsTheZoneWhenOnlyTheEnvironmentChanges) {
  // The loop changes TZ directly; this object is here to bring back the caller's zone when the
  // test ends.
  CTimeZoneGuard restore("UTC0");
  const std::int64_t summer = 1625000000;  // 2021-06-29
  const struct {
    const char* pcZone;  // null: TZ unset, the system's zone
    double dHours;       // local minus UTC; NaN: whatever the system's is
  } cases[] = {{gpcTzBerlin, 2}, {"EST5EDT,M3.2.0,M11.1.0", -4}, {"UTC0", 0}, {nullptr, NAN},
               {"<+0530>-5:30", 5.5}, {gpcTzBerlin, 2}, {"UTC0", 0}};
  for (const auto& c : cases) {
    // No tzset of the caller's: the conversion reads the zone again itself.
    if (c.pcZone != nullptr)
      setenv("TZ", c.pcZone, 1);
    else
      unsetenv("TZ");
    // Berlin and UTC0 come up again after other zones, so an offset remembered from an earlier
    // round would show.
    const double hours = (dGetTimeLoc(summer) - dGetTimeUTC(summer)) * 24;
    // The system's zone is unknown to the test; that round just makes the conversion run with TZ
    // unset.
    if (std::isnan(c.dHours)) continue;
    EXPECT_NEAR(hours, c.dHours, 1e-6) << c.pcZone;
  }
}

TEST(Dates, Durations) {
  struct {
    double from, to;
    bool ms;
    const char* text;
  } cases[] = {
      {1.0, 1.0 + 1.5 / 24, false, "01:30:00"},
      {1.0 + 1.5 / 24, 1.0, false, "01:30:00"},
      {0.0, 1.25, false, "30:00:00"},
      {0.0, 1.5 * kSecond, true, "00:00:01.500"},
      {44000.1, 44000.1 + 59 * kSecond, true, "00:00:59.000"},
      {0.0, 0.0, true, "00:00:00.000"},
  };
  // Swapping start and end gives the same text, and hours run past 24 instead of turning into
  // days. Near day 44000 a double resolves a little under a microsecond, so the 59 seconds come
  // out slightly off and must be rounded to the millisecond, or 58.999 could appear.
  for (const auto& c : cases) EXPECT_EQ(sGetTimeDurationA(c.from, c.to, c.ms), c.text) << c.text;
  EXPECT_EQ(sGetTimeDurationW(0.0, 1.25, false), L"30:00:00");
}

TEST(Dates, DateFilterCopiesNumbersAndRejectsOtherValues) {
  struct {
    const char* value;
    const char* expected;
  } cases[] = {
      {"44000", "DateCreated >= 44000 AND DateCreated < 44000 + 1"},
      {"44000.5", "DateCreated >= 44000.5 AND DateCreated < 44000.5 + 1"},
      {"<44000", "DateCreated<44000"},
      {">=44000.25", "DateCreated>=44000.25"},
      {"", "1=0"},
      {"44000 OR 1=1", "1=0"},
      {"<1; DROP TABLE x", "1=0"},
      {"<", "1=0"},
  };
  // A bare number selects the 24 hours from that moment, and a number after a comparison sign is
  // compared as it stands. The value ends up in a condition text, so all of it has to be a number;
  // otherwise the condition becomes 1=0, which matches no row.
  for (const auto& c : cases) EXPECT_EQ(sMakeDateFilter(std::string(c.value), "DateCreated"), c.expected) << c.value;
  EXPECT_EQ(sMakeDateFilter(std::wstring(L"44000"), L"C"), L"C >= 44000 AND C < 44000 + 1");
}

TEST(Dates, ClocksAndTextsOfNow) {
  LARGE_INTEGER start;
  GetStartTime(start);
  EXPECT_LT(uEndTime(start), 5'000'000u);
  // 72 minutes ago: more than 2^32 microseconds, which must not wrap.
  start.QuadPart -= 72LL * 60 * 1'000'000'000;
  // The start value counts nanoseconds and the result microseconds. 72 minutes are 4,320,000,000
  // microseconds, just above the 4,294,967,296 at which 32 bits wrap.
  EXPECT_GE(uEndTime(start), 72ull * 60 * 1'000'000);
  std::uint64_t epoch = uGetNowEpochUTC();
  EXPECT_NEAR(static_cast<double>(epoch) / 1000 / 86400 + 25569, dGetNowUTC(), 2 * kSecond);
  // Numbers are written with a full stop whatever the process locale says.
  const char* old = std::setlocale(LC_NUMERIC, nullptr);
  // Copied because a later setlocale call may overwrite the string it returned.
  std::string saved = old ? old : "C";
  // If this locale is not installed, the call fails and leaves the current one in place; the
  // checks then hold all the same.
  std::setlocale(LC_NUMERIC, "de_DE.UTF-8");
  for (const std::string& text : {sGetNowUTCA(), sGetNowLocA()}) {
    std::size_t point = text.find('.');
    // Five digits follow the full stop. A decimal comma would make find return npos and fail here.
    EXPECT_EQ(point, text.size() - 6) << text;
    EXPECT_EQ(text.find_first_not_of("0123456789."), std::string::npos) << text;
  }
  std::setlocale(LC_NUMERIC, saved.c_str());
  // The clock moves on between the two calls, so the lengths are compared and not the digits.
  EXPECT_EQ(sGetNowUTCW().size(), sGetNowUTCA().size());
}
