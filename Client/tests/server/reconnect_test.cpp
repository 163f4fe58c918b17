// The server goes away under a logged-on client and comes back on the same
// data folder and port: the client says so once, and logs on again without
// being restarted.
#include <gtest/gtest.h>

#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <thread>

#include "dev_server_fixture.h"
#include "error_lines.h"
#include "quillon/server/binding.h"
#include "quillon/server/session_calls.h"
#include "quillon/shell/globals.h"
#include "quillon/shell/worker_reports.h"
#include "rpcmain/client.h"

extern char** environ;

namespace {

// One server process on the folder: port 0 takes a free one.
class CServer {
 public:
  CServer(const std::filesystem::path& folder, std::uint16_t port) {
    const std::string portFile = (folder / "port.txt").string();
    std::filesystem::remove(portFile);
    std::vector<std::string> args = {ZERAN_DEV_SERVER, "--data",      folder.string(), "--port",
                                     std::to_string(port), "--port-file", portFile,        "--sample"};
    std::vector<char*> argv;
    for (auto& arg : args) argv.push_back(arg.data());
    argv.push_back(nullptr);
    setenv("ZERAN_DEV_PASSWORD", devtest::kSamplePassword, 1);
    EXPECT_EQ(posix_spawn(&miPid, ZERAN_DEV_SERVER, nullptr, nullptr, argv.data(), environ), 0);
    for (int wait = 0; wait < 600 && muPort == 0; ++wait) {
      std::ifstream in(portFile);
      int read = 0;
      if (in >> read) muPort = static_cast<std::uint16_t>(read);
      else std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    EXPECT_NE(muPort, 0) << "the server wrote no port file";
  }
  ~CServer() { Kill(SIGTERM); }
  void Kill(int signal) {
    if (miPid <= 0) return;
    kill(miPid, signal);
    waitpid(miPid, nullptr, 0);
    miPid = -1;
  }
  std::uint16_t uPort() const { return muPort; }

 private:
  pid_t miPid = -1;
  std::uint16_t muPort = 0;
};

bool oLogOnAsAuthor() {
  SSessionContext session{0, devtest::kSample, 2, 0};
  if (!oRpcLogin(session, L"author", devtest::sEncoded(devtest::kSamplePassword).c_str(), session)) return false;
  gSession = session;
  return true;
}

TEST(ReconnectTest, AKilledAndRestartedServerTakesANewLogOn) {
  devtest::CTempFolder folder;
  auto server = std::make_unique<CServer>(folder.rPath(), 0);
  const std::uint16_t port = server->uPort();
  ASSERT_TRUE(oRpcConnect("127.0.0.1", std::to_string(port).c_str()));
  ghLoginContext = SContextHandle{};
  ASSERT_TRUE(oLogOnAsAuthor());
  SUserRights rights{};
  ASSERT_TRUE(oRpcGetUserRights(gSession, rights));

  server->Kill(SIGKILL);
  CErrorLines lines;
  // Every pane refreshes while the server is away: one message says so.
  for (int pane = 0; pane < 4; ++pane) EXPECT_FALSE(oRpcGetUserRights(gSession, rights));
  EXPECT_EQ(lines.mvLines.size(), 1u);
  EXPECT_TRUE(oServerConnectionLost());

  server = std::make_unique<CServer>(folder.rPath(), port);
  lines.mvLines.clear();
  // The old session is gone with the server; a new log-on binds again.
  EXPECT_FALSE(oRpcGetUserRights(gSession, rights));
  EXPECT_TRUE(oLogOnAsAuthor());
  EXPECT_FALSE(oServerConnectionLost());
  EXPECT_TRUE(oRpcGetUserRights(gSession, rights));
  EXPECT_EQ(rights.miDocuments, 2);
  for (const std::wstring& line : lines.mvLines)
    EXPECT_EQ(line.find(L"handle is invalid"), std::wstring::npos) << std::string(line.begin(), line.end());

  server.reset();
  RpcBindingFree(&ghBinding);
  RpcDisconnect();
  ghLoginContext = SContextHandle{};
  gSession = {};
}

}  // namespace
