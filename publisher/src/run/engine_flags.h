// Process-wide flags of the run driver, not exported.
#pragma once

#include <atomic>

// The SGML parser's shared state must be freed at clean-up.
extern std::atomic<bool> gPubCleanUpSP;
