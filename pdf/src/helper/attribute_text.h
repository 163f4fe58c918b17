// The attribute reads of the SVG drawer and the style evaluation: the text
// sXMLGetAttrib gives (the value narrowed to 8 bits), read from the parsed
// element without a copy of the name or a round trip through wide text when
// the value is plain ASCII. Every other case takes sXMLGetAttrib itself.
#pragma once

#include <string>

class CXmlNode;

namespace folivo_attributes {

std::string sAttribText(const CXmlNode& element, const char* name);

}  // namespace folivo_attributes
