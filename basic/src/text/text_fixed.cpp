// Fixed-point text of doubles, the bytes of printf's "%.<n>f" in the "C"
// locale: values of up to nine decimals over integers, the rest (and the
// ties) by std::to_chars, which rounds the exact binary value as printf does.
#include <array>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>

#include "fundel/numbers.h"
#include "text_locale.h"

namespace {

constexpr double kPowersOfTen[] = {1e0, 1e1, 1e2, 1e3, 1e4, 1e5, 1e6, 1e7, 1e8, 1e9};
constexpr std::uint64_t kIntegerPowersOfTen[] = {1,      10,      100,      1000,      10000,
                                                 100000, 1000000, 10000000, 100000000, 1000000000};
// Below 2^53 the scaled value, its integer part and its fraction are exact
// doubles.
constexpr double kExactLimit = 9007199254740992.0;

// The two digits of each number below 100.
constexpr auto kPairs = [] {
  std::array<char, 200> pairs{};
  for (int i = 0; i < 100; ++i) {
    pairs[2 * i] = static_cast<char>('0' + i / 10);
    pairs[2 * i + 1] = static_cast<char>('0' + i % 10);
  }
  return pairs;
}();

// Writes the two digits of value (below 100) at to.
void CopyPair(std::uint64_t value, char* to) { std::memcpy(to, &kPairs[2 * value], 2); }

// Writes the decimal digits of value backwards, ending at end; returns the
// first.
char* pcDigitsBackwards(std::uint64_t value, char* end) {
  // Two digits a step while there are more than two.
  char* p = end;
  while (value >= 100) {
    p -= 2;
    CopyPair(value % 100, p);
    value /= 100;
  }
  if (value >= 10) {
    p -= 2;
    CopyPair(value, p);
  } else {
    *--p = static_cast<char>('0' + value);
  }
  return p;
}

// The digits of value (below 10^4) without leading zeros, ending at end
// (four bytes before it at least); returns the first. Four digits are
// written and the leading zeros skipped, in 32 bits, which divide in fewer
// instructions.
char* pcSmallIntegerBackwards(std::uint32_t value, char* end) {
  const std::uint32_t high = value / 100;
  CopyPair(high, end - 4);
  CopyPair(value - high * 100, end - 2);
  return end - 1 - (value >= 10) - (value >= 100) - (value >= 1000);
}

// The digits of value without leading zeros, ending at end (four bytes
// before it at least); returns the first. Below 10^4, a drawing's
// coordinates, by pcSmallIntegerBackwards.
char* pcIntegerBackwards(std::uint64_t value, char* end) {
  if (value >= 10000) return pcDigitsBackwards(value, end);
  return pcSmallIntegerBackwards(static_cast<std::uint32_t>(value), end);
}

// The count decimals of value (below 10^count), ending at end.
template <int count>
void WriteDecimals(std::uint64_t value, char* end) {
  if constexpr (count >= 2) {
    CopyPair(value % 100, end - 2);
    WriteDecimals<count - 2>(value / 100, end - 2);
  } else if constexpr (count == 1) {
    end[-1] = static_cast<char>('0' + value);
  }
}

// The text of units / 10^decimals with a sign, ending at end; the byte
// before the text is overwritten.
template <int decimals>
char* pcScaledText(std::uint64_t units, bool negative, char* end) {
  constexpr std::uint64_t scale = kIntegerPowersOfTen[decimals];
  char* first = end;
  if constexpr (decimals > 0) {
    WriteDecimals<decimals>(units % scale, end);
    first -= decimals + 1;
    *first = '.';
  }
  first = pcIntegerBackwards(units / scale, first);
  first[-1] = '-';
  return negative ? first - 1 : first;
}

// The integer path: |value| * 10^decimals rounded to units; false when the
// value is too large or not finite, or when its scaled product is a tie that
// only the exact binary value can break.
bool oScaledUnits(double value, int decimals, std::uint64_t& units) {
  if (decimals > 9) return false;
  const double scaled = std::fabs(value) * kPowersOfTen[decimals];
  if (!(scaled < kExactLimit)) return false;
  // The conversion truncates, which for these values is the floor (signed
  // conversions are single instructions).
  const auto whole = static_cast<std::int64_t>(scaled);
  const double fraction = scaled - static_cast<double>(whole);
  // Rounding the product is monotonic and every half unit here is a double:
  // the exact product lies on the same side of a half as scaled, unless
  // scaled is the half itself.
  if (fraction == 0.5) return false;
  units = static_cast<std::uint64_t>(whole) + (fraction > 0.5 ? 1 : 0);
  return true;
}

}  // namespace

