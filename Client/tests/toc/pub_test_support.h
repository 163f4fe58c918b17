// What the viewer publishing tests share: a temporary main working folder,
// an installed viewer in the registry store, and recorded message boxes.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "dev_server_fixture.h"
#include "temp_dir.h"
#include "toc_test_support.h"
#include "fundel/registry.h"
#include "quillon/server/call_context.h"
#include "quillon/server/session_calls.h"
#include "quillon/base/globals.h"
#include "quillon/toc/viewer_env.h"
#include "quillon/operations/tool_functions.h"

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

// The sample development server with the administrator logged on to the
// sample project; the DTD step records the names it is asked for.
class CSampleSession {
 public:
  CSampleSession() : mServer(mData.rPath()) {
    ghLoginContext = SContextHandle{};
    SSessionContext session{0, 1, eLangEnglish, 0};
    EXPECT_TRUE(oRpcLogin(session, L"admin", devtest::sEncoded(devtest::kSamplePassword).c_str(), session));
    gSession = session;
    mPrevious = SetLocalDtdUpdater([this](const std::wstring& name, bool) {
      mvDtds.push_back(name);
      return mbDtdsOk;
    });
  }
  ~CSampleSession() {
    SetLocalDtdUpdater(mPrevious);
    gSession = SSessionContext{};
  }
  CSampleSession(const CSampleSession&) = delete;
  CSampleSession& operator=(const CSampleSession&) = delete;
  fs::path ServerArchive() const { return mData.rPath() / "Publish" / "Leafscope" / "ZERAN_PublishIETD.zip"; }

  devtest::CTempFolder mData;
  devtest::CDevServerProcess mServer;
  FnUpdateLocalDtd mPrevious;
  std::vector<std::wstring> mvDtds;
  bool mbDtdsOk = true;
};

}  // namespace pub_test
