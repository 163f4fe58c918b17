// AppendFixed against printf's "%.<n>f" in the "C" locale: the edges of
// rounding, signs, special values, the largest and smallest doubles, and a
// sweep of values next to the ties of each number of decimals.
#include <gtest/gtest.h>

#include <cfloat>
#include <clocale>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "fundel/numbers.h"

namespace {

std::string sPrintf(double value, int decimals) {
  std::string text(std::snprintf(nullptr, 0, "%.*f", decimals, value) + 1, '\0');
  std::snprintf(text.data(), text.size(), "%.*f", decimals, value);
  text.pop_back();
  return text;
}

std::string sFixed(double value, int decimals) {
  std::string text = "x";
  AppendFixed(text, value, decimals);
  return text.substr(1);
}

// Every number of decimals the callers use, the integer path's last one and
// a few beyond it.
constexpr int kDecimals[] = {0, 1, 2, 3, 5, 9, 10, 17, 40, 100};

}  // namespace

TEST(Fixed, EdgesAsPrintfWritesThem) {
  const double inf = std::numeric_limits<double>::infinity();
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const double values[] = {0.0, -0.0, 0.5, 1.5, 2.5, -2.5, 0.125, 0.375, -0.125, 1.005, 2.675, 0.000005,
                           0.0000049999999999999996, 0.000015, 1.234565, 123.456785, -0.000001, 0.999995,
                           9.999995, 99999.999995, 1e-5, 1e-9, 4.5e-10, 5e-10, 1e15, 123456789012.345678,
                           4503599627370495.5, 4503599627370496.5, 9007199254740991.0, 9007199254740993.0, 1e16,
                           1e22, 1e23, -1e300, DBL_MAX, -DBL_MAX, DBL_MIN, 5e-324, -5e-324, inf, -inf, nan, -nan};
  for (int decimals : kDecimals)
    for (double value : values)
      EXPECT_EQ(sFixed(value, decimals), sPrintf(value, decimals)) << "%." << decimals << "f of " << value;
  EXPECT_EQ(sFixed(-0.0, 2), "-0.00");
  EXPECT_EQ(sFixed(0.125, 2), "0.12") << "ties to even";
  EXPECT_EQ(sFixed(0.375, 2), "0.38");
  EXPECT_EQ(sFixed(1.005, 2), "1.00") << "the binary value lies below the tie";
  EXPECT_EQ(sFixed(2.5, -3), "2") << "negative decimals as none";
}

TEST(Fixed, ValuesNextToTiesAsPrintfWritesThem) {
  std::mt19937_64 random(7);
  std::uniform_int_distribution<long long> units(-2000000000LL, 2000000000LL);
  std::uniform_real_distribution<double> any(-5000, 5000);
  for (int decimals : {0, 1, 2, 5, 9}) {
    const double scale = std::pow(10.0, decimals);
    for (int i = 0; i < 20000; ++i) {
      // Half a unit of the last decimal, and its neighbours a few ulps away.
      const double tie = (static_cast<double>(units(random)) + 0.5) / scale;
      double near = tie;
      for (int step = 0; step < 3; ++step) near = std::nextafter(near, 0.0);
      for (int step = 0; step < 7; ++step, near = std::nextafter(near, tie > 0 ? DBL_MAX : -DBL_MAX))
        ASSERT_EQ(sFixed(near, decimals), sPrintf(near, decimals)) << "%." << decimals << "f of " << near;
      const double value = any(random);
      ASSERT_EQ(sFixed(value, decimals), sPrintf(value, decimals)) << "%." << decimals << "f of " << value;
    }
  }
}

TEST(Fixed, IgnoresTheProcessLocale) {
  if (std::setlocale(LC_ALL, "de_DE.UTF-8") == nullptr) GTEST_SKIP() << "no German locale";
  EXPECT_EQ(sFixed(2.5, 2), "2.50");
  EXPECT_EQ(sFixed(DBL_MAX, 100).find(','), std::string::npos) << "printf's path too";
  std::setlocale(LC_ALL, "C");
}

TEST(Fixed, CompactTextAppendedBehindOtherText) {
  struct Case {
    double value;
    const char* text;
  } cases[] = {{0, "M0"},        {-0.0, "M-0"},    {10, "M10"},       {0.25, "M.25"},  {-0.25, "M-.25"},
               {0.000005, "M.00001"}, {-0.000001, "M-0"}, {1.5, "M1.5"}, {100.00001, "M100.00001"}};
  for (const Case& c : cases) {
    std::string text = "M";
    AppendFixedCompact(text, c.value);
    EXPECT_EQ(text, c.text) << c.value;
  }
  std::string cut = "M";
  AppendFixedCompact(cut, 1e300);
  EXPECT_EQ(cut.size(), 64u) << "cut to 63 characters, as the text alone";
}

