// The readers of the transform attribute and the compact number format.
#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <string_view>

#include "styles/css_values.h"
#include "svg/svg_draw.h"

namespace folivo_svg_transform {

// The end of a number whose run of number characters ends at runEnd: with
// an exponent that follows the run.
std::size_t uNumberEnd(std::string_view text, std::size_t runEnd) {
  std::size_t end = runEnd;
  if (end < text.size() && (text[end] == 'e' || text[end] == 'E')) {
    std::size_t p = end + 1;
    if (p < text.size() && (text[p] == '+' || text[p] == '-')) ++p;
    const std::size_t digits = p;
    while (p < text.size() && text[p] >= '0' && text[p] <= '9') ++p;
    if (p > digits) end = p;
  }
  return end;
}


// The runs of number characters in [begin, end): starts and ends.
std::vector<std::pair<std::size_t, std::size_t>> vRuns(const std::string& text, std::size_t begin, std::size_t end) {
  std::vector<std::pair<std::size_t, std::size_t>> runs;
  std::size_t p = kSvgNumberRun.uFindIn(text, begin);
  while (p != std::string::npos && p < end) {
    std::size_t q = kSvgNumberRun.uFindNotIn(text, p);
    if (q == std::string::npos || q > end) q = end;
    runs.emplace_back(p, q);
    p = kSvgNumberRun.uFindIn(text, q);
  }
  return runs;
}

double dRunValue(const std::string& text, const std::pair<std::size_t, std::size_t>& run) {
  return dCssNumber(std::string_view(text).substr(run.first, uNumberEnd(text, run.second) - run.first));
}

}  // namespace folivo_svg_transform

namespace folivo_svg_transform {

// The number that starts at begin as dCssNumber reads it, to the end
// uSvgNumberEnd gives; pos then past its separators.
double dRunNumber(std::string_view text, std::size_t begin, std::size_t& pos) {
  const std::size_t end = uSvgNumberEnd(text, begin);
  const double value = dCssNumber(text.substr(begin, end - begin));
  pos = kSvgSeparators.uFindNotIn(text, end);
  if (pos == std::string::npos) pos = text.size();
  return value;
}

// The characters after the digits that make a number other than the common
// form: its exponent.
constexpr CSvgCharSet kNumberGoesOn("eE");

// The run of decimal digits from s[i] on added to mantissa (times ten for
// each digit, wrapping past 64 bits); i then past the run. Two digits a step
// (a converter's number has a few of them before and after its point).
void ReadDigits(const char* s, std::size_t n, std::size_t& i, std::uint64_t& mantissa) {
  const auto value = [s](std::size_t at) { return static_cast<unsigned char>(s[at]) - unsigned{'0'}; };
  for (; n - i >= 2; i += 2) {
    const unsigned first = value(i), second = value(i + 1);
    if (first > 9) return;
    if (second > 9) {
      mantissa = mantissa * 10 + first;
      ++i;
      return;
    }
    mantissa = mantissa * 100 + (first * 10 + second);
  }
  if (i < n && value(i) <= 9) mantissa = mantissa * 10 + value(i++);
}

}  // namespace folivo_svg_transform

std::size_t uSvgNumberEnd(std::string_view text, std::size_t begin) {
  const std::size_t n = text.size();
  const auto digit = [&](std::size_t at) { return at < n && text[at] >= '0' && text[at] <= '9'; };
  std::size_t i = begin;
  if (i < n && (text[i] == '-' || text[i] == '+')) ++i;
  const std::size_t first = i;
  while (digit(i)) ++i;
  bool digits = i > first;
  if (i < n && text[i] == '.') {
    const std::size_t point = ++i;
    while (digit(i)) ++i;
    digits = digits || i > point;
  }
  if (!digits) return std::min(kSvgNumberRun.uFindNotIn(text, begin), n);
  return folivo_svg_transform::uNumberEnd(text, i);
}

