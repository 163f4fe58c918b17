// A temporary folder made for one test and removed with everything in it.
#pragma once

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

// Owns its folder from construction to destruction. Copying is forbidden because two owners would
// delete the same folder.
class CTempDir {
 public:
  CTempDir() {
    std::string pattern = (std::filesystem::temp_directory_path() / "fundel-test-XXXXXX").string();
    // mkdtemp replaces the X characters in place, so the pattern holds the real path afterwards.
    if (!mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp failed");
    mPath = pattern;
  }
  ~CTempDir() {
    std::error_code ec;
    // The overload with an error code does not throw on a failed removal, which a destructor must
    // not do.
    std::filesystem::remove_all(mPath, ec);
  }
  CTempDir(const CTempDir&) = delete;
  CTempDir& operator=(const CTempDir&) = delete;

  std::string sPath(const std::string& name) const { return (mPath / name).string(); }
  std::string sWrite(const std::string& name, const std::string& content) const {
    std::ofstream(sPath(name), std::ios::binary) << content;
    return sPath(name);
  }

 private:
  std::filesystem::path mPath;
};
