// A temporary folder for a benchmark's files, removed with everything in it,
// and the writing of a file below it.
#pragma once

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace pressel_bench_files {
// Writes the file, its folders made first.
inline void Put(const std::filesystem::path& path, const std::string& text) {
  std::filesystem::create_directories(path.parent_path());
  std::ofstream(path, std::ios::binary) << text;
}

class CBenchFolder {
 public:
  explicit CBenchFolder(const char* prefix) {
    std::string pattern = (std::filesystem::temp_directory_path() / (std::string(prefix) + "-XXXXXX")).string();
    if (mkdtemp(pattern.data()) == nullptr) std::abort();
    mPath = pattern;
  }
  ~CBenchFolder() {
    std::error_code ec;
    std::filesystem::remove_all(mPath, ec);
  }
  CBenchFolder(const CBenchFolder&) = delete;
  CBenchFolder& operator=(const CBenchFolder&) = delete;
  const std::filesystem::path& rPath() const { return mPath; }

 private:
  std::filesystem::path mPath;
};
}  // namespace pressel_bench_files
