// A path the SVG conversion wrote in its own plain form, <path d="D"
// style="S"/> with nothing in D and S to escape: where it, its data and its
// style begin and end in the text written. The optimiser takes such paths
// as they stand instead of reading them again.
#pragma once

#include <cstddef>

struct SSvgWrittenPath {
  std::size_t uBegin = 0, uDataBegin = 0, uDataEnd = 0, uStyleBegin = 0, uStyleEnd = 0, uEnd = 0;
};

// Longer values the optimiser's text merge leaves to the document layer;
// no written path holds one.
constexpr std::size_t kSvgWrittenValueMax = 1000000;
