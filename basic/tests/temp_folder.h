// A temporary folder made for one test and removed with everything in it.
#pragma once

#include <stdlib.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <string>

class CTempFolder {
 public:
  CTempFolder() {
    std::string pattern = std::filesystem::temp_directory_path().string() + "/fundel-test-XXXXXX";
    // A failure does not throw here but leaves the path empty, which Path() then shows.
    msPath = mkdtemp(pattern.data()) ? pattern : std::string();
  }
  ~CTempFolder() {
    std::error_code ec;
    // A test may have taken rights away from the folder; without them its content could not be
    // deleted.
    std::filesystem::permissions(msPath, std::filesystem::perms::owner_all, ec);
    std::filesystem::remove_all(msPath, ec);
  }
  const std::string& Path() const { return msPath; }
  std::string operator/(const std::string& name) const { return msPath + "/" + name; }
  // Turns each byte into one wide character, which gives the right path as long as it is ASCII. An
  // empty name means the folder itself.
  std::wstring Wide(const std::string& name = "") const {
    std::string p = name.empty() ? msPath : msPath + "/" + name;
    return std::wstring(p.begin(), p.end());
  }

 private:
  std::string msPath;
};

inline void PutFile(const std::string& path, const std::string& bytes) {
  // Missing parent folders are made first, since opening the stream would not create them.
  std::filesystem::create_directories(std::filesystem::path(path).parent_path());
  std::ofstream(path, std::ios::binary) << bytes;
}

// A file that cannot be opened reads as an empty string, just like an empty file.
inline std::string GetFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}
