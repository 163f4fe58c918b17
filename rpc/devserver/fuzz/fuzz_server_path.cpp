// Server paths from the network: whatever the bytes, a resolved path stays
// inside the data folder.
#include "paths/server_paths.h"

#include <cstdint>
#include <cstdlib>
#include <string>

// Joins the input bytes in pairs, low byte first, into a wide path and resolves it against both
// bases. A refusal is fine; an accepted path that leaves the data folder or is that folder itself
// aborts, which the fuzzer reports.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const std::filesystem::path dataDir = "/zeran-data";
  std::wstring path;
  for (std::size_t i = 0; i + 1 < size; i += 2) path += static_cast<wchar_t>(data[i] | (data[i + 1] << 8));
  for (auto base : {devserver::EPathBase::eFiles, devserver::EPathBase::eTemp}) {
    std::filesystem::path local;
    std::wstring error;
    if (!devserver::oResolveServerPath(dataDir, path, base, local, error)) continue;
    const std::filesystem::path normal = local.lexically_normal();
    const auto relative = normal.lexically_relative(dataDir);
    if (relative.empty() || *relative.begin() == ".." || normal == dataDir) std::abort();
  }
  return 0;
}
