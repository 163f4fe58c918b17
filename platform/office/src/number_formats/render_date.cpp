/*
 * Shows a cell value or text under a format code, and renders the date and time sections itself.
 * sFormatNumber splits the code into sections, parses them, picks one by sign or condition, and
 * passes it to sRenderDate or sRenderNumber. When sRenderDate reports failure through ok, the
 * value is shown as General instead. sFormatText handles text values and does not use the numeric
 * sections.
 */
#include <cmath>

#include "number_formats/format_code.h"
#include "number_formats/number_format.h"

namespace ooxml::fmt {

namespace {

const wchar_t* const kMonths[] = {L"January", L"February", L"March",     L"April",   L"May",      L"June",
                                  L"July",    L"August",   L"September", L"October", L"November", L"December"};
const wchar_t* const kDays[] = {L"Sunday", L"Monday", L"Tuesday", L"Wednesday", L"Thursday", L"Friday", L"Saturday"};

std::wstring sPadded(long long value, std::size_t width) {
  std::wstring text = std::to_wstring(value);
  while (text.size() < width) text.insert(0, L"0");
  return text;
}

}  // namespace

// Sets ok only at the very end, so each early return tells the caller that the value has no date.
// An empty result alone is no sign of failure, since a section may render to nothing.
std::wstring sRenderDate(const SSection& section, double value, bool date1904, bool& ok) {
  ok = false;
  // Written as a negated test so that NaN fails it too. The tighter limit of the 1904 system is
  // left to oSerialToDate.
  if (!(value >= 0) || value >= 2958466.0) return std::wstring();
  // Round to the finest fraction of a second shown.
  int fraction = 0;
  bool twelveHour = false;
  // The whole section is read first, because an AM/PM token changes the hours that stand before
  // it, and the longest fraction sets the rounding for all tokens.
  for (const SToken& token : section.vTokens) {
    if (token.eKind == eTok::AmPm) twelveHour = true;
    std::size_t dot = token.sText.find(L'.');
    if (token.eKind == eTok::DatePart && dot != std::wstring::npos)
      fraction = std::max(fraction, static_cast<int>(token.sText.size() - dot - 1));
  }
  double scale = std::pow(10.0, fraction);
  // Rounding comes before the split into day and time, so a carry reaches every part: 0.999999 is
  // 86399.9 seconds, becomes 86400, and shows as 0:00:00 of the next day. Minutes and hours are
  // then cut, not rounded.
  long long ticks = std::llround(value * 86400.0 * scale);
  long long perDay = static_cast<long long>(86400.0 * scale);
  LONG serial = static_cast<LONG>(ticks / perDay);
  long long inDay = ticks % perDay;
  long long seconds = static_cast<long long>(inDay / static_cast<long long>(scale));
  long long subSecond = inDay % static_cast<long long>(scale);
  SDateParts date;
  // Fails as well when the rounding has carried the last valid day past the end of the range.
  if (!oSerialToDate(serial, date1904, date)) return std::wstring();
  int hour = static_cast<int>(seconds / 3600), minute = static_cast<int>(seconds / 60 % 60),
      second = static_cast<int>(seconds % 60);
  // Elapsed time counts from serial 0 and includes whole days: 1.5 under "[h]" is 129600 seconds,
  // shown as 36.
  long long totalSeconds = ticks / static_cast<long long>(scale);
  std::wstring out;
  for (const SToken& token : section.vTokens) {
    const std::wstring& p = token.sText;
    switch (token.eKind) {
      case eTok::AmPm:
        if (p.size() == 5) {
          out += hour < 12 ? L"AM" : L"PM";
        } else {
          // The short form has a single letter, whose case follows the first letter of the token.
          out += hour < 12 ? (p[0] == L'a' ? L"a" : L"A") : (p[0] == L'a' ? L"p" : L"P");
        }
        break;
      case eTok::DatePart: {
        wchar_t kind = p[0];
        if (kind == L'[') {
          wchar_t unit = p[1] == L'H' ? L'h' : p[1] == L'M' ? L'm' : p[1] == L'S' ? L's' : p[1];
          long long amount = unit == L'h' ? totalSeconds / 3600 : unit == L'm' ? totalSeconds / 60 : totalSeconds;
          // The two brackets do not count towards the padding, so "[hh]" pads to two digits.
          out += sPadded(amount, p.size() - 2);
        } else if (kind == L'y') {
          // oMinute separates the two meanings of m, so it must be tested before the month branch
          // below.
          out += p.size() <= 2 ? sPadded(date.iYear % 100, 2) : sPadded(date.iYear, 4);
        } else if (kind == L'm' && token.oMinute) {
          out += sPadded(minute, p.size());
        } else if (kind == L'm') {
          if (p.size() <= 2) {
            out += sPadded(date.iMonth, p.size());
          } else {
            std::wstring name = kMonths[date.iMonth - 1];
            // Three letters give "Jan", five give "J", and other lengths above two give the full
            // name.
            out += p.size() == 3 ? name.substr(0, 3) : p.size() == 5 ? name.substr(0, 1) : name;
          }
        } else if (kind == L'd') {
          if (p.size() <= 2) {
            out += sPadded(date.iDay, p.size());
          } else {
            std::wstring name = kDays[date.iWeekday];
            out += p.size() == 3 ? name.substr(0, 3) : name;
          }
        } else if (kind == L'h') {
          // On the 12-hour clock hours 0 and 12 both show as 12, and 13 shows as 1.
          int shown = twelveHour ? (hour % 12 == 0 ? 12 : hour % 12) : hour;
          out += sPadded(shown, std::min<std::size_t>(p.size(), 2));
        } else if (kind == L's') {
          std::size_t dot = p.find(L'.');
          out += sPadded(second, std::min<std::size_t>(dot == std::wstring::npos ? p.size() : dot, 2));
          if (dot != std::wstring::npos) {
            std::size_t places = p.size() - dot - 1;
            // subSecond counts in the finest unit of the section, so it is padded to that width
            // before the cut: 45 thousandths become "045", and a token with one place shows ".0".
            std::wstring digits = sPadded(subSecond, static_cast<std::size_t>(fraction));
            out += L'.';
            out += digits.substr(0, places);
          }
        }
        break;
      }
      case eTok::Digit:
      case eTok::Point:
      case eTok::Comma:
      case eTok::Percent: out += p; break;
      // The token holds no E of its own, so the letter is put back here.
      case eTok::Exponent: out += L"E" + p; break;
      case eTok::Text:
      case eTok::General: break;
      default: out += p;
    }
  }
  ok = true;
  return out;
}

}  // namespace ooxml::fmt

