// The number scanner of path data against the reading it stands for: the
// next number as path data writes it (a sign, digits with at most one point,
// an exponent; a sign or a second point after them begins the next number)
// read by dCssNumber, then on past it and its separators, for path data of
// every shape; where no digit begins the run, the whole run.
#include <gtest/gtest.h>

#include <cctype>
#include <cstdlib>
#include <cstring>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "styles/css_values.h"
#include "svg/svg_draw.h"

namespace folivo_svg_numbers_test {

// The general reading, step by step.
double dRunReading(const std::string& text, std::size_t& pos) {
  const std::size_t begin = kSvgNumberRun.uFindIn(text, pos);
  if (begin == std::string::npos) {
    pos = text.size();
    return 0;
  }
  const auto digit = [&](std::size_t at) { return at < text.size() && std::isdigit(static_cast<unsigned char>(text[at])); };
  std::size_t end = begin + (text[begin] == '-' ? 1 : 0);
  bool digits = false;
  for (; digit(end); ++end) digits = true;
  if (end < text.size() && text[end] == '.')
    for (++end; digit(end); ++end) digits = true;
  if (digits && end < text.size() && (text[end] == 'e' || text[end] == 'E')) {
    std::size_t p = end + 1;
    if (p < text.size() && (text[p] == '+' || text[p] == '-')) ++p;
    if (digit(p)) {
      while (digit(p)) ++p;
      end = p;
    }
  }
  if (!digits) {
    end = kSvgNumberRun.uFindNotIn(text, begin);
    if (end == std::string::npos) end = text.size();
  }
  const double value = dCssNumber(std::string_view(text).substr(begin, end - begin));
  pos = kSvgSeparators.uFindNotIn(text, end);
  if (pos == std::string::npos) pos = text.size();
  return value;
}

// Reads text to its end with both and expects the same values, bit for bit
// (the sign of a zero too), and the same positions.
void ExpectSameReading(const std::string& text) {
  std::size_t fast = 0, general = 0;
  for (int guard = 0; general < text.size() && guard < 10000; ++guard) {
    const std::size_t from = general;
    const double want = dRunReading(text, general);
    const double got = dSvgScanNumber(text, fast);
    ASSERT_EQ(std::memcmp(&got, &want, sizeof got), 0)
        << '"' << text << "\" from " << from << ": " << got << " / " << want;
    ASSERT_EQ(fast, general) << '"' << text << "\" from " << from;
  }
}

TEST(FolivoSvgNumbers, SameAsTheGeneralReading) {
  const char* examples[] = {
      "M429.9525,1096.23244L429.9525,1063.9819z", "M 10 20 L 30 40", "10-5 5", "1e1 3", "1E+2,-3e-1", "1e 2",
      "1.5.5", "-.5-.5", ".", "-", "--5", "- 5", "0x10", "-0x1", "-0", "0.000", "1234567890123456 1",
      "123456789012345.", "1.23456789012345", "+5 6", "\t5\r\n,6,,7", "x M 4 e 4 L 8", "5e", "5e+", "",
      "99999999999999999999999", "1.", "-0.0e0", "7,", "a1.5e3.5"};
  for (const char* text : examples) ExpectSameReading(text);
  // Path data of every shape: the pieces a number, its separators and its
  // neighbours are made of, in random order and lengths.
  // Long runs of digits and the bytes next to the digits' codes, below and
  // above them, at the top of the byte range and a byte that is a digit's
  // code with its high bit set, are among them.
  const char* pieces[] = {"0", "1", "5", "9", "123", "4567", ".", "-", "e", "E", "+", "x", " ", ",", "\t", "\n",
                          "M", "l", "Z", "a", "00", "999999999", "12345678", "0000000", "/", ":", "*", "?",
                          "\xFA", "\xFF", "\xC9", "\xB5"};
  std::mt19937 random(20261220);
  std::uniform_int_distribution<std::size_t> piece(0, std::size(pieces) - 1), length(0, 40);
  for (int i = 0; i < 20000; ++i) {
    std::string text;
    for (std::size_t n = length(random); n > 0; --n) text += pieces[piece(random)];
    ExpectSameReading(text);
  }
}

// Numbers written without a separator between them, with exponents, and
// runs without a digit: the values read in turn.
TEST(FolivoSvgNumbers, NumbersOneAfterAnotherWithoutSeparators) {
  const struct {
    const char* text;
    std::vector<double> values;
  } cases[] = {
      {"10-5 5", {10, -5, 5}},
      {"1.5.5", {1.5, 0.5}},
      {"-.5-.5.25", {-0.5, -0.5, 0.25}},
      {"1e17,5", {1e17, 5}},
      {"1e1 3", {10, 3}},
      {"1E+2,-3e-1-4", {100, -0.3, -4}},
      {"2.5e-2.5", {0.025, 0.5}},
      {"5e 6", {5, 6}},
      {"M10-5L20.5.5", {10, -5, 20.5, 0.5}},
      {"- 5", {0, 5}},
      {"--5 7", {0, 7}},
  };
  for (const auto& c : cases) {
    std::size_t pos = 0;
    std::vector<double> got;
    for (std::size_t guard = 0; pos < std::string_view(c.text).size() && guard < 20; ++guard)
      got.push_back(dSvgScanNumber(c.text, pos));
    EXPECT_EQ(got, c.values) << c.text;
  }
}

// Numbers as the converter writes them and longer ones (a sign, up to 12
// digits, a point, up to 12 decimals) between the separators and letters of
// path data: each value is the C library's reading of its text, bit for bit.
TEST(FolivoSvgNumbers, ConverterNumbersAsTheLibraryReadsThem) {
  std::mt19937 random(20261229);
  std::uniform_int_distribution<int> digit(0, 9), count(0, 12), choice(0, 3);
  const char* separators[] = {",", "L", " ", "M"};
  for (int i = 0; i < 20000; ++i) {
    std::string text;
    std::vector<std::string> numbers;
    for (int k = count(random) / 3 + 1; k > 0; --k) {
      std::string number = choice(random) == 0 ? "-" : "";
      for (int d = count(random); d > 0; --d) number += static_cast<char>('0' + digit(random));
      const int decimals = count(random);
      if (decimals > 0 || number.empty() || number == "-") number += '.';
      for (int d = decimals; d > 0; --d) number += static_cast<char>('0' + digit(random));
      if (number.back() == '.' && (number.size() == 1 || number == "-.")) number += '0';
      numbers.push_back(number);
      text += number;
      text += separators[choice(random)];
    }
    std::size_t pos = 0;
    for (const std::string& number : numbers) {
      const double want = std::strtod(number.c_str(), nullptr);
      const double got = dSvgScanNumber(text, pos);
      ASSERT_EQ(std::memcmp(&got, &want, sizeof got), 0) << '"' << number << "\" in \"" << text << '"';
    }
  }
}

}  // namespace folivo_svg_numbers_test
