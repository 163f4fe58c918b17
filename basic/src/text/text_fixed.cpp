// Fixed-point text of doubles, the bytes of printf's "%.<n>f" in the "C"
// locale: values of up to nine decimals over integers, the rest (and the
// ties) by std::to_chars, which rounds the exact binary value as printf does.
#include <array>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>

#include "fundel/numbers.h"
#include "text_locale.h"

namespace {

constexpr double kPowersOfTen[] = {1e0, 1e1, 1e2, 1e3, 1e4, 1e5, 1e6, 1e7, 1e8, 1e9};
constexpr std::uint64_t kIntegerPowersOfTen[] = {1,      10,      100,      1000,      10000,
                                                 100000, 1000000, 10000000, 100000000, 1000000000};
// Below 2^53 the scaled value, its floor and its fraction are exact doubles.
constexpr double kExactLimit = 9007199254740992.0;

// Writes the decimal digits of value backwards, ending at end, at least
// minimum of them; returns the first.
char* pcDigitsBackwards(std::uint64_t value, char* end, int minimum) {
  // Two digits a step while there are more than two.
  static constexpr auto kPairs = [] {
    std::array<char, 200> pairs{};
    for (int i = 0; i < 100; ++i) {
      pairs[2 * i] = static_cast<char>('0' + i / 10);
      pairs[2 * i + 1] = static_cast<char>('0' + i % 10);
    }
    return pairs;
  }();
  char* p = end;
  while (value >= 100) {
    const std::size_t pair = static_cast<std::size_t>(value % 100) * 2;
    value /= 100;
    p -= 2;
    p[0] = kPairs[pair];
    p[1] = kPairs[pair + 1];
    minimum -= 2;
  }
  do {
    *--p = static_cast<char>('0' + value % 10);
    value /= 10;
    --minimum;
  } while (value != 0 || minimum > 0);
  return p;
}

// The text of units / 10^decimals with a sign, ending at end.
template <int decimals>
char* pcScaledText(std::uint64_t units, bool negative, char* end) {
  constexpr std::uint64_t scale = kIntegerPowersOfTen[decimals];
  char* first = end;
  if constexpr (decimals > 0) {
    first = pcDigitsBackwards(units % scale, end, decimals);
    *--first = '.';
  }
  first = pcDigitsBackwards(units / scale, first, 1);
  if (negative) *--first = '-';
  return first;
}

// The integer path: |value| * 10^decimals rounded to units; false when the
// value is too large or not finite, or when its scaled product is a tie that
// only the exact binary value can break.
bool oScaledUnits(double value, int decimals, std::uint64_t& units) {
  if (decimals > 9) return false;
  const double scaled = std::fabs(value) * kPowersOfTen[decimals];
  if (!(scaled < kExactLimit)) return false;
  const double whole = std::floor(scaled);
  const double fraction = scaled - whole;
  // Rounding the product is monotonic and every half unit here is a double:
  // the exact product lies on the same side of a half as scaled, unless
  // scaled is the half itself.
  if (fraction == 0.5) return false;
  units = static_cast<std::uint64_t>(whole) + (fraction > 0.5 ? 1 : 0);
  return true;
}

bool oAppendScaled(std::string& out, double value, int decimals) {
  std::uint64_t units = 0;
  if (!oScaledUnits(value, decimals, units)) return false;
  const bool negative = std::signbit(value);
  char buffer[40];
  char* const end = buffer + sizeof buffer;
  char* first = nullptr;
  switch (decimals) {
    case 0: first = pcScaledText<0>(units, negative, end); break;
    case 1: first = pcScaledText<1>(units, negative, end); break;
    case 2: first = pcScaledText<2>(units, negative, end); break;
    case 3: first = pcScaledText<3>(units, negative, end); break;
    case 4: first = pcScaledText<4>(units, negative, end); break;
    case 5: first = pcScaledText<5>(units, negative, end); break;
    case 6: first = pcScaledText<6>(units, negative, end); break;
    case 7: first = pcScaledText<7>(units, negative, end); break;
    case 8: first = pcScaledText<8>(units, negative, end); break;
    default: first = pcScaledText<9>(units, negative, end); break;
  }
  out.append(first, end);
  return true;
}

}  // namespace

void AppendFixed(std::string& out, double value, int decimals) {
  if (decimals < 0) decimals = 0;
  if (oAppendScaled(out, value, decimals)) return;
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

namespace {

// The compact text of "%.5f" straight from the units: the fraction without
// its trailing zeros, no "0" before the point.
bool oAppendCompactScaled(std::string& out, double value) {
  constexpr int kDecimals = 5;
  std::uint64_t units = 0;
  if (!oScaledUnits(value, kDecimals, units)) return false;
  std::uint64_t integer = units / kIntegerPowersOfTen[kDecimals];
  std::uint64_t fraction = units % kIntegerPowersOfTen[kDecimals];
  int digits = kDecimals;
  while (digits > 0 && fraction % 10 == 0) {
    fraction /= 10;
    --digits;
  }
  char buffer[32];
  char* const end = buffer + sizeof buffer;
  char* first = end;
  if (digits > 0) {
    first = pcDigitsBackwards(fraction, end, digits);
    *--first = '.';
  }
  if (integer != 0 || digits == 0) first = pcDigitsBackwards(integer, first, 1);
  if (std::signbit(value)) *--first = '-';
  out.append(first, end);
  return true;
}

}  // namespace

void AppendFixedCompact(std::string& out, double value) {
  if (oAppendCompactScaled(out, value)) return;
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
