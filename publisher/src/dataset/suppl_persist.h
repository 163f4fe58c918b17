// The act lookup of a supplement run's unresolved reference.
#pragma once

#include <string>
#include <vector>

#include "pressel/creation.h"
#include "win/types.h"

class CDBCoreW;

namespace pressel_dataset_persist {
// The act ids of the status rows of the version (decimal text) whose code is
// one of the reference's non-empty codes, in the database's order; the
// values are bound, never spliced into the statement.
std::vector<DWORD> vLookupActIDs(CDBCoreW* db, const std::wstring& version, const SRefCode& ref);
}  // namespace pressel_dataset_persist
