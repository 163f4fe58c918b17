// The optimiser's merge over plain SVG text against its merge over the
// document layer: a byte-order mark ahead of the same text makes the
// optimiser take the document, so both ways meet the same generated texts.
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "svg/optimizer_text.h"
#include "svg/svg_optimizer.h"

namespace metafold_svg_text_merge_tests {

// SVG texts of runs of paths in the forms the conversion writes and in
// forms it does not (which the text merge leaves to the document layer).
class CSvgTexts {
 public:
  explicit CSvgTexts(unsigned seed) : mRandom(seed) {}

  // A document; plain is cleared when it holds a form the text merge refuses.
  std::string sDocument(bool& plain) {
    mPlain = true;
    std::string text = iPick(2) ? "<?xml version=\"1.0\"?>" : "<?xml version=\"1.0\" encoding=\"UTF-8\"?>";
    text += sBlank();
    text += "<svg xmlns=\"http://www.w3.org/2000/svg\"";
    mXlink = iPick(2) != 0;
    // A declaration after other attributes is written before them.
    const bool declarationLast = iPick(3) == 0;
    if (mXlink && !declarationLast) text += " xmlns:xlink=\"http://www.w3.org/1999/xlink\"";
    text += " viewBox=\"0 0 800 600\" style=\"font-family:Arial\"";
    if (mXlink && declarationLast) text += " xmlns:xlink=\"http://www.w3.org/1999/xlink\"";
    text += ">";
    const int children = iPick(14);
    for (int i = 0; i < children; ++i) text += sChild(1);
    text += "</svg>" + sBlank();
    if (iPick(12) == 0) text += Odd();
    plain = mPlain;
    return text;
  }

 private:
  int iPick(int n) { return static_cast<int>(mRandom() % static_cast<unsigned>(n)); }
  std::string sBlank() {
    static const char* blanks[] = {"", "", "\r\n", "\n", " ", "\t\r\n  "};
    return blanks[iPick(6)];
  }
  // A form that only the document layer reads (or that it refuses).
  std::string Odd() {
    mPlain = false;
    static const char* odd[] = {"<!-- note -->", "<?pi x?>", "&#65;", "\xC3\xA4", "<![CDATA[x]]>", "&nbsp;",
                                "<x xml:space=\"preserve\"> </x>", "<p:x/>", "<x a=\"1\" a=\"2\"/>", "</y>",
                                "<x y=\"&#38;\"/>", "\r"};
    return odd[iPick(12)];
  }
  std::string sAttribute(const char* name, const std::string& value) {
    static const char* forms[] = {" %=\"$\"", " %=\"$\"", " % = \"$\"", " %='$'", "\r\n %=\"$\"", "\t%=\"$\""};
    std::string form = forms[iPick(6)];
    form.replace(form.find('%'), 1, name);
    form.replace(form.find('$'), 1, value);
    return form;
  }
  std::string sPath() {
    static const char* styles[] = {"fill:none;stroke:#000", "fill:none;stroke:#000", "fill:#F00;fill-rule:evenodd",
                                   "fill:#00F", "", "font-family:&quot;A&quot;;fill:none", "font-family:&apos;A&apos;;fill:none"};
    static const char* data[] = {"M0,0L10,10", "M1.5,2L3,4z", "", "M5,5", "M0,0L1,1L2,0z", "M1&amp;2>3&lt;4"};
    std::string text = "<path";
    const int order = iPick(3);
    const std::string d = iPick(40) == 0 ? "M" + std::string(20000, '7') : data[iPick(6)];
    const std::string style = styles[iPick(7)];
    if (order == 0 && iPick(6)) text += sAttribute("d", d);
    if (!style.empty() || iPick(2)) text += sAttribute("style", style);
    if (iPick(5) == 0) text += sAttribute("transform", iPick(2) ? "scale(2)" : "translate(1,1)");
    if (order != 0 && iPick(6)) text += sAttribute("d", d);
    if (mXlink && iPick(8) == 0) text += sAttribute("xlink:title", "t");
    if (iPick(10) == 0) return text + ">" + sBlank() + "<title>p</title></path>";
    return text + (iPick(4) ? "/>" : "></path>") + sBlank();
  }
  std::string sChild(int depth) {
    switch (iPick(depth > 2 ? 6 : 9)) {
      case 6: {
        std::string group = "<g" + sAttribute("id", "g" + std::to_string(iPick(100))) + ">";
        for (int i = iPick(4); i > 0; --i) group += sChild(depth + 1);
        return group + "</g>" + sBlank();
      }
      case 7: return "<text x=\"1\" y=\"2\">A \"b\" 'c' &quot;d&quot; &amp; &lt;e&gt; f > g &apos;\n</text>" + sBlank();
      case 8: return iPick(3) ? "<desc>d</desc>" : (iPick(10) ? "\n plain words " : Odd());
      default: return sPath();
    }
  }

