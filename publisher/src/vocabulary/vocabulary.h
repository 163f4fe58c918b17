// The two generation instances and the engine's own names, built once.
#pragma once

#include <array>
#include <string>

#include "pressel/tag.h"

struct SVocabulary {
  SVocabulary();
  CTag2 mCTag2;
  CTag4 mCTag4;
  bool moTagInit = false;
};

// The vocabulary, built at its first use (a run builds it ahead, beside its
// start).
const SVocabulary& rGetVocabulary();

// The engine's own annotation attribute names, filled by CTag::oInitTag.
std::array<std::wstring, CTag::eVXNameCount>& rGetVXNames();
