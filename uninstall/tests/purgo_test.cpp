// Purgo: the grammar, the limits, and the program run on a temporary tree.
#include <gtest/gtest.h>
#include <spawn.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <thread>

#include "purgo.h"

extern char** environ;

namespace fs = std::filesystem;

namespace {

struct SParseCase {
  const char* pcLine;
  purgo::eParse eResult;
  std::vector<std::pair<char, std::string>> vCommands;
};

class PurgoParse : public ::testing::TestWithParam<SParseCase> {};

TEST_P(PurgoParse, ReadsTheWholeLineFirst) {
  const SParseCase& c = GetParam();
  std::vector<purgo::SCommand> commands;
  ASSERT_EQ(purgo::eParseCommandLine(c.pcLine, commands), c.eResult) << c.pcLine;
  if (c.eResult != purgo::eParse::Ok) return;
  ASSERT_EQ(commands.size(), c.vCommands.size());
  for (std::size_t index = 0; index < commands.size(); ++index) {
    EXPECT_EQ(commands[index].cOption, c.vCommands[index].first);
    EXPECT_EQ(commands[index].sArgument, c.vCommands[index].second);
  }
}

const std::string g260(260, 'a');
const std::string gQuoted259 = "-f \"" + std::string(259, 'b') + "\"";
const std::string gQuoted260 = "-f \"" + g260 + "\"";
const std::string gBare260 = "-f " + g260;

INSTANTIATE_TEST_SUITE_P(
    Cases, PurgoParse,
    ::testing::Values(
        SParseCase{"", purgo::eParse::Usage, {}},
        SParseCase{"-x foo", purgo::eParse::Usage, {}},
        SParseCase{"-w a.exe -x foo", purgo::eParse::Usage, {}},
        SParseCase{"-", purgo::eParse::Usage, {}},
        SParseCase{"-f", purgo::eParse::Usage, {}},
        SParseCase{"-f \"\"", purgo::eParse::Usage, {}},
        SParseCase{"-f \"open", purgo::eParse::Usage, {}},
        SParseCase{"w x", purgo::eParse::Usage, {}},
        SParseCase{gQuoted260.c_str(), purgo::eParse::Usage, {}},
        SParseCase{gBare260.c_str(), purgo::eParse::Usage, {}},
        SParseCase{gQuoted259.c_str(), purgo::eParse::Ok, {{'f', std::string(259, 'b')}}},
        SParseCase{"  \t-w  prog -c/opt -f \"a b/c.txt\"\t-d /x/y", purgo::eParse::Ok,
                   {{'w', "prog"}, {'c', "/opt"}, {'f', "a b/c.txt"}, {'d', "/x/y"}}},
        SParseCase{"-f a\tb -d\t\"q\"", purgo::eParse::Ok, {{'f', "a\tb"}, {'d', "q"}}},
        SParseCase{"-c \"/opt/my \"\"q\"\" app\" -f \"\"\"\"", purgo::eParse::Ok, {{'c', "/opt/my \"q\" app"}, {'f', "\""}}},
        SParseCase{"-c \"a\"\"", purgo::eParse::Usage, {}},
        SParseCase{"   ", purgo::eParse::Ok, {}}));

TEST(PurgoLimits, OneHundredTwentyEightCommandsAndNoMore) {
  std::string line;
  for (int index = 0; index < 128; ++index) line += " -f x" + std::to_string(index);
  std::vector<purgo::SCommand> commands;
  EXPECT_EQ(purgo::eParseCommandLine(line, commands), purgo::eParse::Ok);
  EXPECT_EQ(commands.size(), 128u);
  commands.clear();
  EXPECT_EQ(purgo::eParseCommandLine(line + " -f y", commands), purgo::eParse::TooMany);
  std::string errors;
  EXPECT_EQ(purgo::iRunPurgo(line + " -f y", errors), 1);
  EXPECT_NE(errors.find("Too many commands"), std::string::npos);
}

TEST(PurgoJoin, QuotesArgumentsWithBlanksButNotOptions) {
  const char* argv[] = {"purgo", "-w", "zeran-setup", "-c", "/opt/my app", "-f x"};
  EXPECT_EQ(purgo::sJoinArguments(6, argv), "-w zeran-setup -c \"/opt/my app\" -f x");
}

// Any folder name comes back from the joined line as it was given.
TEST(PurgoJoin, EveryArgumentReadsBackAsGiven) {
  for (const char* folder : {"/opt/my app", "/opt/Zeran\"Q\"Sample", "/opt/my \"q\" app", "/opt/\"", "/opt/a\"\" b",
                             "/opt/\xc3\xa4 \"x", "/opt/tab\there"}) {
    const char* argv[] = {"purgo", "-w", "zeran-setup", "-c", folder, "-d", "x"};
    std::vector<purgo::SCommand> commands;
    ASSERT_EQ(purgo::eParseCommandLine(purgo::sJoinArguments(7, argv), commands), purgo::eParse::Ok) << folder;
    ASSERT_EQ(commands.size(), 3u) << folder;
    EXPECT_EQ(commands[1].cOption, 'c');
    EXPECT_EQ(commands[1].sArgument, folder);
    EXPECT_EQ(commands[2].sArgument, "x") << folder;
  }
}

class PurgoProgram : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = fs::temp_directory_path().string() + "/purgo-XXXXXX";
    ASSERT_TRUE(mkdtemp(pattern.data()));
    msFolder = pattern;
  }
  void TearDown() override {
    std::error_code ignored;
    fs::remove_all(msFolder, ignored);
  }
  // Runs the program with the arguments; its exit code, standard error into `errors`.
  int iRun(std::vector<std::string> arguments, std::string* errors = nullptr) {
    const std::string errorFile = msFolder + "/stderr.txt";
    arguments.insert(arguments.begin(), ZERAN_PURGO_PROGRAM);
    std::vector<char*> argv;
    for (auto& argument : arguments) argv.push_back(argument.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 2, errorFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    pid_t pid = 0;
    const int started = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (started != 0) return -1;
    int status = 0;
    waitpid(pid, &status, 0);
    if (errors) {
      std::ifstream in(errorFile);
      errors->assign(std::istreambuf_iterator<char>(in), {});
    }
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }
  // A copy of sleep under a name of this process's own, so that no other
  // process on the machine matches; its path.
  static std::string sSleeperName() { return "purgo-test-sleeper-" + std::to_string(getpid()); }
  static std::string sCopySleeper(const std::string& folder, const std::string& name) {
    fs::copy_file("/bin/sleep", folder + "/" + name);
    return folder + "/" + name;
  }
  // Starts the program with one argument; its pid, or -1.
  static pid_t iStart(std::string program, std::string argument) {
    char* argv[] = {program.data(), argument.data(), nullptr};
    pid_t pid = -1;
    return posix_spawn(&pid, program.c_str(), nullptr, nullptr, argv, environ) == 0 ? pid : -1;
  }
  void Touch(const std::string& path) {
    fs::create_directories(fs::path(path).parent_path());
    std::ofstream(path) << "x";
  }
  std::string msFolder;
};

