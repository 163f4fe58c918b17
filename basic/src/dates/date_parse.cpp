// The reader of typed dates and times.
#include <cmath>
#include <vector>

#include "date_locale.h"
#include "fundel/convert.h"
#include "fundel/date_formats.h"
#include "fundel/dates.h"
#include "local_time.h"

namespace {
// Reads a typed date or time into an OLE date. The text is cut into alternating number and text
// tokens, and the count of numbers picks the reading: two make a time of today, three a time or a
// date, five or six a date followed by a time. Separators, field order and AM/PM marks come from
// the locale record. Failure is -1 from the field readers up to the public functions, and the
// local variants shift a result to UTC only after checking for it.
struct SToken {
  bool bNumber;
  std::int64_t iValue;  // number tokens, saturated far above any field
  std::wstring sText;   // text tokens, trimmed of spaces and tabs
};

bool oIsDigit(wchar_t c) { return c >= L'0' && c <= L'9'; }

std::vector<SToken> vTokenize(const std::wstring& text, std::size_t pos) {
  std::vector<SToken> tokens;
  while (pos < text.size()) {
    std::size_t end = pos;
    bool number = oIsDigit(text[pos]);
    while (end < text.size() && oIsDigit(text[end]) == number) ++end;
    SToken token{number, 0, {}};
    if (number) {
      // Once the value exceeds 1,000,000,000 further digits are ignored, so it stays below about
      // ten billion and cannot overflow however long the run is.
      for (std::size_t i = pos; i < end; ++i)
        token.iValue = token.iValue > 1'000'000'000 ? token.iValue : token.iValue * 10 + (text[i] - L'0');
    } else {
      std::size_t first = text.find_first_not_of(L" \t", pos);
      if (first != std::wstring::npos && first < end) {
        std::size_t last = text.find_last_not_of(L" \t", end - 1);
        token.sText = text.substr(first, last - first + 1);
      }
    }
    // A run of blanks is kept as an empty text token: "12 5" gives three tokens. The readers rely
    // on numbers standing at every second position.
    tokens.push_back(std::move(token));
    pos = end;
  }
  return tokens;
}

// Only the first character of the separator is compared, and an empty separator matches nothing.
bool oBeginsWith(const std::vector<SToken>& tokens, std::size_t i, const std::wstring& sep) {
  return i < tokens.size() && !tokens[i].bNumber && !sep.empty() && !tokens[i].sText.empty() &&
         tokens[i].sText[0] == sep[0];
}

std::int64_t iNumber(const std::vector<SToken>& tokens, std::size_t i) {
  return i < tokens.size() && tokens[i].bNumber ? tokens[i].iValue : -1;
}

// Day number of the date at token i, or -1.
std::int64_t iReadDate(const SDateLocale& rec, const std::vector<SToken>& tokens, std::size_t i) {
  if (!oBeginsWith(tokens, i + 1, rec.sDateSep) || !oBeginsWith(tokens, i + 3, rec.sDateSep)) return -1;
  // A rank is the field's place among the numbers; doubling it steps over the separators. With the
  // year last (rank 2) it is token i + 4.
  std::int64_t year = iNumber(tokens, i + 2 * rec.uRankYear);
  std::int64_t month = iNumber(tokens, i + 2 * rec.uRankMonth);
  std::int64_t day = iNumber(tokens, i + 2 * rec.uRankDay);
  // The limits keep the casts below in range. A zero month or day passes here and is refused by
  // iGetDayNumber.
  if (year < 0 || month < 0 || day < 0 || month > 12 || day > 31 || year > 1'000'000) return -1;
  return iGetDayNumber(static_cast<int>(year), static_cast<unsigned>(month), static_cast<int>(day));
}

// Seconds of the time at token i with k parts (2 or 3), or -1.
std::int64_t iReadTime(const SDateLocale& rec, const std::vector<SToken>& tokens, std::size_t i, std::size_t k) {
  if (!oBeginsWith(tokens, i + 1, rec.sTimeSep)) return -1;
  if (k == 3 && !oBeginsWith(tokens, i + 3, rec.sTimeSep)) return -1;
  // With two parts, the field ranked third counts as 0 instead of missing.
  auto field = [&](std::size_t rank) -> std::int64_t { return rank < k ? iNumber(tokens, i + 2 * rank) : 0; };
  std::int64_t hour = field(rec.uRankHour), minute = field(rec.uRankMinute), second = field(rec.uRankSecond);
  if (hour < 0 || minute < 0 || second < 0 || hour > 23 || minute > 59 || second > 59) return -1;
  if (rec.bTwelveHour && hour >= 1 && hour <= 12) {
    int half = 0;  // 1 AM, 2 PM
    // Searched from the end, so the last mark in the text decides. Hours 0 and 13 to 23 need no
    // mark and never get here.
    for (std::size_t j = tokens.size(); j-- > 0 && half == 0;) {
      if (tokens[j].bNumber) continue;
      if (!rec.sAM.empty() && tokens[j].sText.find(rec.sAM) != std::wstring::npos)
        half = 1;
      else if (!rec.sPM.empty() && tokens[j].sText.find(rec.sPM) != std::wstring::npos)
        half = 2;
    }
    if (half == 2) {
      // 1 PM becomes 13 and 12 PM stays 12, while 12 AM becomes 0 below. Without a mark the hour
      // counts as AM only if the locale has no AM text.
      if (hour != 12) hour += 12;
    } else if (half == 1 || rec.sAM.empty()) {
      if (hour == 12) hour = 0;
    } else {
      return -1;
    }
  }
  return hour * 3600 + minute * 60 + second;
}

double dToday() { return std::floor(dGetNowUTC()); }
}  // namespace

