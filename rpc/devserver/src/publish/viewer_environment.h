// The viewer publishing environment archive that clients fetch before a
// viewer run: data folder + "/Publish/Leafscope/ZERAN_PublishIETD.zip".
#pragma once

#include <filesystem>

namespace devserver {

// Writes a small environment: the configuration template, both preview
// style sheets (with their placeholders) and the run log's style sheet.
// False when the archive could not be written.
bool oWriteViewerEnvironment(const std::filesystem::path& dataDir);

}  // namespace devserver
