// Date texts in the seven kinds of the date locale.
#include <charconv>
#include <cstdio>
#include <ctime>

#include "date_locale.h"
#include "fundel/convert.h"
#include "fundel/date_formats.h"
#include "fundel/dates.h"
#include "local_time.h"

namespace {
// Writes a date as text in one of seven forms, or in the style of C's asctime for any higher kind.
// The public functions differ in their input (OLE date, decimal text or epoch seconds), in UTC or
// local time and in narrow or wide output. They meet in sText, which splits the date into calendar
// fields and passes them to sFormatDate with the current locale record. There the digits are
// written over the letters of a ready-made template.
std::wstring sAscTime(const struct tm& f) {
  static const char* const days[7] = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
  static const char* const months[12] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                         "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
  char buf[64];
  std::snprintf(buf, sizeof buf, "%s %s %02d %02d:%02d:%02d %d\n", days[(f.tm_wday % 7 + 7) % 7],
                months[(f.tm_mon % 12 + 12) % 12], f.tm_mday, f.tm_hour, f.tm_min, f.tm_sec, f.tm_year + 1900);
  return sToWString(buf);
}

// Writes the value's last `width` decimal digits at pos, inside the text.
void Put(std::wstring& text, std::size_t pos, int value, int width) {
  // Fills from the right, so 2024 with width 2 leaves "24". The bounds test also covers a field
  // the template lacks, whose position is sText.size() + 1.
  for (int i = width - 1; i >= 0; --i, value /= 10)
    if (pos + i < text.size()) text[pos + i] = static_cast<wchar_t>(L'0' + value % 10);
}

// "C"-locale decimal reader: leading blanks skipped, no number reads 0.
double dReadDecimal(const std::string& text) {
  std::size_t i = text.find_first_not_of(" \t\r\n\v\f");
  if (i == std::string::npos) return 0;
  // std::from_chars accepts neither a leading blank nor a plus sign, so both are skipped
  // beforehand. It stops at the first character that does not fit: "1,5" reads as 1.
  if (text[i] == '+') ++i;
  double value = 0;
  auto res = std::from_chars(text.data() + i, text.data() + text.size(), value);
  return res.ec == std::errc() ? value : 0;
}

std::wstring sText(bool local, double date, DWORD kind) {
  // The shared pointer keeps this record alive even if a language switch replaces the current one
  // during formatting.
  auto record = pGetDateLocale();
  struct tm fields {};
  SplitOleDate(local, date, fields);
  return sFormatDate(*record, fields, kind);
}
}  // namespace

std::wstring sFormatDate(const SDateLocale& record, const struct tm& fields, DWORD kind) {
  if (kind >= 7) return sAscTime(fields);
  const SDateTemplate& tpl = record.aTemplates[kind];
  std::wstring text = tpl.sText.substr(0, 36);
  int hour = fields.tm_hour;
  // Kind 6 is the fixed form "yyyyMMdd-HHmmss", which has no place for AM or PM and keeps the
  // 24-hour clock.
  bool twelve = record.bTwelveHour && kind != 6;
  if (twelve) {
    // Midnight and noon both show 12, and 15 becomes 3; the designator below tells the halves of
    // the day apart.
    if (hour == 0) hour = 12;
    else if (hour > 12) hour -= 12;
  }
  int year = (fields.tm_year + 1900) % 10000;
  if (year < 0) year = -year;
  // These two kinds have "yy" in their template; four digits would run over the characters that
  // follow.
  if (kind == 0 || kind == 2)
    Put(text, tpl.uPosYear, year, 2);
  else
    Put(text, tpl.uPosYear, year, 4);
  Put(text, tpl.uPosMonth, fields.tm_mon + 1, 2);
  Put(text, tpl.uPosDay, fields.tm_mday, 2);
  Put(text, tpl.uPosHour, hour, 2);
  Put(text, tpl.uPosMinute, fields.tm_min, 2);
  Put(text, tpl.uPosSecond, fields.tm_sec, 2);
  // Comes after all Put calls, because the designator changes the length of the text and would
  // shift the stored positions. In English, kind 3 gives "03/05/2024 03:04 PM".
  if (twelve) {
    const std::wstring& designator = fields.tm_hour < 12 ? record.sAM : record.sPM;
    std::wstring out;
    for (wchar_t c : text) {
      if (c == L't')
        out += designator;
      else
        out += c;
    }
    text = out;
  }
  return text;
}

std::string sGetDateUTCA(double date, DWORD kind) { return sToString(sText(false, date, kind)); }
std::wstring sGetDateUTCW(double date, DWORD kind) { return sText(false, date, kind); }
std::string sGetDateLocA(double date, DWORD kind) { return sToString(sText(true, date, kind)); }
std::wstring sGetDateLocW(double date, DWORD kind) { return sText(true, date, kind); }

std::string sGetDateUTCA(const std::string& date, DWORD kind) { return sGetDateUTCA(dReadDecimal(date), kind); }
std::wstring sGetDateUTCW(const std::wstring& date, DWORD kind) {
  return sGetDateUTCW(dReadDecimal(sToString(date)), kind);
}
std::string sGetDateLocA(const std::string& date, DWORD kind) { return sGetDateLocA(dReadDecimal(date), kind); }
std::wstring sGetDateLocW(const std::wstring& date, DWORD kind) {
  return sGetDateLocW(dReadDecimal(sToString(date)), kind);
}

std::string sGetDateEpochUTCA(std::int64_t seconds, DWORD kind) { return sGetDateUTCA(dGetTimeUTC(seconds), kind); }
std::wstring sGetDateEpochUTCW(std::int64_t seconds, DWORD kind) {
  return sGetDateUTCW(dGetTimeUTC(seconds), kind);
}
// The seconds become a UTC date even here; the shift to local time happens once, in sText.
std::string sGetDateEpochLocA(std::int64_t seconds, DWORD kind) { return sGetDateLocA(dGetTimeUTC(seconds), kind); }
std::wstring sGetDateEpochLocW(std::int64_t seconds, DWORD kind) {
  return sGetDateLocW(dGetTimeUTC(seconds), kind);
}
