// The process commands with real children: started by argument vector,
// waited for with their exit codes, found by LIKE patterns, ended, and seen
// holding a mapped file.
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <thread>

#include "entry/command_line.h"
#include "entry/verbose_log.h"
#include "processes/processes.h"
#include "run_fixture.h"
#include "vars/vars.h"

// Runs the process commands against real children and checks their results and the message ids
// they report. The fixture copies the test child into its own directory under a name that holds
// this process's id, and CChild starts that copy and returns once the process table shows it. The
// tests then pass command numbers and texts to oRun, which parses and executes them. Where a
// command has to see a child end, a second thread reaps it meanwhile, because an ended child stays
// in the process table until its parent has waited for it.
extern char** environ;

namespace {

// The name of this process's children: the commands find programs by name
// on the whole machine, where the tests of other clones run beside us.
const std::string gsPid = std::to_string(getpid());
const std::string gsChildName = "zeran-test-child-" + gsPid;

// A child that runs for `ms` and is reaped by the test: the test program
// under the children's name.
class CChild {
 public:
  // The argument order is fixed by the test child: run time, file to map, exit code, file for the
  // arguments, then the marker, which just has to show in the command line. The pointers in argv
  // lead into args, so args must not change once they are taken. The wait for the new image is
  // bounded: 2000 tries of 5 ms, about 10 seconds.
  CChild(const std::string& program, int ms, const std::string& mapped = "", const std::string& marker = "") {
    std::vector<std::string> args = {program, std::to_string(ms), mapped, "0", "", marker};
    std::vector<char*> argv;
    for (auto& arg : args) argv.push_back(arg.data());
    argv.push_back(nullptr);
    posix_spawn(&mPid, argv[0], nullptr, nullptr, argv.data(), environ);
    // Until the child has replaced its image, it still shows the test's name.
    for (int tries = 0; tries < 2000 && rGetWmiProcesses().uGetProcessId(gsChildName, "") != DWORD(mPid); ++tries)
      usleep(5000);
  }
  ~CChild() {
    // The test for a positive id matters, as kill with -1 would signal every process this user may
    // signal. After Reap the id is -1, so a child that has been waited for is left alone.
    if (mPid > 0) kill(mPid, SIGKILL);
    Reap();
  }
  // The exit status once it has ended.
  int Reap() {
    // Waits until the child ends. Clearing the id makes a second call return the stored status
    // instead of waiting for an id the system may have given away again. The value is waitpid's
    // raw status: exit code 3 appears as 768.
    if (mPid > 0 && waitpid(mPid, &mStatus, 0) == mPid) mPid = -1;
    return mStatus;
  }
  pid_t Pid() const { return mPid; }

