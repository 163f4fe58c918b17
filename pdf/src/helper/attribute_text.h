// The attribute reads of the SVG drawer, the style evaluation and the
// layout: the text sXMLGetAttrib gives (the value narrowed to 8 bits), read
// from the parsed element without a copy of the name or a round trip through
// wide text when the value is plain ASCII. Every other case takes
// sXMLGetAttrib itself.
#pragma once

#include <cstddef>
#include <cstdint>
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
// Up to 32 qualified names of attributes (an array that outlives the set),
// found by the first letter of an attribute's name: an element's attributes
// that are not asked for are passed over with one look-up each.
class CAttribNameSet {
 public:
  template <std::size_t N>
  constexpr explicit CAttribNameSet(const char* const (&names)[N]) : mpNames(names), muCount(N) {
    static_assert(N <= 32, "one bit a name");
    for (std::size_t i = 0; i < N; ++i) muByFirst[static_cast<unsigned char>(names[i][0]) & 127] |= std::uint32_t{1} << i;
  }
  const char* pName(std::size_t index) const { return mpNames[index]; }
  std::size_t uCount() const { return muCount; }
  // The names whose first letter is that one (bit i for name i), and maybe
  // others.
  std::uint32_t uStartingWith(char first) const { return muByFirst[static_cast<unsigned char>(first) & 127]; }

 private:
  const char* const* mpNames;
  std::size_t muCount;
  std::uint32_t muByFirst[128] = {};
};
// The attributes of the element whose qualified name is one of the names,
// in the element's order, viewed in one walk: their texts are what
// sAttribText gives. Gives how many were put into out (at most
// names.uCount(), as names are unique in an element), or kNotViewed when the
// element is not a parsed element or such a value is not one piece of plain
// ASCII text.
constexpr std::size_t kNotViewed = static_cast<std::size_t>(-1);
std::size_t uViewAttribTexts(const CXmlNode& element, const CAttribNameSet& names, SAttribValue* out);
// The element's qualified name as sToString(element.sNodeName()) gives it,
// read from the parsed element when it is plain ASCII.
std::string sElementName(const CXmlNode& element);

}  // namespace folivo_attributes
