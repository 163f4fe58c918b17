// zeran-setup (or a program like it) as a process of the tests, in a
// private environment inside a temporary folder.
#pragma once

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "fundel/convert.h"
#include "fundel/processes.h"
#include "setup_state.h"
#include "temp_folder.h"

// Runs the program with the arguments in the folder with a private
// environment: TMPDIR, HOME, the XDG folders and the registry inside it,
// and no display.
class CSetupProcess {
 public:
  explicit CSetupProcess(const CTempFolder& folder) : mFolder(folder) {
    for (const char* name : {"TMPDIR", "HOME", "XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_DATA_DIRS", "XDG_CONFIG_DIRS",
                             "ZERAN_REGISTRY_DIR", "DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"}) {
      const char* value = getenv(name);
      mvSaved.emplace_back(name, value ? std::optional<std::string>(value) : std::nullopt);
    }
    std::filesystem::create_directories(folder / "tmp");
    std::filesystem::create_directories(folder / "registry");
    setenv("TMPDIR", (folder / "tmp").c_str(), 1);
    setenv("HOME", folder.Path().c_str(), 1);
    setenv("XDG_CONFIG_HOME", (folder / "config").c_str(), 1);
    setenv("XDG_DATA_HOME", (folder / "data").c_str(), 1);
    setenv("XDG_DATA_DIRS", (folder / "data").c_str(), 1);
    setenv("XDG_CONFIG_DIRS", (folder / "config").c_str(), 1);
    setenv("ZERAN_REGISTRY_DIR", (folder / "registry").c_str(), 1);
    unsetenv("DISPLAY");
    unsetenv("WAYLAND_DISPLAY");
    unsetenv("QT_QPA_PLATFORM");
  }
  ~CSetupProcess() {
    for (const auto& [name, value] : mvSaved)
      value ? setenv(name.c_str(), value->c_str(), 1) : unsetenv(name.c_str());
  }
  // In the folder, or in the given working folder.
  DWORD uRun(const std::string& program, const std::vector<std::string>& arguments, const std::string& folder = "") {
    std::vector<std::wstring> wide;
    for (const std::string& argument : arguments) wide.push_back(sToWString(argument));
    DWORD status = 9999;
    EXPECT_TRUE(oRunProcessAndWait(sToWString(program), wide, folder.empty() ? mFolder.Wide() : sToWString(folder),
                                   status))
        << program;
    return status;
  }

 private:
  const CTempFolder& mFolder;
  std::vector<std::pair<std::string, std::optional<std::string>>> mvSaved;
};
