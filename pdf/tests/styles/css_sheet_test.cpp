// Parsing style sheets and attributes, evaluating elements, SVG styles.
#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "folivo/document.h"
#include "folivo/styles.h"
#include "folivo_test_logger.h"
#include "fundel/exception.h"
#include "fundel/xml_dom.h"
#include "layout/operators.h"

namespace {

// What one evaluation leaves behind. SCssSheetEval fills either block and inl or svg, depending on
// its flag; the formats it does not use keep their initial values. vLog is read after the
// evaluation and holds the lines logged up to then.
struct SCssSheetResult {
  CPDFBlkFormat block;
  CPDFInlFormat inl;
  CPDFSvgFormat svg;
  std::vector<std::string> vLog;
};

// A renderer whose document logs to logger.
struct SCssLoggingRender {
  // The order of the members matters. They are built from top to bottom, so logger and doc exist
  // before the initialiser of pSource uses them, and render comes last because it needs both doc
  // and *pSource. They are destroyed in reverse, so the logger outlives the document that logs to
  // it.
  CFolivoTestLogger logger;
  CPDFMain doc;
  // The comma operator sets the logger first and then adds the source, whose pointer is the value
  // kept.
  CPDFSource* pSource = (doc.SetLogging(&logger, ""), doc.pCAddSource("in.xml"));
  CPDFRender render{doc, *pSource};
};

// Parses the sheets, then evaluates the root element of xml (HTML, or SVG
// with a CPDFSvgFormat) with a renderer whose document logs.
SCssSheetResult SCssSheetEval(const std::vector<std::string>& sheets, const std::wstring& xml, bool svg = false) {
  SCssLoggingRender logging;
  CFolivoTestLogger& logger = logging.logger;
  CPDFRender& render = logging.render;
  CPDFCSS css;
  // All sheets go into one CPDFCSS, so a later sheet adds to the lists of the earlier ones.
  for (const std::string& s : sheets) css.Parse(s, false);
  CXmlDocument dom = pCXMLCreateInstanceA();
  EXPECT_TRUE(dom.loadXML(xml));
  const CXmlNode root = dom.documentElement();
  SCssSheetResult r;
  // The name is passed to EvalStyle for matching selectors; whether HTML or SVG formats are filled
  // depends on the svg flag alone.
  const std::string name = sToString(root.sNodeName());
  if (svg)
    css.EvalStyle(root, nullptr, &r.svg, &render, name, true);
  else
    css.EvalStyle(root, &r.block, &r.inl, &render, name, false);
  r.vLog = logger.vGetLines();
  return r;
}

// Error number and parameters of an exception as one comparable value. The default, number 0 with
// empty strings, stands for a text that parsed without an error.
struct SCssSheetError {
  DWORD uId = 0;
  std::string sP1, sP2;
  bool operator==(const SCssSheetError&) const = default;
};

// Parses into a CPDFCSS of its own and returns the exception as a value, so that a table row can
// state what it expects. The attribute flag goes to Parse and marks the text as that of a style
// attribute. An exception of another type is not caught here and fails the test.
SCssSheetError SCssSheetParseError(const std::string& text, bool attribute = false) {
  CPDFCSS css;
  try {
    css.Parse(text, attribute);
  } catch (const CVXExceptionA& e) {
    return {e.uGetErrID(), e.rsGetParam1(), e.rsGetParam2()};
  }
  return {};
}

}  // namespace

