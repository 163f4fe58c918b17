// What the fill of a version reads of the run for its files.
#pragma once

class CPubDataSet;

namespace pressel_pubdb_version_files {
// The writer's data set, else the run's; null without either.
CPubDataSet* pDataSetOf(CPubDataSet* own);
}  // namespace pressel_pubdb_version_files
