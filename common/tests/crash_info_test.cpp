/*
 * Checks how crash reports of one application are collected and when a trigger name ends the
 * process. The fixture gives each test a fresh temporary folder and points reports and registry
 * into it through two environment variables. A test writes its report files or registry value
 * first, then calls the functions, which find the folder through the environment.
 */
#include <gtest/gtest.h>

#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "fundel/registry.h"
#include "junctor/crash_info.h"
#include "junctor/names.h"

namespace fs = std::filesystem;

namespace {

class CrashInfo : public testing::Test {
 protected:
  void SetUp() override {
    // mkdtemp replaces the X characters in place, so the pattern has to be a writable array.
    char pattern[] = "/tmp/zeran-crash-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    mDir = pattern;
    setenv("ZERAN_CRASH_DIR", (mDir / "reports").c_str(), 1);
    setenv("ZERAN_REGISTRY_DIR", (mDir / "registry").c_str(), 1);
  }
  void TearDown() override {
    unsetenv("ZERAN_CRASH_DIR");
    unsetenv("ZERAN_REGISTRY_DIR");
    fs::remove_all(mDir);
  }
  // The age in hours sets the file time back, so order does not depend on how fast the files are
  // written.
  void report(const std::string& name, const std::string& text, int age) {
    fs::create_directories(mDir / "reports");
    fs::path path = mDir / "reports" / name;
    std::ofstream(path) << text;
    fs::last_write_time(path, fs::file_time_type::clock::now() - std::chrono::hours(age));
  }
  fs::path mDir;
};

}  // namespace

TEST_F(CrashInfo, NoFolderNoReportsNoDiagnostic) {
  testing::internal::CaptureStdout();
  EXPECT_TRUE(vsCollectAppCrashInfos(std::string("Quillon64.exe"), 25).empty());
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
}

TEST_F(CrashInfo, NewestFirstBoundedByMax) {
  // Report i is i hours old. Ordering by name would put 10 before 2 and fail the checks below.
  for (int i = 0; i < 12; ++i) report("Quillon64.exe-" + std::to_string(i) + ".xml", "<Event n='" + std::to_string(i) + "'/>", i);
  report("Other.exe-1.xml", "<Event/>", 0);
  report("Quillon64.exe-empty.xml", "", 0);
  auto all = vsCollectAppCrashInfos(std::string("Quillon64.exe"), 25);
  ASSERT_EQ(all.size(), 12u);
  EXPECT_EQ(all.front(), "<Event n='0'/>");
  EXPECT_EQ(all.back(), "<Event n='11'/>");
  auto five = vsCollectAppCrashInfos(std::wstring(L"Quillon64.exe"), 5);
  ASSERT_EQ(five.size(), 5u);
  EXPECT_EQ(five[4], L"<Event n='4'/>");
  // A maximum of 0 means no limit: all 12 come back, still without the other program's report and
  // the empty file.
  EXPECT_EQ(vsCollectAppCrashInfos(std::string("Quillon64.exe"), 0).size(), 12u);
}

TEST_F(CrashInfo, CrashTriggerNeedsNameAndSetting) {
  // Neither a name in capitals nor a missing setting ends the process.
  devCrashClientNow("DEV_CRASH_CLIENT.NOW");
  devCrashClientNow(L"dev_crash_client.now");
  devCrashServerNow("dev_crash_server.now");
#ifndef NDEBUG
  ASSERT_TRUE(oCreateRegKey(HKEY_CURRENT_USER, sGetRegKeyClient().c_str()));
  ASSERT_TRUE(oSetRegValue(HKEY_CURRENT_USER, sGetRegKeyClient().c_str(), L"DevAllowCrash", DWORD{1}));
  // The crash happens in a child process, so the test itself goes on.
  EXPECT_EXIT(devCrashClientNow("dev_crash_client.now"), testing::KilledBySignal(SIGSEGV), "");
  devCrashClientNow("other.now");
#endif
}
