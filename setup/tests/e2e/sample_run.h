// The sample's medium in a temporary system and the installer started on it
// as a process: silent runs with their code file, standard error and
// verbose log, started runs that a test stops or kills, and the waits for
// the uninstall helper.
#pragma once

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <map>
#include <memory>
#include <thread>

#include "../run_fixture.h"
#include "../setup_process.h"

extern char** environ;

// What a finished run of the installer left.
struct SSampleRun {
  int iStatus = -1;  // the process's exit status; -1 when it did not exit
  int iSignal = 0;   // the signal that ended it
  std::string sCode;     // the -logFile file
  std::string sStderr;   // standard error
  std::string sVerbose;  // the verbose log
};

// The tree below the system root and the registry store.
using SState = std::pair<std::map<std::string, std::string>, std::map<std::string, std::string>>;

class SampleRunTest : public RunFixture {
 protected:
  void SetUp() override {
    RunFixture::SetUp();
    msMedia = msSystem + "/sample";
    std::filesystem::copy(ZERAN_SETUP_SAMPLE, msMedia, std::filesystem::copy_options::recursive);
    std::filesystem::copy_file(ZERAN_FAKE_SERVICES_SETUP, msMedia + "/zeran-setup");
    std::filesystem::copy_file(ZERAN_SETUP_LIBRARY, msMedia + "/libSetup.so");
    std::filesystem::copy_file(ZERAN_PURGO, msMedia + "/purgo");
    WriteSystem("/keep", "the root stays");
    std::filesystem::create_directories(sRoot() + "/etc/systemd/system");  // as on every system
    std::filesystem::create_directories(msSystem + "/hold");
    std::filesystem::copy_file(ZERAN_TEST_CHILD, msSystem + "/hold/zeran-setup");
    mpProcess = std::make_unique<CSetupProcess>(mFolder);
    setenv("ZERAN_REGISTRY_DIR", (msSystem + "/registry").c_str(), 1);
    setenv("ZERAN_SETUP_ROOT", sRoot().c_str(), 1);
    // The helper waits for the installers of this test only, not for those
    // that other tests on the machine run.
    setenv("ZERAN_PURGO_WAIT_BELOW", msSystem.c_str(), 1);
  }
  void TearDown() override {
    EndHold();
    unsetenv("ZERAN_PURGO_WAIT_BELOW");
    mpProcess.reset();
    RunFixture::TearDown();
  }
  std::string sCodeFile() const { return msSystem + "/exit-code.txt"; }
  std::string sStderrFile() const { return msSystem + "/stderr.txt"; }
  // Starts the installer in the folder with -q -v -logFile and the further
  // arguments; standard error goes to a file. A sleeping process named as
  // the installer (in this test's folder) holds the uninstall helper back
  // until the test has read what the run left (the verbose log may lie in
  // the folder it removes).
  pid_t iStart(const std::string& program, const std::string& folder, std::vector<std::string> arguments = {"-q"}) {
    std::filesystem::remove(sCodeFile());
    EndHold();
    miHold = iSpawn(msSystem + "/hold/zeran-setup", {"600000"}, msSystem, "/dev/null");
    return iSpawn(program, arguments, folder, sStderrFile(), true);
  }
  pid_t iSpawn(const std::string& program, std::vector<std::string> arguments, const std::string& folder,
               const std::string& errors, bool withLogs = false) {
    if (withLogs)
      for (const std::string& argument : {std::string("-v"), std::string("-logFile"), sCodeFile()})
        arguments.push_back(argument);
    std::vector<char*> argv{const_cast<char*>(program.c_str())};
    for (std::string& argument : arguments) argv.push_back(argument.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, errors.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_addchdir_np(&actions, folder.c_str());
    pid_t pid = -1;
    EXPECT_EQ(posix_spawn(&pid, program.c_str(), &actions, nullptr, argv.data(), environ), 0) << program;
    posix_spawn_file_actions_destroy(&actions);
    return pid;
  }
  // Waits for the started run and collects what it left.
  SSampleRun Finish(pid_t pid, const std::string& folder) {
    SSampleRun run;
    int status = 0;
    if (pid > 0 && waitpid(pid, &status, 0) == pid) {
      if (WIFEXITED(status)) run.iStatus = WEXITSTATUS(status);
      if (WIFSIGNALED(status)) run.iSignal = WTERMSIG(status);
    }
    run.sCode = sReadAll(sCodeFile());
    run.sStderr = sReadAll(sStderrFile());
    // The verbose log lies in the current folder of the run: where it
    // started, or the installation folder that a removal moved to.
    std::error_code missing;
    for (const std::string& place : {folder, mFolder / "tmp", sInstalled()})
      for (const auto& entry : std::filesystem::directory_iterator(place, missing))
        if (entry.path().filename().string().rfind("Setup.Verbose.", 0) == 0) {
          run.sVerbose += sReadAll(entry.path());
          std::filesystem::remove(entry.path());
        }
    EndHold();
    return run;
  }
  // The helper may go on.
  void EndHold() {
    if (miHold <= 0) return;
    kill(miHold, SIGKILL);
    waitpid(miHold, nullptr, 0);
    miHold = -1;
  }
  SSampleRun Run(const std::string& program, const std::string& folder, std::vector<std::string> arguments = {"-q"}) {
    return Finish(iStart(program, folder, std::move(arguments)), folder);
  }
  // The silent install from the medium; the silent run of the installed copy.
  SSampleRun Install() { return Run(msMedia + "/zeran-setup", msMedia); }
  SSampleRun Remove() { return Run(sInstalled() + "/zeran-setup", sInstalled()); }
  std::string sInstalled() const { return sRoot() + "/opt/ZeranSample"; }
  // The event the test waits for, polled with a generous time-out.
  static bool oAwait(const std::function<bool()>& done) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (!done()) {
      if (std::chrono::steady_clock::now() > deadline) return false;
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return true;
  }
  // The helper takes the installation folder once the installer has ended.
  bool oAwaitRemoved(const std::string& path) {
    return oAwait([&] { return !std::filesystem::exists(path); });
  }
  // The uninstall helpers that runs of this test started have ended (one
  // still waiting would take the files of the next installation).
  bool oAwaitNoHelper() {
    const std::string helper = sInstalled() + "/purgo";
    return oAwait([&] {
      std::error_code error;
      for (const auto& entry : std::filesystem::directory_iterator("/proc", error)) {
        const std::string command = sReadAll(entry.path().string() + "/cmdline");
        if (command.compare(0, helper.size() + 1, helper + '\0') == 0) return false;
      }
      return true;
    });
  }
  // The tree once it is the one expected, or as it is when the time is up:
  // the helper ends after the installation folder, with the parents that
  // became empty, and a folder may vanish while the tree is read.
  std::map<std::string, std::string> mTreeOnceItIs(const std::map<std::string, std::string>& expected) {
    oAwait([&] {
      try {
        return mTree() == expected;
      } catch (const std::filesystem::filesystem_error&) {
        return false;
      }
    });
    return mTree();
  }
  // A command inserted into the Install section of the medium's
  // description, before its first command or at its end.
  void InsertInstallCommand(const std::string& command, bool first = false) {
    std::string setup = sReadAll(msMedia + "/res/Setup.xml");
    const std::size_t at = first ? setup.find("<Cmd>", setup.find("<Install>")) : setup.find("</Install>");
    setup.insert(at, "<Cmd>" + command + "</Cmd>");
    std::ofstream(msMedia + "/res/Setup.xml") << setup;
  }
  // Version 1.1 of the sample beside it (msUpdate): a changed read-me and
  // program, new data files in a new folder, changed settings (which both
  // versions install and the user may edit) and the installer's files
  // replaced.
  void MakeUpdateMedium() {
    std::ofstream(msMedia + "/payload/settings.ini") << "[zeran]\nlevel=1\n";
    InsertInstallCommand("CopyFileLog \"./payload/settings.ini\" \"|InstPath|\"");
    msUpdate = msSystem + "/sample-1.1";
    std::filesystem::copy(msMedia, msUpdate, std::filesystem::copy_options::recursive);
    std::ofstream(msUpdate + "/payload/readme.txt") << "the read-me of 1.1";
    std::ofstream(msUpdate + "/payload/new1.bin") << "new one";
    std::ofstream(msUpdate + "/payload/new2.bin") << "new two";
    std::ofstream(msUpdate + "/payload/settings.ini") << "[zeran]\nlevel=2\ncolour=blue\n";
    std::string setup = sReadAll(msUpdate + "/res/Setup.xml");
    setup.replace(setup.find("<Version>1.0</Version>"), 22, "<Version>1.1</Version>");
    const std::size_t from = setup.find("<Update>"), to = setup.find("</Update>");
    setup.replace(from, to - from,
                  "<Update><Cmd>CopyFileLog \"./payload/readme.txt\" \"|InstPath|\"</Cmd>"
                  "<Cmd>NewFolder \"|InstPath|/data\"</Cmd>"
                  "<Cmd>CopyFileLog \"./payload/new1.bin\" \"|InstPath|/data\"</Cmd>"
                  "<Cmd>CopyFileLog \"./payload/new2.bin\" \"|InstPath|/data\"</Cmd>"
                  "<Cmd>CopyFileLog \"./payload/settings.ini\" \"|InstPath|\"</Cmd>");
    std::ofstream(msUpdate + "/res/Setup.xml") << setup;
  }
  SSampleRun Update() { return Run(msUpdate + "/zeran-setup", msUpdate); }
  // The tree and the store, each key's values in the order of their names
  // (a value written back after a rollback is enumerated last).
  SState State() {
    auto store = mRegistryDump();
    for (auto& [key, values] : store) {
      std::vector<std::string> each;
      for (std::size_t from = 0, end; from < values.size(); from = end + 1) {
        end = values.find(';', from);
        if (end == std::string::npos) end = values.size();
        each.push_back(values.substr(from, end - from));
      }
      std::sort(each.begin(), each.end());
      values.clear();
      for (const std::string& value : each) values += value + ";";
    }
    return {mTree(), store};
  }
  void ExpectTheStart(const SState& start, const std::string& trace = {}) {
    EXPECT_EQ(mTreeOnceItIs(start.first), start.first) << trace;
    EXPECT_EQ(mRegistryDump(), start.second);
    EXPECT_TRUE(oAwaitNoHelper());
  }
  // The removal by the uninstall entry leaves the system as it was before,
  // but for the files the user changed since the install: they stay, named
  // in the verbose log. The test takes them (and the folders left empty)
  // away afterwards.
  void ExpectRemovedToTheStart(const SState& start) {
    const SSampleRun removal = Remove();
    EXPECT_EQ(removal.sCode, "0") << removal.sVerbose;
    EXPECT_TRUE(oAwaitNoHelper());
    const std::string mark = "Kept the file the user changed: ";
    for (std::size_t at = removal.sVerbose.find(mark); at != std::string::npos; at = removal.sVerbose.find(mark, at + 1)) {
      const std::size_t from = at + mark.size();
      std::filesystem::path kept = sRoot() + removal.sVerbose.substr(from, removal.sVerbose.find('\r', from) - from);
      EXPECT_TRUE(std::filesystem::remove(kept)) << kept;
      std::error_code notEmpty;
      for (kept = kept.parent_path(); kept.string().size() > sRoot().size() && !start.first.count(kept.string().substr(sRoot().size()));
           kept = kept.parent_path())
        if (!std::filesystem::remove(kept, notEmpty)) break;
    }
    ExpectTheStart(start);
  }
  std::string msMedia, msUpdate;
  std::unique_ptr<CSetupProcess> mpProcess;
  pid_t miHold = -1;
};
