// What the publication procedures share: one stored instruction's kind and name.
#pragma once

#include "store/database.h"

#include <cstdint>
#include <string>

namespace devserver {

// False when the project holds no instruction of that id.
bool oReadPublication(CServerDatabase& database, std::int32_t projectId, std::int32_t id, std::int32_t& kind,
                      std::string& name);

}  // namespace devserver
