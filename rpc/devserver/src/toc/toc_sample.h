// The sample project of the TOC editor.
#pragma once

#include "store/database.h"

#include <cstdint>
#include <filesystem>

namespace devserver {

// The project "Publications" (no groups, so that the sample project's lists
// stay as they are) with four modules (4002 and 4003 also in German, 4004 in
// no TOC) and three TOCs: "Sample publication" (title page, generated table
// of contents, chapters with documents and a sub-TOC reference, an appendix,
// an additional chapter with an additional file), its sub-TOC "Common
// procedures" and "Service manual" (never saved: stamp 0.5). Returns the
// project's id.
std::int64_t FillSampleTocs(CServerDatabase& database, const std::filesystem::path& dataDir, std::int64_t dtdId,
                            std::int64_t userId, double now);

}  // namespace devserver
