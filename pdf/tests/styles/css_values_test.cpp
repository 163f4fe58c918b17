// Colours, lengths, numbers, dash lists and pattern names.
#include <gtest/gtest.h>

#include <bit>
#include <cerrno>
#include <clocale>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <random>
#include <string>
#include <vector>

#include "folivo/document.h"
#include "fundel/exception.h"
#include "fundel/xml_dom.h"
#include "styles/css_values.h"

namespace {

// Returns the error number carried by the exception, and 0 when the text is read without one; the
// colour itself is dropped.
DWORD uCssValuesErr(const std::string& text) {
  try {
    uGetColorFromTextA(text);
  } catch (const CVXExceptionA& e) {
    return e.uGetErrID();
  }
  return 0;
}

}  // namespace

// Colours are packed with red in the low byte: #123456 gives 0x563412. Each digit of a three-digit
// form is doubled, so #abc gives 0xCCBBAA. Channels of rgb() keep their low eight bits, which
// makes 300 count as 44 and -1 as 255.
TEST(CssValues, Colours) {
  const struct {
    const char* pcText;
    DWORD uWant;
  } cases[] = {
      {"#FFF", 0xFFFFFF},      {"#fff", 0xFFFFFF},        {"#FfFfFf", 0xFFFFFF},      {"#00f", 0xFF0000},
      {"#123456", 0x563412},   {"rgb(255,0,0)", 0x0000FF}, {"RGB(1, 2, 3)", 0x030201}, {"rgb(300,0,0)", 44},
      {"rgb(-1,0,0)", 255},    {"Red", 0x0000FF},          {"red", 0x0000FF},          {"transparent", 0x7FFFFFFF},
      {"none", 0x7FFFFFFF},    {"", 0},                    {"rebeccapurple", 0x993366},
      // A channel with missing or non-hexadecimal digits counts 0.
      {"#ab", 0xAB},           {"#abc ", 0xCCBBAA},        {"#1234zz", 0x3412},        {"#12", 0x12},
  };
  for (const auto& c : cases) EXPECT_EQ(uGetColorFromTextA(c.pcText), c.uWant) << c.pcText;
  EXPECT_EQ(uGetColorFromTextW(L"#00FF00"), 0x00FF00u);
  const struct {
    const char* pcText;
    DWORD uErr;
  } errors[] = {{"reddish", 38304}, {"rgb(1,2)", 38301}, {"rgb(1,2,3", 38301}, {"rgb(1,2,3,4)", 38301}};
  for (const auto& e : errors) EXPECT_EQ(uCssValuesErr(e.pcText), e.uErr) << e.pcText;
  try {
    uGetColorFromTextA("ReddisH");
  } catch (const CVXExceptionA& e) {
    EXPECT_EQ(e.rsGetParam1(), "reddish");
  }
}

// A url() colour is the pattern's index negated in 32 bits, so index 1 becomes 0xFFFFFFFF, and an
// unregistered name gives 0. The lookup goes through the source attached to this thread, so
// AddThread has to come before the first colour and DeleteThread after the last.
TEST(CssValues, PatternNames) {
  CPDFMain doc;
  bool created = false;
  const DWORD plain = doc.pCAddPattern("hatch", created)->uGetPatIndex();
  const DWORD inSvg = doc.pCAddPattern("plan.svg:hatch", created)->uGetPatIndex();
  ASSERT_NE(plain, inSvg);
  CPDFSource* source = doc.pCAddSource("in.xml");
  doc.AddThread(source);
  EXPECT_EQ(uGetColorFromTextA("url(#hatch)"), 0u - plain);
  EXPECT_EQ(uGetColorFromTextA("url(#hatch"), 0u - plain) << "no ')': to the end";
  EXPECT_EQ(uGetColorFromTextA("url(#nothing)"), 0u);
  const std::string svg = "plan.svg";
  // With a current SVG the name is looked up under that file's prefix, here plan.svg:hatch, and
  // finds the second pattern instead of the plain one.
  source->SetCurrSvg(&svg);
  EXPECT_EQ(uGetColorFromTextA("URL(#Hatch)"), 0u - inSvg) << "lower-cased first";
  source->SetCurrSvg(nullptr);
  // A style attribute naming a pattern is read anew each time.
  CXmlDocument xml = pCXMLCreateInstanceA();
  ASSERT_TRUE(xml.loadXML(L"<p style='fill: url(#later)'/>"));
  CPDFCSS css;
  CPDFSvgFormat before, after;
  css.EvalStyle(xml.documentElement(), nullptr, &before, nullptr, "p", false);
  // Registered between two evaluations of the same attribute, so a result remembered from the
  // first one would leave the second colour at 0.
  const DWORD later = doc.pCAddPattern("later", created)->uGetPatIndex();
  css.EvalStyle(xml.documentElement(), nullptr, &after, nullptr, "p", false);
  EXPECT_EQ(before.muFillColor, 0u);
  EXPECT_EQ(after.muFillColor, 0u - later);
  doc.DeleteThread();
}

