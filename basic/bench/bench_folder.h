// A scratch folder for one benchmark run, and the sizes the runs use.
#pragma once

#include <stdlib.h>

#include <cstdlib>
#include <filesystem>
#include <string>

// A size from the environment (so a run can be made smaller), else the default.
inline long lBenchSize(const char* variable, long fallback) {
  const char* value = std::getenv(variable);
  return value && *value ? std::atol(value) : fallback;
}

class CBenchFolder {
 public:
  CBenchFolder() {
    std::string pattern = std::filesystem::temp_directory_path().string() + "/fundel-bench-XXXXXX";
    msPath = mkdtemp(pattern.data()) ? pattern : std::string();
  }
  ~CBenchFolder() {
    std::error_code ec;
    std::filesystem::remove_all(msPath, ec);
  }
  const std::string& Path() const { return msPath; }

 private:
  std::string msPath;
};