TEST(CssSheet, SelectorQuirks) {
  // Only the last name of a selector counts: "div p" reaches a lone p, "h1, h2" reaches h2 but not
  // h1, and "p.a.b" acts like "a.b". Colours have red in the lowest byte, so red is 0xFF and blue
  // 0xFF0000. The 0 in a row is the colour an inline format keeps when no rule sets one. Names are
  // compared with their case, so "P" does not reach p.
  const struct {
    const char* pcSheet;
    const wchar_t* pcXml;
    DWORD uColour;
  } cases[] = {
      {"div p {color: red}", L"<p/>", 0xFF},
      {"h1, h2 {color: red}", L"<h1/>", 0},
      {"h1, h2 {color: red}", L"<h2/>", 0xFF},
      {"#main {color: red}", L"<main/>", 0xFF},
      {"#abc {color: red} p {color: blue}", L"<p/>", 0xFF0000},
      {".my-class {color: red}", L"<class/>", 0xFF},
      {"a:hover {color: red}", L"<hover/>", 0xFF},
      {"p.a.b {color: red}", L"<a class='b'/>", 0xFF},
      {"* {color: red} p {color: blue}", L"<p/>", 0xFF0000},
      {"{color: red} p {color: blue}", L"<p/>", 0xFF0000},
      {"@media print { p {color: red} }", L"<p/>", 0xFF},
      {"p {font-family: Arial, sans-serif} q {color: red}", L"<p/>", 0},
      {"p {color red} q {color: red}", L"<q/>", 0xFF},
      {"P {color: red}", L"<p/>", 0},
      {"/* p {color: red} */ q {color: red}", L"<p/>", 0},
  };
  for (const auto& c : cases) EXPECT_EQ(SCssSheetEval({c.pcSheet}, c.pcXml).inl.muTextColor, c.uColour) << c.pcSheet;
  CPDFCSS css;
  css.Parse("#abc {color: red} p {color: blue}", false);
  // "#main" above ends up as the name main, but abc consists of hex digits only and gives no list.
  // The rule for p behind it must still be read.
  EXPECT_EQ(css.pCGetList("abc", ""), nullptr);
  EXPECT_NE(css.pCGetList("p", ""), nullptr);
}

TEST(CssSheet, ParseErrorsWithParameters) {
  const struct {
    const char* pcText;
    bool oAttribute;
    SCssSheetError sWant;
  } cases[] = {
      {"p {margin: 0 auto}", false, {38303, "margin", "0 auto"}},
      {"p {color: red !important}", false, {38303, "color", "red important"}},
      {"p {Color: red}", false, {38302, "Color", ""}},
      {"p {font: 12px}", false, {38302, "font", ""}},
      {"/* only */", false, {38301, "", ""}},
      {"p {}", false, {38301, "", ""}},
      {"   ", true, {38301, "", ""}},
      {"p {color: reddish}", false, {38304, "reddish", ""}},
      {"p {padding: 1px 2px 3px 4px 5px}", false, {38305, "padding", "5"}},
      {"p {font-weight: bolder}", false, {38306, "bolder", "font-weight"}},
      {"p {font-weight: 700}", false, {38303, "font-weight", "700"}},
      {"p {border-style: dashed}", false, {38306, "dashed", "border-style"}},
      {"p {text-decoration: blink}", false, {38306, "blink", "text-decoration"}},
      {"color: red /* x */", true, {38303, "color", "red x"}},
      {"", false, {}},
      {"p {border-style: dotted}", false, {}},
  };
  for (const auto& c : cases) EXPECT_EQ(SCssSheetParseError(c.pcText, c.oAttribute), c.sWant) << c.pcText;
  // What came before the failing declaration stays.
  CPDFCSS css;
  // The margin fails after the colour of q has been stored.
  EXPECT_THROW(css.Parse("p {color: red} q {color: blue; margin: 0 auto; height: 5}", false), CVXExceptionA);
  ASSERT_NE(css.pCGetList("q", ""), nullptr);
  EXPECT_NE(css.pCGetList("q", "")->pCGet(eStyleColor), nullptr);
  // height stands behind the failing margin, so the parser does not get to it.
  EXPECT_EQ(css.pCGetList("q", "")->pCGet(eStyleHeight), nullptr);
}

