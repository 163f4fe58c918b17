// The sample content of an empty data folder: the users "admin" (server
// administration) and "author", two groups, the project "Sample" on the
// S1000D XML schema with folder trees three levels deep, three data modules
// and two graphics in two versions (one checked out by "author"), GIF
// previews of every graphic, a table of contents and two publication
// instructions.
#pragma once

#include "store/database.h"

#include <filesystem>
#include <string>

namespace devserver {

// False, changing nothing, when the database holds users already. Both users
// get the password, stored encoded as the client sends it. With s1000d the
// S1000D project comes last (sample/s1000d_sample.h).
bool oFillSample(CServerDatabase& database, const std::filesystem::path& dataDir, const std::string& password,
                 bool s1000d = false);

}  // namespace devserver
