/*
 * Runs the process queries against real processes: a fixture copies sleep to a name holding the
 * test's own pid, starts it twice and waits until both copies can be counted under that name. The
 * tests then count by name pattern, restrict the count to the test's own user, fill a process map,
 * watch a child end, and read module lists. Starting and ending a process take effect with a
 * delay, so the tests poll with a limit instead of checking once. Whatever a test starts must be
 * killed and reaped, by TearDown or by the test itself.
 */
#include "fundel/processes.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <regex>

extern char** environ;

namespace {

// Two children running a copy of sleep under a name with an apostrophe.
class Processes : public ::testing::Test {
 protected:
  void SetUp() override {
    char tmpl[] = "/tmp/zeran-proc-XXXXXX";
    ASSERT_NE(mkdtemp(tmpl), nullptr);
    msDir = tmpl;
    msName = "zrn'probe" + std::to_string(getpid());  // tests of other processes run beside us
    msProgram = msDir + "/" + msName;
    std::filesystem::copy_file("/bin/sleep", msProgram);
    for (pid_t& pid : mChildren) {
      // The copies sleep 30 seconds, so they end by themselves even if a broken run never reaches
      // TearDown.
      char* argv[] = {msProgram.data(), const_cast<char*>("30"), nullptr};
      ASSERT_EQ(posix_spawn(&pid, msProgram.c_str(), nullptr, nullptr, argv, environ), 0);
    }
    // Wait until both have executed the copy.
    for (int i = 0; i < 1000 && uExistProcess(msName) < 2; ++i) usleep(10000);
  }
  void TearDown() override {
    for (pid_t pid : mChildren) Reap(pid);
    std::filesystem::remove_all(msDir);
  }
  // Kills and then waits, so no zombie stays behind. The guard matters because kill() takes 0 as
  // the caller's whole process group and -1 as every process it may signal.
  static void Reap(pid_t pid) {
    if (pid <= 0) return;
    kill(pid, SIGKILL);
    waitpid(pid, nullptr, 0);
  }
  std::string msDir, msName, msProgram;
  // Zero marks a slot without a child. A test that reaps a child itself must put the zero back, or
  // TearDown would signal a pid the system may have given to another process.
  pid_t mChildren[2] = {0, 0};
};

TEST_F(Processes, CountsByCaptionWithLikePatterns) {
  std::string pid = std::to_string(getpid());
  // The caption works as a LIKE pattern that ignores case: % stands for a run of characters, _ for
  // one, brackets for a set or, with ^, its complement. It has to cover the whole name, so the
  // name less its last digit counts 0, and a backslash is an ordinary character.
  struct SCase { std::string caption; DWORD count; } cases[] = {
      {msName, 2}, {"ZRN'PROBE" + pid, 2}, {"zrn_probe" + pid, 2}, {"%'probe" + pid, 2},
      {"[x-z]rn'probe" + pid, 2}, {"[^z]rn'probe" + pid, 0}, {msName.substr(0, msName.size() - 1), 0},
      {"zrn\\'probe" + pid, 0}, {"no such program here", 0},
  };
  for (const auto& c : cases) EXPECT_EQ(uExistProcess(c.caption), c.count) << c.caption;
}

TEST_F(Processes, OwnProcessesLeaveOutThoseOfOtherUsers) {
  EXPECT_EQ(uExistOwnProcess(msName.c_str()), 2u);
  EXPECT_EQ(uExistOwnProcess("no such program here"), 0u);
  if (geteuid() != 0) GTEST_SKIP() << "a process of another user needs root to start";
  // mkdtemp makes the folder with rights for its owner alone; without the search right the other
  // user could not reach the copy to execute it.
  std::filesystem::permissions(msDir, std::filesystem::perms::others_exec, std::filesystem::perm_options::add);
  const pid_t other = fork();
  ASSERT_GE(other, 0);
  if (other == 0) {
    // The group goes first, because after setuid the process no longer has the right to change it.
    if (setgid(65534) == 0 && setuid(65534) == 0) {
      char* argv[] = {msProgram.data(), const_cast<char*>("30"), nullptr};
      execv(msProgram.c_str(), argv);
    }
    // Reached when the switch of user or execv fails. _exit ends the child at once; otherwise a
    // second copy of the test run would carry on from here.
    _exit(127);
  }
  // Between fork and execv the child still carries the name of the test program, so the third copy
  // is counted with a delay.
  for (int i = 0; i < 1000 && uExistProcess(msName) < 3; ++i) usleep(10000);
  EXPECT_EQ(uExistProcess(msName), 3u) << "the other user's copy runs";
  EXPECT_EQ(uExistOwnProcess(msName.c_str()), 2u);
  // This pid is not in mChildren, so TearDown would not end it.
  Reap(other);
}

TEST_F(Processes, ListKeepsOldEntriesAndDescribesRunningOnes) {
  CProcessMap processes;
  // No running process can have this id, so the entry shows that ids not found are left in the
  // map.
  processes[0xFFFFFFF0u] = {L"gone", L"/gone"};
  // An entry for a running process, in contrast, is expected to be overwritten with the real name
  // and path.
  processes[static_cast<DWORD>(mChildren[0])] = {L"stale", L""};
  GetProcessList(processes);
  EXPECT_EQ(processes[0xFFFFFFF0u].first, L"gone");
  auto& child = processes[static_cast<DWORD>(mChildren[0])];
  EXPECT_EQ(child.first, std::wstring(msName.begin(), msName.end()));
  EXPECT_EQ(child.second, std::wstring(msProgram.begin(), msProgram.end()));
  EXPECT_EQ(processes[static_cast<DWORD>(getpid())].first, L"Fundel_tests");
}

TEST_F(Processes, LifeOfAProcess) {
  EXPECT_TRUE(oExistProcess(static_cast<DWORD>(getpid())));
  EXPECT_TRUE(oExistProcess(static_cast<DWORD>(mChildren[1])));
  kill(mChildren[1], SIGKILL);
  // The signal acts with a delay, hence the polling for up to 30 seconds. Until it is reaped the
  // child remains a zombie whose pid is still taken, so a mere test for the pid would say it
  // exists.
  for (int i = 0; i < 3000 && oExistProcess(static_cast<DWORD>(mChildren[1])); ++i) usleep(10000);
  EXPECT_FALSE(oExistProcess(static_cast<DWORD>(mChildren[1]))) << "an ended, unreaped child does not run";
  Reap(mChildren[1]);
  mChildren[1] = 0;
  EXPECT_FALSE(oExistProcess(0x7FFFFFF0u));
  EXPECT_EQ(uExistProcess(msName), 1u);
}

TEST_F(Processes, ModulesOfAProcess) {
  // The loader maps the shared libraries shortly after the program starts.
  std::vector<std::string> modules;
  for (int i = 0; i < 1000; ++i) {
    // The list is set afresh in each round, since the call appends and earlier rounds would
    // otherwise pile up.
    modules = {"before"};
    GetModuleListVersions(static_cast<DWORD>(mChildren[0]), modules);
    if (std::find(modules.begin(), modules.end(), "libc.so.6") != modules.end()) break;
    usleep(10000);
  }
  // Five is the preset entry plus a name and a version for two modules, the program and the C
  // library.
  ASSERT_GE(modules.size(), 5u);
  EXPECT_EQ(modules[0], "before");
  EXPECT_EQ(modules[1], msName) << "the program comes first";
  EXPECT_EQ(modules.size() % 2, 1u) << "two entries per module";
  EXPECT_NE(std::find(modules.begin(), modules.end(), "libc.so.6"), modules.end());
  std::vector<std::string> none;
  GetModuleListVersions(0x7FFFFFF0u, none);
  EXPECT_TRUE(none.empty());
}

TEST(ProcessModules, VersionTextsComeFromTheVersionResource) {
  std::vector<std::string> modules;
  GetModuleListVersions(static_cast<DWORD>(getpid()), modules);
  ASSERT_EQ(modules.size() % 2, 0u);
  // Looks at the even places, where the names are, and returns the version beside the match. The
  // pointer leads into modules, so that vector must not change while it is used.
  auto version = [&](const char* name) -> const std::string* {
    for (std::size_t i = 0; i + 1 < modules.size(); i += 2)
      if (modules[i] == name) return &modules[i + 1];
    return nullptr;
  };
  const std::string* own = version("libFundel.so");
  ASSERT_NE(own, nullptr);
  EXPECT_TRUE(std::regex_match(*own, std::regex("[0-9]+\\.[0-9]+\\.[0-9]+\\.[0-9]+"))) << *own;
  const std::string* libc = version("libc.so.6");
  ASSERT_NE(libc, nullptr);
  EXPECT_EQ(*libc, "") << "a module without a version resource";
}

}  // namespace
