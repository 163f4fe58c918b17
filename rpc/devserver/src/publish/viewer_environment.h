// The viewer publishing environment archive that clients fetch before a
// viewer run: data folder + "/Publish/Leafscope/ZERAN_PublishIETD.zip".
#pragma once

#include <filesystem>

namespace devserver {

// Places the archive built with the server (ZERAN_VIEWER_ENVIRONMENT): the
// publisher's settings of the source tree as the configuration template
// "__WorkPublish/Publish_ZERAN.xml", its style sheets "__WorkPublish/css",
// both preview style sheets (with their placeholders) and the run log's
// style sheet. False when the archive could not be placed.
bool oWriteViewerEnvironment(const std::filesystem::path& dataDir);

}  // namespace devserver
