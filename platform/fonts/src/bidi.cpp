// Bidirectional text by FriBidi.
#include "fonts/bidi.h"

#include <fribidi.h>

#include <numeric>

namespace fonts {

// Arabic letters have a bidi type apart from other right-to-left letters, yet both count as
// letters and as right-to-left, so both give 1. A digit such as "5" is no letter and leaves at the
// first test.
int iGetStrongDirection(char32_t code) {
  const FriBidiCharType type = fribidi_get_bidi_type(code);
  if (!FRIBIDI_IS_LETTER(type)) return -1;
  return FRIBIDI_IS_RTL(type) ? 1 : 0;
}

char32_t cGetMirror(char32_t code) {
  FriBidiChar mirror = code;
  return fribidi_get_mirror_char(code, &mirror) ? static_cast<char32_t>(mirror) : code;
}

bool oOrderBidiLine(const std::u32string& paragraph, std::size_t first, std::size_t count, bool rightToLeft,
                    SBidiLine& order) {
  // Level 0 and the identity order are filled in first, so each early return below leaves an order
  // the caller can use as it is.
  order.vLevels.assign(count, 0);
  order.vVisual.resize(count);
  std::iota(order.vVisual.begin(), order.vVisual.end(), std::size_t{0});
  if (count == 0 || first + count > paragraph.size()) return false;
  const std::size_t size = paragraph.size();
  std::vector<FriBidiChar> chars(paragraph.begin(), paragraph.end());
  std::vector<FriBidiCharType> types(size);
  std::vector<FriBidiBracketType> brackets(size);
  std::vector<FriBidiLevel> levels(size);
  const auto n = static_cast<FriBidiStrIndex>(size);
  fribidi_get_bidi_types(chars.data(), n, types.data());
  fribidi_get_bracket_types(chars.data(), n, types.data(), brackets.data());
  FriBidiParType base = rightToLeft ? FRIBIDI_PAR_RTL : FRIBIDI_PAR_LTR;
  if (!fribidi_get_par_embedding_levels_ex(types.data(), brackets.data(), n, &base, levels.data())) return false;
  std::vector<FriBidiStrIndex> map(size);
  // The map runs over the whole paragraph because FriBidi permutes the line's entries in place, at
  // their paragraph positions.
  std::iota(map.begin(), map.end(), FriBidiStrIndex{0});
  // Reordering also sets the line's trailing blanks to the paragraph's
  // level; a combining mark stays where its base is, so that each run of
  // one level is turned whole.
  if (!fribidi_reorder_line(0, types.data(), static_cast<FriBidiStrIndex>(count), static_cast<FriBidiStrIndex>(first),
                            base, levels.data(), nullptr, map.data()))
    return false;
  bool reordered = false;
  for (std::size_t i = 0; i < count; ++i) {
    order.vLevels[i] = static_cast<unsigned char>(levels[first + i]);
    // The map holds paragraph indexes, the result line indexes: with first 4 and three
    // right-to-left characters, the entries 6, 5, 4 become 2, 1, 0.
    order.vVisual[i] = static_cast<std::size_t>(map[first + i]) - first;
    // Levels decide, not moved characters: Latin text at level 2 in a right-to-left paragraph also
    // gives true.
    reordered = reordered || levels[first + i] != 0;
  }
  return reordered;
}

}  // namespace fonts
