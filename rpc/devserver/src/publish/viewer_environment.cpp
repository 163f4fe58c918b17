/*
 * Copies the archive built with the server into a private folder below the data folder, replacing
 * an earlier copy.
 */
#include "publish/viewer_environment.h"

#include <fstream>

#include "paths/private_files.h"

namespace devserver {

bool oWriteViewerEnvironment(const std::filesystem::path& dataDir) {
  const std::filesystem::path folder = dataDir / "Publish" / "Leafscope";
  const std::filesystem::path archive = folder / "ZERAN_PublishIETD.zip";
  CreatePrivateFolder(folder);
  MakePrivateFile(archive);  // written into, so that it keeps its mode
  std::ifstream source(ZERAN_VIEWER_ENVIRONMENT, std::ios::binary);
  std::ofstream target(archive, std::ios::binary | std::ios::trunc);
  target << source.rdbuf();
  // A missing or empty source inserts no characters, which sets the target's failbit and gives
  // false.
  return source.good() && target.good();
}

}  // namespace devserver