double dSvgScanNumber(std::string_view text, std::size_t& pos) {
  using namespace folivo_svg_transform;
  const std::size_t n = text.size();
  const char* const s = text.data();
  std::size_t begin = pos;
  while (begin < n && !kSvgNumberRun.oHas(s[begin])) ++begin;
  if (begin == n) {
    pos = n;
    return 0;
  }
  // The common form read in one pass: a sign, at most 15 digits with a
  // point among them and no exponent after them.
  // Its value is the one dCssNumber gives (the same exact quotient); any
  // other run is read by dRunNumber.
  std::size_t i = begin;
  const bool negative = s[i] == '-';
  if (negative) ++i;
  std::uint64_t mantissa = 0;
  const std::size_t first = i;
  ReadDigits(s, n, i, mantissa);
  std::size_t digits = i - first, decimals = 0;
  if (i < n && s[i] == '.') {
    const std::size_t point = ++i;
    ReadDigits(s, n, i, mantissa);
    decimals = i - point;
    digits += decimals;
  }
  if (digits == 0 || digits > 15 || (i < n && kNumberGoesOn.oHas(s[i]))) return dRunNumber(text, begin, pos);
  static constexpr double kPowers[] = {1e0, 1e1, 1e2, 1e3, 1e4, 1e5, 1e6, 1e7,
                                       1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15};
  // Below 10^15: the signed conversion is exact and a single step.
  const double value = static_cast<double>(static_cast<std::int64_t>(mantissa)) / kPowers[decimals];
  while (i < n && kSvgSeparators.oHas(s[i])) ++i;
  pos = i;
  return negative ? -value : value;
}

CPDFSvgDraw::SRotation CPDFSvgDraw::SGetRotation() const {
  using namespace folivo_svg_transform;
  SRotation rotation;
  const std::string t = sAttrib("transform");
  const std::size_t at = t.size() < 7 ? std::string::npos : t.find("rotate(");
  if (at == std::string::npos) return rotation;
  const std::size_t begin = at + 7;
  std::size_t end = t.find(')', begin);
  if (end == std::string::npos) end = t.size();
  const auto runs = vRuns(t, begin, end);
  if (runs.empty()) return rotation;
  rotation.dAngle = dRunValue(t, runs[0]) / 180 * 3.141592653589793;
  if (runs.size() >= 3) {
    rotation.dX = dRunValue(t, runs[1]) * 0.75;
    rotation.dY = dRunValue(t, runs[2]) * 0.75;
  }
  return rotation;
}

SPoint CPDFSvgDraw::SGetTransformValues(const char* name, double first, double second) const {
  using namespace folivo_svg_transform;
  SPoint values(first, second);
  const std::string t = sAttrib("transform");
  const std::size_t at = t.find(std::string(name) + "(");
  if (at == std::string::npos) return values;
  const std::size_t begin = at + std::string(name).size() + 1;
  std::size_t end = t.find(')', begin);
  if (end == std::string::npos) end = t.size();
  const auto runs = vRuns(t, begin, end);
  values.x = dCssNumber(t.substr(begin, end - begin));
  if (!runs.empty() && runs[0].first == begin && runs[0].second == end && end < t.size()) {
    values.y = values.x;
  } else {
    const std::size_t next = !runs.empty() && runs[0].first == t.find_first_not_of(" \t\r\n", begin) ? 1 : 0;
    values.y = runs.size() > next ? dRunValue(t, runs[next]) : values.x;
  }
  return values;
}

SPoint CPDFSvgDraw::SGetTranslate() const {
  const SPoint values = SGetTransformValues("translate", 0, 0);
  return {values.x * 0.75, values.y * 0.75};
}

CPDFSvgDraw::SSkew CPDFSvgDraw::SGetSkew() const {
  SSkew skew;
  const std::string t = sAttrib("transform");
  if (t.size() <= 4) return skew;
  auto read = [&t](const char* name, double& angle) {
    const std::size_t at = t.find(name);
    if (at == std::string::npos) return;
    const std::size_t open = t.find('(', at);
    if (open == std::string::npos) return;
    const std::size_t close = t.find(')', open);
    angle = dCssNumber(t.substr(open + 1, close == std::string::npos ? std::string::npos : close - open - 1));
  };
  read("skewX", skew.dX);
  read("skewY", skew.dY);
  return skew;
}

std::string CPDFSvgDraw::sFormatCompact(double value) {
  const double x = std::round(value * 100) / 100;
  if (x == 0 || !std::isfinite(x)) return "0";
  // The hundredths, rounded so that 12.3 counts 30 and not 29.
  const long long a = std::llround(100 * (x - std::floor(x))) % 100;
  const int decimals = a == 0 ? 0 : (a % 10 == 0 ? 1 : 2);
  char buffer[400];
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, x, std::chars_format::fixed, decimals);
  return result.ec == std::errc() ? std::string(buffer, result.ptr) : "0";
}
