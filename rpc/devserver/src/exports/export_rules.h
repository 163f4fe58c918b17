// The project's rules that shape an export: the master/slave rule of a file
// name as the file references carry it.
#pragma once

#include <cstdint>
#include <string>

#include "store/database.h"

namespace devserver {

// "s:<slave>|<slave>" when the file's extension is a master of the kind,
// else "m:<master>|..." when it is a slave, else ""; extensions in lower
// case without the dot.
std::string sMasterSlaveRule(CServerDatabase& database, std::int32_t projectId, bool documents,
                             const std::string& fileName);

}  // namespace devserver