TEST_F(PurgoProgram, UsageOnStandardErrorAndNothingRuns) {
  Touch(msFolder + "/keep.txt");
  std::string errors;
  EXPECT_EQ(iRun({"-f", msFolder + "/keep.txt", "-x", "y"}, &errors), 1);
  EXPECT_TRUE(fs::exists(msFolder + "/keep.txt"));
  EXPECT_NE(errors.find("USAGE: purgo [option]+\n\n--- Options ---\n  -w  wait for process\n"), std::string::npos);
  EXPECT_EQ(iRun({}, &errors), 1);
  EXPECT_NE(errors.find("  -c  change directory\n"), std::string::npos);
}

TEST_F(PurgoProgram, RemovesFolderAndEmptyParentsAndReadOnlyFile) {
  const std::string a = msFolder + "/A", deep = a + "/B/C";
  fs::create_directories(deep);
  Touch(a + "/other.txt");
  Touch(deep + "/../ro.txt");
  chmod((a + "/B/ro.txt").c_str(), 0444);
  EXPECT_EQ(iRun({"-c", a + "/B", "-f", "ro.txt", "-d", deep}), 0);
  EXPECT_FALSE(fs::exists(a + "/B"));               // C, then B once empty
  EXPECT_TRUE(fs::exists(a + "/other.txt"));        // A still holds a file
  EXPECT_TRUE(fs::exists(msFolder));
}