TEST(CssSheet, Properties) {
  // One declaration text and the check of its result. The lambdas capture nothing, so they convert
  // to a plain function pointer.
  struct SCase {
    const char* pcDecls;
    bool (*pfCheck)(const SCssSheetResult&);
  };
  // Pixels become points at 0.75 each, so 2px is 1.5 and 5px is 3.75. The sides have the indices 0
  // top, 1 right, 2 bottom and 3 left. An em in the padding is the font size set in the same rule,
  // 20 for 20pt, whereas an em of letter spacing is half of it: 8pt gives 4. Where margin and
  // margin-top both occur, the later one decides the top side, so the two orders give 7.5 and
  // 3.75.
  const SCase cases[] = {
      {"font-weight: bold", [](const SCssSheetResult& r) { return r.inl.meFont == CPDFObjFont::eHelveticaBold; }},
      {"font-weight: bold; font-style: italic; font-family: Times New Roman",
       [](const SCssSheetResult& r) { return r.inl.meFont == CPDFObjFont::eTimesBoldItalic; }},
      {"font-family: Courier New", [](const SCssSheetResult& r) { return r.inl.meFont == CPDFObjFont::eCourier; }},
      {"font-family: courier", [](const SCssSheetResult& r) { return r.inl.meFont == CPDFObjFont::eCourier; }},
      {"font-family: Arial", [](const SCssSheetResult& r) { return r.inl.meFont == CPDFObjFont::eHelvetica; }},
      {"text-decoration: underline", [](const SCssSheetResult& r) { return r.inl.moUnderline; }},
      {"text-decoration: line-through", [](const SCssSheetResult& r) { return !r.inl.moUnderline; }},
      {"display: inline-block", [](const SCssSheetResult& r) { return r.inl.moDisplay && r.block.moDisplay; }},
      {"display: NONE", [](const SCssSheetResult& r) { return !r.inl.moDisplay && !r.block.moDisplay; }},
      {"text-align: end", [](const SCssSheetResult& r) { return r.inl.muTextAlign == 1 && r.block.muTextAlign == 1; }},
      {"text-align: middle", [](const SCssSheetResult& r) { return r.inl.muTextAlign == 2; }},
      {"vertical-align: baseline",
       [](const SCssSheetResult& r) { return r.inl.muVerticalAlign == 2 && r.block.muVerticalAlign == 2; }},
      {"vertical-align: hanging", [](const SCssSheetResult& r) { return r.inl.muVerticalAlign == 0; }},
      {"line-height: 1.5", [](const SCssSheetResult& r) { return r.inl.mdLineHeight == 1.5; }},
      {"margin: 1em", [](const SCssSheetResult& r) { return r.block.mdMargin[0] == 9.6 && r.block.mdMargin[3] == 9.6; }},
      {"font-size: 20pt; padding: 1em 2em",
       [](const SCssSheetResult& r) { return r.block.mdPadding[0] == 20 && r.block.mdPadding[1] == 40; }},
      {"font-size: 8pt; letter-spacing: 1em", [](const SCssSheetResult& r) { return r.inl.mdLetterSpacing == 4; }},
      {"font-size: 2em",
       [](const SCssSheetResult& r) { return r.inl.mdFontSize == 20 && r.inl.mdLineHeight == 1.15 * 20; }},
      {"border: 1px",
       [](const SCssSheetResult& r) {
         // A width alone applies to each of the four sides and leaves the colour black.
         for (int s = 0; s < 4; ++s)
           if (r.block.mdBorderWidth[s] != 0.75 || r.block.muBorderColor[s] != 0) return false;
         return true;
       }},
      {"border: none", [](const SCssSheetResult& r) { return r.block.mdBorderWidth[2] == 0; }},
      {"border-left: 2px solid red",
       [](const SCssSheetResult& r) { return r.block.mdBorderWidth[3] == 1.5 && r.block.muBorderColor[3] == 0xFF; }},
      {"padding: 1px 2px 3px",
       [](const SCssSheetResult& r) {
         // With three values the left side takes the value of the right one: 1px 2px 3px gives
         // 0.75, 1.5, 2.25 and again 1.5.
         return r.block.mdPadding[0] == 0.75 && r.block.mdPadding[1] == 1.5 && r.block.mdPadding[2] == 2.25 &&
                r.block.mdPadding[3] == 1.5;
       }},
      {"list-style-type: lower-latin", [](const SCssSheetResult& r) { return r.block.muListType == 6; }},
      {"list-style-type: lower-alpha", [](const SCssSheetResult& r) { return r.block.muListType == 6; }},
      {"margin: 5px; margin-top: 10px",
       [](const SCssSheetResult& r) { return r.block.mdMargin[0] == 7.5 && r.block.mdMargin[1] == 3.75; }},
      {"margin-top: 10px; margin: 5px", [](const SCssSheetResult& r) { return r.block.mdMargin[0] == 3.75; }},
      {"background-color: #102030; height: 12px",
       [](const SCssSheetResult& r) { return r.block.muBackgroundColor == 0x302010 && r.block.mdHeight == 9; }},
      {"transform: rotate", [](const SCssSheetResult& r) { return r.inl.moRotated; }},
      {"stroke-width: 3; white-space: nowrap; width: 5px; box-shadow: 1px 2px #000",
       [](const SCssSheetResult& r) { return r.inl.dGetStrokeWidth() == 0; }},
  };
  for (const SCase& c : cases) {
    const std::string sheet = std::string("p {") + c.pcDecls + "}";
    EXPECT_TRUE(c.pfCheck(SCssSheetEval({sheet}, L"<p/>"))) << c.pcDecls;
  }
  // opacity 50% is no plain number; a percent sign keeps 1.
  EXPECT_EQ(SCssSheetEval({"svg {opacity: 50%}"}, L"<svg/>", true).svg.mdOpacity, 1.0);
  // The counterpart with a plain number shows that opacity does reach the format, so the 1.0 above
  // is due to the percent sign.
  EXPECT_EQ(SCssSheetEval({"svg {opacity: 0.5}"}, L"<svg/>", true).svg.mdOpacity, 0.5);
}

