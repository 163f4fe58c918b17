// What the publication procedures and the sample share: one stored
// instruction's kind and name, and the storing of a new instruction.
#pragma once

#include "rpcmain/records_toc.h"
#include "store/database.h"

#include <cstdint>
#include <string>

namespace devserver {

// False when the project holds no instruction of that id.
bool oReadPublication(CServerDatabase& database, std::int32_t projectId, std::int32_t id, std::int32_t& kind,
                      std::string& name);

// Stores the record (name, kind, format, flags, text slots) as a new
// instruction of the project; gives its id.
std::int64_t iInsertPublication(CServerDatabase& database, std::int64_t projectId, const SPublication& record);

}  // namespace devserver
