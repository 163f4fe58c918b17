// The names of the rights levels (a smaller level is more rights, 6 none) and
// the rights of a group as its projects store them.
#pragma once

#include "rpcmain/records_basic.h"
#include "store/database.h"

#include <string>

namespace devserver {

inline constexpr std::int32_t kLevelCount = 7;

// The level's name in the user-interface language; a level outside 0 to 6
// as its number.
std::wstring sLevelName(std::int32_t language, std::int32_t level);

// A group's rights: its row of the project when it has one there, else of
// its first project; a group of no project has none (flags 0, levels 6).
SUserRights RightsOfGroup(CServerDatabase& database, std::int64_t groupId, std::int32_t projectId);

}  // namespace devserver
