// Calls into components that later work fills: each writes the warning
// "<name>: not built yet" and gives the empty result.
#pragma once

#include "run/named_steps.h"

namespace pressel_helpers {
using pressel::steps::NotBuiltYet;
}  // namespace pressel_helpers