  std::mt19937 mRandom;
  bool mPlain = true;
  bool mXlink = false;
};

}  // namespace metafold_svg_text_merge_tests

namespace metafold_svg_text_merge_tests {

// The text merge and the document layer on one text: both merge or neither,
// with the same counts and bytes; true when the text was merged as text.
bool oSameBothWays(const std::string& svg, bool& merged) {
  metafold_svg_text_merge::STextMerge merge;
  if (!metafold_svg_text_merge::oMergeInText(svg, merge)) return false;
  CSvgOptimizer text(svg, CSvgOptimizer::eSource::eText);
  CSvgOptimizer document("\xEF\xBB\xBF" + svg, CSvgOptimizer::eSource::eText);
  text.Optimize();
  document.Optimize();
  EXPECT_EQ(text.oIsOptimized(), document.oIsOptimized()) << svg;
  merged = text.oIsOptimized();
  if (!merged || !document.oIsOptimized()) return true;
  EXPECT_EQ(text.uGetNodesBefore(), document.uGetNodesBefore()) << svg;
  EXPECT_EQ(text.uGetNodesAfter(), document.uGetNodesAfter()) << svg;
  EXPECT_EQ(text.oIsLossless(), document.oIsLossless()) << svg;
  std::string written, reference;
  text.Save(written);
  document.Save(reference);
  EXPECT_EQ(written, reference) << svg;
  return true;
}

}  // namespace metafold_svg_text_merge_tests

TEST(MetafoldSvgTextMerge, SameResultAsTheDocumentLayer) {
  using metafold_svg_text_merge_tests::oSameBothWays;
  metafold_svg_text_merge_tests::CSvgTexts texts(20261220);
  std::mt19937 random(7);
  int merged = 0, plainTexts = 0;
  for (int i = 0; i < 3000 && !HasFailure(); ++i) {
    bool plain = true;
    const std::string svg = texts.sDocument(plain);
    bool wasMerged = false;
    const bool asText = oSameBothWays(svg, wasMerged);
    // A carriage return in a text that is not blank is left to the document layer.
    if (plain && svg.find('\r') == std::string::npos) {
      EXPECT_TRUE(asText) << svg;
    }
    plainTexts += asText ? 1 : 0;
    merged += wasMerged ? 1 : 0;
    // Cut short or with one character changed: mostly malformed, and where
    // the text merge takes it, the document layer agrees.
    static const char kChanges[] = "<>&\"'= /\r\n;#x";
    std::string changed = svg;
    changed[random() % changed.size()] = kChanges[random() % (sizeof kChanges - 1)];
    oSameBothWays(changed, wasMerged);
    oSameBothWays(svg.substr(0, random() % svg.size()), wasMerged);
  }
  // The generated texts cover both outcomes (no figure is checked).
  EXPECT_GT(merged, 0);
  EXPECT_LT(merged, plainTexts);
}

