// Number, word and colour texts of the readable listing.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>

#include "fundel/numbers.h"
#include "metafold/state.h"

namespace metafold_listing {

inline std::string txI(int v) { return sGetStrIntA(v); }
inline std::string txU(std::int64_t v) { return sGetStrA(static_cast<DWORD>(v)); }
inline std::string txG(double v) { return sGetStrDblA(v, "%g"); }
inline std::string txF(double v) { return sGetStrDblA(v, "%.5f"); }

// The word of v in the list, or otherwise.
struct SName {
  int iValue;
  const char* pcWord;
};
inline const char* pcWordOf(int v, std::initializer_list<SName> words, const char* otherwise = "???") {
  for (const SName& w : words)
    if (w.iValue == v) return w.pcWord;
  return otherwise;
}

// A colour stored as one value, red in the low byte: RGB(r, g, b) with
// direct colour in force at listing time, else the colour index.
inline std::string sStoredColor(const SGlobalParams& state, std::int64_t stored) {
  const auto value = static_cast<DWORD>(stored);
  if (!state.oDirectColor) return txU(value);
  return "RGB(" + txU(value & 0xFF) + ", " + txU((value >> 8) & 0xFF) + ", " + txU((value >> 16) & 0xFF) + ")";
}

}  // namespace metafold_listing
