#include "fundel/dev_mode.h"

#include <gtest/gtest.h>
#include <sched.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <stdexcept>

#include "fundel/registry.h"
#include "temp_registry.h"

namespace {

class DevMode : public TempRegistry {
 protected:
  void Store(const std::string& digest) {
    ASSERT_TRUE(oCreateRegKey(HKEY_LOCAL_MACHINE, "SOFTWARE\\Veltrona_Dev"));
    ASSERT_TRUE(oSetRegValue(HKEY_LOCAL_MACHINE, "SOFTWARE\\Veltrona_Dev", "_DevHash_", digest));
  }
};

TEST_F(DevMode, SwitchAndDigestMustBothMatch) {
  std::string digest = sGetDevHashCur();
  ASSERT_EQ(digest.size(), 32u);
  EXPECT_EQ(digest.find_first_not_of("0123456789abcdef"), std::string::npos);
  EXPECT_FALSE(oIsDeveloperMode(std::string("client.exe -dev"))) << "no stored digest";
  Store(digest);
  struct SCase { std::string line; bool on; } cases[] = {
      {"client.exe -DEV ", true}, {"client.exe -dev", true}, {"client.exe -dev host:1", true},
      {"-dev", false},           {"client.exe -devel", false}, {"client.exe", false},
  };
  for (const auto& c : cases) EXPECT_EQ(oIsDeveloperMode(c.line), c.on) << c.line;
  EXPECT_TRUE(oIsDeveloperMode(std::wstring(L"x\u0416 -Dev")));
  std::string upper = digest;
  for (char& ch : upper) ch = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
  Store(upper);
  EXPECT_FALSE(oIsDeveloperMode(std::string("client.exe -dev")));
}

// Another computer name gives another digest (in a namespace of its own).
TEST_F(DevMode, DigestFollowsTheComputerName) {
  std::string digest = sGetDevHashCur();
  Store(digest);
  pid_t pid = fork();
  ASSERT_GE(pid, 0);
  if (pid == 0) {
    if (unshare(CLONE_NEWUTS) != 0 || sethostname("zeran-other", 11) != 0) _exit(2);
    _exit(sGetDevHashCur() != digest && !oIsDeveloperMode(std::string("x -dev")) ? 0 : 1);
  }
  int status = 0;
  waitpid(pid, &status, 0);
  if (WIFEXITED(status) && WEXITSTATUS(status) == 2) GTEST_SKIP() << "no right to rename the computer";
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
}

TEST(BuildTimestamp, FromCompilerTexts) {
  EXPECT_EQ(sGetBuildTimestamp("Jan  5 2024", "10:20:30"), "2024-01-05 10:20:30");
  EXPECT_EQ(sGetBuildTimestamp("Dec 31 1999", nullptr), "1999-12-31");
  EXPECT_EQ(sGetBuildTimestamp(nullptr, "10:20:30"), "10:20:30");
  EXPECT_EQ(sGetBuildTimestamp("jan 15 2024", nullptr), "2024-jan-15");
  EXPECT_EQ(sGetBuildTimestamp(nullptr, nullptr), "");
  EXPECT_THROW(sGetBuildTimestamp("Jan 5", nullptr), std::out_of_range);
}

class AccessProbes : public ::testing::Test {
 protected:
  void SetUp() override {
    char tmpl[] = "/tmp/zeran-odbc-XXXXXX";
    ASSERT_NE(mkdtemp(tmpl), nullptr);
    msDir = tmpl;
    setenv("ODBCSYSINI", msDir.c_str(), 1);
  }
  void TearDown() override {
    unsetenv("ODBCSYSINI");
    std::filesystem::remove_all(msDir);
  }
  void Ini(const std::string& text) { std::ofstream(msDir + "/odbcinst.ini") << text; }
  std::string msDir;
};

TEST_F(AccessProbes, DriverListDecides) {
  EXPECT_FALSE(oIsAccessODBCDriverInstalled()) << "no driver list";
  EXPECT_EQ(iGetAccessEngineType(), 0);
  struct SCase { std::string ini; bool installed; int type; } cases[] = {
      {"[ODBC Drivers]\nAccess (*.mdb, *.accdb)=Installed\n[Access (*.mdb, *.accdb)]\n"
       "Driver=C:\\Program Files\\OFFICE16\\ACEODBC.DLL\n", true, 16},
      {"[Access (*.mdb)]\nDriver=/usr/lib/OFFICE14/ACEODBC.DLL\n", true, 14},
      {"[Jet (*.mdb)]\nDriver=/opt/odbcjt32.dll\n", true, 4},
      {"[Jet (*.mdb)]\nDriver=/opt/ODBCJT32.DLL\n", true, 0},
      {"[ODBC Drivers]\nJet (*.mdb)=installed\n[Jet (*.mdb)]\nDriver=/opt/odbcjt32.dll\n", false, 0},
      {"[PostgreSQL]\nDriver=psqlodbcw.so\n[MDB]\nDriver=/opt/odbcjt32.dll\n", false, 0},
  };
  for (const auto& c : cases) {
    Ini(c.ini);
    EXPECT_EQ(oIsAccessODBCDriverInstalled(), c.installed) << c.ini;
    EXPECT_EQ(iGetAccessEngineType(), c.type) << c.ini;
  }
}

}  // namespace
