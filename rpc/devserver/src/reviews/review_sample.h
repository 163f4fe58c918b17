// Attachments and in-process reviews for the client's dialog tests, added
// to the sample project before the server starts (the sample itself stays
// as other tests know it).
#pragma once

#include "store/database.h"

#include <cstdint>
#include <filesystem>

namespace devserver {

// Two attachment types ("Manual" with a description, "Photo"); on module
// 1101 (English) issue 1: "manual.pdf", "retired.txt" (deleted), "tool.exe",
// "plain.bin" (an ELF head) and "../x"; on issue 2 "photo.png"; on graphic
// 2101 "diagram.svg". Reviews of 1101: issue 1 a request "q" (form with
// "@cage" only) and an interim response "i" (form with "@ncage" only), issue
// 2 a request "5"; four review imports; module 1104 deactivated. Returns the type id of "Manual".
std::int64_t FillSampleReviews(CServerDatabase& database, const std::filesystem::path& dataDir,
                               std::int64_t projectId, std::int64_t userId, double now);

}  // namespace devserver
