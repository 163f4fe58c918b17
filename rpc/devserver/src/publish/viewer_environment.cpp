#include "publish/viewer_environment.h"

#include <system_error>

namespace devserver {

bool oWriteViewerEnvironment(const std::filesystem::path& dataDir) {
  namespace fs = std::filesystem;
  const fs::path folder = dataDir / "Publish" / "Leafscope";
  std::error_code error;
  fs::create_directories(folder, error);
  return fs::copy_file(ZERAN_VIEWER_ENVIRONMENT, folder / "ZERAN_PublishIETD.zip", fs::copy_options::overwrite_existing,
                       error) &&
         !error;
}

}  // namespace devserver