TEST(CssSheet, EvaluationOrderAndFiles) {
  // Classes "a  b": .a, p.a, .b, p.b in this order.
  const struct {
    // The order of application beats the order in the sheet: p.a wins over .a although .a is
    // written later, and p.b wins over p. The class value has two blanks in the middle and one at
    // the end, and b must still be found. #000001 is a blue of 1, which is 0x010000 in the format
    // because blue is the highest of the three bytes.
    const char* pcSheet;
    DWORD uColour;
  } cases[] = {
      {"p.a {color: #000001} .a {color: #000002}", 0x010000},
      {"p.a {color: #000001} .b {color: #000002}", 0x020000},
      {".b {color: #000001} p.b {color: #000002}", 0x020000},
      {"p.b {color: #000001} p {color: #000002}", 0x010000},
      {"p.b {color: #000001}", 0x010000},
  };
  for (const auto& c : cases)
    EXPECT_EQ(SCssSheetEval({c.pcSheet}, L"<p class='a  b '/>").inl.muTextColor, c.uColour) << c.pcSheet;
  // One list over two files; the later declaration of a code wins.
  EXPECT_EQ(SCssSheetEval({"p {margin: 5px}", "p {margin-top: 10px}"}, L"<p/>").block.mdMargin[0], 7.5);
  // The same declarations with the files swapped: margin now comes last and covers the top side
  // too, so 10px gives way to 5px, 3.75.
  EXPECT_EQ(SCssSheetEval({"p {margin-top: 10px}", "p {margin: 5px}"}, L"<p/>").block.mdMargin[0], 3.75);
  // The style attribute last; its errors are logged in German and end only that step.
  const SCssSheetResult styled = SCssSheetEval({"p {color: red; height: 3}"}, L"<p style='color: blue'/>");
  EXPECT_EQ(styled.inl.muTextColor, 0xFF0000u);
  // An attribute of blanks raises an error in the parser. It must end as one log line, with the
  // red of the sheet still in place.
  const SCssSheetResult blank = SCssSheetEval({"p {color: red}"}, L"<p style='   '/>");
  EXPECT_EQ(blank.inl.muTextColor, 0xFFu);
  ASSERT_EQ(blank.vLog.size(), 1u);
  EXPECT_NE(blank.vLog[0].find("CSS Syntax Fehler"), std::string::npos) << blank.vLog[0];
  const SCssSheetResult bad = SCssSheetEval({}, L"<p style='color: reddish'/>");
  ASSERT_EQ(bad.vLog.size(), 1u);
  EXPECT_NE(bad.vLog[0].find("Unbekannte CSS-Farbe 'reddish'"), std::string::npos) << bad.vLog[0];
  // Numbers that are not finite never reach a format.
  const std::wstring digits(400, L'9');
  const SCssSheetResult huge = SCssSheetEval({}, L"<p style='font-size: " + digits + L"pt'/>");
  EXPECT_EQ(huge.inl.mdFontSize, 0);
  EXPECT_EQ(huge.inl.mdLineHeight, 0);
  // Three ways to a number that is not finite: too large, spelled out as inf, and too large with a
  // minus sign. Each field must end as 0.
  const SCssSheetResult svg =
      SCssSheetEval({}, L"<rect style='stroke-width:1e999;stroke-miterlimit:inf;font-size:-1e400'/>", true);
  EXPECT_EQ(svg.svg.mdStrokeWidth, 0);
  EXPECT_EQ(svg.svg.mdMiterLimit, 0);
  EXPECT_EQ(svg.svg.mdFontSize, 0);
}

