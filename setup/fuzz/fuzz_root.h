// A private folder of the fuzzing process as current folder, system root
// and registry store, removed when the process ends; message boxes answer
// at once.
#pragma once

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "fenestra/messages.h"

namespace fuzz_root {

inline int NoBox(const wchar_t*, const wchar_t*, UINT, LANGID) { return 1; }

inline std::string& rsFolder() {
  static std::string folder;
  return folder;
}

inline void RemoveFolder() {
  std::error_code ignored;
  std::filesystem::remove_all(rsFolder(), ignored);
}

// Once per process; the folder's path.
inline const std::string& rsEnterFolder() {
  static const bool entered = [] {
    std::string pattern = (std::filesystem::temp_directory_path() / "setup-fuzz-XXXXXX").string();
    if (!mkdtemp(pattern.data()) || chdir(pattern.c_str()) != 0) std::abort();
    rsFolder() = pattern;
    std::atexit(RemoveFolder);
    setenv("ZERAN_SETUP_ROOT", pattern.c_str(), 1);
    setenv("ZERAN_REGISTRY_DIR", pattern.c_str(), 1);
    SetMessageBoxFunction(NoBox);
    return true;
  }();
  (void)entered;
  return rsFolder();
}
}  // namespace fuzz_root
