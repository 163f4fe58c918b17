// Calls into components that later work fills: each writes the warning
// "<name>: not built yet" and gives the empty result.
#pragma once

namespace pressel_helpers {
void NotBuiltYet(const wchar_t* name);
}  // namespace pressel_helpers
