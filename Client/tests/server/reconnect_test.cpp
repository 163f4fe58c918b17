// The server goes away under a logged-on client and comes back on the same
// data folder and port: the client says so once, and logs on again without
// being restarted.
#include <gtest/gtest.h>

#include "dev_server_fixture.h"
#include "error_lines.h"
#include "fundel/language.h"
#include "quillon/base/globals.h"
#include "quillon/base/worker_reports.h"
#include "quillon/server/binding.h"
#include "quillon/server/call_context.h"
#include "quillon/server/session_calls.h"
#include "rpcmain/client.h"

namespace {

bool oLogOnAsAuthor(eLanguage language = eLangEnglish) {
  SSessionContext session{0, devtest::kSample, static_cast<std::int32_t>(language), 0};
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

int giLogOnLostCalls = 0;

// A client that made no call while the server was away: the restarted server
// knows neither the session nor the log-on context. Each round restarts the
// server again: a failing call tells of the restart in the session's
// language, and a log-on, with or without a call before it, works at once.
TEST(ReconnectTest, AnIdleClientIsToldOfTheRestartOnceAndLogsOnAgain) {
  devtest::CTempFolder folder;
  devtest::CDevServerProcess server(folder.rPath());
  RpcBindingFree(&ghBinding);
  ASSERT_TRUE(oRpcConnect("127.0.0.1", std::to_string(server.uPort()).c_str()));
  ghLoginContext = SContextHandle{};
  giLogOnLostCalls = 0;
  SetLogOnLostObserver([] { ++giLogOnLostCalls; });
  const struct {
    eLanguage language;
    const wchar_t* restarted;  // null: the log-on comes first
  } kRounds[] = {{eLangEnglish, L"The server was restarted"},
                 {eLangGerman, L"Der Server wurde neu gestartet"},
                 {eLangEnglish, nullptr}};
  int round = 0, told = 0;
  for (const auto& [language, restarted] : kRounds) {
    SCOPED_TRACE(round++);
    ASSERT_TRUE(oLogOnAsAuthor(language));
    SUserRights rights{};
    ASSERT_TRUE(oRpcGetUserRights(gSession, rights));
    server.Kill();
    server.Restart();
    CErrorLines lines;
    if (restarted != nullptr) {
      // Every pane refreshes: the first refusal tells of the restart, the
      // others, refused for the same ended log-on, say nothing.
      for (int pane = 0; pane < 3; ++pane) EXPECT_FALSE(oRpcGetUserRights(gSession, rights));
      ASSERT_EQ(lines.mvLines.size(), 1u);
      EXPECT_EQ(lines.mvLines[0].find(restarted), 0u) << std::string(lines.mvLines[0].begin(), lines.mvLines[0].end());
      ++told;
      // A wrong password is still told, the log-on still ended.
      SSessionContext session{0, devtest::kSample, static_cast<std::int32_t>(language), 0};
      EXPECT_FALSE(oRpcLogin(session, L"author", devtest::sEncoded("wrong").c_str(), session));
      ASSERT_EQ(lines.mvLines.size(), 2u);
      EXPECT_EQ(lines.mvLines[1].find(restarted), std::wstring::npos);
      EXPECT_FALSE(lines.mvLines[1].empty());
    }
    EXPECT_EQ(giLogOnLostCalls, told);
    // The log-on makes a new context: no "handle is invalid".
    lines.mvLines.clear();
    ASSERT_TRUE(oLogOnAsAuthor(language));
    EXPECT_TRUE(oRpcGetUserRights(gSession, rights));
    EXPECT_EQ(rights.miDocuments, 2);
    EXPECT_TRUE(lines.mvLines.empty());
  }
  SetLogOnLostObserver(nullptr);
  RpcDisconnect();
  ghLoginContext = SContextHandle{};
  gSession = {};
}

}  // namespace
