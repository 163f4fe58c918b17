// Shared by the XML tests: fixture paths and files in a temporary folder.
#pragma once

#include <fstream>
#include <string>

#include "temp_folder.h"

inline std::string sXmlFixture(const std::string& name) { return std::string(ZERAN_TEST_DATA) + "/xml/" + name; }
inline std::wstring wXmlFixture(const std::string& name) {
  std::string s = sXmlFixture(name);
  return std::wstring(s.begin(), s.end());
}

// Writes bytes to name in the folder; the file's path.
inline std::string sWriteTemp(const CTempFolder& folder, const std::string& name, const std::string& bytes) {
  PutFile(folder / name, bytes);
  return folder / name;
}

inline std::string sReadAll(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}