TEST(CssSheet, SvgStyles) {
  const SCssSheetResult a = SCssSheetEval({}, L"<rect style='fill:none;stroke:#000;stroke-width:2'/>", true);
  // 0x7FFFFFFF is the colour value for none. Black is 0 and counts as a paint, which is why
  // oHasStroke holds below while oHasFill does not.
  EXPECT_EQ(a.svg.muFillColor, 0x7FFFFFFFu);
  EXPECT_EQ(a.svg.muStrokeColor, 0u);
  EXPECT_EQ(a.svg.mdStrokeWidth, 1.5);
  EXPECT_FALSE(a.svg.oHasFill());
  EXPECT_TRUE(a.svg.oHasStroke());
  // The presentation attribute keeps its 2, whereas the same number in the style above is read as
  // pixels: 2 * 0.75 = 1.5.
  EXPECT_EQ(SCssSheetEval({}, L"<rect stroke-width='2'/>", true).svg.mdStrokeWidth, 2);
  const SCssSheetResult times = SCssSheetEval({}, L"<text style='font-family: Times New Roman'/>", true);
  EXPECT_EQ(times.svg.meFont, CPDFObjFont::eTimesRoman);
  // The blank before the colon stays part of the name, so "fill " is an unknown property. It is
  // logged, and the red set before it remains.
  const SCssSheetResult blankName = SCssSheetEval({}, L"<rect style='fill:red;fill :blue'/>", true);
  EXPECT_EQ(blankName.svg.muFillColor, 0xFFu);
  ASSERT_EQ(blankName.vLog.size(), 1u);
  EXPECT_NE(blankName.vLog[0].find("[PDF] CSS-Eigenschaft 'fill ' wird nicht unterst"), std::string::npos);
  // The presentation attributes come after the rules; their errors reach the caller.
  const SCssSheetResult rules = SCssSheetEval({"rect {fill: red; stroke: blue}"}, L"<rect fill='lime'/>", true);
  EXPECT_EQ(rules.svg.muFillColor, 0x00FF00u);
  EXPECT_EQ(rules.svg.muStrokeColor, 0xFF0000u);
  EXPECT_THROW(SCssSheetEval({}, L"<rect fill='foo'/>", true), CVXExceptionA);
  // The same colour name in a style attribute does not throw; it ends as one log line.
  EXPECT_EQ(SCssSheetEval({}, L"<rect style='fill:foo'/>", true).vLog.size(), 1u);

  // These texts go straight to ChangeFormatSVG without a sheet or an element. An em refers to the
  // font size at that moment: 2em doubles the initial 10 to 20, and 0.1em of letter spacing is
  // then half of 2, that is 1. Empty parts, a part without a colon and a property without a value
  // change nothing and raise nothing.
  const struct {
    const char* pcStyle;
    bool (*pfCheck)(const CPDFSvgFormat&);
  } cases[] = {
      {"font-size:2em;letter-spacing:0.1em",
       [](const CPDFSvgFormat& f) { return f.mdFontSize == 20 && std::abs(f.mdLetterSpacing - 1) < 1e-12; }},
      {"letter-spacing:2px", [](const CPDFSvgFormat& f) { return f.mdLetterSpacing == 1.5; }},
      {"fill;;stroke:red;", [](const CPDFSvgFormat& f) { return f.muStrokeColor == 0xFF && f.muFillColor == 0; }},
      {"stroke:red;fill:", [](const CPDFSvgFormat& f) { return f.muFillColor == 0; }},
      {"font-weight:bold;font-style:italic;text-anchor:middle;dominant-baseline:hanging",
       [](const CPDFSvgFormat& f) {
         // Weight and style combine into a single font, whichever part comes first: bold gives the
         // bold face, and italic then moves on to the bold oblique one.
         return f.meFont == CPDFObjFont::eHelveticaBoldOblique && f.muTextAlign == 2 && f.muVerticalAlign == 0;
       }},
      {"stroke-dasharray:5,3;stroke-linejoin:round;stroke-linecap:square;stroke-miterlimit:7;opacity:.5",
       [](const CPDFSvgFormat& f) {
         // Dash lengths are converted like pixels, 5 to 3.75 and 3 to 2.25, while miter limit and
         // opacity are taken as plain numbers.
         return f.mvDashArray == std::vector<double>{3.75, 2.25} && f.muLineJoin == 1 && f.muLineCap == 2 &&
                f.mdMiterLimit == 7 && f.mdOpacity == 0.5;
       }},
      {"fill-rule:evenodd;background-color:red", [](const CPDFSvgFormat& f) { return f.muFillColor == 0; }},
  };
  for (const auto& c : cases) {
    // A new format for each row, so that no row sees the settings of another.
    CPDFSvgFormat f;
    CPDFCSS::ChangeFormatSVG(&f, c.pcStyle);
    EXPECT_TRUE(c.pfCheck(f)) << c.pcStyle;
  }
  CPDFSvgFormat f;
  try {
    // Parts are applied from left to right until one fails: the stroke is set, visibility raises
    // the error and fill is not reached.
    CPDFCSS::ChangeFormatSVG(&f, "stroke:red;visibility:hidden;fill:blue");
    ADD_FAILURE();
  } catch (const CVXExceptionA& e) {
    EXPECT_EQ(e.uGetErrID(), 38322u);
    EXPECT_EQ(e.rsGetParam1(), "visibility");
  }
  EXPECT_EQ(f.muStrokeColor, 0xFFu) << "parts before the failing one stay";
  // A null format has to be accepted: the call must return without an exception.
  CPDFCSS::ChangeFormatSVG(nullptr, "fill:red");
}

