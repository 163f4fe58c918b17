// Comparing, packing and unpacking dotted version numbers.
#include <cstdlib>
#include <cwchar>

#include "fundel/versions.h"
#include "files/sys_text.h"

namespace {
// The result has at least one part, and empty parts are kept: "" gives one empty part, "1..2"
// gives "1", "" and "2".
template <class S>
std::vector<S> vSplit(const S& text) {
  std::vector<S> parts;
  std::size_t start = 0;
  for (;;) {
    std::size_t dot = text.find(typename S::value_type('.'), start);
    parts.push_back(text.substr(start, dot == S::npos ? S::npos : dot - start));
    if (dot == S::npos) return parts;
    start = dot + 1;
  }
}

// As atoi reads: blanks, a sign, the leading digits; 0 without digits.
template <class S>
long long iNumber(const S& part) {
  std::size_t i = 0;
  while (i < part.size() && (part[i] == ' ' || (part[i] >= 9 && part[i] <= 13))) ++i;
  bool negative = false;
  if (i < part.size() && (part[i] == '+' || part[i] == '-')) negative = part[i++] == '-';
  long long value = 0;
  for (; i < part.size() && part[i] >= '0' && part[i] <= '9'; ++i) {
    value = value * 10 + (part[i] - '0');
    // The cap is applied after each digit, so a digit string of any length can't overflow long
    // long.
    if (value > 0xFFFFFFFFll) value = 0xFFFFFFFFll;
  }
  return negative ? -value : value;
}

// Returns -1, 0 or 1. Where one text is the beginning of the other, the shorter one is the
// smaller.
template <class S>
int iCompareNoCase(const S& a, const S& b) {
  std::size_t n = std::min(a.size(), b.size());
  for (std::size_t i = 0; i < n; ++i) {
    auto x = static_cast<long>(fundel::cLower(a[i])), y = static_cast<long>(fundel::cLower(b[i]));
    if (x != y) return x < y ? -1 : 1;
  }
  return a.size() == b.size() ? 0 : (a.size() < b.size() ? -1 : 1);
}

// Compares part by part after filling the shorter version with "0", so "1.2" equals "1.2.0". A
// limit in parts ends the comparison early: with 2, "1.2.3" and "1.2.9" are equal.
template <class S>
int iCompareT(const S& a, const S& b, DWORD parts) {
  if (iCompareNoCase(a, b) == 0) return 0;
  auto pa = vSplit(a), pb = vSplit(b);
  while (pa.size() < pb.size()) pa.push_back(fundel::sLit<typename S::value_type>("0"));
  while (pb.size() < pa.size()) pb.push_back(fundel::sLit<typename S::value_type>("0"));
  std::size_t count = pa.size();
  if (parts != ALL_VERSION_PARTS && parts < count) count = parts;
  for (std::size_t i = 0; i < count; ++i) {
    long long x = iNumber(pa[i]), y = iNumber(pb[i]);
    if (x != y) return x < y ? -1 : 1;
    // With equal numbers the text of the part decides, so "1.2a" comes before "1.2b". Leading
    // zeros count here too: "1.02" comes before "1.2".
    if (int c = iCompareNoCase(pa[i], pb[i]); c != 0) return c;
  }
  return 0;
}

// Returns an index into the vector, or -1 if it is empty. Only a greater version replaces the
// best, so the first of equals wins: "1.2", "1.10", "1.10.0" gives 1.
template <class S>
int iMaxT(const std::vector<S>& versions) {
  if (versions.empty()) return -1;
  std::size_t best = 0;
  for (std::size_t i = 1; i < versions.size(); ++i)
    if (iCompareT(versions[i], versions[best], ALL_VERSION_PARTS) > 0) best = i;
  return static_cast<int>(best);
}

// Returns 1 when none of the first four parts differs by more than its limit, else 0. "1.2.3" and
// "1.4.3" differ by 0, 2, 0, 0 and so pass with limits 0, 2, 0, 0. Text after the digits of a part
// plays no role.
template <class S>
int iDeltaT(const S& a, const S& b, const DWORD (&limits)[4]) {
  if (a == b) return 1;
  // Three more parts make sure that even an empty text splits into the four that the loop reads.
  const S tail = fundel::sLit<typename S::value_type>(".0.0.0");
  auto pa = vSplit(a + tail), pb = vSplit(b + tail);
  for (std::size_t i = 0; i < 4; ++i) {
    long long diff = iNumber(pa[i]) - iNumber(pb[i]);
    if (diff < 0) diff = -diff;
    if (diff > static_cast<long long>(limits[i])) return 0;
  }
  return 1;
}

template <class S>
DWORD uIdT(const S& text) {
  auto parts = vSplit(text);
  DWORD id = 0;
  for (std::size_t i = 0; i < parts.size() && i < 4; ++i) {
    long long n = iNumber(parts[i]);
    DWORD byte = (n < 0 || n > 255) ? 255 : static_cast<DWORD>(n);
    id |= byte << (24 - 8 * i);
  }
  return id;
}

template <class S>
S sByIdT(DWORD id) {
  std::string text = std::to_string(id >> 24) + "." + std::to_string((id >> 16) & 0xFF) + "." +
                     std::to_string((id >> 8) & 0xFF) + "." + std::to_string(id & 0xFF);
  return S(text.begin(), text.end());
}
}  // namespace

// A null pointer is compared as an empty text; the std::string overloads need no such step.
int iVersionCompare(const char* a, const char* b, DWORD p) { return iCompareT(std::string(a ? a : ""), std::string(b ? b : ""), p); }
int iVersionCompare(const wchar_t* a, const wchar_t* b, DWORD p) {
  return iCompareT(std::wstring(a ? a : L""), std::wstring(b ? b : L""), p);
}
int iVersionCompare(const std::string& a, const std::string& b, DWORD p) { return iCompareT(a, b, p); }
int iVersionCompare(const std::wstring& a, const std::wstring& b, DWORD p) { return iCompareT(a, b, p); }
int iGetMaxVersion(const std::vector<std::string>& v) { return iMaxT(v); }
int iGetMaxVersion(const std::vector<std::wstring>& v) { return iMaxT(v); }
// The limits go by position, d1 for the first part to d4 for the fourth.
int oVersionEqualsDelta(const std::string& a, const std::string& b, DWORD d1, DWORD d2, DWORD d3, DWORD d4) {
  return iDeltaT(a, b, {d1, d2, d3, d4});
}
int oVersionEqualsDelta(const std::wstring& a, const std::wstring& b, DWORD d1, DWORD d2, DWORD d3, DWORD d4) {
  return iDeltaT(a, b, {d1, d2, d3, d4});
}
DWORD uGetVersionID(const char* v) { return uIdT(std::string(v ? v : "")); }
DWORD uGetVersionID(const wchar_t* v) { return uIdT(std::wstring(v ? v : L"")); }
std::string sGetVerionByIdA(DWORD id) { return sByIdT<std::string>(id); }
std::wstring sGetVerionByIdW(DWORD id) { return sByIdT<std::wstring>(id); }