TEST(MetafoldSvgTextMerge, TheConversionsFormIsMergedAsText) {
  const std::string svg =
      "<?xml version=\"1.0\"?>\r\n<svg xmlns=\"http://www.w3.org/2000/svg\" viewBox=\"0 0 8 6\"><title>t</title>\r\n"
      "<path d=\"M0,0L1,1\" style=\"fill:none;stroke:#000\"/>\r\n<path d=\"M2,2L3,3\" style=\"fill:none;stroke:#000\"/>\r\n"
      "<text x=\"1\" y=\"2\" style=\"font-size:3px\">A</text>\r\n</svg>\r\n";
  metafold_svg_text_merge::STextMerge merge;
  ASSERT_TRUE(metafold_svg_text_merge::oMergeInText(svg, merge));
  EXPECT_TRUE(merge.oMerged);
  EXPECT_EQ(merge.sText,
            "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<svg xmlns=\"http://www.w3.org/2000/svg\" viewBox=\"0 0 8 6\">"
            "<title>t</title><path d=\"M0,0L1,1M2,2L3,3\" style=\"fill:none;stroke:#000\"/>"
            "<text x=\"1\" y=\"2\" style=\"font-size:3px\">A</text></svg>\n");
  EXPECT_EQ(merge.uNodesBefore, 4u);
  EXPECT_EQ(merge.uNodesAfter, 3u);
}

TEST(MetafoldSvgTextMerge, RefusedFormsGoToTheDocumentLayer) {
  const char* refused[] = {
      "<svg/>",                                                      // no declaration
      "<?xml version=\"1.0\" standalone=\"yes\"?><svg/>",            // another declaration
      "<?xml version=\"1.0\"?><!DOCTYPE svg><svg/>",                 // a document type
      "<?xml version=\"1.0\"?><svg><path d=\"M&#48;\"/></svg>",      // a reference
      "<?xml version=\"1.0\"?><svg><a></b></svg>",                   // malformed
      "<?xml version=\"1.0\"?><svg xmlns=\"rel\"/>",                 // a relative namespace
      "<?xml version=\"1.0\"?><svg><path q:d=\"1\"/></svg>",         // an unknown prefix
      "<?xml version=\"1.0\"?><svg>x</svg><!-- after -->",           // a comment after the root
      "<?xml version=\"1.0\"?><svg>a\r\nb</svg>",                    // a carriage return in a text
  };
  for (const char* svg : refused) {
    metafold_svg_text_merge::STextMerge merge;
    EXPECT_FALSE(metafold_svg_text_merge::oMergeInText(svg, merge)) << svg;
  }
  // Nesting deeper than the parser takes, a name or a value beyond its limits.
  std::string deep = "<?xml version=\"1.0\"?><svg>";
  for (int i = 0; i < 300; ++i) deep += "<g>";
  for (int i = 0; i < 300; ++i) deep += "</g>";
  const std::string longName = "<?xml version=\"1.0\"?><svg><" + std::string(60000, 'g') + "/></svg>";
  const std::string longValue = "<?xml version=\"1.0\"?><svg><path d=\"" + std::string(11000000, '1') + "\"/></svg>";
  for (const std::string& svg : {deep + "</svg>", longName, longValue}) {
    metafold_svg_text_merge::STextMerge merge;
    EXPECT_FALSE(metafold_svg_text_merge::oMergeInText(svg, merge)) << svg.substr(0, 80);
  }
}

TEST(MetafoldSvgTextMerge, CharactersThatNeedALookAreFoundAtAnyPlace) {
  using metafold_svg_text_merge_tests::oSameBothWays;
  // Each piece in a path's data and in a text, at every place of a value
  // longer than the scan's steps: references, marks and quotes are read as
  // text, controls and bytes beyond ASCII are left to the document layer.
  const struct {
    const char* pcPiece;
    bool oAsText;
  } pieces[] = {{"&amp;", true},  {"&lt;", true},   {">", true},      {"'", true},
                {"\x01", false}, {"\x7F", false}, {"\xC3\xA9", false}};
  for (const auto& piece : pieces) {
    for (std::size_t place = 0; place <= 40; ++place) {
      const std::string value = std::string(place, '1') + piece.pcPiece + std::string(40 - place, '2');
      const std::string svg = "<?xml version=\"1.0\"?>\r\n<svg xmlns=\"http://www.w3.org/2000/svg\">\r\n<path d=\"M" +
                              value +
                              "\" style=\"fill:none;stroke:#000\"/>\r\n<path d=\"M2,2\" style=\"fill:none;stroke:#000\"/>"
                              "\r\n<text>" +
                              value + "</text>\r\n</svg>\r\n";
      bool merged = false;
      EXPECT_EQ(oSameBothWays(svg, merged), piece.oAsText) << svg;
      if (piece.oAsText) {
        EXPECT_TRUE(merged) << svg;
      }
    }
  }
}