TEST_F(PurgoProgram, AFolderThatCannotBeEnteredStopsBeforeAnyDeletion) {
  // Started in a folder holding a file of the name that follows the failed -c.
  Touch(msFolder + "/start/zeran-setup");
  std::string errors;
  const std::string missing = msFolder + "/gone";
  EXPECT_EQ(iRun({"-c", msFolder + "/start", "-c", missing, "-f", "zeran-setup", "-d", "."}, &errors), 1);
  EXPECT_TRUE(fs::exists(msFolder + "/start/zeran-setup"));
  EXPECT_NE(errors.find("\"" + missing + "\" cannot be entered: No such file or directory"), std::string::npos)
      << errors;
}

TEST_F(PurgoProgram, ARelativeFolderIsTakenFromTheChangedFolderAndRemovesOnlyItsOwnLevels) {
  // "opt" stands for a folder that existed before: it stays although empty.
  const std::string opt = msFolder + "/opt";
  fs::create_directories(opt + "/Maker/Product/res");
  EXPECT_EQ(iRun({"-c", opt, "-d", "Maker/Product/res"}), 0);
  EXPECT_FALSE(fs::exists(opt + "/Maker"));
  EXPECT_TRUE(fs::exists(opt));
  // A relative folder never climbs out of the current folder.
  fs::create_directories(msFolder + "/sibling");
  std::string errors;
  EXPECT_EQ(iRun({"-c", opt, "-d", "../sibling"}, &errors), 1);
  EXPECT_TRUE(fs::exists(msFolder + "/sibling"));
  EXPECT_NE(errors.find("is not below the current folder"), std::string::npos) << errors;
}

TEST_F(PurgoProgram, WaitsForARunningChildIgnoringCase) {
  const std::string pid = std::to_string(getpid());
  const std::string program = sCopySleeper(msFolder, sSleeperName());
  // The child sleeps a second from its start on: -w ends no sooner.
  const auto start = std::chrono::steady_clock::now();
  const pid_t child = iStart(program, "1");
  ASSERT_GT(child, 0);
  std::thread reaper([child] { waitpid(child, nullptr, 0); });
  std::size_t count = 0;
  for (int tries = 0; tries < 3000 && (purgo::oCountProgram("PURGO-test-sleeper-" + pid, count), count == 0); ++tries)
    usleep(10000);
  EXPECT_EQ(count, 1u);
  EXPECT_EQ(iRun({"-w", "Purgo-Test-Sleeper-" + pid}), 0);
  EXPECT_GE(std::chrono::steady_clock::now() - start, std::chrono::seconds(1));
  reaper.join();
  EXPECT_EQ(iRun({"-w", "no-such-program-anywhere"}), 0);
}

