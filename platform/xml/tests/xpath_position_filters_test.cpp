// The filters by position of parenthesised expressions, written with
// position() so that their evaluation leaves the compiled expression as it
// is; everything else in the text stays as it stands.
#include "xpath_position_filters.h"

#include <gtest/gtest.h>

#include <string>

namespace xpath_position_filters_test {

struct SFilterCase {
  const char* text;
  const char* expected;
  bool namesDecimalFormat = false;
};

TEST(XPathPositionFilters, ExpressionsAndPatterns) {
  const SFilterCase cases[] = {
      {"(a | b)[1]", "(a | b)[position() = 1]"},
      {"(a|b)[last()]", "(a|b)[position() = last()]"},
      {"(a|b) [ last ( ) ]", "(a|b) [ position() = last ( ) ]"},
      {"(a|b)[ 1 ]", "(a|b)[ position() = 1 ]"},
      {"(a|b)[1.0]", "(a|b)[position() = 1.0]"},
      {"(a|b)[01]", "(a|b)[position() = 01]"},
      {"(a|b)[.1e1]", "(a|b)[position() = .1e1]"},
      {"(a|b)[(1)]", "(a|b)[position() = (1)]"},
      {"(a|b)[2]", "(a|b)[position() = 2]"},  // any number: the same meaning
      {"((a|b)|c)[1]", "((a|b)|c)[position() = 1]"},
      {"((a|b)[1] | c)[last()]", "((a|b)[position() = 1] | c)[position() = last()]"},
      {"(a|b)[last()][1]", "(a|b)[position() = last()][position() = 1]"},
      {"(a|b)[@x][1]", "(a|b)[@x][position() = 1]"},
      {"(a|b)[1]/c[1]", "(a|b)[position() = 1]/c[1]"},
      {"concat('(a|b)[1]', (a|b)[1], \")[last()]\")", "concat('(a|b)[1]', (a|b)[position() = 1], \")[last()]\")"},
      {"x[(a|b)[1]]", "x[(a|b)[position() = 1]]"},
      {"a and (b|c)[1]", "a and (b|c)[position() = 1]"},
      {"2 * (a|b)[1] div 2", "2 * (a|b)[position() = 1] div 2"},
      {"$v/(a|b)[1]", "$v/(a|b)[position() = 1]"},
      // Step predicates and filters of a call's or a variable's value stay.
      {"a[1]", "a[1]"},
      {"preceding::x[1]", "preceding::x[1]"},
      {"preceding-sibling::node()[1][not(self::p)]", "preceding-sibling::node()[1][not(self::p)]"},
      {"text()[last()]", "text()[last()]"},
      {"processing-instruction('p')[1]", "processing-instruction('p')[1]"},
      {"key('ids', @ref)[1]", "key('ids', @ref)[1]"},
      {"$v[1]", "$v[1]"},
      {"(a|b)[-1]", "(a|b)[-1]"},
      {"(a|b)[last() - 1]", "(a|b)[last() - 1]"},
      {"(a|b)[my:last()]", "(a|b)[my:last()]"},
      {"(a|b)[x]", "(a|b)[x]"},
      // Text it cannot read stays from there on.
      {"(a|b)[1", "(a|b)[1"},
      {"(a|b))[1]", "(a|b))[1]"},
      {"(a|b)[1] = 'open", "(a|b)[position() = 1] = 'open"},
      {"format-number(1, '#')", "format-number(1, '#')"},
      {"format-number(1, '#', 'money')", "format-number(1, '#', 'money')", true},
      {"format-number(f(1, 2), '#')", "format-number(f(1, 2), '#')"},
  };
  for (const SFilterCase& c : cases) {
    const SXPathForSharing result = XPathForSharing(c.text);
    EXPECT_EQ(result.sText, c.expected) << c.text;
    EXPECT_EQ(result.oNamesDecimalFormat, c.namesDecimalFormat) << c.text;
  }
}

TEST(XPathPositionFilters, AttributeValueTemplates) {
  const SFilterCase cases[] = {
      {"x{(a|b)[1]}y", "x{(a|b)[position() = 1]}y"},
      {"(a|b)[1]", "(a|b)[1]"},
      {"{{(a|b)[1]}}", "{{(a|b)[1]}}"},
      {"{'}'}{(a|b)[last()]}", "{'}'}{(a|b)[position() = last()]}"},
      {"{(a|b)[1]", "{(a|b)[1]"},
      {"{format-number(1, '#', 'money')}", "{format-number(1, '#', 'money')}", true},
  };
  for (const SFilterCase& c : cases) {
    const SXPathForSharing result = AttributeTemplateForSharing(c.text);
    EXPECT_EQ(result.sText, c.expected) << c.text;
    EXPECT_EQ(result.oNamesDecimalFormat, c.namesDecimalFormat) << c.text;
  }
}

}  // namespace xpath_position_filters_test