namespace ooxml {

namespace {

// An empty code counts as General. Only A to Z are folded, so "GENERAL" matches too.
bool oIsGeneral(std::wstring_view code) {
  if (code.size() != 7) return code.empty();
  const wchar_t* word = L"general";
  for (std::size_t i = 0; i < 7; ++i) {
    wchar_t c = code[i] >= L'A' && code[i] <= L'Z' ? static_cast<wchar_t>(code[i] - L'A' + L'a') : code[i];
    if (c != word[i]) return false;
  }
  return true;
}

}  // namespace

std::wstring sFormatNumber(double value, std::wstring_view code, bool date1904) {
  if (oIsGeneral(code)) return sFormatGeneral(value);
  if (std::isnan(value) || std::isinf(value)) return L"#NUM!";
  std::vector<std::wstring> texts = fmt::vSplitSections(code);
  std::vector<fmt::SSection> sections;
  for (const auto& text : texts) sections.push_back(fmt::ParseSection(text));
  // A fourth section is for texts only.
  std::size_t numeric = std::min<std::size_t>(sections.size(), 3);
  const fmt::SSection* chosen = &sections[0];
  bool sign = true;
  bool conditions = false;
  for (std::size_t i = 0; i < numeric; ++i) conditions = conditions || sections[i].oHasCondition;
  if (conditions) {
    chosen = nullptr;
    // The first section whose condition holds is taken. One without a condition takes any value
    // that reaches it, and if nothing matches, the last numeric section serves.
    for (std::size_t i = 0; i < numeric && chosen == nullptr; ++i)
      if (!sections[i].oHasCondition || fmt::oConditionHolds(sections[i], value)) chosen = &sections[i];
    if (chosen == nullptr) chosen = &sections[numeric - 1];
    // A later section without a condition shows a negative value without its minus. The first
    // section and those with a condition keep it.
    sign = !(chosen != &sections[0] && value < 0 && chosen->oHasCondition == false);
  } else if (value < 0 && numeric >= 2) {
    // The second section writes its own mark for negatives: -5 under "0;(0)" gives "(5)". The
    // choice looks at the unrounded value, so -0.001 under "0.00;(0.00)" gives "(0.00)".
    chosen = &sections[1];
    sign = false;
  } else if (value == 0 && numeric >= 3) {
    chosen = &sections[2];
  }
  if (chosen->oDate) {
    bool ok = false;
    std::wstring text = fmt::sRenderDate(*chosen, value, date1904, ok);
    if (ok) return text;
    return sFormatGeneral(value);
  }
  return fmt::sRenderNumber(*chosen, value, sign);
}

std::wstring sFormatText(const std::wstring& text, std::wstring_view code) {
  std::vector<std::wstring> texts = fmt::vSplitSections(code);
  const std::wstring* section = nullptr;
  if (texts.size() >= 4) {
    section = &texts[3];
  } else if (texts.size() == 1 && texts[0].find(L'@') != std::wstring::npos) {
    section = &texts[0];
  }
  if (section == nullptr) return text;
  fmt::SSection parsed = fmt::ParseSection(*section);
  std::wstring out;
  // Only literals and the text itself are written. Digit places and other tokens in the section
  // add nothing.
  for (const fmt::SToken& token : parsed.vTokens) {
    if (token.eKind == fmt::eTok::Text) {
      out += text;
    } else if (token.eKind == fmt::eTok::Literal) {
      out += token.sText;
    }
  }
  return out;
}

// The first section alone decides; a date in a later one does not count.
bool oIsDateCode(std::wstring_view code) {
  if (oIsGeneral(code)) return false;
  std::vector<std::wstring> texts = fmt::vSplitSections(code);
  return fmt::ParseSection(texts[0]).oDate;
}

}  // namespace ooxml