// Kept to a folder, the wait passes over a program of the name that runs
// from elsewhere.
TEST_F(PurgoProgram, AWaitKeptToAFolderPassesOverTheProgramsOutsideIt) {
  const std::string name = sSleeperName();
  const std::string inside = msFolder + "/inside", outside = msFolder + "/outside";
  fs::create_directories(inside);
  fs::create_directories(outside);
  const pid_t other = iStart(sCopySleeper(outside, name), "120");
  ASSERT_GT(other, 0);
  const auto start = std::chrono::steady_clock::now();
  const pid_t own = iStart(sCopySleeper(inside, name), "1");
  std::thread reaper([own] { waitpid(own, nullptr, 0); });
  std::size_t count = 0;
  for (int tries = 0; tries < 3000 && (purgo::oCountProgram(name, count, inside), count == 0); ++tries)
    usleep(10000);
  EXPECT_EQ(count, 1u);
  setenv("ZERAN_PURGO_WAIT_BELOW", (inside + "/.").c_str(), 1);
  EXPECT_EQ(iRun({"-w", name}), 0);
  unsetenv("ZERAN_PURGO_WAIT_BELOW");
  EXPECT_GE(std::chrono::steady_clock::now() - start, std::chrono::seconds(1));
  reaper.join();
  EXPECT_EQ(kill(other, 0), 0) << "the other program still runs";
  EXPECT_TRUE(purgo::oCountProgram(name, count));
  EXPECT_EQ(count, 1u);
  kill(other, SIGKILL);
  waitpid(other, nullptr, 0);
}

}  // namespace

// A folder moved out of the bound and linked back (as administrators do):
// nothing behind the link is deleted, and the check comes before the wait,
// so that the installer that started the helper hears of it; the same for
// a folder of a file that a link leads out. Inside the bound a link is
// followed as before. The ready descriptor carries the refusal and closes.
TEST_F(PurgoProgram, FoldersThatLeadOutOfTheBoundAreRefusedBeforeTheWait) {
  const std::string root = msFolder + "/root", moved = msFolder + "/moved/Product";
  Touch(moved + "/zeran-setup");
  Touch(moved + "/res/Setup.xml");
  fs::create_directories(root + "/opt");
  fs::create_directory_symlink(moved, root + "/opt/Product");
  const std::string sleeper = sCopySleeper(msFolder, sSleeperName());
  const pid_t running = iStart(sleeper, "30");
  ASSERT_GT(running, 0);
  int ready[2];
  ASSERT_EQ(pipe(ready), 0);
  setenv("ZERAN_PURGO_READY_FD", std::to_string(ready[1]).c_str(), 1);
  std::string errors;
  const auto started = std::chrono::steady_clock::now();
  EXPECT_EQ(iRun({"-w", sSleeperName(), "-b", root, "-c", root + "/opt/Product", "-f", "zeran-setup"}, &errors), 1);
  unsetenv("ZERAN_PURGO_READY_FD");
  close(ready[1]);
  EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(10));
  kill(running, SIGKILL);
  waitpid(running, nullptr, 0);
  EXPECT_TRUE(fs::exists(moved + "/zeran-setup"));
  EXPECT_NE(errors.find("\"" + root + "/opt/Product\" leads out of \"" + fs::canonical(root).string() + "\""),
            std::string::npos)
      << errors;
  char said[512] = {};
  EXPECT_GT(read(ready[0], said, sizeof said - 1), 0);
  EXPECT_NE(std::string(said).find("leads out of"), std::string::npos) << said;
  close(ready[0]);
  // A folder of a file behind a link, and a link that stays inside.
  fs::create_directories(root + "/opt/Other");
  fs::create_directory_symlink(msFolder + "/moved/Product/res", root + "/opt/Other/res");
  EXPECT_EQ(iRun({"-b", root, "-c", root + "/opt/Other", "-f", "res/Setup.xml"}, &errors), 1);
  EXPECT_TRUE(fs::exists(moved + "/res/Setup.xml"));
  Touch(root + "/data/kept/x");
  fs::create_directory_symlink(root + "/data/kept", root + "/opt/Inside");
  EXPECT_EQ(iRun({"-b", root, "-c", root + "/opt/Inside", "-f", "x"}, &errors), 0) << errors;
  EXPECT_FALSE(fs::exists(root + "/data/kept/x"));
}
