// Displayed texts of cell values under spreadsheet number formats, in the
// "C" conventions (full stop, comma for thousands, English month and day
// names). A column width never shortens a text.
#pragma once

#include <string>
#include <string_view>

#include "win/types.h"

namespace ooxml {

// The code of a built-in format: 1-4, 9-11, 49, and the dates 14-22 in ISO
// order (14 is "yyyy-mm-dd"). Empty for 0 (General) and ids without one.
std::wstring sBuiltinFormatCode(DWORD id);

// General: at most 11 characters (1, 2.5, 3.14159, 1.23457E+11).
std::wstring sFormatGeneral(double value);

// A number under a format code; "General" or an empty code is General.
// date1904 selects the 1904 date system for date and time parts.
std::wstring sFormatNumber(double value, std::wstring_view code, bool date1904 = false);

// A text under a format code: its text section (the fourth, or a single
// section holding "@") with "@" replaced; otherwise the text itself.
std::wstring sFormatText(const std::wstring& text, std::wstring_view code);

// Whether the code shows a date or a time (for values read from outside).
bool oIsDateCode(std::wstring_view code);

// A serial day number as year, month, day, hour, minute, second parts;
// false outside 0 to 9999-12-31.
struct SDateParts {
  int iYear = 0, iMonth = 0, iDay = 0, iWeekday = 0;  // weekday 0 Sunday
};
bool oSerialToDate(LONG serial, bool date1904, SDateParts& parts);

}  // namespace ooxml
