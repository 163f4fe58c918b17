// The content word of the open project (`gProject.miOptions2`): which kinds
// of project data exist, so that the commands that need them are offered.
#pragma once

#include <cstdint>

inline constexpr std::int32_t kContentAttachTypes = 0x1;
inline constexpr std::int32_t kContentDocumentRules = 0x2;
inline constexpr std::int32_t kContentGraphicRules = 0x4;

// The word with bit set when count is above 0 and cleared otherwise, where
// the count went from none to some or back (before: the count when last
// known); any other change leaves the word as it is.
std::int32_t iContentAfterCount(std::int32_t word, std::int32_t bit, int before, int after);
