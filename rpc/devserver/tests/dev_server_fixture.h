// zeran-dev-server as the tests use it: a real process on a fresh temporary
// data folder (with the sample), its port read from the port file, the
// implicit binding pointed at it, stopped with SIGTERM.
#pragma once

#include "rpcmain/rpcmain.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>

namespace devtest {

inline constexpr const char* kSamplePassword = "Sample-Secret-7";
// The sample's users and project.
inline constexpr std::int32_t kAdmin = 1;
inline constexpr std::int32_t kAuthor = 2;
inline constexpr std::int32_t kSample = 1;
// The sample's second project: rights for the administrators only.
inline constexpr std::int32_t kHandbook = 2;

// A temporary folder, removed with its contents.
class CTempFolder {
 public:
  CTempFolder();
  ~CTempFolder();
  CTempFolder(const CTempFolder&) = delete;
  CTempFolder& operator=(const CTempFolder&) = delete;
  const std::filesystem::path& rPath() const { return mPath; }

 private:
  std::filesystem::path mPath;
};

// What a stop of the server waits for before it frees the binding: the
// calls that other threads of the test program may still make over it (a
// client's workers, for example). A program whose tests leave such threads
// running sets it once, before its first test; by default nothing is waited
// for.
void SetRunningCallsWait(std::function<void()> wait);

class CDevServerProcess {
 public:
  // Starts the server on the folder (with --sample) and binds ghBinding to it.
  // With s1000d the sample holds the S1000D project too (--sample-s1000d).
  explicit CDevServerProcess(const std::filesystem::path& dataDir, bool sample = true, bool s1000d = false);
  ~CDevServerProcess();  // stops it when still running
  CDevServerProcess(const CDevServerProcess&) = delete;
  CDevServerProcess& operator=(const CDevServerProcess&) = delete;

  std::uint16_t uPort() const { return muPort; }
  // Waits for the running calls (SetRunningCallsWait), frees the binding and
  // sends SIGTERM; the exit status (-1 when it did not end normally).
  int iStop();
  // SIGKILL: the server is gone under its clients, whose binding stays.
  void Kill();
  // After Kill: the server again on the same folder and port, nothing bound anew.
  void Restart();
  // What the server wrote to its log so far.
  std::string sLog() const;

 private:
  // Spawns the server and waits for its port file; port 0 lets it choose.
  void Spawn(std::uint16_t port);
  std::string sLogFile() const;

  std::filesystem::path mDataDir;
  bool mbSample = true;
  bool mbS1000D = false;
  int miPid = -1;
  std::uint16_t muPort = 0;
};

// The encoded password as the client sends it.
std::string sEncoded(const std::string& password);
// A session record of the user in the project, language 2.
SSessionContext Session(std::int32_t userId, std::int32_t projectId = 1, std::int32_t language = 2);
// Opens a log-on context and logs on; the user id, or 0 (with the text).
std::int32_t iLogOn(SContextHandle& context, const wchar_t* user, const std::string& password,
                    std::int32_t language = 2, std::wstring* error = nullptr);
// The text and free it.
std::wstring sTake(wchar_t*& text);
// The diagnostics line "<what> N" of the server.
int iDiagnostic(const std::string& what);

// A fresh sample server on a temporary folder per test.
class CDevServerTest : public ::testing::Test {
 protected:
  CDevServerTest() : CDevServerTest(false) {}
  // With s1000d, the sample's S1000D project too.
  explicit CDevServerTest(bool s1000d) : mServer(mFolder.rPath(), true, s1000d) {}
  // The first column of the first row of a query on the server's database;
  // -1 when there is none.
  std::int64_t iQuery(const std::string& sql) const {
    sqlite3* db = nullptr;
    EXPECT_EQ(sqlite3_open((mFolder.rPath() / "server.db").c_str(), &db), SQLITE_OK);
    sqlite3_busy_timeout(db, 5000);
    sqlite3_stmt* statement = nullptr;
    std::int64_t value = -1;
    if (sqlite3_prepare_v2(db, sql.c_str(), -1, &statement, nullptr) == SQLITE_OK && sqlite3_step(statement) == SQLITE_ROW)
      value = sqlite3_column_int64(statement, 0);
    sqlite3_finalize(statement);
    sqlite3_close(db);
    return value;
  }
  // A statement on the server's database, beside the server.
  void RunSql(const std::string& statement) const {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open((mFolder.rPath() / "server.db").c_str(), &db), SQLITE_OK);
    sqlite3_busy_timeout(db, 5000);
    EXPECT_EQ(sqlite3_exec(db, statement.c_str(), nullptr, nullptr, nullptr), SQLITE_OK) << statement;
    sqlite3_close(db);
  }
  // Raises the rights of the sample's "Authors" in the sample project (for
  // example "graphics = 1, review_workflow = 1"): the server refuses what
  // the sample's levels 3, 2, 3, 4 leave to others.
  void GrantAuthors(const std::string& rights) const {
    RunSql("UPDATE group_rights SET " + rights + " WHERE group_id = 2 AND project_id = 1");
  }
  CTempFolder mFolder;
  CDevServerProcess mServer;
};

// ... with the author and the administrator logged on over the test's association.
class CBothUsersTest : public CDevServerTest {
 protected:
  void SetUp() override {
    ASSERT_EQ(iLogOn(mAuthor, L"author", kSamplePassword), kAuthor);
    ASSERT_EQ(iLogOn(mAdmin, L"admin", kSamplePassword), kAdmin);
  }
  SContextHandle mAuthor{}, mAdmin{};
};

}  // namespace devtest