TEST(CssSheet, CopiesAndReadersBesideAParser) {
  CPDFCSS css;
  css.Parse("p {color: red; margin: 2px} .x {height: 4}", false);
  // The copy must stand on its own: clearing css afterwards may not take the rules from it.
  CPDFCSS copy(css);
  css.Clear();
  EXPECT_TRUE(css.oIsEmpty());
  ASSERT_FALSE(copy.oIsEmpty());
  CXmlDocument dom = pCXMLCreateInstanceA();
  ASSERT_TRUE(dom.loadXML(L"<p class='x' style='font-size: 12pt'/>"));
  const CXmlNode p = dom.documentElement();
  // The element and the copy are shared by all threads, while the formats written to belong to the
  // caller. No renderer is passed.
  auto eval = [&](CPDFBlkFormat& b, CPDFInlFormat& f) { copy.EvalStyle(p, &b, &f, nullptr, "p", false); };
  CPDFBlkFormat serialBlock;
  CPDFInlFormat serial;
  // Evaluated before any thread starts, so this result is the yardstick for the readers.
  eval(serialBlock, serial);
  EXPECT_EQ(serial.muTextColor, 0xFFu);
  EXPECT_EQ(serialBlock.mdHeight, 4);
  std::vector<std::thread> readers;
  // Atomic, because eight threads may raise it at the same time. They only count, and the one
  // check follows after they have ended.
  std::atomic<int> differences{0};
  for (int t = 0; t < 8; ++t)
    readers.emplace_back([&] {
      for (int i = 0; i < 300; ++i) {
        // New formats for each pass, since an evaluation writes into what it is given and a second
        // one would start from the results of the first.
        CPDFBlkFormat b;
        CPDFInlFormat f;
        eval(b, f);
        if (f.muTextColor != serial.muTextColor || f.mdFontSize != serial.mdFontSize || b.mdHeight != serialBlock.mdHeight ||
            b.mdMargin[2] != serialBlock.mdMargin[2])
          ++differences;
      }
    });
  // Adds rules to the very object the readers are using. The names q0 to q299 and the classes y0
  // to y299 match neither p nor x, so the lists grow during the evaluations but no result may
  // change.
  for (int i = 0; i < 300; ++i) copy.Parse("q" + std::to_string(i) + " {color: blue} .y" + std::to_string(i) + " {height: 1}", false);
  // Joined before the count is read and before the locals the threads refer to go out of scope.
  for (std::thread& t : readers) t.join();
  EXPECT_EQ(differences.load(), 0);
}

