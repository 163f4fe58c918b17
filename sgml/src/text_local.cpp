// local until the shared helper lands: minimal versions of basic-library text
// and file helpers, with a small built-in entity table.
#include "text_local.h"

#include <algorithm>
#include <cstdio>
#include <cwctype>
#include <map>
#include <string_view>

#include "fundel/convert.h"
#include "fundel/exception.h"
#include "win/utf8.h"

namespace parsimo_local {
namespace {

// Limits everything between '&' and ';', so numeric forms count too: "#x2014" has 6 characters.
// The names in the table have at most 6; one longer than 8 would never be matched by
// ReplaceCharSGML.
constexpr std::size_t kLongestEntityName = 8;

const std::map<std::string, wchar_t, std::less<>>& rEntityTable() {
  // Built once on the first call, which the language makes thread-safe, and only read afterwards.
  static const std::map<std::string, wchar_t, std::less<>> table = [] {
    // The position gives the code, so no name may be moved, added or dropped: "eacute" is at index
    // 73, and 0xA0 + 73 is 0xE9.
    static const char* const latin1[96] = {
        "nbsp",   "iexcl",  "cent",   "pound",  "curren", "yen",    "brvbar", "sect",   "uml",    "copy",
        "ordf",   "laquo",  "not",    "shy",    "reg",    "macr",   "deg",    "plusmn", "sup2",   "sup3",
        "acute",  "micro",  "para",   "middot", "cedil",  "sup1",   "ordm",   "raquo",  "frac14", "frac12",
        "frac34", "iquest", "Agrave", "Aacute", "Acirc",  "Atilde", "Auml",   "Aring",  "AElig",  "Ccedil",
        "Egrave", "Eacute", "Ecirc",  "Euml",   "Igrave", "Iacute", "Icirc",  "Iuml",   "ETH",    "Ntilde",
        "Ograve", "Oacute", "Ocirc",  "Otilde", "Ouml",   "times",  "Oslash", "Ugrave", "Uacute", "Ucirc",
        "Uuml",   "Yacute", "THORN",  "szlig",  "agrave", "aacute", "acirc",  "atilde", "auml",   "aring",
        "aelig",  "ccedil", "egrave", "eacute", "ecirc",  "euml",   "igrave", "iacute", "icirc",  "iuml",
        "eth",    "ntilde", "ograve", "oacute", "ocirc",  "otilde", "ouml",   "divide", "oslash", "ugrave",
        "uacute", "ucirc",  "uuml",   "yacute", "thorn",  "yuml"};
    std::map<std::string, wchar_t, std::less<>> rows;
    for (int i = 0; i < 96; ++i) rows.emplace(latin1[i], static_cast<wchar_t>(0xA0 + i));
    const std::pair<const char*, wchar_t> others[] = {
        {"quot", 0x22},    {"amp", 0x26},     {"apos", 0x27},   {"lt", 0x3C},     {"gt", 0x3E},
        {"ensp", 0x2002},  {"emsp", 0x2003},  {"thinsp", 0x2009}, {"hyphen", 0x2010}, {"ndash", 0x2013},
        {"mdash", 0x2014}, {"lsquo", 0x2018}, {"rsquo", 0x2019}, {"ldquo", 0x201C}, {"rdquo", 0x201D},
        {"bull", 0x2022},  {"hellip", 0x2026}, {"euro", 0x20AC}, {"trade", 0x0099}, {"ohm", 0x03A9}};
    // emplace leaves an existing row alone, so a name repeated here would keep its Latin-1 code.
    for (const auto& [name, code] : others) rows.emplace(name, code);
    return rows;
  }();
  return table;
}

template <class S>
void TrimImpl(S& text, bool bCrLf) {
  auto blank = [bCrLf](auto c) { return c == ' ' || c == '\t' || (bCrLf && (c == '\r' || c == '\n')); };
  std::size_t first = 0;
  while (first < text.size() && blank(text[first])) ++first;
  std::size_t last = text.size();
  while (last > first && blank(text[last - 1])) --last;
  // For a text of blanks only, first and last both equal the size, and substr at the very end is
  // valid and gives an empty string.
  text = text.substr(first, last - first);
}

template <class S, class C>
S FindReplImpl(const S& text, const C* search, const C* replacement) {
  const S what = search ? S(search) : S();
  // An empty search string would be found at every position without moving on, and the loop below
  // would not end. Null counts as empty.
  if (what.empty()) return text;
  const S with = replacement ? S(replacement) : S();
  S out;
  std::size_t pos = 0;
  // The search runs over the source and resumes behind each hit, so replacements are not searched
  // again and hits do not overlap: "aa" to "b" turns "aaa" into "ba".
  for (std::size_t hit; (hit = text.find(what, pos)) != S::npos; pos = hit + what.size()) {
    out.append(text, pos, hit - pos);
    out += with;
  }
  out.append(text, pos, S::npos);
  return out;
}

// Digits after optional blanks and sign, as the C library reads them; values
// that are negative or beyond the BMP count as 0.
unsigned uParseNumber(std::wstring_view digits, int base) {
  std::string narrow = sToString(std::wstring(digits));
  // strtol stops at the first character that is not a digit of the base and gives 0 when there is
  // none, which the caller takes as no reference.
  long value = std::strtol(narrow.c_str(), nullptr, base);
  return (value < 0 || value >= 0x10000) ? 0u : static_cast<unsigned>(value);
}

// ASCII runs are copied as they are; the rest goes through the converter.
bool oWriteUtf8(std::FILE* out, std::wstring_view text) {
  // Three bytes per unit is enough: a BMP character needs at most 3 in UTF-8, and a surrogate pair
  // needs 4 for its two units. The loop can therefore write without checking for space.
  std::string bytes(3 * text.size(), '\0');
  char* next = bytes.data();
  const wchar_t* unit = text.data();
  const wchar_t* const end = unit + text.size();
  while (unit < end) {
    if (*unit < 0x80) {
      *next++ = static_cast<char>(*unit++);
      continue;
    }
    // The whole run up to the next ASCII unit is converted in one call, which keeps the halves of
    // a surrogate pair together.
    const wchar_t* run = unit;
    while (unit < end && *unit >= 0x80) ++unit;
    const std::string encoded = sUtf16ToUtf8(std::wstring_view(run, static_cast<std::size_t>(unit - run)));
    next = std::copy(encoded.begin(), encoded.end(), next);
  }
  const auto used = static_cast<std::size_t>(next - bytes.data());
  return std::fwrite(bytes.data(), 1, used, out) == used;
}

}  // namespace

void ToLower(std::wstring& text) {
  for (auto& c : text) {
    if (c < 0x80)
      c = (c >= L'A' && c <= L'Z') ? static_cast<wchar_t>(c + (L'a' - L'A')) : c;
    else
      c = static_cast<wchar_t>(std::towlower(static_cast<wint_t>(c)));
  }
}
void ToUpper(std::string& text) {
  // Only ASCII letters change; bytes from 0x80 up are left as they are, whatever the locale.
  for (auto& c : text)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
}
void ToUpper(std::wstring& text) {
  // Unlike the narrow version, every unit goes through towupper, so the result for accented
  // letters depends on the thread's locale.
  for (auto& c : text) c = static_cast<wchar_t>(std::towupper(static_cast<wint_t>(c)));
}
void TrimBlanks(std::string& text, bool bCrLf) { TrimImpl(text, bCrLf); }
void TrimBlanks(std::wstring& text, bool bCrLf) { TrimImpl(text, bCrLf); }

std::string sFindReplConst(const std::string& text, const char* search, const char* replacement) {
  return FindReplImpl(text, search, replacement);
}
std::wstring sFindReplConst(const std::wstring& text, const wchar_t* search, const wchar_t* replacement) {
  return FindReplImpl(text, search, replacement);
}

// The match is case-sensitive, as "Auml" and "auml" are different rows. The name is not changed
// although it is taken by non-const reference.
bool oIsKnownEntity(std::string& name) { return rEntityTable().count(name) != 0; }
bool oIsKnownEntity(std::wstring& name) {
  std::string narrow = sToString(name);
  return oIsKnownEntity(narrow);
}

void ReplaceCharSGML(std::wstring& text, bool bHex) {
  if (text.find(L'&') == std::wstring::npos) return;
  const auto& table = rEntityTable();
  std::wstring out;
  out.reserve(text.size());
  // Marks how far the input has been dealt with; text between it and the next resolved reference
  // is copied unchanged. A candidate that is turned down just leaves it where it is.
  std::size_t copied = 0;
  for (std::size_t amp = text.find(L'&'); amp != std::wstring::npos; amp = text.find(L'&', amp + 1)) {
    // A numeric candidate may hold another '&' behind its digits; that one was consumed with the
    // candidate and must not be handled again.
    if (amp < copied) continue;
    const std::size_t semi = text.find(L';', amp + 1);
    // Without a semicolon from here on, no later '&' can be completed either.
    if (semi == std::wstring::npos) break;
    const std::wstring_view cand(text.data() + amp + 1, semi - amp - 1);
    // Only this '&' is given up. In "A & B &lt;" the first one finds the same semicolon as the
    // second, is not in the table, and the second is still resolved.
    if (cand.size() > kLongestEntityName) continue;
    unsigned value = 0;
    // Needs at least two characters after the '#'. A shorter form goes to the table, is not found
    // there and stays as written.
    if (cand.size() > 2 && cand[0] == L'#') {
      value = (cand[1] == L'x' || cand[1] == L'X') ? uParseNumber(cand.substr(2), 16)
                                                   : uParseNumber(cand.substr(1), 10);
    } else {
      auto row = table.find(sToString(std::wstring(cand)));
      if (row == table.end()) continue;
      value = static_cast<unsigned>(row->second);
    }
    // Covers both numbers that could not be used, which come back as 0, and control characters and
    // the space; the reference stays in the text as written.
    if (value <= 0x20) continue;
    out.append(text, copied, amp - copied);
    // With bHex the reference is normalised rather than resolved: "&mdash;" becomes "&#x2014;".
    if (bHex) {
      wchar_t buf[16];
      std::swprintf(buf, 16, L"&#x%X;", value);
      out += buf;
    } else {
      out += static_cast<wchar_t>(value);
    }
    copied = semi + 1;
  }
  // Adds the rest behind the last resolved reference, or the whole text when none was resolved.
  out.append(text, copied, std::wstring::npos);
  text.swap(out);
}

void WriteFileUtf8(const std::wstring& head, const std::wstring& body, const wchar_t* file, bool bBom) {
  const std::wstring path = file ? file : L"";
  // A null or empty path takes the same error route as a file that cannot be opened. An existing
  // file is truncated at this point, before anything is converted.
  std::FILE* out = path.empty() ? nullptr : std::fopen(sUtf16ToUtf8(path).c_str(), "wb");
  if (!out) throw CVXExceptionW(39018, path, eLogError);
  bool written = !bBom || std::fwrite("\xEF\xBB\xBF", 1, 3, out) == 3;
  // Converted in blocks that never split a surrogate pair.
  constexpr std::size_t kBlock = 1 << 16;
  for (const std::wstring* text : {&head, &body}) {
    for (std::size_t at = 0; written && at < text->size();) {
      std::size_t n = std::min(kBlock, text->size() - at);
      // A block that would end on a high surrogate takes one more unit, so it may hold 65537. The
      // size test keeps a high surrogate at the very end of the text from reaching beyond it.
      if (at + n < text->size() && (*text)[at + n - 1] >= 0xD800 && (*text)[at + n - 1] <= 0xDBFF) ++n;
      written = oWriteUtf8(out, std::wstring_view(*text).substr(at, n));
      at += n;
    }
  }
  // fclose stands first so that the file is closed even after a failed write. Its result counts as
  // well, because buffered bytes may only reach the disk, and fail, at that moment.
  if (std::fclose(out) != 0 || !written) throw CVXExceptionW(39018, path, eLogError);
}

}  // namespace parsimo_local
