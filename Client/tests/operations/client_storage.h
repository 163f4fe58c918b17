// The sample server keeps its files by name; the client asks for a file
// under its storage path (project, kind folder, name with the file id).
// The tests put a copy there before the client fetches it.
#pragma once

#include <algorithm>
#include <filesystem>

#include "quillon/operations/docum.h"

namespace optest {

inline void StoreForClient(const std::filesystem::path& serverFolder, CDocumAction& row) {
  std::wstring storage = row.rsGetStoragePath();
  std::replace(storage.begin(), storage.end(), L'\\', L'/');
  const std::filesystem::path target = serverFolder / "Files" / std::filesystem::path(storage);
  std::filesystem::create_directories(target.parent_path());
  std::filesystem::copy_file(serverFolder / "Files" / "Sample" / std::filesystem::path(row.msFileName), target,
                             std::filesystem::copy_options::overwrite_existing);
}

}  // namespace optest