 private:
  pid_t mPid = -1;
  int mStatus = 0;
};

class ProcessCommands : public InstallFixture {
 protected:
  void SetUp() override {
    InstallFixture::SetUp();
    SetSilent(true);
    rGetWmiProcesses().Reset();
    msChild = msSystem + "/" + gsChildName;
    std::filesystem::copy_file(ZERAN_TEST_CHILD, msChild);
  }
  void TearDown() override {
    SetSilent(false);
    ResetProcessTables();
    InstallFixture::TearDown();
  }
  // Parses and runs one command with the store.
  bool oRun(int id, const std::string& text) {
    // A false result can come from parsing or from execution, since a text that does not parse is
    // not executed. The tests tell the two apart by the reported ids.
    CInstCmd command(id, text);
    return command.oParse(pGetSetupVars(), true) && command.oExecute();
  }
  std::string msChild;
};

TEST_F(ProcessCommands, ExecuteWaitsAndJudgesTheExitCode) {
  const std::string child = ZERAN_TEST_CHILD;
  // Inside the quoted program text a doubled quote stands for one quote, so the four quotes become
  // an empty argument. The child thus gets 0, an empty file name and exit code 0.
  EXPECT_TRUE(oRun(38, "\"" + child + " 0 \"\"\"\" 0\" \"\" \"\" wait"));
  EXPECT_FALSE(oRun(38, "\"" + child + " 0 \"\"\"\" 3\" \"\" \"\" 0"));  // any wait text waits
  EXPECT_FALSE(oRun(38, "\"" + child + " 0\" \"\" \"sw_hide\""));        // show modes are case-sensitive
  EXPECT_EQ(vReported().back(), 40018u);
  EXPECT_FALSE(oRun(38, "\"/no/such/program\" \"\" \"\" w"));
  EXPECT_EQ(vReported().back(), 40068u);
}

TEST_F(ProcessCommands, AValueIsOneArgumentAndNeverShellText) {
  CSetupVarStore& store = CreateSetupVarStore();
  const std::string argsFile = msSystem + "/args.txt";
  // A shell would split this value at the semicolon and create the file "owned"; its absence at
  // the end shows that none was involved.
  store.SetVar("Evil", "a b; touch " + msSystem + "/owned", false, false);
  store.SetVar("Out", argsFile, false, false);
  const std::string child = ZERAN_TEST_CHILD;
  // The doubled quotes around Evil keep its blanks inside one argument. Out is the child's fourth
  // argument, the file it writes its arguments to, one per line, so the value must come back as
  // the single fifth line.
  ASSERT_TRUE(oRun(38, "\"" + child + " 0 \"\"\"\" 0 |Out| \"\"|Evil|\"\"\" \"\" \"\" wait"));
  EXPECT_EQ(GetFile(argsFile), "0\n\n0\n" + argsFile + "\na b; touch " + msSystem + "/owned\n");
  EXPECT_FALSE(std::filesystem::exists(msSystem + "/owned"));
}

TEST_F(ProcessCommands, ExecuteAsRunsAsTheUserOnlyForRootAndNeverShowsThePassword) {
  const std::string verbose = msSystem + "/verbose.log";
  ASSERT_TRUE(oOpenVerboseLog(verbose));
  const std::string child = ZERAN_TEST_CHILD;
  const bool ran = oRun(39, "nobody S3cret-pw \"" + child + " 0\" \"\" \"PATH=/usr/bin|LANG=C\" \"\" wait");
  CloseVerboseLog();
  const std::string log = sReadAll(verbose);
  EXPECT_EQ(log.find("S3cret-pw"), std::string::npos) << log;
  // This notice is expected for root and for other users alike.
  EXPECT_NE(log.find("the password is not used"), std::string::npos);
  if (geteuid() == 0) {
    EXPECT_TRUE(ran) << log;
  } else {
    EXPECT_FALSE(ran);
    EXPECT_EQ(vReported().front(), 40068u);
  }
}

TEST_F(ProcessCommands, ProcessWaitsForTheEndAndTimesOut) {
  EXPECT_TRUE(oRun(33, "\"no-such-program%\" 100"));
  {
    CChild child(msChild, 300);
    const auto start = std::chrono::steady_clock::now();
    // The main thread is busy inside the command, so the child has to be reaped here. The join
    // must come before the child leaves its scope, as its destructor uses the same id.
    std::thread reaper([&child] { child.Reap(); });
    EXPECT_TRUE(oRun(33, "\"zeran-test-chi%-" + gsPid + "\" 3000"));
    reaper.join();
    // The child runs 300 ms and the limit is 3000 ms; staying under 2500 ms shows that the command
    // returned at the child's end and not at its limit.
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(2500));
  }
  // Runs far longer than the 100 ms the command may wait, so the command times out; the destructor
  // then kills the child, and the test need not last 5 seconds.
  CChild child(msChild, 5000);
  EXPECT_FALSE(oRun(33, "\"" + gsChildName + "\" 100"));
  EXPECT_EQ(vReported().back(), 40067u);
}

TEST_F(ProcessCommands, KillProcessEndsTheProgram) {
  EXPECT_TRUE(oRun(65, "\"no-such-program\" 100"));
  CChild child(msChild, 20000);
  std::thread reaper([&child] { child.Reap(); });
  EXPECT_TRUE(oRun(65, "\"" + gsChildName + "\" 2000"));
  reaper.join();
  EXPECT_EQ(rGetWmiProcesses().uCountProcesses(gsChildName, ""), 0u);
}