double dParseDateTime(const SDateLocale& rec, const std::wstring& text) {
  std::size_t pos = 0;
  if (!text.empty() && (text[0] == L'<' || text[0] == L'>')) {
    pos = 1;
    while (pos < text.size() && text[pos] == L' ') ++pos;
  }
  std::vector<SToken> tokens = vTokenize(text, pos);
  std::size_t n = tokens.size(), c = 0;
  for (std::size_t i = 0; i < tokens.size(); ++i)
    if (tokens[i].bNumber) {
      // n becomes the index of the first number, so leading text such as the "=" of "<=" is passed
      // over.
      if (c++ == 0) n = i;
    }
  double day = -1;
  std::int64_t seconds = 0;
  if (c == 2) {
    seconds = iReadTime(rec, tokens, n, 2);
    day = dToday();
  } else if (c == 3) {
    // The separator after the first number tells time from date; if both begin alike, the time
    // wins.
    if (oBeginsWith(tokens, n + 1, rec.sTimeSep)) {
      seconds = iReadTime(rec, tokens, n, 3);
      day = dToday();
    } else if (oBeginsWith(tokens, n + 1, rec.sDateSep)) {
      day = static_cast<double>(iReadDate(rec, tokens, n));
    }
  } else if (c == 5 || c == 6) {
    day = static_cast<double>(iReadDate(rec, tokens, n));
    // The date's numbers are tokens n, n + 2 and n + 4, so the time starts at n + 6 with the
    // remaining two or three numbers.
    seconds = iReadTime(rec, tokens, n + 6, c - 3);
  }
  if (day == -1 || seconds < 0) return -1;
  return day + static_cast<double>(seconds) / 86400.0;
}

double dGetDateTimeUTC(const std::wstring& text) { return dParseDateTime(*pGetDateLocale(), text); }
double dGetDateTimeUTC(const std::string& text) { return dGetDateTimeUTC(sToWString(text)); }

double dGetDateTimeLoc(const std::wstring& text) {
  double date = dGetDateTimeUTC(text);
  return date == -1 ? -1 : dLocalToUTC(date);
}
double dGetDateTimeLoc(const std::string& text) { return dGetDateTimeLoc(sToWString(text)); }

bool oTestDateTime(const std::wstring& text) { return dGetDateTimeUTC(text) != -1; }
bool oTestDateTime(const std::string& text) { return dGetDateTimeUTC(text) != -1; }
