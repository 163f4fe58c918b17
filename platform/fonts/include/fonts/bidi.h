// Bidirectional text by FriBidi: the direction of a character, the mirror
// of a bracket, and the visual order of one line of a paragraph.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace fonts {

// The strong direction of the character: 1 right to left (Hebrew, Arabic,
// ...), 0 left to right, -1 none (digits, punctuation, blanks, marks).
int iGetStrongDirection(char32_t code);

// The character drawn for it in right-to-left text ("(" for ")"); itself
// when it has no mirror.
char32_t cGetMirror(char32_t code);

// One line of a paragraph in visual order: the embedding level of each
// character (odd: right to left) and, from the left, the logical index of
// each character.
struct SBidiLine {
  std::vector<unsigned char> vLevels;
  std::vector<std::size_t> vVisual;
};

// The levels of the line of count characters from first in a paragraph of
// the given direction, resolved over the whole paragraph (brackets paired
// across lines, a neutral at the line's end taking the direction of the
// text after it; the line's trailing blanks at the paragraph's level), and
// the line's visual order. False, with the line left to right in logical
// order, when every character of the line is at level 0.
bool oOrderBidiLine(const std::u32string& paragraph, std::size_t first, std::size_t count, bool rightToLeft,
                    SBidiLine& order);

}  // namespace fonts
