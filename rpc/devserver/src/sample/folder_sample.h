// The sample's folder trees below the top folders "Data modules" and
// "Graphics", made as the sample's files name their folders.
#pragma once

#include <cstdint>
#include <string>

#include "store/database.h"

namespace devserver {

// The folder at a "\"-separated path below the top folder, made where it is
// missing; the top folder itself for an empty path.
std::int64_t iSampleFolder(CServerDatabase& database, std::int64_t project, bool graphics, std::int64_t top,
                           const std::string& path);

}  // namespace devserver
