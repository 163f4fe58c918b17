// XPath texts of a style sheet written so that one compiled sheet can serve
// transformations on several threads at once.
//
// libxml2 evaluates a parenthesised expression filtered by a number or by
// last() (`(a | b)[1]`, `(a | b)[last()]`) on a shortcut that reorders the
// branches of a union under it inside the compiled expression, which other
// threads read meanwhile (one branch then counts twice, the other not at
// all). Written as `[position() = 1]` and `[position() = last()]`, which
// mean the same, such a filter takes the general path, which writes nothing.
// Step predicates (`a[1]`, `preceding::x[1]`, `node()[1]`) and filters of a
// function's or a variable's value take other paths and are left as they are.
#pragma once

#include <string>
#include <string_view>

struct SXPathForSharing {
  std::string sText;  // the text with the filters above rewritten
  // format-number is called with a decimal format's name: the XSLT library
  // then enters the name into the compiled sheet's dictionary during the run.
  bool oNamesDecimalFormat = false;
};

// An XPath expression or an XSLT pattern. Text it cannot read (an open
// literal, unbalanced brackets) is left as it is from there on.
SXPathForSharing XPathForSharing(std::string_view expression);

// An attribute value template: its expressions (`{…}`) as above, the rest
// (with the escapes `{{` and `}}`) as it stands.
SXPathForSharing AttributeTemplateForSharing(std::string_view value);