TEST(Fixed, CompactTextAsPrintfsTrimmedText) {
  // The compact rule over printf's "%.5f": no trailing zeros or point, no
  // "0" before the point when something follows it, cut to 63 characters.
  auto compact = [](double value) {
    std::string text = sPrintf(value, 5).substr(0, 63);
    while (!text.empty() && text.back() == '0') text.pop_back();
    if (!text.empty() && text.back() == '.') text.pop_back();
    if (text.size() > 2 && text[0] == '0') text.erase(0, 1);
    else if (text.size() > 2 && text[0] == '-' && text[1] == '0') text.erase(1, 1);
    return text;
  };
  auto appended = [](double value) {
    std::string text = "M";
    AppendFixedCompact(text, value);
    return text.substr(1);
  };
  std::mt19937_64 random(17);
  std::uniform_int_distribution<long long> units(-20000000000LL, 20000000000LL);
  std::uniform_real_distribution<double> drawing(-3000, 3000);
  std::uniform_real_distribution<double> exponent(-12, 18);
  for (int i = 0; i < 20000; ++i) {
    const double tie = (static_cast<double>(units(random)) + 0.5) / 1e5;
    double near = tie;
    for (int step = 0; step < 3; ++step) near = std::nextafter(near, 0.0);
    for (int step = 0; step < 7; ++step, near = std::nextafter(near, tie > 0 ? DBL_MAX : -DBL_MAX))
      ASSERT_EQ(appended(near), compact(near)) << near;
    // Whole units, drawing coordinates and magnitudes from tiny to huge.
    const double whole = static_cast<double>(units(random)) / 1e5;
    const double value = drawing(random);
    const double scaled = (random() % 2 ? -1 : 1) * std::pow(10.0, exponent(random));
    for (double v : {whole, value, std::round(value), scaled})
      ASSERT_EQ(appended(v), compact(v)) << v;
  }
  for (double v : {0.0, -0.0, 0.000005, -0.000005, 0.0000049, 1e300, -1e300, 5e-324, DBL_MAX,
                   std::numeric_limits<double>::infinity(), -std::numeric_limits<double>::quiet_NaN()})
    EXPECT_EQ(appended(v), compact(v)) << v;
}

TEST(Fixed, TextsInABufferStayInTheirRoom) {
  // The text written backwards is printf's, or null where AppendFixed takes
  // its slower path; nothing is written outside the room before the end. The
  // compact text written forwards is AppendFixedCompact's, within its room.
  std::mt19937_64 random(29);
  std::uniform_int_distribution<long long> units(-9007199254740991LL, 9007199254740991LL);
  std::vector<double> values = {0.0, -0.0, 0.125, -2.5, 9999.994, 9999.996, -10000.0, 1e-9, 5e-324, -0.004, 0.005,
                                9999.99499, -9999.995, 999.99, 99.995, 42949.67295, 42949.67296, 0.00001, 0.10001,
                                -0.1, 1.0001, 12.3405,
                                4503599627370495.5, 9007199254740991.0, 1e16, -DBL_MAX,
                                std::numeric_limits<double>::infinity(), std::numeric_limits<double>::quiet_NaN()};
  for (int i = 0; i < 2000; ++i) values.push_back(static_cast<double>(units(random)) / std::pow(10.0, i % 17));
  int written = 0;
  for (int decimals = 0; decimals <= 10; ++decimals)
    for (double value : values) {
      char buffer[kFixedTextRoom + 16];
      std::memset(buffer, '#', sizeof buffer);
      char* const end = buffer + 8 + kFixedTextRoom;
      const char* first = pcFixedTextBefore(value, decimals, end);
      for (const char* p = buffer; p < buffer + 8; ++p) ASSERT_EQ(*p, '#') << value << " overran its room";
      for (const char* p = end; p < buffer + sizeof buffer; ++p) ASSERT_EQ(*p, '#') << value << " ran past the end";
      if (first == nullptr) continue;
      ++written;
      ASSERT_EQ(std::string(first, static_cast<std::size_t>(end - first)), sPrintf(value, decimals)) << "%." << decimals << "f of " << value;
    }
  EXPECT_GT(written, 10000) << "the integer path writes most values";
  for (double value : values) {
    char buffer[kFixedTextRoom + 8];
    std::memset(buffer, '#', sizeof buffer);
    const char* end = pcFixedCompactText(value, buffer);
    for (const char* p = buffer + kFixedTextRoom; p < buffer + sizeof buffer; ++p)
      ASSERT_EQ(*p, '#') << value << " overran its room";
    if (end == nullptr) continue;
    std::string expected;
    AppendFixedCompact(expected, value);
    ASSERT_EQ(std::string(buffer, static_cast<std::size_t>(end - buffer)), expected) << value;
  }
}
