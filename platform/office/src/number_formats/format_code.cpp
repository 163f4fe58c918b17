/*
 * Cuts a number format code into sections at its semicolons and turns a section into tokens for
 * rendering. ParseSection reads from left to right, handing bracketed parts to ReadBracket, and
 * notes on the way whether the section formats a date or carries a condition. A second pass over
 * the finished tokens settles which "m" parts are minutes, since that depends on neighbours on
 * both sides. oConditionHolds later tests a value against the stored condition.
 */
#include "number_formats/format_code.h"

#include <cwctype>

namespace ooxml::fmt {

// Semicolons inside quotes or brackets do not split, and the pieces keep their quotes and brackets
// for ParseSection: 0;"a;b" gives 0 and "a;b". Empty code gives one empty section, and a trailing
// semicolon adds an empty one.
std::vector<std::wstring> vSplitSections(std::wstring_view code) {
  std::vector<std::wstring> sections(1);
  bool quoted = false, bracket = false;
  for (std::size_t i = 0; i < code.size(); ++i) {
    wchar_t c = code[i];
    if (quoted) {
      quoted = c != L'"';
    } else if (bracket) {
      bracket = c != L']';
    } else if (c == L'"') {
      quoted = true;
    } else if (c == L'[') {
      bracket = true;
    } else if (c == L'\\' || c == L'_' || c == L'*') {
      sections.back() += c;
      if (i + 1 < code.size()) c = code[++i];
    } else if (c == L';') {
      sections.emplace_back();
      continue;
    }
    sections.back() += c;
  }
  return sections;
}

namespace {

wchar_t cLowerAscii(wchar_t c) { return c >= L'A' && c <= L'Z' ? static_cast<wchar_t>(c - L'A' + L'a') : c; }

// Joins neighbouring literals into one token, so a run of plain characters does not become a token
// for each.
void AddLiteral(SSection& section, std::wstring text) {
  if (text.empty()) return;
  if (!section.vTokens.empty() && section.vTokens.back().eKind == eTok::Literal) {
    section.vTokens.back().sText += text;
  } else {
    section.vTokens.push_back(SToken{eTok::Literal, std::move(text), false});
  }
}

// Requires at to be no greater than text.size(), or the unsigned subtraction wraps around.
bool oStartsWithNoCase(std::wstring_view text, std::size_t at, std::wstring_view word) {
  if (text.size() - at < word.size()) return false;
  for (std::size_t i = 0; i < word.size(); ++i)
    if (cLowerAscii(text[at + i]) != cLowerAscii(word[i])) return false;
  return true;
}

void ReadBracket(SSection& section, std::wstring_view inner) {
  if (inner.empty()) return;
  wchar_t first = cLowerAscii(inner[0]);
  if (first == L'<' || first == L'>' || first == L'=') {
    section.oHasCondition = true;
    std::size_t i = 0;
    section.cOp1 = inner[i++];
    // For [<=100] this leaves cOp1 as <, cOp2 as = and the rest, 100, for the limit.
    if (i < inner.size() && (inner[i] == L'=' || inner[i] == L'>')) section.cOp2 = inner[i++];
    std::string number;
    for (; i < inner.size(); ++i) number += static_cast<char>(inner[i]);
    try {
      section.dLimit = std::stod(number);
    } catch (...) {
      // Text that does not start with a number makes stod throw, and the limit falls back to 0.
      section.dLimit = 0;
    }
  } else if (first == L'$') {
    // Currency and locale: the text before "-" is shown.
    std::size_t dash = inner.find(L'-');
    // In [$€-407] the dash is at 2, so one character from index 1 is taken, the euro sign. [$-409]
    // gives an empty text, which AddLiteral ignores.
    AddLiteral(section, std::wstring(inner.substr(1, dash == std::wstring_view::npos ? std::wstring_view::npos : dash - 1)));
  } else if (first == L'h' || first == L'm' || first == L's') {
    bool elapsed = true;
    // Every letter must equal the first, which keeps a colour such as [Magenta] from being taken
    // for elapsed minutes.
    for (wchar_t c : inner) elapsed = elapsed && cLowerAscii(c) == first;
    if (elapsed) {
      section.vTokens.push_back(SToken{eTok::DatePart, L"[" + std::wstring(inner) + L"]", first == L'm'});
      section.oDate = true;
    }
  }
  // Colours and other switches show nothing.
}

}  // namespace

SSection ParseSection(std::wstring_view text) {
  SSection section;
  bool hasDigits = false;
  for (std::size_t i = 0; i < text.size(); ++i) {
    wchar_t c = text[i];
    wchar_t lower = cLowerAscii(c);
    if (c == L'"') {
      std::size_t end = text.find(L'"', i + 1);
      // An unclosed quote runs to the end of the section, and setting i there ends the loop.
      if (end == std::wstring_view::npos) end = text.size();
      AddLiteral(section, std::wstring(text.substr(i + 1, end - i - 1)));
      i = end;
    } else if (c == L'\\') {
      if (i + 1 < text.size()) AddLiteral(section, std::wstring(1, text[++i]));
    } else if (c == L'_') {
      if (i + 1 < text.size()) ++i;
      // The character after the underscore only names a width; it is skipped and a single space
      // stands for it.
      AddLiteral(section, L" ");
    } else if (c == L'*') {
      if (i + 1 < text.size()) ++i;  // fill characters need a width
    } else if (c == L'[') {
      std::size_t end = text.find(L']', i + 1);
      if (end == std::wstring_view::npos) end = text.size();
      ReadBracket(section, text.substr(i + 1, end - i - 1));
      i = end;
    } else if (c == L'0' || c == L'#' || c == L'?') {
      section.vTokens.push_back(SToken{eTok::Digit, std::wstring(1, c), false});
      hasDigits = true;
    } else if (c == L'.') {
      // After seconds a point starts fractional seconds.
      if (!section.vTokens.empty() && section.vTokens.back().eKind == eTok::DatePart &&
          cLowerAscii(section.vTokens.back().sText.back()) == L's' && i + 1 < text.size() && text[i + 1] == L'0') {
        // The zeros join the seconds token, so ss.00 is one date part rather than seconds, a point
        // and two digits.
        std::wstring& part = section.vTokens.back().sText;
        part += L'.';
        while (i + 1 < text.size() && text[i + 1] == L'0') part += text[++i];
      } else {
        section.vTokens.push_back(SToken{eTok::Point, L".", false});
      }
    } else if (c == L',') {
      section.vTokens.push_back(SToken{eTok::Comma, L",", false});
    } else if (c == L'%') {
      section.vTokens.push_back(SToken{eTok::Percent, L"%", false});
    } else if (c == L'@') {
      section.vTokens.push_back(SToken{eTok::Text, L"@", false});
    } else if ((c == L'E' || c == L'e') && i + 1 < text.size() && (text[i + 1] == L'+' || text[i + 1] == L'-') &&
               hasDigits) {
      // Only the sign is stored; the zeros after it become ordinary Digit tokens. An E before any
      // digit placeholder is not an exponent.
      section.vTokens.push_back(SToken{eTok::Exponent, std::wstring(1, text[i + 1]), false});
      ++i;
    } else if (oStartsWithNoCase(text, i, L"General")) {
      section.vTokens.push_back(SToken{eTok::General, L"General", false});
      i += 6;
    } else if (oStartsWithNoCase(text, i, L"AM/PM") || oStartsWithNoCase(text, i, L"A/P")) {
      // This test has to come before the date letters, or the M of AM/PM would be read as a month.
      std::size_t len = oStartsWithNoCase(text, i, L"AM/PM") ? 5 : 3;
      section.vTokens.push_back(SToken{eTok::AmPm, std::wstring(text.substr(i, len)), false});
      section.oDate = true;
      i += len - 1;
    } else if (lower == L'y' || lower == L'm' || lower == L'd' || lower == L'h' || lower == L's') {
      std::wstring part(1, lower);
      while (i + 1 < text.size() && cLowerAscii(text[i + 1]) == lower) {
        ++i;
        part += lower;
      }
      section.vTokens.push_back(SToken{eTok::DatePart, part, false});
      section.oDate = true;
    } else {
      AddLiteral(section, std::wstring(1, c));
    }
  }
  // Which "m" parts are minutes: after an hour or before a second.
  for (std::size_t i = 0; i < section.vTokens.size(); ++i) {
    SToken& token = section.vTokens[i];
    // Three or more letters are always a month, and elapsed minutes begin with a bracket, so both
    // are passed over.
    if (token.eKind != eTok::DatePart || token.sText[0] != L'm' || token.sText.size() > 2) continue;
    for (std::size_t j = i; j-- > 0;) {
      const SToken& before = section.vTokens[j];
      if (before.eKind != eTok::DatePart) continue;
      // Only the nearest date part before it counts. In yyyy-mm-dd hh:mm the first mm follows yyyy
      // and stays a month, while the second follows hh and becomes minutes.
      token.oMinute = before.sText[0] == L'h' || before.sText.compare(0, 2, L"[h") == 0;
      break;
    }
    // Looks ahead only when the part before did not decide: in mm:ss nothing precedes mm, and the
    // ss after it makes it minutes.
    for (std::size_t j = i + 1; j < section.vTokens.size() && !token.oMinute; ++j) {
      const SToken& after = section.vTokens[j];
      if (after.eKind != eTok::DatePart) continue;
      token.oMinute = after.sText[0] == L's' || after.sText.compare(0, 2, L"[s") == 0;
      break;
    }
  }
  return section;
}

bool oConditionHolds(const SSection& section, double value) {
  double limit = section.dLimit;
  switch (section.cOp1) {
    case L'<':
      if (section.cOp2 == L'=') return value <= limit;
      if (section.cOp2 == L'>') return value != limit;
      return value < limit;
    case L'>': return section.cOp2 == L'=' ? value >= limit : value > limit;
    case L'=': return value == limit;
    // A section without a condition has cOp1 at 0 and so accepts any value.
    default: return true;
  }
}

}  // namespace ooxml::fmt
