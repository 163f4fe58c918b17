// The attribute reads of the SVG drawer, the style evaluation and the
// layout: the text sXMLGetAttrib gives (the value narrowed to 8 bits), read
// from the parsed element without a copy of the name or a round trip through
// wide text when the value is plain ASCII. Every other case takes
// sXMLGetAttrib itself.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

class CXmlNode;

namespace folivo_attributes {

std::string sAttribText(const CXmlNode& element, const char* name);
// The same text without a copy when the value is one piece of plain ASCII
// (a view into the element's document, valid while the document is
// loaded); any other value is put into storage and viewed there.
std::string_view svAttribView(const CXmlNode& element, const char* name, std::string& storage);
// The texts of count attributes in one walk over the element's attributes:
// values[i] is what sAttribText(element, names[i]) gives. For elements that
// are read for many names of which few are set.
void ReadAttribTexts(const CXmlNode& element, const char* const* names, std::size_t count, std::string* values);
// One attribute gathered by uViewAttribTexts: the index of its name in the
// names asked for and its text, a view into the element's document.
struct SAttribValue {
  std::size_t uName = 0;
  std::string_view svText;
};
// The attributes of the element whose qualified name is one of count names,
// in the element's order, viewed in one walk: their texts are what
// sAttribText gives. Gives how many were put into out (at most count, as
// names are unique in an element), or kNotViewed when the element is not a
// parsed element or such a value is not one piece of plain ASCII text.
constexpr std::size_t kNotViewed = static_cast<std::size_t>(-1);
std::size_t uViewAttribTexts(const CXmlNode& element, const char* const* names, std::size_t count, SAttribValue* out);
// The element's qualified name as sToString(element.sNodeName()) gives it,
// read from the parsed element when it is plain ASCII.
std::string sElementName(const CXmlNode& element);

}  // namespace folivo_attributes
