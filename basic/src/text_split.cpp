// Splitting at characters, character sets and strings, and number/unit splits.
#include <cstdlib>
#include <cwchar>

#include "fundel/strings.h"
#include "text_generic.h"

using namespace text_detail;

namespace {

bool unlimited(DWORD maxParts) { return maxParts == 0 || maxParts == 0xFFFFFFFF; }

// Keeps empty parts: "a,,b" gives "a", "", "b", and an empty text gives one empty part. With an
// empty vector and maxParts 2, "a,b,c" gives "a" and "b,c", as the last part takes the unsplit
// rest.
template <typename Ch>
void splitChar(std::vector<Str<Ch>>& out, View<Ch> text, Ch sep, DWORD maxParts) {
  if (maxParts == 1) {
    out.emplace_back(text);
    return;
  }
  std::size_t pos = 0;
  // The limit counts the elements the vector held before the call.
  for (;;) {
    std::size_t hit = text.find(sep, pos);
    if (hit == View<Ch>::npos) break;
    out.emplace_back(text.substr(pos, hit - pos));
    pos = hit + 1;
    if (!unlimited(maxParts) && out.size() == maxParts - 1) break;
  }
  out.emplace_back(text.substr(pos));
}

// Cuts at any one character of the set. Unlike splitChar it adds no empty part at the end: "a;b;"
// gives "a", "b", and an empty text gives nothing unless maxParts is 1. Empty parts between
// separators stay.
template <typename Ch>
void splitSet(std::vector<Str<Ch>>& out, View<Ch> text, View<Ch> set, DWORD maxParts) {
  // Without separators the text stays whole; only maxParts 1 appends it even when it is empty.
  if (maxParts == 1 || set.empty()) {
    if (maxParts == 1 || !text.empty()) out.emplace_back(text);
    return;
  }
  std::size_t pos = 0;
  while (pos < text.size()) {
    std::size_t hit = text.find_first_of(set, pos);
    if (hit == View<Ch>::npos) break;
    out.emplace_back(text.substr(pos, hit - pos));
    pos = hit + 1;
    if (!unlimited(maxParts) && out.size() == maxParts - 1) break;
  }
  if (pos < text.size()) out.emplace_back(text.substr(pos));
}

// The C runtime's atol: blanks, sign, digits; wraps to 32 bits.
template <typename Ch>
DWORD readSigned(View<Ch> part) {
  std::size_t i = 0;
  while (i < part.size() && (part[i] == Ch(' ') || (part[i] >= Ch('\t') && part[i] <= Ch('\r')))) ++i;
  bool negative = false;
  if (i < part.size() && (part[i] == Ch('+') || part[i] == Ch('-'))) negative = part[i++] == Ch('-');
  std::uint64_t value = 0;
  // Stops at the first character that is no digit, so "12abc" reads as 12 and a part without
  // digits as 0. Clamping after each digit also keeps the 64-bit value from overflowing on long
  // runs.
  for (; i < part.size() && part[i] >= Ch('0') && part[i] <= Ch('9'); ++i) {
    value = value * 10 + static_cast<unsigned>(part[i] - Ch('0'));
    if (value > 0x80000000ull) value = 0x80000000ull;  // saturate as strtol does for 32 bits
  }
  // The negative side may keep 0x80000000, the size of the lowest 32-bit value; the positive side
  // ends one lower.
  if (!negative && value > 0x7FFFFFFFull) value = 0x7FFFFFFFull;
  // Negation is done unsigned, where wrapping is defined: "-1" is stored as 0xFFFFFFFF.
  return static_cast<DWORD>(negative ? 0u - static_cast<DWORD>(value) : static_cast<DWORD>(value));
}

// Adds one number per field, so positions are kept: "1,,3" gives 1, 0, 3, and an empty text gives
// a single 0.
template <typename Ch>
void splitNumbers(std::vector<DWORD>& out, View<Ch> text, Ch sep) {
  std::size_t pos = 0;
  for (;;) {
    std::size_t hit = text.find(sep, pos);
    out.push_back(readSigned<Ch>(text.substr(pos, hit == View<Ch>::npos ? View<Ch>::npos : hit - pos)));
    if (hit == View<Ch>::npos) break;
    pos = hit + 1;
  }
}

template <typename Ch>
void splitByStr(std::vector<Str<Ch>>& out, View<Ch> text, View<Ch> sep) {
  // An empty separator would be found at pos again and again without moving on, and the loop below
  // would not end.
  if (sep.empty()) {
    if (!text.empty()) out.emplace_back(text);
    return;
  }
  std::size_t pos = 0;
  // The search goes on behind the whole separator, so "a--b--" split at "--" gives "a", "b"; the
  // empty rest is dropped below.
  for (std::size_t hit; (hit = text.find(sep, pos)) != View<Ch>::npos; pos = hit + sep.size())
    out.emplace_back(text.substr(pos, hit - pos));
  if (pos < text.size()) out.emplace_back(text.substr(pos));
}

// A run of separators counts as one: "a,,,b" gives "a", "b". A leading run still gives an empty
// first part, while a trailing one adds nothing.
template <typename Ch>
void splitFollow(std::vector<Str<Ch>>& out, View<Ch> text, Ch sep) {
  std::size_t pos = 0;
  for (std::size_t hit; (hit = text.find(sep, pos)) != View<Ch>::npos;) {
    out.emplace_back(text.substr(pos, hit - pos));
    pos = hit;
    while (pos < text.size() && text[pos] == sep) ++pos;
  }
  if (pos < text.size()) out.emplace_back(text.substr(pos));
}

template <typename Ch>
bool isNumberChar(Ch c) {
  return (c >= Ch('0') && c <= Ch('9')) || c == Ch('.') || c == Ch(',');
}

// Takes the leading run of digits, points and commas as the number and the trimmed rest as the
// unit: "12,5 kg" gives "12.5" and "kg".
template <typename Ch>
void splitNumberAndUnit(const Str<Ch>& text, Str<Ch>& number, Str<Ch>& unit) {
  Str<Ch> copy = sTrimBlanks(text);
  // A blank text leaves both outputs as the caller passed them.
  if (copy.empty()) return;
  std::size_t i = 0;
  while (i < copy.size() && isNumberChar(copy[i])) ++i;
  // A sign is no number character, so "-5 m" goes to the unit as a whole and the number is
  // emptied.
  if (i == 0) {
    number.clear();
    unit = copy;
    return;
  }
  number = sTrimBlanks(copy.substr(0, i));
  for (Ch& c : number)
    if (c == Ch(',')) c = Ch('.');
  // With nothing after the number, the unit keeps the value it had before the call.
  if (i < copy.size()) unit = sTrimBlanks(copy.substr(i));
}

// Turns a null pointer into an empty text, so the pointer overloads accept null.
template <typename Ch>
View<Ch> viewOf(const Ch* text) {
  return text ? View<Ch>(text) : View<Ch>();
}

}  // namespace

