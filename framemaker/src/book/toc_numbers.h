// Reading the modules' numbers from the text of a generated table of
// contents: each entry is a number, a title line and further items up to
// one that ends with the host's tab 0x08.
#pragma once

#include <string>
#include <vector>

#include "book/book_model.h"

// The string items of each text frame, in reading order.
using CTocFrames = std::vector<std::vector<std::string>>;

// Gives each module whose title begins an entry's title line that entry's
// number, searching on after the last module found. A module that is not
// found leaves the search where it began, so the modules after it are
// still found; modules below level 0 or with a title that is empty,
// begins with "<" or is one blank are skipped. Debug lines with `debug`.
void AssignTocNumbers(const CTocFrames& frames, CBookNodeList& modules, bool debug);
