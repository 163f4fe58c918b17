// Displayed texts of numbers under General, the built-in formats and custom codes.
#include <gtest/gtest.h>

#include "number_formats/number_format.h"

namespace {

using ooxml::sFormatNumber;

TEST(NumberFormat, GeneralShowsElevenCharacters) {
  struct Case {
    double value;
    const wchar_t* text;
  } cases[] = {
      {1, L"1"},          {2.5, L"2.5"},          {3.14159, L"3.14159"},        {123456789012.0, L"1.23457E+11"},
      {0, L"0"},          {-5, L"-5"},            {1.0 / 3, L"0.333333333"},    {3.141592653589793, L"3.141592654"},
      {12345678901.0, L"12345678901"}, {0.0001, L"0.0001"}, {0.00001, L"1E-05"}, {-0.5, L"-0.5"},
      {1e20, L"1E+20"},   {0.1 + 0.2, L"0.3"},    {-1234567890.5, L"-1234567891"}, {100000, L"100000"},
  };
  for (const Case& c : cases) EXPECT_EQ(ooxml::sFormatGeneral(c.value), c.text) << c.value;
}

// Dates are day counts with the time as the fraction: 46008.75 is 18:00 on the day of 46008, and
// 1.25 under [h] is 30 hours. Day 60 shows as February 29, 1900, a day the calendar lacks, so 61
// is March 1. A negative number has no date and is shown as a plain number. A comma after the last
// digit place divides by 1000, so 1234 becomes 1K.
TEST(NumberFormat, BuiltInAndCustomCodes) {
  struct Case {
    double value;
    std::wstring code;
    const wchar_t* text;
  } cases[] = {
      {1234.567, ooxml::sBuiltinFormatCode(1), L"1235"},
      {1234.567, ooxml::sBuiltinFormatCode(2), L"1234.57"},
      {1234567.891, ooxml::sBuiltinFormatCode(3), L"1,234,568"},
      {1234567.891, ooxml::sBuiltinFormatCode(4), L"1,234,567.89"},
      {0.256, ooxml::sBuiltinFormatCode(9), L"26%"},
      {0.256, ooxml::sBuiltinFormatCode(10), L"25.60%"},
      {12345.678, ooxml::sBuiltinFormatCode(11), L"1.23E+04"},
      {0.00012, ooxml::sBuiltinFormatCode(11), L"1.20E-04"},
      {46008, ooxml::sBuiltinFormatCode(14), L"2025-12-17"},
      {46008.75, ooxml::sBuiltinFormatCode(22), L"2025-12-17 18:00"},
      {0.5625, ooxml::sBuiltinFormatCode(18), L"1:30 PM"},
      {0.5625, ooxml::sBuiltinFormatCode(21), L"13:30:00"},
      {46008, ooxml::sBuiltinFormatCode(15), L"17-Dec-25"},
      {-1234.5, L"#,##0.00;(#,##0.00)", L"(1,234.50)"},
      {0, L"0.0;-0.0;\"zero\"", L"zero"},
      {-2, L"0.0", L"-2.0"},
      {5, L"[Red]0.00", L"5.00"},
      {1.5, L"0.0\" kg\"", L"1.5 kg"},
      {7, L"000", L"007"},
      {1234, L"#,##0,\"K\"", L"1K"},
      {0.5, L"#.##", L".5"},
      {12.3, L"0.0#", L"12.3"},
      {12.345, L"0.0#", L"12.35"},
      {46008, L"DD.MM.YYYY", L"17.12.2025"},
      {46008, L"MM/DD/YY", L"12/17/25"},
      {46008, L"dddd, mmmm d, yyyy", L"Wednesday, December 17, 2025"},
      {46008.5, L"d/m/yy h:mm", L"17/12/25 12:00"},
      {1.25, L"[h]:mm", L"30:00"},
      {0.000011574, L"mm:ss.0", L"00:01.0"},
      {60, L"yyyy-mm-dd", L"1900-02-29"},
      {61, L"yyyy-mm-dd", L"1900-03-01"},
      {-1, L"yyyy-mm-dd", L"-1"},
      {1234.5, L"[$\u20AC-407] #,##0.00", L"\u20AC 1,234.50"},
      {3, L"[>=10]\"big\";\"small\"", L"small"},
      {12, L"[>=10]\"big\";\"small\"", L"big"},
      {1234.5, L"General", L"1234.5"},
  };
  for (const Case& c : cases) EXPECT_EQ(sFormatNumber(c.value, c.code), c.text) << c.code << " " << c.value;
}

TEST(NumberFormat, DateSystemsAndTexts) {
  EXPECT_EQ(sFormatNumber(0, L"yyyy-mm-dd", true), L"1904-01-01");
  // The 1904 count runs 1462 days behind the default one: 46008 - 1462 = 44546 for the same day.
  EXPECT_EQ(sFormatNumber(44546, L"yyyy-mm-dd", true), L"2025-12-17");
  EXPECT_TRUE(ooxml::oIsDateCode(L"DD.MM.YYYY"));
  EXPECT_FALSE(ooxml::oIsDateCode(L"#,##0.00"));
  // The letters d and y stand inside quotes here, so they are literal text and don't make the code
  // a date.
  EXPECT_FALSE(ooxml::oIsDateCode(L"\"day\" 0"));
  EXPECT_EQ(ooxml::sFormatText(L"abc", L"@"), L"abc");
  // The fourth section is the one for texts, with @ replaced by the text; a code without it, as
  // below, leaves the text unchanged.
  EXPECT_EQ(ooxml::sFormatText(L"abc", L"0;0;0;\"<\"@\">\""), L"<abc>");
  EXPECT_EQ(ooxml::sFormatText(L"abc", L"0.00"), L"abc");
}

}  // namespace