void SplitString(std::vector<std::string>& out, const std::string& text, char sep, DWORD maxParts) {
  // Going through c_str() ends the text at its first NUL; what follows an embedded NUL is not
  // split.
  splitChar<char>(out, viewOf(text.c_str()), sep, maxParts);
}
void SplitString(std::vector<std::string>& out, const char* text, char sep, DWORD maxParts) {
  splitChar<char>(out, viewOf(text), sep, maxParts);
}
void SplitString(std::vector<std::wstring>& out, const std::wstring& text, wchar_t sep, DWORD maxParts) {
  splitChar<wchar_t>(out, viewOf(text.c_str()), sep, maxParts);
}
void SplitString(std::vector<std::wstring>& out, const wchar_t* text, wchar_t sep, DWORD maxParts) {
  splitChar<wchar_t>(out, viewOf(text), sep, maxParts);
}

void SplitString(std::vector<std::string>& out, const std::string& text, const std::string& sepSet,
                 DWORD maxParts) {
  splitSet<char>(out, viewOf(text.c_str()), sepSet, maxParts);
}
void SplitString(std::vector<std::string>& out, const char* text, const std::string& sepSet, DWORD maxParts) {
  splitSet<char>(out, viewOf(text), sepSet, maxParts);
}
void SplitString(std::vector<std::wstring>& out, const std::wstring& text, const std::wstring& sepSet,
                 DWORD maxParts) {
  splitSet<wchar_t>(out, viewOf(text.c_str()), sepSet, maxParts);
}
void SplitString(std::vector<std::wstring>& out, const wchar_t* text, const std::wstring& sepSet,
                 DWORD maxParts) {
  splitSet<wchar_t>(out, viewOf(text), sepSet, maxParts);
}

void SplitString(std::vector<DWORD>& out, const std::string& text, char sep) {
  splitNumbers<char>(out, viewOf(text.c_str()), sep);
}
void SplitString(std::vector<DWORD>& out, const char* text, char sep) { splitNumbers<char>(out, viewOf(text), sep); }
void SplitString(std::vector<DWORD>& out, const std::wstring& text, wchar_t sep) {
  splitNumbers<wchar_t>(out, viewOf(text.c_str()), sep);
}
void SplitString(std::vector<DWORD>& out, const wchar_t* text, wchar_t sep) {
  splitNumbers<wchar_t>(out, viewOf(text), sep);
}

void SplitStringByStr(std::vector<std::string>& out, const std::string& text, const std::string& sep) {
  // The string is passed with its full length here, so embedded NULs stay in the parts.
  splitByStr<char>(out, text, sep);
}
void SplitStringByStr(std::vector<std::wstring>& out, const std::wstring& text, const std::wstring& sep) {
  splitByStr<wchar_t>(out, text, sep);
}

void SplitStringFollow(std::vector<std::string>& out, const char* text, char sep) {
  splitFollow<char>(out, viewOf(text), sep);
}
void SplitStringFollow(std::vector<std::wstring>& out, const wchar_t* text, wchar_t sep) {
  splitFollow<wchar_t>(out, viewOf(text), sep);
}

void SplitNumberAndUnit(const std::string& text, std::string& number, std::string& unit) {
  splitNumberAndUnit<char>(text, number, unit);
}
void SplitNumberAndUnit(const std::wstring& text, std::wstring& number, std::wstring& unit) {
  splitNumberAndUnit<wchar_t>(text, number, unit);
}