char* pcFixedTextBefore(double value, int decimals, char* end) {
  if (decimals < 0) decimals = 0;
  std::uint64_t units = 0;
  if (!oScaledUnits(value, decimals, units)) return nullptr;
  const bool negative = std::signbit(value);
  if (decimals == 2 && units < 1000000) {
    // Hundredths below 10^4, the coordinates of a page, in 32 bits.
    const auto small = static_cast<std::uint32_t>(units);
    const std::uint32_t integer = small / 100;
    CopyPair(small - integer * 100, end - 2);
    end[-3] = '.';
    char* first = pcSmallIntegerBackwards(integer, end - 3);
    first[-1] = '-';
    return negative ? first - 1 : first;
  }
  switch (decimals) {
    case 0: return pcScaledText<0>(units, negative, end);
    case 1: return pcScaledText<1>(units, negative, end);
    case 2: return pcScaledText<2>(units, negative, end);
    case 3: return pcScaledText<3>(units, negative, end);
    case 4: return pcScaledText<4>(units, negative, end);
    case 5: return pcScaledText<5>(units, negative, end);
    case 6: return pcScaledText<6>(units, negative, end);
    case 7: return pcScaledText<7>(units, negative, end);
    case 8: return pcScaledText<8>(units, negative, end);
    default: return pcScaledText<9>(units, negative, end);
  }
}

void AppendFixed(std::string& out, double value, int decimals) {
  if (decimals < 0) decimals = 0;
  char text[kFixedTextRoom];
  char* const end = text + sizeof text;
  if (const char* first = pcFixedTextBefore(value, decimals, end)) {
    out.append(first, static_cast<std::size_t>(end - first));
    return;
  }
  // The longest double has 309 digits before the point.
  char buffer[400];
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, decimals);
  if (result.ec == std::errc()) {
    out.append(buffer, result.ptr);
    return;
  }
  // More decimals than the buffer holds: printf itself, under the "C" locale.
  locale_t previous = uselocale(hCNumericLocale());
  const int size = std::snprintf(nullptr, 0, "%.*f", decimals, value);
  if (size > 0) {
    const std::size_t at = out.size();
    out.resize(at + static_cast<std::size_t>(size) + 1);
    std::snprintf(out.data() + at, static_cast<std::size_t>(size) + 1, "%.*f", decimals, value);
    out.resize(at + static_cast<std::size_t>(size));
  }
  uselocale(previous);
}

char* pcFixedCompactText(double value, char* to) {
  // The compact text of "%.5f" straight from the units: the fraction
  // without its trailing zeros, no "0" before the point.
  constexpr int kDecimals = 5;
  std::uint64_t units = 0;
  if (!oScaledUnits(value, kDecimals, units)) return nullptr;
  const std::uint64_t integer = units / kIntegerPowersOfTen[kDecimals];
  const auto fraction = static_cast<std::uint32_t>(units - integer * kIntegerPowersOfTen[kDecimals]);
  // The sign, the integer digits, the point and all five decimals written
  // backwards here, of which the trailing zeros are then left out (with the
  // point when all are); the whole room is copied. The decimals are one
  // digit and two pairs, whose trailing zeros the pairs' digits tell.
  char buffer[2 * kFixedTextRoom];
  char* const point = buffer + kFixedTextRoom;
  const std::uint32_t firstDecimal = fraction / 10000, pairs = fraction - firstDecimal * 10000;
  const std::uint32_t middle = pairs / 100, last = pairs - middle * 100;
  point[0] = '.';
  point[1] = static_cast<char>('0' + firstDecimal);
  CopyPair(middle, point + 2);
  CopyPair(last, point + 4);
  auto endsInZero = [](std::uint32_t pair) { return static_cast<int>(kPairs[2 * pair + 1] == '0'); };
  const int zeros = last != 0     ? endsInZero(last)
                    : middle != 0 ? 2 + endsInZero(middle)
                    : firstDecimal != 0 ? 4
                                        : kDecimals + 1;
  char* first = integer != 0 || fraction == 0 ? pcIntegerBackwards(integer, point) : point;
  first[-1] = '-';
  if (std::signbit(value)) --first;
  std::memcpy(to, first, kFixedTextRoom);
  return to + (point + 1 + kDecimals - zeros - first);
}

void AppendFixedCompact(std::string& out, double value) {
  char text[kFixedTextRoom];
  if (const char* end = pcFixedCompactText(value, text)) {
    out.append(text, static_cast<std::size_t>(end - text));
    return;
  }
  const std::size_t at = out.size();
  AppendFixed(out, value, 5);
  if (out.size() - at > 63) out.resize(at + 63);
  std::size_t end = out.size();
  while (end > at && out[end - 1] == '0') --end;
  if (end > at && out[end - 1] == '.') --end;
  out.resize(end);
  if (end - at > 2) {
    if (out[at] == '0') out.erase(at, 1);
    else if (out[at] == '-' && out[at + 1] == '0') out.erase(at + 1, 1);
  }
}
