// What a check request names: the ids of files (check kinds 1 and 2) or TOCs
// (kind 4) in the session's project and the checks ticked as bits; the
// server answers one log line per id and bit.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "rpcmain/records_basic.h"
#include "store/database.h"

namespace devserver {

// False with the first requested id that the project does not hold.
bool oAllCheckIdsKnown(CServerDatabase& database, std::int32_t projectId, std::int32_t kind, const SIntList* ids,
                       std::int32_t& unknown);
// The log lines of the request, id by id, lowest bit first.
std::vector<std::wstring> vRequestedCheckLines(std::int32_t bits, std::int32_t kind, const SIntList* ids);

}  // namespace devserver
