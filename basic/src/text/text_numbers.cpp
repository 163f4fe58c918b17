// Numbers to text under the "C" locale: decimals, doubles, hex, byte counts,
// Roman numerals and yes/no.
#include <charconv>
#include <cinttypes>
#include <cstdio>

#include "fundel/convert.h"
#include "fundel/message_ids.h"
#include "fundel/messages.h"
#include "fundel/numbers.h"
#include "text_locale.h"

namespace {

// Created while the library loads, freed when it unloads.
struct CNumericLocale {
  // newlocale returns null on failure, and freelocale must not get a null handle, hence the test
  // in the destructor.
  locale_t handle = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(nullptr));
  ~CNumericLocale() {
    if (handle) freelocale(handle);
  }
};
CNumericLocale gCNumericLocale;

// Runs f with the "C" locale set for the calling thread only.
template <typename F>
auto withCLocale(F f) {
  // uselocale hands back the thread's former locale, which is put back after f has run. With a
  // null handle it changes nothing, so f then runs under the locale already set. f must return a
  // value, as its result is held across the restore.
  locale_t previous = uselocale(hCNumericLocale());
  auto result = f();
  uselocale(previous);
  return result;
}

template <typename T>
std::string decimal(T value) {
  // 24 characters hold the longest 64-bit decimal, 20 characters with its sign, so to_chars cannot
  // run out of room. It writes no closing NUL; the returned end pointer sets the length.
  char buf[24];
  return std::string(buf, std::to_chars(buf, buf + sizeof buf, value).ptr);
}

std::wstring widen(const std::string& ascii) { return sToWString(ascii); }

// The unit changes at 1024, 1024² and 1024³, and the scaled value has three significant digits
// beside the exact count: 1536 gives "1.5 kB (1536 Bytes)".
std::string formatBytes(std::uint64_t bytes) {
  char buf[64];
  auto exact = static_cast<long long>(bytes);
  // The lambda writes into buf by reference; the count it returns only serves withCLocale and is
  // dropped.
  withCLocale([&] {
    if (bytes < 1024) return std::snprintf(buf, sizeof buf, "%lld Byte (%lld Bytes)", exact, exact);
    if (bytes < 1048576ull)
      return std::snprintf(buf, sizeof buf, "%.3g kB (%lld Bytes)", static_cast<double>(bytes) / 1024, exact);
    if (bytes < 1073741824ull)
      return std::snprintf(buf, sizeof buf, "%.3g MB (%lld Bytes)", static_cast<double>(bytes) / 1048576, exact);
    return std::snprintf(buf, sizeof buf, "%.3g GB (%lld Bytes)", static_cast<double>(bytes) / 1073741824, exact);
  });
  return buf;
}

// Takes the largest entry that still fits, again and again, so the table must stay in descending
// order with the subtractive pairs in it. 1994 goes M, CM, XC, IV and gives "MCMXCIV". Zero and
// negative values fit no entry and give an empty text.
std::string roman(int value) {
  static const struct {
    int value;
    const char* letters;
  } table[] = {{1000, "M"}, {900, "CM"}, {500, "D"}, {400, "CD"}, {100, "C"}, {90, "XC"}, {50, "L"},
               {40, "XL"},  {10, "X"},   {9, "IX"},   {5, "V"},    {4, "IV"},   {1, "I"}};
  std::string out;
  for (const auto& entry : table)
    for (; value >= entry.value; value -= entry.value) out += entry.letters;
  return out;
}

}  // namespace

locale_t hCNumericLocale() { return gCNumericLocale.handle; }

std::string sGetStrA(DWORD value) { return decimal(value); }
std::wstring sGetStrW(DWORD value) { return widen(decimal(value)); }
std::string sGetStrIntA(int value) { return decimal(value); }
std::wstring sGetStrIntW(int value) { return widen(decimal(value)); }
std::string sGetStrInt64A(std::int64_t value) { return decimal(value); }
std::wstring sGetStrInt64W(std::int64_t value) { return widen(decimal(value)); }
std::string sGetStr64A(std::uint64_t value) { return decimal(value); }
std::wstring sGetStr64W(std::uint64_t value) { return widen(decimal(value)); }

std::string sGetStrDblA(double value) {
  std::string text;
  AppendFixed(text, value, 5);
  // A large double can have some 300 digits before the point. The cut at 63 characters matches the
  // overload with a format, whose 64-byte buffer holds 63 and the NUL.
  if (text.size() > 63) text.resize(63);
  return text;
}
std::wstring sGetStrDblW(double value) { return widen(sGetStrDblA(value)); }
// The format must take exactly one double, as it goes to snprintf unchecked. A null format gives
// an empty text, and longer results are cut to 63 characters.
std::string sGetStrDblA(double value, const char* format) {
  if (!format) return {};
  char buf[64] = {};
  withCLocale([&] { return std::snprintf(buf, sizeof buf, format, value); });
  return buf;
}
// Formats are ASCII: the narrow formatter cuts cleanly where swprintf would fail.
std::wstring sGetStrDblW(double value, const wchar_t* format) {
  // The temporary narrow format lives until the end of the full expression, so its c_str() stays
  // valid during the call.
  return widen(sGetStrDblA(value, format ? sToString(format).c_str() : ""));
}

std::string sGetStrDblCompA(double value) {
  std::string text;
  AppendFixedCompact(text, value);
  return text;
}
std::wstring sGetStrDblCompW(double value) { return widen(sGetStrDblCompA(value)); }

// Pads to 4 digits below 0x10000 and to 8 from there on: 255 gives "0x00FF", 65536 gives
// "0x00010000".
std::string sGetStrHexA(DWORD value) { return "0x" + sToHexA(value, value < 0x10000 ? 4 : 8, true); }
std::wstring sGetStrHexW(DWORD value) { return L"0x" + sToHexW(value, value < 0x10000 ? 4 : 8, true); }

// The caller chooses which value counts as null; it need not be 0.
std::string sGetStrNullA(DWORD value, DWORD nullValue) { return value == nullValue ? "NULL" : sGetStrA(value); }
std::wstring sGetStrNullW(DWORD value, DWORD nullValue) {
  return value == nullValue ? L"NULL" : sGetStrW(value);
}

std::string sFormatBytesA(std::uint64_t bytes) { return formatBytes(bytes); }
std::wstring sFormatBytesW(std::uint64_t bytes) { return widen(formatBytes(bytes)); }

std::string sInt2RomanA(int value) { return roman(value); }
std::wstring sInt2RomanW(int value) { return widen(roman(value)); }

std::string sGetYesNoA(eLanguage language, bool yes) { return sGetErrorTextA(language, yes ? fundel_msg::kYes : fundel_msg::kNo); }
std::wstring sGetYesNoW(eLanguage language, bool yes) { return sGetErrorTextW(language, yes ? fundel_msg::kYes : fundel_msg::kNo); }
