// The server goes away under a logged-on client and comes back on the same
// data folder and port: the client says so once, and logs on again without
// being restarted.
#include <gtest/gtest.h>

#include "dev_server_fixture.h"
#include "error_lines.h"
#include "quillon/base/globals.h"
#include "quillon/base/worker_reports.h"
#include "quillon/server/binding.h"
#include "quillon/server/session_calls.h"
#include "rpcmain/client.h"

namespace {

bool oLogOnAsAuthor() {
  SSessionContext session{0, devtest::kSample, 2, 0};
  if (!oRpcLogin(session, L"author", devtest::sEncoded(devtest::kSamplePassword).c_str(), session)) return false;
  gSession = session;
  return true;
}

TEST(ReconnectTest, AKilledAndRestartedServerTakesANewLogOn) {
  devtest::CTempFolder folder;
  devtest::CDevServerProcess server(folder.rPath());
  RpcBindingFree(&ghBinding);  // the client binds itself
  ASSERT_TRUE(oRpcConnect("127.0.0.1", std::to_string(server.uPort()).c_str()));
  ghLoginContext = SContextHandle{};
  ASSERT_TRUE(oLogOnAsAuthor());
  SUserRights rights{};
  ASSERT_TRUE(oRpcGetUserRights(gSession, rights));

  server.Kill();
  CErrorLines lines;
  // Every pane refreshes while the server is away: one message says so.
  for (int pane = 0; pane < 4; ++pane) EXPECT_FALSE(oRpcGetUserRights(gSession, rights));
  EXPECT_EQ(lines.mvLines.size(), 1u);
  EXPECT_TRUE(oServerConnectionLost());

  server.Restart();
  lines.mvLines.clear();
  // The old session is gone with the server; a new log-on binds again.
  EXPECT_FALSE(oRpcGetUserRights(gSession, rights));
  EXPECT_TRUE(oLogOnAsAuthor());
  EXPECT_FALSE(oServerConnectionLost());
  EXPECT_TRUE(oRpcGetUserRights(gSession, rights));
  EXPECT_EQ(rights.miDocuments, 2);
  for (const std::wstring& line : lines.mvLines)
    EXPECT_EQ(line.find(L"handle is invalid"), std::wstring::npos) << std::string(line.begin(), line.end());

  RpcDisconnect();
  ghLoginContext = SContextHandle{};
  gSession = {};
}

}  // namespace