TEST(CssFormats, Records) {
  CPDFSvgFormat svg;
  // Either of two things switches a stroke off: the colour none, or, with a real colour such as
  // black, a width of 0.
  svg.muStrokeColor = 0x7FFFFFFF;
  EXPECT_FALSE(svg.oHasStroke());
  svg.muStrokeColor = 0;
  svg.mdStrokeWidth = 0;
  EXPECT_FALSE(svg.oHasStroke());
  // The stroke width is still 0, so with the fill gone as well nothing is left to paint.
  svg.muFillColor = 0x7FFFFFFF;
  EXPECT_FALSE(svg.oIsPainted());
  CPDFSvgFormat copy = svg;
  // The dash array must be copied with the format: adding to the copy leaves the original empty.
  copy.mvDashArray.push_back(1);
  EXPECT_TRUE(svg.mvDashArray.empty());
  CPDFInlFormat inl;
  // The calls go through the base type, as code does that does not know which format it has. An
  // inline format ignores a stroke width and reports 0, and it reports an opacity of 1.
  CPDFBaseFormat& base = inl;
  base.SetStrokeWidth(5);
  EXPECT_EQ(base.dGetStrokeWidth(), 0);
  EXPECT_EQ(base.dGetOpacity(), 1);
  inl.mdFontSize = 10;
  // The rise is a share of the font size at the time of the call: 0.4 * 10 = 4. Shrink then takes
  // the size from 10 to 8. In the other order the rise would be 0.4 * 8 = 3.2.
  base.AddRise(0.4);
  base.Shrink();
  EXPECT_DOUBLE_EQ(inl.mdTextRise, 4);
  EXPECT_DOUBLE_EQ(inl.mdFontSize, 8);
  CPDFSvgFormat& s = svg;
  static_cast<CPDFBaseFormat&>(s).SetTextColor(5);
  static_cast<CPDFBaseFormat&>(s).SetUnderline(true);
  CPDFBlkFormat block;
  // Each field gets a value other than the one Reset gives, so the checks below can tell what was
  // put back from what was left alone.
  block.mdMargin[1] = block.mdPadding[2] = block.mdBorderWidth[3] = 4;
  block.muBorderColor[0] = 3;
  block.mdHeight = 2;
  block.muVerticalAlign = 1;
  block.muBackgroundColor = 0;
  block.moDisplay = false;
  block.muTextAlign = 2;
  block.muListType = 4;
  block.miListCounter = 6;
  block.Reset();
  EXPECT_EQ(block.mdMargin[1] + block.mdPadding[2] + block.mdBorderWidth[3] + block.muBorderColor[0] + block.mdHeight, 0);
  EXPECT_EQ(block.muVerticalAlign, 0);
  EXPECT_EQ(block.muBackgroundColor, 0xFFFFFFu);
  // Reset does not touch the display flag, so the false set above remains.
  EXPECT_FALSE(block.moDisplay);
  // Text alignment, list type and list counter also survive Reset: 2 + 4 + 6 = 12.
  EXPECT_EQ(block.muTextAlign + block.muListType + static_cast<DWORD>(block.miListCounter), 12u);
}

namespace {

// The fields of an SVG format that styles set.
bool oSameSvgFormat(const CPDFSvgFormat& a, const CPDFSvgFormat& b) {
  // Doubles are compared exactly, because the memo has to give the very same values and not merely
  // close ones. A field that styles start to set must be added here, or the memo test below will
  // not notice a difference in it.
  return a.muFillColor == b.muFillColor && a.muStrokeColor == b.muStrokeColor && a.mdOpacity == b.mdOpacity &&
         a.mdStrokeWidth == b.mdStrokeWidth && a.mdMiterLimit == b.mdMiterLimit && a.mvDashArray == b.mvDashArray &&
         a.muLineJoin == b.muLineJoin && a.muLineCap == b.muLineCap && a.mdFontSize == b.mdFontSize &&
         a.mdLineHeight == b.mdLineHeight && a.mdLetterSpacing == b.mdLetterSpacing && a.meFont == b.meFont &&
         a.muTextAlign == b.muTextAlign && a.muVerticalAlign == b.muVerticalAlign;
}

}  // namespace

