#pragma once
// Line breaks inside the scripts that leave no blanks between their words
// and need a dictionary to find them: Thai, Lao, Khmer and Myanmar.

#include <cstddef>
#include <string>
#include <vector>

namespace fonts {

// A character of such a script.
bool oIsOfDictionaryScript(char32_t code);

// The byte offsets of the UTF-8 text before which a line may break, by
// Unicode's line breaking with the scripts' word dictionaries, ascending
// (0 and the end left out). Empty when the line breaker is not at hand.
std::vector<std::size_t> vLineBreakOffsets(const std::string& utf8);

}  // namespace fonts
