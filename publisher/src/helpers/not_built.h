// Calls into components that later work fills: each writes the warning
// "<name>: not built yet" and gives the empty result.
#pragma once

#include "win/types.h"

namespace pressel_helpers {
// Writes the warning of a call that is not built yet.
void NotBuiltYet(const wchar_t* name);
}  // namespace pressel_helpers
