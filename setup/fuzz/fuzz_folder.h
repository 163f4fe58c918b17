// The private folder of a fuzz target: current folder, system root and
// registry store of the process, removed when the process ends.
#pragma once

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "fenestra/messages.h"

namespace fuzz_folder {
inline int NoBox(const wchar_t*, const wchar_t*, UINT, LANGID) { return 1; }

inline std::string& rsFolder() {
  static std::string folder;
  return folder;
}

inline void RemoveFolder() {
  std::error_code ignored;
  std::filesystem::remove_all(rsFolder(), ignored);
}

// Once per process: the folder made from the name pattern, entered; message
// boxes answer at once.
inline void Enter(const char* pattern) {
  std::string path = (std::filesystem::temp_directory_path() / pattern).string();
  if (!mkdtemp(path.data()) || chdir(path.c_str()) != 0) std::abort();
  rsFolder() = path;
  std::atexit(RemoveFolder);
  setenv("ZERAN_SETUP_ROOT", path.c_str(), 1);
  setenv("ZERAN_REGISTRY_DIR", path.c_str(), 1);
  SetMessageBoxFunction(NoBox);
}
}  // namespace fuzz_folder
