// The sample's tables of contents and the documents added for them.
#pragma once

#include "store/database.h"

#include <cstdint>
#include <filesystem>

namespace devserver {

// Three TOCs of the project: "Sample publication" (title page, generated
// table of contents, chapters with documents and a sub-TOC reference, an
// appendix, an additional chapter with an additional file), "Common
// procedures" (its sub-TOC) and "Service manual" (never saved: stamp 0.5).
// The modules 1002 and 1003 get German versions in the folder, and 1004
// (English only) is in no TOC.
void FillSampleTocs(CServerDatabase& database, const std::filesystem::path& dataDir, std::int64_t projectId,
                    std::int64_t userId, std::int64_t folderId, double now);

}  // namespace devserver