// Siblings evaluated with one memo get what each alone gets, and log the same:
// repeated and new inputs, more sets than the memo holds, inputs differing
// only in a presentation attribute, the class, the name, the case of a
// value or which attribute holds which value, relative sizes, errors, and a rule added between two siblings.
TEST(CssSheet, SvgStyleMemoGivesWhatEachSiblingAloneGets) {
  // The first two rows differ only in d, which sets no style, so one stored result can serve both.
  // The last three rows use the same two colours: the first of them has fill and stroke exchanged,
  // so a key made of the values alone would mix it up with the others, while the other two differ
  // only in the order of their attributes and must give equal formats.
  const std::wstring kinds[] = {
      L"<path d='M0 0L1 1' style='fill:none;stroke:#000;stroke-width:.96'/>",
      L"<path d='M5 5L6 6' style='fill:none;stroke:#000;stroke-width:.96'/>",
      L"<path d='M0 0' style='fill:none;stroke:#000;stroke-width:.96' stroke='red'/>",
      L"<path d='M0 0' style='fill:none;stroke:#000;stroke-width:.96' class='a'/>",
      L"<rect x='1' style='fill:none;stroke:#000;stroke-width:.96'/>",
      L"<path d='M0 0' style='fill:RED'/>",
      L"<path d='M0 0' style='fill:red'/>",
      L"<text x='3' style='font-size:2em;letter-spacing:0.1em'>A</text>",
      L"<path d='M0 0' style='fill:foo'/>",
      L"<path d='M0 0' class='b' fill='lime'/>",
      L"<path d='M0 0' fill='red' stroke='blue'/>",
      L"<path d='M0 0' fill='blue' stroke='red'/>",
      L"<path d='M0 0' stroke='red' fill='blue'/>",
  };
  // Each round: the kinds twice, then sets enough to fill the memo; the rule
  // comes before the second kinds of the second round.
  std::vector<std::wstring> siblings;
  // One round has 2 * 13 + 20 = 46 siblings, which makes 138 in all. Later rounds bring the kinds
  // back after the twenty extra sets have passed through the memo.
  for (int round = 0; round < 3; ++round) {
    for (int twice = 0; twice < 2; ++twice)
      for (const std::wstring& kind : kinds) siblings.push_back(kind);
    for (int i = 0; i < 20; ++i)
      siblings.push_back(L"<path d='M0 0' style='stroke:#000;stroke-width:" + std::to_wstring(i + 1) + L"'/>");
  }
  // 138 / 3 + 13 = 59: the first round and the first pass over the kinds in the second round are
  // done. The next pass repeats inputs that the memo has just seen under the old rules.
  const std::size_t ruleAt = siblings.size() / 3 + std::size(kinds);
  std::wstring svg = L"<svg>";
  for (const std::wstring& sibling : siblings) svg += sibling;
  svg += L"</svg>";
  CXmlDocument dom = pCXMLCreateInstanceA();
  ASSERT_TRUE(dom.loadXML(svg));
  SCssLoggingRender logging;
  CFolivoTestLogger& logger = logging.logger;
  CPDFRender& render = logging.render;
  CPDFCSS css;
  css.Parse("path {stroke-width: 3} .a {fill: blue}", false);
  CPDFSvgFormat parent;
  // Differs from the initial 10, so a relative size shows whether the inherited value was used:
  // 2em must give 24.
  parent.mdFontSize = 12;
  // One memo for all siblings, kept across the rule change in the loop. Each sibling starts from
  // the same parent format.
  CPDFSvgStyleMemo memo;
  std::size_t index = 0;
  for (CXmlNode child = dom.documentElement().firstChild(); child; child = child.nextSibling(), ++index) {
    // From here on a result stored earlier is out of date for a path without a stroke width of its
    // own and for class b. The memo must not hand it out any more.
    if (index == ruleAt) css.Parse(".b {stroke: red} path {stroke-width: 5}", false);
    const std::string name = sToString(child.sNodeName());
    // Two copies of the parent, since evaluation changes the format in place and inherited values
    // are read from it.
    CPDFSvgFormat alone = parent, memoised = parent;
    const std::size_t before = logger.vGetLines().size();
    // The evaluation without a memo is the reference. It runs first, so its log lines are those
    // counted between before and between.
    css.EvalStyle(child, nullptr, &alone, &render, name, true);
    const std::size_t between = logger.vGetLines().size();
    css.EvalSvgStyle(child, &memoised, &render, name, memo);
    EXPECT_TRUE(oSameSvgFormat(alone, memoised)) << index;
    // A stored result has to log its errors again: "fill:foo" gives a line for each sibling that
    // has it, not just for the first. The number of lines is compared, not their text.
    EXPECT_EQ(logger.vGetLines().size() - between, between - before) << index;
  }
}
