// pressel-run over fixture jobs: Log.xml against golden files, exit codes,
// the standard-output protocol and bad usage.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>
#include <fcntl.h>
#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <atomic>
#include <csignal>
#include <regex>
#include <thread>

#include "pressel_test_helpers.h"
#include "system/loopback_server.h"
#include "temp_folder.h"

namespace {
namespace fs = std::filesystem;

// Starts pressel-run with the arguments; stdout and stderr go to the file.
pid_t StartHost(const std::vector<std::string>& args, const std::string& output) {
  // The child branch never returns: it becomes pressel-run or leaves through _exit, so the copied
  // test process runs no further tests and no exit handlers. The parent gets the pid at once and
  // has to pass it to iWaitHost, or the ended child stays a zombie.
  pid_t child = fork();
  if (child == 0) {
    // The run marker goes to a registry beside the output, never the user's.
    const std::string registry = output + ".registry";
    // A folder that is already there is fine: BadUsageExitsWithTwo starts five runs with one
    // output name, so from the second run on mkdir fails and the registry is used again.
    mkdir(registry.c_str(), 0700);
    setenv("ZERAN_REGISTRY_DIR", registry.c_str(), 1);
    int fd = open(output.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    // Both streams share one open file and so one write position; opened twice, they would
    // overwrite each other. O_TRUNC has already dropped the text of an earlier run.
    dup2(fd, 1);
    dup2(fd, 2);
    std::vector<char*> argv;
    std::string program = PRESSEL_RUN;
    argv.push_back(program.data());
    // execv wants writable char pointers, so argv points into this copy. The copy must not grow or
    // go away before execv, as that would leave the pointers dangling.
    std::vector<std::string> copy = args;
    for (std::string& a : copy) argv.push_back(a.data());
    argv.push_back(nullptr);
    execv(program.c_str(), argv.data());
    // Reached only when execv fails. 127 differs from the 0, 1 and 2 the tests expect, so a
    // program that cannot be started is not taken for a result.
    _exit(127);
  }
  return child;
}

int iWaitHost(pid_t child) {
  int status = 0;
  waitpid(child, &status, 0);
  // A child ended by a signal gives -1, not an exit code. The interrupt test therefore passes only
  // if the run catches SIGINT and exits with 1 by itself.
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// Runs pressel-run with the arguments; stdout and stderr go to the file.
int iRunHost(const std::vector<std::string>& args, const std::string& output) {
  return iWaitHost(StartHost(args, output));
}

// A copy of the sample installation with the fixture job's files over it.
std::string sPrepareJob(const CTempFolder& temp, const std::string& fixture) {
  fs::copy(PRESSEL_SAMPLE, temp.Path(), fs::copy_options::recursive);
  // An empty name leaves the sample as it is. A fixture must bring a PubInfo.xml, since fs::copy
  // throws when the source is missing; its publish.xml is optional, and without one the sample's
  // settings stay.
  if (!fixture.empty()) {
    std::string from = std::string(ZERAN_TEST_DATA) + "/jobs/" + fixture;
    fs::copy(from + "/PubInfo.xml", temp / "job/PubInfo.xml", fs::copy_options::overwrite_existing);
    if (fs::exists(from + "/publish.xml"))
      fs::copy(from + "/publish.xml", temp / "publish.xml", fs::copy_options::overwrite_existing);
  }
  return temp / "job";
}

// Log.xml with the machine's parts replaced: folder, computer, versions, dates.
std::string sNormalisedLog(const CTempFolder& temp) {
  std::string log = GetFile(temp / "job/Log.xml");
  std::string folder = temp.Path();
  // Plain search instead of a regex, because a path may hold characters that mean something in a
  // pattern. The search goes on at the replaced place, which is fine as {FOLDER} does not contain
  // the path.
  for (std::size_t at = log.find(folder); at != std::string::npos; at = log.find(folder, at))
    log.replace(at, folder.size(), "{FOLDER}");
  log = std::regex_replace(log, std::regex(" (date|duration)='[^']*'"), "");
  log = std::regex_replace(log, std::regex("(<start [^>]*) version='[^']*'"), "$1");
  // The label up to the first tab stays and only the value behind it goes: "id='36058'>Name", tab,
  // "pc7" keeps its start and ends in {COMPUTER}. A changed label still shows up against the
  // golden file.
  log = std::regex_replace(log, std::regex("(id='36058'>[^\t]*\t)[^<]*"), "$1{COMPUTER}");
  log = std::regex_replace(log, std::regex("(id='3622[9]'>[^\t]*\t)[^<]*"), "$1{VERSION}");
  return log;
}

// With ZERAN_UPDATE_GOLDEN set, even to an empty value, the log is written first and then compared
// with itself. Such a run accepts whatever the log says, so the changed golden files have to be
// read by hand.
void ExpectGolden(const std::string& name, const std::string& log) {
  std::string path = std::string(ZERAN_TEST_DATA) + "/golden/" + name + ".xml";
  if (std::getenv("ZERAN_UPDATE_GOLDEN") != nullptr) PutFile(path, log);
  EXPECT_EQ(log, GetFile(path)) << "golden " << name;
}
}  // namespace

TEST(HostRun, LogsMatchGoldenFiles) {
  struct SCase {
    const char* name;
    const char* fixture;
    int exitCode;
  } cases[] = {
      {"check", "", 1},          {"release", "release", 1}, {"delete", "delete", 0},
      {"unknown", "unknown", 1}, {"toccode", "toccode", 1},
  };
  for (const SCase& c : cases) {
    // A new folder for each case, so that no Log.xml or __Work of the case before can satisfy or
    // spoil the checks.
    CTempFolder temp;
    std::string job = sPrepareJob(temp, c.fixture);
    int code = iRunHost({"--lang", "en", "--config", temp.Path(), job}, temp / "out.txt");
    EXPECT_EQ(code, c.exitCode) << c.name << "\n" << GetFile(temp / "out.txt");
    ExpectGolden(c.name, sNormalisedLog(temp));
    // Searches the log as written, not the normalised text, so a replacement cannot hide the
    // password.
    EXPECT_EQ(GetFile(temp / "job/Log.xml").find("Secret-1"), std::string::npos) << "no password in the log";
    if (c.exitCode == 0) {
      EXPECT_FALSE(fs::exists(temp / "job/__Work")) << c.name;
    }
  }
}

TEST(HostRun, StepsProtocolOnStandardOutput) {
  CTempFolder temp;
  std::string job = sPrepareJob(temp, "");
  // Without TOC entries the sample's check finds no module and ends with 36177.
  ASSERT_EQ(iRunHost({"--steps", "--lang", "en", "--config", temp.Path(), job}, temp / "out.txt"), 1);
  std::string out = GetFile(temp / "out.txt");
  EXPECT_NE(out.find("STEP: Initialise...\nPROG: 0%\n"), std::string::npos) << out;
  EXPECT_NE(out.find("SUBSTEP: Read initialisation...\n"), std::string::npos) << out;
  EXPECT_NE(out.find("SUBSTEP: Collect data modules...\n"), std::string::npos) << out;
  EXPECT_NE(out.find("CRIT: No objects could be created (0 data modules).\n"), std::string::npos) << out;
  EXPECT_EQ(out.find("not built yet"), std::string::npos) << "warnings are not shown";
}

TEST(HostRun, BadUsageExitsWithTwo) {
  CTempFolder temp;
  for (const std::vector<std::string>& args : std::vector<std::vector<std::string>> {
           {}, {"--param", "NoValue", "job"}, {"--env", "7", "job"}, {"--bogus", "job"}, {"a", "b"}}) {
    // 2 sets bad usage apart from the 1 that the other tests expect of a run that started and then
    // failed.
    EXPECT_EQ(iRunHost(args, temp / "out.txt"), 2) << args.size();
  }
}

TEST(HostRun, InterruptWhileTheViewerHoldsThePing) {
  CTempFolder temp;
  std::string job = sPrepareJob(temp, "release");
  // Set in the viewer's request handler while the test's thread polls it, hence atomic. It is
  // declared before the viewer, which holds a reference to it, and so outlives it.
  std::atomic<bool> pinged {false};
  CLoopbackServer viewer([&](const std::string& request) {
    if (request.find("Action=Ping") != std::string::npos) {
      pinged = true;
      return SLoopbackReply {CLoopbackServer::sAnswer("200 OK", "OK"), 1500, 0};
    }
    if (request.find("GetDbConnStr") != std::string::npos)
      return SLoopbackReply {CLoopbackServer::sAnswer("200 OK", "<a><result type='pass' action='GetDbConnStr'>"
                                                                "db:sqlserver://db01\\sql2019:1433;databaseName=pub</result></a>"),
                             0, 0};
    return SLoopbackReply {CLoopbackServer::sAnswer("200 OK", "OK"), 0, 0};
  });
  const std::string url = viewer.sUrl("");
  // The slash search starts at 8 to pass over the two behind the scheme. With the last colon at 11
  // and the next slash at 16 the length is 16 - 11 - 1 = 4, the digits of a port such as 5000.
  const std::string port = url.substr(url.rfind(':') + 1, url.find('/', 8) - url.rfind(':') - 1);
  std::string settings = GetFile(temp / "publish.xml");
  // The pattern needs WebPort directly behind WebServer, without white space between them. If
  // publish.xml is laid out differently nothing is replaced, the run never reaches this viewer and
  // the wait below runs out.
  settings = std::regex_replace(settings, std::regex("<WebServer>[^<]*</WebServer><WebPort>[^<]*</WebPort>"),
                                "<WebServer>127.0.0.1</WebServer><WebPort>" + port + "</WebPort>");
  PutFile(temp / "publish.xml", settings);
  pid_t child = StartHost({"--lang", "en", "--env", "1", "--config", temp.Path(), job}, temp / "out.txt");
  // A loaded machine may take long to start the run: wait generously, and
  // never leave the run behind when it does not come.
  for (int i = 0; i < 12000 && !pinged; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
  // Reached after at most 12000 sleeps of 10 ms, about two minutes. The child is killed and reaped
  // before the ASSERT, because a failing ASSERT leaves the test at once and skips the iWaitHost
  // further down.
  if (!pinged) {
    kill(child, SIGKILL);
    iWaitHost(child);
  }
  ASSERT_TRUE(pinged) << GetFile(temp / "out.txt");
  kill(child, SIGINT);
  EXPECT_EQ(iWaitHost(child), 1);
  const std::string log = GetFile(temp / "job/Log.xml");
  EXPECT_NE(log.find("<entry type='Critical' id='36236'>Termination by user</entry>"), std::string::npos) << log;
  int aborts = 0;
  // Each request adds 0 or 1. The & behind PubAbort makes the whole action name match, and exactly
  // one is wanted: the viewer is told of the abort, and not twice.
  for (const std::string& r : viewer.vRequests()) aborts += r.find("/lumo/ivEventLog?Action=PubAbort&") != std::string::npos;
  EXPECT_EQ(aborts, 1);
}
