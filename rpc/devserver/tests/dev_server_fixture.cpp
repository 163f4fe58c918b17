/*
 * Runs the server program as a child process for the tests and wraps the client calls they share.
 * Spawn starts the process and polls a port file; the constructor then points the one global
 * binding at that port, and the client stubs go over it. Kill and Restart replace the process
 * under that binding, while iStop ends both. The process id doubles as the state: above 0 a child
 * is still to be reaped, -1 none is.
 */
#include "dev_server_fixture.h"
#include "loopback_binding.h"

#include "fundel/cipher.h"
#include "fundel/convert.h"
#include "rpcmain/free.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <iterator>
#include <thread>
#include <utility>
#include <vector>

extern char** environ;

namespace devtest {

namespace {

// A function-local static is built on first use, so the hook can be set even from another file's
// static initialiser.
std::function<void()>& rfnRunningCallsWait() {
  static std::function<void()> wait;
  return wait;
}

}  // namespace

void SetRunningCallsWait(std::function<void()> wait) { rfnRunningCallsWait() = std::move(wait); }

CTempFolder::CTempFolder() {
  std::string pattern = (std::filesystem::temp_directory_path() / "zeran-dev-XXXXXX").string();
  // mkdtemp writes the chosen name over the X's in pattern itself, so mPath may take it only after
  // the call.
  EXPECT_NE(mkdtemp(pattern.data()), nullptr);
  mPath = pattern;
}

CTempFolder::~CTempFolder() {
  // With an error code remove_all reports a failure instead of throwing, which a destructor must
  // not do.
  std::error_code ignored;
  std::filesystem::remove_all(mPath, ignored);
}

CDevServerProcess::CDevServerProcess(const std::filesystem::path& dataDir, bool sample, bool s1000d)
    : mDataDir(dataDir), mbSample(sample), mbS1000D(s1000d) {
  Spawn(0);
  EXPECT_EQ(BindLoopback(muPort), RPC_S_OK);
}

void CDevServerProcess::Spawn(std::uint16_t port) {
  const std::string portFile = (mDataDir / "port.txt").string();
  // A port file left by the previous run would end the wait below at once, before the restarted
  // server listens.
  std::filesystem::remove(portFile);
  std::vector<std::string> args = {ZERAN_DEV_SERVER, "--data", mDataDir.string(), "--port-file", portFile};
  if (port != 0) args.insert(args.end(), {"--port", std::to_string(port)});
  if (mbSample) args.push_back(mbS1000D ? "--sample-s1000d" : "--sample");
  // These pointers lead into the strings of args, so args must be complete before this loop and
  // must outlive the spawn.
  std::vector<char*> argv;
  for (auto& arg : args) argv.push_back(arg.data());
  argv.push_back(nullptr);
  // The child receives environ as it is at the spawn, so this has to come first.
  setenv("ZERAN_DEV_PASSWORD", kSamplePassword, 1);
  // Its output and log go to a file beside the folder (sLog), appended over
  // restarts: a server left running by a test program that died holds none
  // of the test's own streams, which the test runner reads to their end.
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 2, sLogFile().c_str(), O_WRONLY | O_CREAT | O_APPEND, 0600);
  // The actions run in the order they were added: descriptor 2 is the log by now, and 1 becomes a
  // copy of it. The other way round, standard output would go to the test's own stream.
  posix_spawn_file_actions_adddup2(&actions, 2, 1);
  EXPECT_EQ(posix_spawn(&miPid, ZERAN_DEV_SERVER, &actions, nullptr, argv.data(), environ), 0);
  posix_spawn_file_actions_destroy(&actions);
  muPort = 0;
  // At most 600 waits of 50 ms, about 30 seconds. A missing or still empty file fails the
  // extraction and counts as not ready.
  for (int wait = 0; wait < 600 && muPort == 0; ++wait) {
    std::ifstream in(portFile);
    int written = 0;
    if (in >> written) muPort = static_cast<std::uint16_t>(written);
    else std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  EXPECT_NE(muPort, 0) << "the server wrote no port file";
}

void CDevServerProcess::Kill() {
  if (miPid <= 0) return;
  kill(miPid, SIGKILL);
  // Reaps the child so that no zombie stays; the -1 then makes a second Kill return early and the
  // destructor skip iStop.
  waitpid(miPid, nullptr, 0);
  miPid = -1;
}

void CDevServerProcess::Restart() {
  // Copied first because Spawn sets muPort to 0 while it waits. The old binding only works again
  // if the port is the same.
  const std::uint16_t port = muPort;
  Spawn(port);
  EXPECT_EQ(muPort, port) << "the server came back on another port";
}

CDevServerProcess::~CDevServerProcess() {
  if (miPid > 0) {
    EXPECT_EQ(iStop(), 0);
  }
  // The test's output shows the log as it showed the server's own output.
  std::cerr << sLog();
  std::error_code ignored;
  std::filesystem::remove(sLogFile(), ignored);
}

// Appends to the folder's name rather than adding a path component: /tmp/x gives
// /tmp/x.server-log. Removing the folder therefore leaves the log, and the destructor deletes it
// itself.
std::string CDevServerProcess::sLogFile() const { return mDataDir.string() + ".server-log"; }

std::string CDevServerProcess::sLog() const {
  std::ifstream in(sLogFile(), std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

int CDevServerProcess::iStop() {
  // Calls on other threads use the binding, so they must have ended before it is freed.
  if (const auto& wait = rfnRunningCallsWait()) wait();
  RpcBindingFree(&ghBinding);
  kill(miPid, SIGTERM);
  int status = 0;
  waitpid(miPid, &status, 0);
  miPid = -1;
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

std::string sEncoded(const std::string& password) { return sEncodePassword(password); }

SSessionContext Session(std::int32_t userId, std::int32_t projectId, std::int32_t language) {
  return SSessionContext{userId, projectId, language, 0};
}

// Nulls the caller's pointer after the free, so the same variable can go to another call or be
// freed again without harm.
std::wstring sTake(wchar_t*& text) {
  std::wstring result = rpcmain::sTextOf(text);
  std::free(text);
  text = nullptr;
  return result;
}

std::int32_t iLogOn(SContextHandle& context, const wchar_t* user, const std::string& password, std::int32_t language,
                    std::wstring* error) {
  // A context that is already open is used again, so a test can log on repeatedly with one handle.
  if (context.oIsNull()) ZERAN_CreateLoginContext(&context);
  const SSessionContext session = Session(0, 0, language);
  std::int32_t userId = 0;
  wchar_t* text = nullptr;
  const std::string encoded = sEncoded(password);
  const bool ok = ZERAN_Login(context, &session, user, encoded.c_str(), &userId, &text);
  const std::wstring message = sTake(text);
  if (error) *error = message;
  return ok ? userId : 0;
}

int iDiagnostic(const std::string& what) {
  SStringList* texts = nullptr;
  EXPECT_TRUE(ZERAN_GetServerDiagnostics(&texts));
  DeleteRpcStringList guard(texts);
  for (std::int32_t i = 0; texts && i < texts->miCount; ++i) {
    const std::string line = sEncodeUTF8(rpcmain::sTextOf(texts->pItems()[i]));
    // The added space makes the whole name match: "calls" finds "calls 3" but not "callsOpen 3".
    // The number starts after the name and the space, here at offset 6.
    if (line.rfind(what + " ", 0) == 0) return std::atoi(line.c_str() + what.size() + 1);
  }
  return -1;
}

}  // namespace devtest
