// The part of a transformation result that a FrameMaker XML file keeps:
// everything from the start tag of the root element on. What comes before
// it (declaration, document type declaration with its internal subset,
// comments, processing instructions, white space) is passed over by
// markup, so a "<dmodule " inside any of them is not taken for the root.
#pragma once

#include <cstddef>
#include <string>

namespace pressel_output {
// The offset of the root's start tag; npos when the text has none (it ends
// inside the prolog, or holds no element).
std::size_t uFindRootStart(const std::string& text);
}  // namespace pressel_output
