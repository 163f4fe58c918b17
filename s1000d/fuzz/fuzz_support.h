// A temporary folder for the fuzz targets' input files, removed at exit.
#pragma once

#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <string>

class CFuzzDir {
 public:
  CFuzzDir() {
    std::string pattern = std::filesystem::temp_directory_path().string() + "/tessaly-fuzz-XXXXXX";
    if (mkdtemp(pattern.data())) msPath = pattern;
  }
  ~CFuzzDir() {
    std::error_code ec;
    std::filesystem::remove_all(msPath, ec);
  }
  std::string Write(const std::string& name, const char* data, std::size_t size) const {
    const std::string path = msPath + "/" + name;
    std::ofstream(path, std::ios::binary).write(data, static_cast<std::streamsize>(size));
    return path;
  }
  const std::string& rsPath() const { return msPath; }

 private:
  std::string msPath;
};
