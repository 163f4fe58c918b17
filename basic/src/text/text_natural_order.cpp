// Natural-order sort keys: text and digit runs, compared run by run.
#include "fundel/convert.h"
#include "fundel/natural_order.h"

#include <cstdint>
#include <string_view>

namespace {

int sign(bool less, bool greater) { return less ? -1 : greater ? 1 : 0; }

bool isDigit(wchar_t c) { return c >= L'0' && c <= L'9'; }

// Unit by unit as unsigned 16-bit values, then the shorter first.
int compareUnits(std::wstring_view a, std::wstring_view b) {
  std::size_t n = a.size() < b.size() ? a.size() : b.size();
  for (std::size_t i = 0; i < n; ++i) {
    auto ua = static_cast<std::uint32_t>(a[i]), ub = static_cast<std::uint32_t>(b[i]);
    if (ua != ub) return ua < ub ? -1 : 1;
  }
  return sign(a.size() < b.size(), a.size() > b.size());
}

}  // namespace

int CStringNumMix::CValStr::iCompareStr(const std::wstring& text) const { return compareUnits(msText, text); }
int CStringNumMix::CValStr::iCompareNum(unsigned) const { return 1; }
int CStringNumMix::CValStr::iCompareVal(const CVal& other) const { return -other.iCompareStr(msText); }

int CStringNumMix::CValNum::iCompareStr(const std::wstring&) const { return -1; }
int CStringNumMix::CValNum::iCompareNum(unsigned value) const { return sign(muValue < value, muValue > value); }
int CStringNumMix::CValNum::iCompareVal(const CVal& other) const { return -other.iCompareNum(muValue); }

namespace {

// The byte form of a text: per run a tag, then for a number (a digit run of at
// most 9 digits) its value in 4 bytes, most significant first, and for a text
// run its units, each in 1 to 5 bytes, and a 0 byte. Byte order then follows
// the pairwise order of the parts: where the forms part, the tags (a number
// before a text, fewer parts before more), the values or the units decide, and
// a text run that ends first ends in the 0 byte below any unit.
constexpr char kTagNumber = 1, kTagText = 2;

void appendBigEndian(std::string& key, std::uint32_t value, int bytes) {
  for (int shift = 8 * (bytes - 1); shift >= 0; shift -= 8) key.push_back(static_cast<char>((value >> shift) & 0xFF));
}

// The units of a run as a prefix-free code of non-zero bytes whose byte order
// is the order of the unsigned unit values: 0x01-0x7F, then two bytes from
// 0x80, three from 0xC0, five from 0xE0.
void appendUnit(std::string& key, std::uint32_t unit) {
  constexpr std::uint32_t kOne = 0x7F, kTwo = kOne + (1u << 14), kThree = kTwo + (1u << 21);
  if (unit < kOne) {
    key.push_back(static_cast<char>(unit + 1));
  } else if (unit < kTwo) {
    appendBigEndian(key, 0x8000u | (unit - kOne), 2);
  } else if (unit < kThree) {
    appendBigEndian(key, 0xC00000u | (unit - kTwo), 3);
  } else {
    key.push_back(static_cast<char>(0xE0));
    appendBigEndian(key, unit, 4);
  }
}

std::string sKeyOf(std::wstring_view text) {
  std::string key;
  key.reserve(text.size() + 8);
  for (std::size_t i = 0; i < text.size();) {
    const std::size_t start = i;
    const bool digits = isDigit(text[i]);
    while (i < text.size() && isDigit(text[i]) == digits) ++i;
    if (digits && i - start <= 9) {
      std::uint32_t value = 0;
      for (std::size_t x = start; x < i; ++x) value = value * 10 + static_cast<std::uint32_t>(text[x] - L'0');
      key.push_back(kTagNumber);
      appendBigEndian(key, value, 4);
    } else {
      key.push_back(kTagText);
      for (std::size_t x = start; x < i; ++x) appendUnit(key, static_cast<std::uint32_t>(text[x]));
      key.push_back('\0');
    }
  }
  return key;
}

}  // namespace

CStringNumMix::CStringNumMix(const std::wstring& text) : msText(text), msKey(sKeyOf(msText)) {}
CStringNumMix::CStringNumMix(const std::string& text) : msText(sToWString(text)), msKey(sKeyOf(msText)) {}

CStringNumMix::CStringNumMix(CStringNumMix&& other) noexcept
    : msText(std::move(other.msText)), msKey(std::move(other.msKey)) {
  other.msText.clear();
  other.msKey.clear();
}

CStringNumMix& CStringNumMix::operator=(CStringNumMix&& other) noexcept {
  if (this != &other) {
    msText = std::move(other.msText);
    msKey = std::move(other.msKey);
    other.msText.clear();
    other.msKey.clear();
  }
  return *this;
}

int CStringNumMix::iCompare(const CStringNumMix& other) const {
  // All parts equal ("a07" against "a7"): the texts decide, which keeps the
  // order total and antisymmetric.
  const int byKey = msKey.compare(other.msKey);
  if (byKey != 0) return byKey < 0 ? -1 : 1;
  return compareUnits(msText, other.msText);
}
