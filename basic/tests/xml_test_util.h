// Shared by the XML tests: fixture paths and a temporary folder.
#pragma once

#include <stdlib.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

inline std::string sXmlFixture(const std::string& name) { return std::string(ZERAN_TEST_DATA) + "/xml/" + name; }
// Widens byte by byte, which keeps the path intact only while it is plain ASCII.
inline std::wstring wXmlFixture(const std::string& name) {
  std::string s = sXmlFixture(name);
  return std::wstring(s.begin(), s.end());
}

// A folder made for one test and removed with it.
class CXmlTempFolder {
 public:
  CXmlTempFolder() {
    std::string tmpl = (std::filesystem::temp_directory_path() / "zeran_xml_XXXXXX").string();
    // mkdtemp replaces the X characters in place, so it needs a writable buffer. On failure the
    // path stays empty.
    msPath = mkdtemp(tmpl.data()) != nullptr ? tmpl : std::string();
  }
  ~CXmlTempFolder() {
    std::error_code ec;
    // An empty path is never removed, and the error code keeps the destructor from throwing.
    if (!msPath.empty()) std::filesystem::remove_all(msPath, ec);
  }
  std::string sFile(const std::string& name) const { return msPath + "/" + name; }
  std::string sWrite(const std::string& name, const std::string& bytes) const {
    // The temporary stream closes at the end of the statement, so the file is complete when its
    // name is returned.
    std::ofstream(sFile(name), std::ios::binary) << bytes;
    return sFile(name);
  }

 private:
  std::string msPath;
};

inline std::string sReadAll(const std::string& path) {
  // A file that cannot be opened reads as an empty string.
  std::ifstream in(path, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}