TEST_F(ProcessCommands, CountsByLikePatternsOfNameAndCommandLine) {
  CChild child(msChild, 5000, "", "marker-4711");
  // Names match without regard to case; % stands for a run of characters, _ for one, here a
  // hyphen, and [c] for one of a set. An empty command pattern accepts any command line.
  const std::pair<std::string, std::string> matching[] = {
      {gsChildName, ""},
      {"ZERAN-TEST-%-" + gsPid, ""},
      {"zeran_test_child_" + gsPid, ""},
      {"zeran-test-[c]hild-" + gsPid, ""},
      {gsChildName, "%marker-4711%"}};
  for (const auto& [name, command] : matching)
    EXPECT_EQ(rGetWmiProcesses().uCountProcesses(name, command), 1u) << name << " " << command;
  // Each differs in one point: a negated set, a name without its final id, which shows that a
  // pattern must cover the whole name, and a marker the child does not carry.
  const std::pair<std::string, std::string> others[] = {
      {"zeran-test-[^c]hild-" + gsPid, ""}, {"zeran-test-child-", ""}, {gsChildName, "%marker-0815%"}};
  for (const auto& [name, command] : others)
    EXPECT_EQ(rGetWmiProcesses().uCountProcesses(name, command), 0u) << name << " " << command;
  EXPECT_EQ(rGetWmiProcesses().uGetProcessId("ZERAN-TEST-CHILD-" + gsPid, "%marker-4711%"), DWORD(child.Pid()));
}

TEST_F(ProcessCommands, AMappedFileIsInUseWhateverItsLetterCase) {
  const std::string file = msSystem + "/Mapped.bin";
  std::ofstream(file) << "data";
  CChild child(msChild, 5000, file);
  const std::string maps = "/proc/" + std::to_string(child.Pid()) + "/maps";
  // The constructor waits for the child's image alone, and the child maps the file later. The
  // tables have to be read after that, so this polls for up to 60 seconds.
  for (int tries = 0; tries < 6000 && sReadAll(maps).find("/Mapped.bin") == std::string::npos; ++tries)
    usleep(10000);  // until it has mapped the file
  ASSERT_TRUE(oEnsureProcessMap());
  std::vector<std::string> blocking;
  EXPECT_TRUE(oIsFileInUse(rGetProcessNames(), rGetModuleUse(), msSystem + "/mapped.BIN", blocking));
  EXPECT_NE(std::find(blocking.begin(), blocking.end(), gsChildName), blocking.end());
  blocking.clear();
  // A path that reaches the same file through x/.. is not recognised, so callers have to pass it
  // in its plain form.
  EXPECT_FALSE(oIsFileInUse(rGetProcessNames(), rGetModuleUse(), msSystem + "/x/../Mapped.bin", blocking));
}

TEST(ProcessShowMode, TextsAreCaseSensitive) {
  // An empty text means the normal mode, 1, and -1 marks a text that is no mode.
  const std::pair<const char*, int> cases[] = {{"", 1},  {"SW_NORMAL", 1},   {"SW_MINIMIZED", 7},
                                               {"SW_MAXIMIZED", 3}, {"SW_HIDE", 0}, {"sw_hide", -1}};
  for (const auto& [text, mode] : cases) EXPECT_EQ(iParseShowMode(text), mode) << text;
}

TEST_F(ProcessCommands, ErrorMsgFailsWithItsMessage) {
  // The two known names have ids of their own; any other text, like the third, is reported under
  // 40092 with itself as the message.
  const std::pair<const char*, DWORD> cases[] = {
      {"ERR_NO_ADMIN_RIGHTS", 40044}, {"ERR_SETUP_WITHOUT_UPDATE", 40162}, {"Disk too small", 40092}};
  for (const auto& [text, id] : cases) {
    EXPECT_FALSE(oReportErrorMsg(text));
    EXPECT_EQ(vReported().back(), id);
  }
  EXPECT_EQ(sReportText(40092), "Disk too small");
}

}  // namespace
