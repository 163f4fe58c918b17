// A temporary system for the file commands: commands run by their text, the
// tree below the system root as a map of paths to contents, the install log
// and the two update logs opened and replayed the way the run does it, and
// zip archives written entry by entry.
#pragma once

#include <sys/stat.h>
#include <unistd.h>
#include <utime.h>
#include <zlib.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>

#include "install_fixture.h"
#include "setup/commands.h"
#include "setup/inst_log.h"
#include "setup/run.h"
#include "setup/sections.h"

class FileCommandsTest : public InstallFixture {
 protected:
  // The temporary logs live in $TMPDIR, which the process reads once: one
  // folder of this process, removed when the process ends.
  static void SetUpTestSuite() {
    struct SProcessTemp {
      SProcessTemp() {
        sPath = std::filesystem::temp_directory_path().string() + "/zeran-files-" + std::to_string(getpid());
        std::filesystem::create_directories(sPath);
        setenv("TMPDIR", sPath.c_str(), 1);
      }
      ~SProcessTemp() {
        std::error_code ignored;
        std::filesystem::remove_all(sPath, ignored);
      }
      std::string sPath;
    };
    static SProcessTemp folder;
  }
  void SetUp() override {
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
  void StartLog() { OpenTempInstLog(); }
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

  struct SZipEntry {
    std::string sName;
    std::string sContent;
    std::uint32_t uDosTime = 0x5A214000;  // 2025-01-01 08:00:00
    bool oBadCrc = false;
  };
  // A zip archive of stored entries below the root.
  void WriteZip(const std::string& path, const std::vector<SZipEntry>& entries) const {
    std::string local, central;
    for (const SZipEntry& entry : entries) {
      std::uint32_t crc = static_cast<std::uint32_t>(
          crc32(0L, reinterpret_cast<const Bytef*>(entry.sContent.data()), static_cast<uInt>(entry.sContent.size())));
      if (entry.oBadCrc) crc ^= 1;
      const auto size = static_cast<std::uint32_t>(entry.sContent.size());
      const auto offset = static_cast<std::uint32_t>(local.size());
      auto header = [&](std::string& out, bool inCentral) {
        Put32(out, inCentral ? 0x02014b50 : 0x04034b50);
        if (inCentral) Put16(out, 20);
        Put16(out, 20);
        Put16(out, 0);
        Put16(out, 0);
        Put16(out, static_cast<std::uint16_t>(entry.uDosTime & 0xffff));
        Put16(out, static_cast<std::uint16_t>(entry.uDosTime >> 16));
        Put32(out, crc);
        Put32(out, size);
        Put32(out, size);
        Put16(out, static_cast<std::uint16_t>(entry.sName.size()));
        Put16(out, 0);
        if (inCentral) {
          Put16(out, 0);
          Put16(out, 0);
          Put16(out, 0);
          Put32(out, entry.sName.back() == '/' ? 0x10 : 0);
          Put32(out, offset);
        }
        out += entry.sName;
      };
      header(local, false);
      local += entry.sContent;
      header(central, true);
    }
    std::string end;
    Put32(end, 0x06054b50);
    Put16(end, 0);
    Put16(end, 0);
    Put16(end, static_cast<std::uint16_t>(entries.size()));
    Put16(end, static_cast<std::uint16_t>(entries.size()));
    Put32(end, static_cast<std::uint32_t>(central.size()));
    Put32(end, static_cast<std::uint32_t>(local.size()));
    Put16(end, 0);
    WriteSystemBytes(path, local + central + end);
  }
  void WriteSystemBytes(const std::string& path, const std::string& bytes) const {
    std::filesystem::path file = sRoot() + path;
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary) << bytes;
  }

 private:
  static void Put16(std::string& out, std::uint16_t value) {
    out += static_cast<char>(value & 0xff);
    out += static_cast<char>(value >> 8);
  }
  static void Put32(std::string& out, std::uint32_t value) {
    Put16(out, static_cast<std::uint16_t>(value & 0xffff));
    Put16(out, static_cast<std::uint16_t>(value >> 16));
  }
};
