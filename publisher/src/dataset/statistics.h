// The statistics files of debug runs: a line per data module and graphic of
// the data set with the counts of their elements.
#pragma once

#include <array>
#include <string>

#include "win/types.h"

class CGraph;
class CMod;
class CPubDataSet;

// Writes "Log.Stats.Mod.csv" and "Log.Stats.Grf.csv" into the job folder:
// one line per data module and graphic of the data set (none without one),
// sorted by file name, below the header line. 36647 per file written, else
// 39018.
void WriteStatistics(const std::string& jobFolder, const CPubDataSet* dataSet);

namespace pressel_dataset {
// The element counts of a module's statistics line, from ApplicModels to CSNs.
std::array<DWORD, 13> vModStatCounts(const CMod& module);
// The hotspots and layers of a graphic with hotspots.
void GetGraphHotspotCounts(const CGraph& graphic, DWORD& hotspots, DWORD& layers);
}  // namespace pressel_dataset
