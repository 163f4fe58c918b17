// Calls into components that later work fills: each writes the warning
// "<name>: not built yet" and gives the empty result.
#pragma once

#include <array>

#include "win/types.h"

class CGraph;
class CMod;

namespace pressel_helpers {
// Writes the warning of a call that is not built yet.
void NotBuiltYet(const wchar_t* name);

// The element counts of a module's statistics line, from ApplicModels to CSNs.
std::array<DWORD, 13> vModStatCounts(const CMod& module);
// The hotspots and layers of a graphic with hotspots.
void GetGraphHotspotCounts(const CGraph& graphic, DWORD& hotspots, DWORD& layers);
}  // namespace pressel_helpers
