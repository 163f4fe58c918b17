// What the viewer publishing tests share: a temporary main working folder,
// an installed viewer in the registry store, and recorded message boxes.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "temp_dir.h"
#include "toc_test_support.h"
#include "fundel/registry.h"
#include "quillon/shell/globals.h"
#include "quillon/tools/tool_functions.h"

namespace pub_test {

namespace fs = std::filesystem;

inline std::string sRead(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

inline void Write(const fs::path& path, const std::string& text) {
  fs::create_directories(path.parent_path());
  std::ofstream(path, std::ios::binary) << text;
}

// The viewer "installed" with its data folder and HTTP port, removed again.
class CInstalledViewer {
 public:
  CInstalledViewer(const std::wstring& dataPath, const std::wstring& port) {
    Remove();
    const std::wstring key = L"Software\\Veltrona\\Leafscope\\1.0";
    oCreateRegKey(HKEY_LOCAL_MACHINE, key.c_str());
    oSetRegValue(HKEY_LOCAL_MACHINE, key.c_str(), L"DataPath", dataPath);
    if (!port.empty()) oSetRegValue(HKEY_LOCAL_MACHINE, L"Software\\Veltrona\\Leafscope", L"PortHTTP", port);
  }
  ~CInstalledViewer() { Remove(); }
  CInstalledViewer(const CInstalledViewer&) = delete;
  CInstalledViewer& operator=(const CInstalledViewer&) = delete;
  static void Remove() {
    oDelRegKey(HKEY_LOCAL_MACHINE, L"Software\\Veltrona\\Leafscope\\1.0");
    oDelRegKey(HKEY_LOCAL_MACHINE, L"Software\\Veltrona\\Leafscope");
    ForgetViewerProductKey();
  }
};

// A temporary main working folder for the test's lifetime.
class CWorkingFolder {
 public:
  CWorkingFolder() : msSaved(gsCacheRoot) { gsCacheRoot = fs::path(mTemp.sPath("main")).wstring(); }
  ~CWorkingFolder() { gsCacheRoot = msSaved; }
  CWorkingFolder(const CWorkingFolder&) = delete;
  CWorkingFolder& operator=(const CWorkingFolder&) = delete;
  fs::path Path(const std::string& name) const { return fs::path(mTemp.sPath(name)); }
  fs::path Main() const { return fs::path(gsCacheRoot); }
  // The data folder of an installed viewer (created).
  std::wstring Viewer() const {
    fs::create_directories(Path("viewer"));
    return Path("viewer").wstring();
  }

 private:
  CTempDir mTemp;
  std::wstring msSaved;
};

}  // namespace pub_test
