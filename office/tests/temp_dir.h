// A private temporary folder for one test, removed with everything in it.
#pragma once

#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

class CTempDir {
 public:
  CTempDir() {
    std::string pattern = (std::filesystem::temp_directory_path() / "calvo-test-XXXXXX").string();
    // mkdtemp replaces the X characters in place, so pattern then holds the real name. On failure
    // msPath stays empty, which the destructor tests before it removes anything.
    if (mkdtemp(pattern.data()) != nullptr) msPath = pattern;
  }
  ~CTempDir() {
    std::error_code ignored;
    // The overload with an error code keeps the destructor from throwing when something cannot be
    // removed.
    if (!msPath.empty()) std::filesystem::remove_all(msPath, ignored);
  }
  // A copy would remove the folder while the other object still uses it.
  CTempDir(const CTempDir&) = delete;
  CTempDir& operator=(const CTempDir&) = delete;
  std::string sPath(const std::string& name) const { return msPath + "/" + name; }
  std::wstring sWPath(const std::string& name) const {
    std::string path = sPath(name);
    // Each byte becomes one wide character, which suits ASCII paths only.
    return std::wstring(path.begin(), path.end());
  }

 private:
  std::string msPath;
};

inline std::string sReadAll(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

inline void WriteAll(const std::string& path, const std::string& bytes) {
  std::ofstream out(path, std::ios::binary);
  out << bytes;
}
