// The supplement rows of the version the writer fills.
#pragma once

#include "pressel/pubdb_files.h"

class CDBPublish;

namespace pressel_pubdb_suppls {
// Persists every supplement of the run's data set with the writer's
// connection and tables; in a supplement run the unresolved references are
// searched in the status rows of the latest version's release.
void PersistSupplRows(CDBPublish& writer, TFileHashPair& hashes);
}  // namespace pressel_pubdb_suppls
