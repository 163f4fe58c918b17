/*
 * Checks how dates are written and read under the conventions of a locale. Some tests load an
 * SDateLocale themselves and hand it to sFormatDate or dParseDateTime. Others go through the
 * public functions, which use the record of the process language, and so call SetBasicLanguage
 * first. Dates are OLE day numbers, with the time of day as the fraction, and a text that cannot
 * be read gives -1.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <ctime>

#include "dates/date_locale.h"
#include "fundel/date_formats.h"
#include "fundel/dates.h"
#include "fundel/messages.h"
#include "dates/local_time.h"
#include "tz_guard.h"

namespace {
constexpr LCID kUnknownLocale = 1040;  // no conventions known: the fallback formats
// A tolerance in days, about 9 milliseconds. It absorbs rounding but still tells two neighbouring
// seconds apart.
constexpr double kEps = 1e-7;

// Drops the result of the load, since the tests look at the record itself, which holds usable
// templates for an unknown locale too.
SDateLocale Record(LCID locale) {
  SDateLocale record;
  oLoadDateLocale(record, locale);
  return record;
}

// Goes through an OLE date instead of filling the structure by hand, so that the weekday is set as
// well; format kind 9 prints it.
struct tm Fields(DWORD y, DWORD mo, DWORD d, DWORD h, DWORD mi, DWORD s) {
  struct tm f {};
  SplitOleDate(false, dGetDateUTC(y, mo, d, h, mi, s), f);
  return f;
}

// Start of the current day in UTC, the date that a text with nothing but a time is given.
double dToday() { return std::floor(dGetNowUTC()); }

// Restores the process language and its date locale.
class DateFormats : public ::testing::Test {
 protected:
  // The language is process-wide state. The framework calls this after a failed test too, so the
  // next test starts in German again.
  void TearDown() override { SetBasicLanguage(eLangGerman, true); }
};
}  // namespace

// The index in kinds is the format number the callers pass. Kinds 5 and 6 are the same in all four
// locales; the fallback differs from 1031 just in the full stop between hours and minutes.
TEST_F(DateFormats, TemplatesPerLocale) {
  struct {
    LCID locale;
    const wchar_t* kinds[7];
  } cases[] = {
      {kUnknownLocale,
       {L"dd.MM.yy", L"dd.MM.yyyy", L"dd.MM.yy HH.mm", L"dd.MM.yyyy HH.mm", L"dd.MM.yyyy HH.mm.ss", L"yyyy-MM-dd",
        L"yyyyMMdd-HHmmss"}},
      {1031,
       {L"dd.MM.yy", L"dd.MM.yyyy", L"dd.MM.yy HH:mm", L"dd.MM.yyyy HH:mm", L"dd.MM.yyyy HH:mm:ss", L"yyyy-MM-dd",
        L"yyyyMMdd-HHmmss"}},
      {1033,
       {L"MM/dd/yy", L"MM/dd/yyyy", L"MM/dd/yy HH:mm t", L"MM/dd/yyyy HH:mm t", L"MM/dd/yyyy HH:mm:ss t",
        L"yyyy-MM-dd", L"yyyyMMdd-HHmmss"}},
      {1036,
       {L"dd/MM/yy", L"dd/MM/yyyy", L"dd/MM/yy HH:mm", L"dd/MM/yyyy HH:mm", L"dd/MM/yyyy HH:mm:ss", L"yyyy-MM-dd",
        L"yyyyMMdd-HHmmss"}},
  };
  for (const auto& c : cases) {
    SDateLocale record = Record(c.locale);
    for (int kind = 0; kind < 7; ++kind)
      EXPECT_EQ(record.aTemplates[kind].sText, c.kinds[kind]) << c.locale << " kind " << kind;
  }
  SDateLocale us = Record(1033);
  EXPECT_TRUE(us.bTwelveHour);
  // Ranks give the order of the fields in a date: MM/dd/yyyy puts the month at 0, the day at 1 and
  // the year at 2.
  EXPECT_EQ(us.uRankMonth, 0u);
  EXPECT_EQ(us.uRankDay, 1u);
  EXPECT_EQ(us.uRankYear, 2u);
  EXPECT_FALSE(Record(1031).bTwelveHour);
}

TEST_F(DateFormats, FormatKinds) {
  SDateLocale fallback = Record(kUnknownLocale);
  struct tm f = Fields(2020, 6, 1, 15, 5, 9);
  const wchar_t* expected[7] = {L"01.06.20", L"01.06.2020", L"01.06.20 15.05", L"01.06.2020 15.05",
                                L"01.06.2020 15.05.09", L"2020-06-01", L"20200601-150509"};
  for (DWORD kind = 0; kind < 7; ++kind) EXPECT_EQ(sFormatDate(fallback, f, kind), expected[kind]) << kind;
  // Kind 9 uses English names and ends in a line feed, much like asctime, but the day has a
  // leading zero.
  EXPECT_EQ(sFormatDate(fallback, f, 9), L"Mon Jun 01 15:05:09 2020\n");
  SDateLocale us = Record(1033);
  EXPECT_EQ(sFormatDate(us, f, 3), L"06/01/2020 03:05 PM");
  // The two edges of the twelve-hour clock: hour 0 is written as 12 AM and hour 12 as 12 PM, while
  // 15 becomes 03 PM.
  EXPECT_EQ(sFormatDate(us, Fields(2020, 6, 1, 0, 30, 0), 3), L"06/01/2020 12:30 AM");
  EXPECT_EQ(sFormatDate(us, Fields(2020, 6, 1, 12, 30, 0), 4), L"06/01/2020 12:30:00 PM");
  // Kind 6 keeps 24 hours even in a twelve-hour locale.
  EXPECT_EQ(sFormatDate(us, f, 6), L"20200601-150509");
  EXPECT_EQ(sFormatDate(Record(1036), f, 4), L"01/06/2020 15:05:09");
}

TEST_F(DateFormats, ReadingWithTheFallbackRecord) {
  SDateLocale rec = Record(kUnknownLocale);
  // Day number of 2020-06-01. With 8:05 it becomes 43983 + 485 / 1440, about 43983.3368.
  double june1 = 43983.0;
  struct {
    const wchar_t* text;
    double expected;
  } cases[] = {
      {L"01.06.2020", june1},
      {L"1.6.20 8:05", june1 + (8 * 60 + 5) / 1440.0},
      {L"01.06.2020 08:05:30", june1 + (8 * 3600 + 5 * 60 + 30) / 86400.0},
      {L"<  01.06.2020", june1},
      {L">01.06.2020", june1},
      {L"Date: 01.06.2020 (Mon)", june1},
      {L"01.06.2020T08:05", june1 + (8 * 60 + 5) / 1440.0},
      {L"8", -1},
      {L"01.06.2020 08", -1},
      {L"2020-06-01", -1},
      {L"31.06.2020", -1},
      {L"29.02.2019", -1},
      {L"01.06.2020 24:00", -1},
      {L"01.06.2020 08:60", -1},
      {L"", -1},
      {L"<", -1},
      {L"99999999999999999999.1.1", -1},
      {L"1.1.99999999999999999999", -1},
  };
  // Text before and after the date is skipped, and a colon is accepted although this record writes
  // times with a full stop. An hour without minutes or a field out of range spoils the whole text.
  // The numbers of twenty digits exceed 64 bits and must be refused, not wrapped into a plausible
  // day or year.
  for (const auto& c : cases) EXPECT_NEAR(dParseDateTime(rec, c.text), c.expected, kEps) << c.text;
  EXPECT_NEAR(dParseDateTime(rec, L"08:05"), dToday() + (8 * 60 + 5) / 1440.0, kEps);
  EXPECT_NEAR(dParseDateTime(rec, L"08:05:30"), dToday() + (8 * 3600 + 5 * 60 + 30) / 86400.0, kEps);
}

TEST_F(DateFormats, ReadingTwelveHourTimes) {
  SDateLocale us = Record(1033);
  double june1 = 43983.0;
  struct {
    const wchar_t* text;
    double expected;  // -1, else minutes after the day's start
  } cases[] = {
      {L"06/01/2020 03:05 PM", 15 * 60 + 5}, {L"06/01/2020 12:30 AM", 30},
      {L"06/01/2020 12:30 PM", 12 * 60 + 30}, {L"06/01/2020 15:05", 15 * 60 + 5},
      {L"06/01/2020 03:05", -1},             {L"06/01/2020 03:05 pm", -1},
  };
  // Without a marker 15:05 is clear and accepted, but 03:05 could be morning or afternoon and
  // gives -1. The marker has to be in capitals.
  for (const auto& c : cases)
    EXPECT_NEAR(dParseDateTime(us, c.text), c.expected < 0 ? -1 : june1 + c.expected / 1440, kEps) << c.text;
  EXPECT_NEAR(dParseDateTime(us, L"12:30 AM"), dToday() + 30 / 1440.0, kEps);
  EXPECT_NEAR(dParseDateTime(us, L"06/01/2020"), june1, kEps);
}

TEST_F(DateFormats, LanguageSwitchReloadsTheRecord) {
  double date = dGetDateUTC(2020, 6, 1, 15, 5, 9);
  SetBasicLanguage(eLangEnglish, true);
  EXPECT_EQ(sGetDateUTCW(date, 3), L"06/01/2020 03:05 PM");
  EXPECT_EQ(sGetDateUTCA(date, 1), "06/01/2020");
  // Kind 3 writes no seconds, so reading its text back lands 9 seconds before the original date.
  EXPECT_NEAR(dGetDateTimeUTC(std::string("06/01/2020 03:05 PM")), date - 9 / 86400.0, kEps);
  SetBasicLanguage(eLangFrench, true);
  EXPECT_EQ(sGetDateUTCW(date, 4), L"01/06/2020 15:05:09");
  EXPECT_TRUE(oTestDateTime(std::wstring(L"01/06/2020")));
  SetBasicLanguage(eLangGerman, true);
  EXPECT_EQ(sGetDateUTCA(date, 4), "01.06.2020 15:05:09");
  EXPECT_EQ(sGetDateUTCA(std::string("43983.5"), 3), "01.06.2020 12:00");
  // A text that is no number counts as 0, which is the first day of the OLE calendar.
  EXPECT_EQ(sGetDateUTCW(std::wstring(L"no number"), 5), L"1899-12-30");
  EXPECT_EQ(sGetDateEpochUTCA(0, 4), "01.01.1970 00:00:00");
  EXPECT_FALSE(oTestDateTime(std::string("32.01.2020")));
}

TEST_F(DateFormats, LocalFormsUseTheOffsetOfTheDate) {
  CTimeZoneGuard tz(gpcTzBerlin);
  SetBasicLanguage(eLangGerman, true);
  // Noon UTC is 14:00 in July and 13:00 in January: the offset belongs to the date converted, not
  // to the day the test runs.
  EXPECT_EQ(sGetDateLocA(dGetDateUTC(2021, 7, 1, 12, 0, 0), 4), "01.07.2021 14:00:00");
  EXPECT_EQ(sGetDateLocW(dGetDateUTC(2021, 1, 1, 12, 0, 0), 4), L"01.01.2021 13:00:00");
  // This second is 20:53:20 UTC, two hours behind Berlin summer time.
  EXPECT_EQ(sGetDateEpochLocA(1625000000, 6), "20210629-225320");
  EXPECT_NEAR(dGetDateTimeLoc(std::string("01.07.2021 14:00")), dGetDateUTC(2021, 7, 1, 12, 0, 0), kEps);
  EXPECT_NEAR(dGetDateTimeLoc(std::wstring(L"01.01.2021 14:00")), dGetDateUTC(2021, 1, 1, 13, 0, 0), kEps);
  // The mark for an invalid date must come through without a zone offset added, hence the exact
  // comparison.
  EXPECT_EQ(dGetDateTimeLoc(std::string("31.02.2021")), -1);
}
