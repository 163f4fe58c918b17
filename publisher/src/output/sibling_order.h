// Where the module writer puts an element that a correction adds: in the
// order the schemas of both generations give the children of the parents
// whose content a correction completes (a module reference, its address
// items and its title), before the first sibling that must follow it.
#pragma once

#include "xml/node.h"

namespace pressel_output {
// Inserts the new element below the parent at its place; as last child
// where the parent's order does not name it.
CXmlNode InsertInOrder(CXmlNode parent, const CXmlNode& element);
}  // namespace pressel_output
