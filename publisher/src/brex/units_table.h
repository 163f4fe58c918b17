// The raw list of unit symbols from which the unit set is built.
#pragma once

#include <cstddef>

namespace pressel_brex {
extern const char* const gapcUnitSymbols[];
extern const std::size_t guUnitSymbolCount;
}  // namespace pressel_brex