// Expected values are points: 12px is 12 * 0.75 = 9. A number without a unit passes unchanged
// unless it is asked for as pixels, and mm or % are dropped without conversion. Without a flag 2em
// becomes 2 * 9.6 = 19.2; with one the bare 2 comes back and the flag is set.
TEST(CssValues, NumbersAndLengths) {
  const struct {
    const char* pcText;
    bool oPixels;
    double dWant;
    bool oRelative;  // asked with a relative flag
    double dWantRelative;
  } lengths[] = {
      {"12px", false, 9, false, 9},   {"12pt", false, 12, false, 12}, {"12", false, 12, false, 12},
      {"12mm", false, 12, false, 12}, {"50%", false, 50, false, 50},  {"12", true, 9, false, 9},
      {"2em", false, 19.2, true, 2},  {"-4px", false, -3, false, -3}, {"1ex", false, 9.6, true, 1},
      {"1e999", false, 0, false, 0},  {"inf", false, 0, false, 0},    {"0x10", false, 0, false, 0},
      {" +3.5e1pt", false, 35, false, 35},
  };
  for (const auto& c : lengths) {
    EXPECT_DOUBLE_EQ(dGetLength(c.pcText, nullptr, c.oPixels), c.dWant) << c.pcText;
    bool relative = false;
    EXPECT_DOUBLE_EQ(dGetLength(c.pcText, &relative, c.oPixels), c.dWantRelative) << c.pcText;
    EXPECT_EQ(relative, c.oRelative) << c.pcText;
  }
  // The second argument comes back for text outside the plain form, such as a percent sign or an
  // exponent.
  EXPECT_DOUBLE_EQ(dGetPlainNumber("0.5", 1.0), 0.5);
  EXPECT_DOUBLE_EQ(dGetPlainNumber("50%", 1.0), 1.0);
  EXPECT_DOUBLE_EQ(dGetPlainNumber(".5e1", 1.0), 1.0);
  EXPECT_DOUBLE_EQ(dGetPlainNumber("-.25", 1.0), -0.25);
  EXPECT_EQ(vParseDashArray("5,3"), (std::vector<double>{3.75, 2.25}));
  EXPECT_EQ(vParseDashArray("4"), (std::vector<double>{3}));

  CXmlDocument xml = pCXMLCreateInstanceA();
  ASSERT_TRUE(xml.loadXML(L"<r a='10' b='10px' c='10pt' d='inf' e='1e999' f='nan3'/>"));
  const CXmlNode root = xml.documentElement();
  const struct {
    const char* pcName;
    double dWant;
  } attributes[] = {{"a", 7.5}, {"b", 7.5}, {"c", 10}, {"missing", 0}, {"d", 0}, {"e", 0}, {"f", 0}};
  for (const auto& a : attributes) EXPECT_DOUBLE_EQ(dGetLengthAttrib(root, a.pcName), a.dWant) << a.pcName;
}

// Decimals of every shape the readers meet (signs, digits before and after
// the point, up to twenty each, exponents, a unit or junk after them) read
// to the very double the C library reads; results the C library finds out
// of range read as 0 when not finite (below the normal range they may keep
// their value).
TEST(CssValues, NumbersReadAsTheCLibraryReadsThem) {
  std::mt19937 random(20261220);
  auto digits = [&](int most) {
    std::string text;
    for (int count = static_cast<int>(random() % static_cast<unsigned>(most + 1)); count > 0; --count)
      text += static_cast<char>('0' + random() % 10);
    return text;
  };
  const char* const tails[] = {"", "px", " 4", ",", "e", "e+", "pt", "%", "."};
  for (int i = 0; i < 20000; ++i) {
    std::string text = random() % 4 == 0 ? " " : "";
    if (random() % 3 == 0) text += random() % 2 ? "-" : "+";
    text += digits(i % 2 ? 20 : 8);
    if (random() % 3 != 0) text += "." + digits(i % 3 ? 20 : 6);
    if (random() % 5 == 0) text += std::string(random() % 2 ? "e" : "E") + (random() % 2 ? "-" : "") + digits(3);
    text += tails[random() % (sizeof tails / sizeof *tails)];
    // strtod sets errno on a range error but does not clear it on success, so a value left from an
    // earlier round would be mistaken for one.
    errno = 0;
    const double want = std::strtod(text.c_str(), nullptr);
    const double got = dCssNumber(text);
    if (errno == ERANGE) {
      // Overflow makes want infinite, so got has to be 0; on underflow want is finite, and either
      // 0 or that same value passes.
      EXPECT_TRUE(got == 0 || (std::isfinite(want) && got == want)) << text << ": " << got;
      continue;
    }
    // Comparing bits tells -0.0 from 0.0, which == treats as equal.
    EXPECT_EQ(std::bit_cast<std::uint64_t>(got), std::bit_cast<std::uint64_t>(want)) << text;
  }
}

TEST(CssValues, SameUnderGermanLocale) {
  const char* previous = std::setlocale(LC_ALL, nullptr);
  // Copied because a later setlocale call may overwrite the string the query returned.
  const std::string saved = previous ? previous : "C";
  if (!std::setlocale(LC_ALL, "de_DE.UTF-8")) GTEST_SKIP() << "no de_DE.UTF-8 locale";
  // With a decimal comma in force, a reader that follows the locale would stop at the point and
  // turn 1.5 into 1.
  EXPECT_DOUBLE_EQ(dGetLength("1.5pt", nullptr, false), 1.5);
  EXPECT_DOUBLE_EQ(dGetPlainNumber("0.25", 1), 0.25);
  EXPECT_EQ(vParseDashArray("2.5,1"), (std::vector<double>{1.875, 0.75}));
  std::setlocale(LC_ALL, saved.c_str());
}
