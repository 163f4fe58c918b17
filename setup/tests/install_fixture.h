// A temporary system for the installer's tests: a system root, a registry
// store and a current folder holding res/Setup.xml and res/Language.xml, all
// inside one temporary folder; the process-wide state is clean before and
// after each test.
#pragma once

#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "commands/commands.h"
#include "commands/sections.h"
#include "description/description.h"
#include "description/language.h"
#include "fundel/registry.h"
#include "progress/progress.h"
#include "setup_state.h"
#include "temp_folder.h"

inline void ResetInstallerState() {
  ResetSetupState();
  ResetSetupDescription();
  FreeLanguageFiles();
  rGetCommandList().clear();
  rGetRunState() = SRunState{};
  SizeCache().clear();
  SetRollbackScale(0);
  ResetLastProgressMsg();
}

class InstallFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetInstallerState();
    if (msPreviousDir.empty()) msPreviousDir = std::filesystem::current_path();
    // A fresh system for every set-up, also when a test sets up again.
    msSystem = mFolder / ("system" + std::to_string(++miSystems));
    std::filesystem::create_directories(msSystem + "/root");
    std::filesystem::create_directories(msSystem + "/registry");
    std::filesystem::create_directories(msSystem + "/media/res");
    setenv("ZERAN_SETUP_ROOT", (msSystem + "/root").c_str(), 1);
    setenv("ZERAN_REGISTRY_DIR", (msSystem + "/registry").c_str(), 1);
    std::filesystem::current_path(msSystem + "/media");
    WriteMedia("res/Language.xml", "<Language><DlgButtonNext de='&amp;Weiter  &gt;' en='&amp;Next  &gt;'/></Language>");
    mFrame.mvMessages.clear();
    SetSetupFrame(&mFrame);
  }
  void TearDown() override {
    ResetInstallerState();
    std::filesystem::current_path(msPreviousDir);
    unsetenv("ZERAN_SETUP_ROOT");
    unsetenv("ZERAN_REGISTRY_DIR");
  }
  // A file of the installation medium (the current folder).
  void WriteMedia(const std::string& name, const std::string& text) { std::ofstream(msSystem + "/media/" + name) << text; }
  // A file below the system root.
  void WriteSystem(const std::string& path, const std::string& text) {
    std::filesystem::path file = msSystem + "/root" + path;
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file) << text;
  }
  // A version sub-key of the product key with its InstPath value.
  static void RegisterVersion(const std::string& productKey, const std::string& version, const std::string& folder) {
    const std::string key = productKey + "\\" + version;
    ASSERT_TRUE(oCreateRegKey(HKEY_LOCAL_MACHINE, key.c_str()));
    ASSERT_TRUE(oSetRegValue(HKEY_LOCAL_MACHINE, key.c_str(), "InstPath", folder));
  }
  // The ids the frame was asked to report, in order.
  std::vector<DWORD> vReported() const {
    std::vector<DWORD> ids;
    for (const auto& message : mFrame.mvMessages)
      if (message.uMessage == guWmErrorReport) ids.push_back(message.uId);
    return ids;
  }
  std::string sReportText(DWORD id) const {
    for (const auto& message : mFrame.mvMessages)
      if (message.uMessage == guWmErrorReport && message.uId == id) return message.sText;
    return "<none>";
  }

  std::string sRoot() const { return msSystem + "/root"; }

  CTempFolder mFolder;
  std::string msSystem;
  int miSystems = 0;
  CRecordingFrame mFrame;
  std::filesystem::path msPreviousDir;
};
