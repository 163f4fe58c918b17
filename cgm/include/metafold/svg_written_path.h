// A path the SVG conversion wrote in its own plain form, <path d="D"
// style="S"/> with nothing in D and S to escape: where it begins and where
// its data and its style end in the text written (the rest follows from the
// form). The optimiser takes such paths as they stand instead of reading
// them again.
#pragma once

#include <cstddef>
#include <cstdint>

struct SSvgWrittenPath {
  static constexpr std::size_t kDataOffset = 9;   // <path d="
  static constexpr std::size_t kStyleOffset = 9;  // " style="
  static constexpr std::size_t kCloseLength = 3;  // "/>
  std::uint32_t uBegin = 0, uDataEnd = 0, uStyleEnd = 0;
  std::size_t uGetDataBegin() const { return uBegin + kDataOffset; }
  std::size_t uGetStyleBegin() const { return uDataEnd + kStyleOffset; }
  std::size_t uGetEnd() const { return uStyleEnd + kCloseLength; }
};

// Longer values the optimiser's text merge leaves to the document layer;
// no written path holds one.
constexpr std::size_t kSvgWrittenValueMax = 1000000;
// The merge leaves longer texts to the document layer: no path is noted
// whose end lies beyond.
constexpr std::size_t kSvgWrittenTextMax = 0x7FFFFFFF;
