// A temporary system for the tests of the install log and the runs: the
// installer fixture with a temporary folder of its own for the temporary
// logs, a clean set of log slots, and dumps of the tree below the system
// root and of the registry store to compare states with.
#pragma once

#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

#include "install_fixture.h"
#include "log/inst_log.h"
#include "registry/registry.h"
#include "run/run.h"

// The temporary logs of this process go into a folder of their own (the
// machine runs several test programs at once); set before the first use.
inline const std::string& rsTestTempFolder() {
  static const std::string folder = [] {
    std::string pattern = std::filesystem::temp_directory_path().string() + "/setup-logs-XXXXXX";
    std::string made = mkdtemp(pattern.data()) ? pattern : std::string("/tmp");
    setenv("TMPDIR", made.c_str(), 1);
    return made;
  }();
  // Removed at the end of the process (tests may change TMPDIR meanwhile).
  static const int removal = std::atexit([] {
    std::error_code ignored;
    if (rsTestTempFolder() != "/tmp") std::filesystem::remove_all(rsTestTempFolder(), ignored);
  });
  (void)removal;
  return folder;
}

inline std::string sReadAll(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

inline unsigned uModeOf(const std::string& path) {
  struct stat info {};
  return stat(path.c_str(), &info) == 0 ? info.st_mode & 0777 : 0;
}

class RunFixture : public InstallFixture {
 protected:
  void SetUp() override {
    rsTestTempFolder();
    InstallFixture::SetUp();
    ResetRunSlots();
  }
  void TearDown() override {
    ResetRunSlots();
    InstallFixture::TearDown();
  }
  // The installer's files on the medium (stand-ins), a payload and the
  // recording helper, whose arguments go to the returned file.
  std::string sWriteInstallerMedia() {
    const std::string record = msSystem + "/purgo-argv.txt";
    setenv("FAKE_PURGO_RECORD", record.c_str(), 1);
    WriteMedia("zeran-setup", "program");
    WriteMedia("libSetup.so", "library");
    WriteMedia("payload.txt", "payload-1");
    std::filesystem::copy_file(ZERAN_FAKE_PURGO, msSystem + "/media/purgo");
    return record;
  }
  static void ResetRunSlots() {
    JoinRunThread();
    ResumeRunThread();
    ResetInstLogSlots();
    ResetRunChecks();
    RemoveTempLogs();
  }
  // Every entry below the system root: path, then "/" for a folder or the
  // file's size and a hash of its bytes. A run that is still undoing may
  // remove entries while they are listed: then the listing starts again.
  std::map<std::string, std::string> mTree() const {
    for (int attempt = 1;; ++attempt) {
      try {
        return mTreeOnce();
      } catch (const std::filesystem::filesystem_error&) {
        if (attempt == 100) throw;
      }
    }
  }
  // Every key of the local machine with its values' names, types and bytes.
  static std::map<std::string, std::string> mRegistryDump() {
    std::map<std::string, std::string> dump;
    DumpKey(HKEY_LOCAL_MACHINE, "", dump);
    return dump;
  }
  std::string sOnDisk(const std::string& path) const { return sRoot() + path; }

 private:
  std::map<std::string, std::string> mTreeOnce() const {
    std::map<std::string, std::string> tree;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(sRoot())) {
      const std::string path = entry.path().string().substr(sRoot().size());
      const std::string bytes = entry.is_directory() ? std::string() : sReadAll(entry.path().string());
      tree[path] = entry.is_directory()
                       ? std::string("/")
                       : std::to_string(bytes.size()) + ":" + std::to_string(std::hash<std::string>{}(bytes));
    }
    return tree;
  }
  static void DumpKey(HKEY root, const std::string& path, std::map<std::string, std::string>& dump) {
    HKEY key = nullptr;
    if (RegOpenKeyExA(root, path.c_str(), 0, KEY_READ, &key) != ERROR_SUCCESS) return;
    std::string values;
    for (DWORD index = 0;; ++index) {
      char name[512];
      DWORD nameLength = sizeof name, type = 0;
      BYTE data[4096];
      DWORD size = sizeof data;
      if (RegEnumValueA(key, index, name, &nameLength, nullptr, &type, data, &size) != ERROR_SUCCESS) break;
      values += std::string(name, nameLength) + ":" + std::to_string(type) + "=" +
                std::string(reinterpret_cast<char*>(data), size) + ";";
    }
    std::vector<std::string> children;
    for (DWORD index = 0;; ++index) {
      char name[512];
      DWORD nameLength = sizeof name;
      if (RegEnumKeyExA(key, index, name, &nameLength, nullptr, nullptr, nullptr, nullptr) != ERROR_SUCCESS) break;
      children.emplace_back(name, nameLength);
    }
    RegCloseKey(key);
    dump[path] = values;
    for (const std::string& child : children) DumpKey(root, path.empty() ? child : path + "\\" + child, dump);
  }
};
