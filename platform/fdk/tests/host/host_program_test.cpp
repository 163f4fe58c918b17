// fdk-host run as a program on command lines that must fail before any
// plug-in runs (or answer without one): each ends at once with its code
// and the reason on standard error.
#include <gtest/gtest.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "temp_folder.h"

extern char** environ;

namespace {
struct SHostRun {
  int iCode = -1;
  std::string sOut, sErr;
};

std::string sReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

class HostProgram : public ::testing::Test {
 protected:
  SHostRun Run(std::vector<std::string> arguments) {
    arguments.insert(arguments.begin(), FDK_HOST_PROGRAM);
    std::vector<char*> argv;
    for (std::string& argument : arguments) argv.push_back(argument.data());
    argv.push_back(nullptr);
    const std::string out = mTemp / "out.txt", err = mTemp / "err.txt";
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    posix_spawn_file_actions_addopen(&actions, 2, err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    pid_t pid = -1;
    SHostRun run;
    if (posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ) == 0) {
      int status = 0;
      waitpid(pid, &status, 0);
      run.iCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    posix_spawn_file_actions_destroy(&actions);
    run.sOut = sReadFile(out);
    run.sErr = sReadFile(err);
    return run;
  }
  CTempFolder mTemp;
};
}  // namespace

TEST_F(HostProgram, AnswersHelpAndRefusesWhatCannotRunBeforeThePlugInStarts) {
  const std::string fifo = mTemp / "fifo.so", folder = mTemp.Path(), library = mTemp / "not-a-library.so";
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  std::ofstream(library) << "no library";
  struct SCase {
    const char* pcName;
    std::vector<std::string> vArgs;
    int iCode;
    std::string sErr;  // a part of standard error
  };
  const std::string usage = "usage: fdk-host <plug-in>";
  const std::vector<SCase> cases = {
      {"a command out of range", {library, "--command", "99999999999999999999"}, 2, usage},
      {"a command above an int", {library, "--command", "2147483648"}, 2, usage},
      {"an init code out of range", {library, "--init", "-99999999999"}, 2, usage},
      {"an option for the plug-in", {"--bogus"}, 2, usage},
      {"a FIFO as the plug-in", {fifo}, 1, "fdk-host: the plug-in " + fifo + " cannot be read: not a regular file\n"},
      {"a folder as the plug-in", {folder}, 1, "fdk-host: the plug-in " + folder + " cannot be read: Is a directory\n"},
      {"a FIFO as the rules", {library, "--rules", fifo}, 1, "the rules file " + fifo + " cannot be read: not a regular file"},
      {"a dump into a missing folder", {library, "--dump-book", mTemp / "nowhere/d.txt"}, 1,
       "fdk-host: the dump " + mTemp / "nowhere/d.txt" + " cannot be written: No such file or directory\n"},
  };
  for (const SCase& c : cases) {
    const auto started = std::chrono::steady_clock::now();
    const SHostRun run = Run(c.vArgs);
    EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(10)) << c.pcName;
    EXPECT_EQ(run.iCode, c.iCode) << c.pcName << "\n" << run.sErr;
    EXPECT_NE(run.sErr.find(c.sErr), std::string::npos) << c.pcName << "\n" << run.sErr;
    EXPECT_EQ(run.sErr.find("shared object"), std::string::npos) << c.pcName;  // refused before the loader
  }
  for (const char* help : {"--help", "-h"}) {
    const SHostRun run = Run({help});
    EXPECT_EQ(run.iCode, 0) << help;
    EXPECT_EQ(run.sOut.rfind(usage, 0), 0u) << run.sOut;
    EXPECT_EQ(run.sErr, "") << help;
  }
}
