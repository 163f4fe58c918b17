// The blanks of a module that a load without white space drops but that are
// text: the space between two inline elements.
#pragma once

class CXmlNode;

namespace pressel_mod {
// Removes below node every text made only of white space, except inside
// xml:space="preserve" and where it is a word space of mixed content: in an
// element that also holds other text, or a blank without a line break
// between two elements. Line-broken blanks between elements of structure
// (the layout of the file) go.
void RemoveLayoutBlanks(const CXmlNode& node);
}  // namespace pressel_mod
