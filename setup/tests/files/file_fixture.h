// A temporary system for the file commands: commands run by their text, the
// tree below the system root as a map of paths to contents, the install log
// and the two update logs opened and replayed the way the run does it, and
// zip archives below the root.
#pragma once

#include <sys/stat.h>
#include <unistd.h>
#include <utime.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>

#include "commands/commands.h"
#include "commands/sections.h"
#include "files/zip_writer.h"
#include "install_fixture.h"
#include "log/inst_log.h"
#include "run/run.h"
#include "run_fixture.h"

class FileCommandsTest : public InstallFixture {
 protected:
  void SetUp() override {
    rsTestTempFolder();  // the temporary logs' folder, read once per process
    InstallFixture::SetUp();
    ResetInstLogSlots();
    RemoveTempLogs();
    CreateSetupVarStore();
  }
  void TearDown() override {
    ResetInstLogSlots();
    RemoveTempLogs();
    InstallFixture::TearDown();
  }

  // Parses and executes one command line (name, blank, arguments).
  bool Run(const std::string& text) {
    std::unique_ptr<CInstCmdBase> command = pCreateInstCmd(text + "\n");
    if (!command || !command->oParse(pGetSetupVars(), true)) {
      ADD_FAILURE() << "does not parse: " << text;
      return false;
    }
    command->CalcWeight(true);
    return command->oExecute();
  }
  // Runs the install log written since StartLog backwards, as a removal.
  bool Remove() {
    CloseInstLogs();
    return oReplayLog(pcGetTempLogPath());
  }
  void StartLog() { oOpenTempInstLog(); }
  std::string sLog(const char* path) {
    CloseInstLogs();
    return GetFile(path);
  }

  // Every file (path: content, " [read-only]" added without a write bit)
  // and folder (path + "/": "") below the root.
  std::map<std::string, std::string> Tree() const {
    std::map<std::string, std::string> tree;
    const std::string root = sRoot();
    for (const auto& entry : std::filesystem::recursive_directory_iterator(root)) {
      const std::string path = entry.path().string().substr(root.size());
      if (entry.is_directory()) tree[path + "/"] = "";
      else tree[path] = GetFile(entry.path().string()) + (oHasWriteBit(entry.path()) ? "" : " [read-only]");
    }
    return tree;
  }
  static bool oHasWriteBit(const std::filesystem::path& path) {
    struct stat info {};
    return stat(path.c_str(), &info) == 0 && (info.st_mode & S_IWUSR);
  }
  std::string sRead(const std::string& path) const { return GetFile(sRoot() + path); }
  bool oExists(const std::string& path) const { return std::filesystem::exists(sRoot() + path); }
  void SetTime(const std::string& path, std::int64_t seconds) const {
    utimbuf times{static_cast<time_t>(seconds), static_cast<time_t>(seconds)};
    utime((sRoot() + path).c_str(), &times);
  }
  std::int64_t iTime(const std::string& path) const {
    struct stat info {};
    stat((sRoot() + path).c_str(), &info);
    return info.st_mtime;
  }

  using SZipEntry = ::SZipEntry;
  // A zip archive of stored entries below the root.
  void WriteZip(const std::string& path, const std::vector<SZipEntry>& entries) const {
    std::filesystem::create_directories(std::filesystem::path(sRoot() + path).parent_path());
    WriteStoredZip(sRoot() + path, entries);
  }
  void WriteSystemBytes(const std::string& path, const std::string& bytes) const {
    std::filesystem::path file = sRoot() + path;
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary) << bytes;
  }

};
