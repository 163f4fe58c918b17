// The sample's S1000D project beside "Sample": the S1000D commands are on
// (flag word 0x10004: S1000D commands, XML with a schema), the groups have
// the rights they have in "Sample", and it holds issue-4 data modules with their identification and status, one of
// them in a second issue, the business rules module (BREX) they cite, the
// TOC "Sample machine manual" over the description and the procedure, and a
// viewer publication of it, which gives the print edition (PDF) too.
#pragma once

#include <cstdint>
#include <filesystem>

#include "store/database.h"

namespace devserver {

// The project's id; the TOC's version is the user's.
std::int64_t FillS1000DSample(CServerDatabase& database, const std::filesystem::path& dataDir, std::int64_t dtdId,
                              std::int64_t userId, double now);

}  // namespace devserver
