// Calls into components that later work fills: each writes the warning
// "<name>: not built yet" and gives the empty result.
#pragma once

#include <array>

#include "run/named_steps.h"
#include "win/types.h"

class CGraph;
class CMod;

namespace pressel_helpers {
using pressel::steps::NotBuiltYet;

// The element counts of a module's statistics line, from ApplicModels to CSNs.
std::array<DWORD, 13> vModStatCounts(const CMod& module);
// The hotspots and layers of a graphic with hotspots.
void GetGraphHotspotCounts(const CGraph& graphic, DWORD& hotspots, DWORD& layers);
}  // namespace pressel_helpers
