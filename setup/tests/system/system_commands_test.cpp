// Shares through a recording `net` program, rights as access entries, the
// restart through its seam, and the commands this system does not have.
#include <grp.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstring>

#include "messages/message_ids.h"
#include "run_fixture.h"
#include "system/system_cmds.h"
#include "entry/verbose_log.h"
#include "messages/messages.h"
#include "vars/vars.h"
#include "setup_state.h"
#include "win/utf8.h"

namespace {

class SystemCommands : public RunFixture {
 protected:
  void SetUp() override {
    RunFixture::SetUp();
    // A `net` that records its arguments, first on PATH.
    msBin = msSystem + "/bin";
    std::filesystem::create_directories(msBin);
    msRecord = msSystem + "/net-calls.txt";
    std::ofstream(msBin + "/net") << "#!/bin/sh\nfor a in \"$@\"; do printf '[%s]' \"$a\" >> '" << msRecord
                                  << "'; done\necho >> '" << msRecord << "'\n";
    chmod((msBin + "/net").c_str(), 0755);
    msPath = getenv("PATH") ? getenv("PATH") : "";
    setenv("PATH", (msBin + ":" + msPath).c_str(), 1);
    oOpenTempInstLog();
  }
  void TearDown() override {
    setenv("PATH", msPath.c_str(), 1);
    CloseInstLogs();
    SetRebootRequest(nullptr);
    RunFixture::TearDown();
  }
  std::string msBin, msRecord, msPath;
};

TEST_F(SystemCommands, SharesAreUserSharesForTheGroupByArgumentVector) {
  ASSERT_TRUE(oAddNetShare("/srv/data dir", "Data$x"));
  EXPECT_TRUE(oDelNetShare("Data$x"));
  EXPECT_EQ(sReadAll(msRecord), "[usershare][add][Data$x][" + sOnDisk("/srv/data dir") +
                                    "][][zeran:F][guest_ok=n]\n[usershare][delete][Data$x]\n");

  ASSERT_TRUE(oAddNetShare("/srv", "R&D"));
  CloseInstLogs();
  const std::string log = sReadAll(pcGetTempLogPath());
  EXPECT_NE(log.find("<Cmd>DelNetShare Data$x</Cmd>"), std::string::npos);
  EXPECT_NE(log.find("<Cmd>DelNetShare R&amp;D</Cmd>"), std::string::npos);
  for (const char* bad : {"a b", "-x", "a/b", ""}) {
    mFrame.mvMessages.clear();
    EXPECT_FALSE(oAddNetShare("/srv", bad)) << bad;
    EXPECT_EQ(vReported(), std::vector<DWORD>{40104});
  }
  const std::string calls = sReadAll(msRecord);
  EXPECT_EQ(std::count(calls.begin(), calls.end(), '\n'), 3);
}

TEST_F(SystemCommands, AccessEntryAndDefaultEntryForTheGroup) {
  const group* own = getgrgid(getegid());
  ASSERT_NE(own, nullptr);
  const std::string folder = sOnDisk("/srv/shared");
  std::filesystem::create_directories(folder);
  if (!oAccessEveryone("/srv/shared", own->gr_name)) {
    if (errno == ENOTSUP || errno == EOPNOTSUPP) GTEST_SKIP() << "the test folder's file system has no ACLs";
    FAIL() << "rights not set: " << std::strerror(errno);
  }
  FILE* pipe = popen(("getfacl -p '" + folder + "' 2>&1").c_str(), "r");
  std::string listing;
  char buffer[512];
  while (std::size_t n = std::fread(buffer, 1, sizeof buffer, pipe)) listing.append(buffer, n);
  pclose(pipe);
  if (listing.find("not found") != std::string::npos) GTEST_SKIP() << "getfacl is not installed";
  EXPECT_NE(listing.find(std::string("\ngroup:") + own->gr_name + ":rwx"), std::string::npos) << listing;
  EXPECT_NE(listing.find(std::string("default:group:") + own->gr_name + ":rwx"), std::string::npos) << listing;
  EXPECT_FALSE(oAccessEveryone("/srv/missing", own->gr_name));
  EXPECT_EQ(vReported(), std::vector<DWORD>{40004});
}

TEST_F(SystemCommands, RebootThroughItsRequest) {
  int requests = 0;
  SetRebootRequest([&] { return ++requests == 1; });
  EXPECT_TRUE(oRebootSystem());
  EXPECT_FALSE(oRebootSystem());
  EXPECT_EQ(requests, 2);
  EXPECT_EQ(vReported(), std::vector<DWORD>{40164});
}

TEST_F(SystemCommands, SearchIndexCommandsAreNotSupportedAndSucceedWithoutRecord) {
  ASSERT_TRUE(oOpenVerboseLog(msSystem + "/verbose.log"));
  const std::pair<int, const char*> commands[] = {
      {77, "Docs /srv/docs"}, {78, "Docs"}, {32, "/srv/docs addRule include"}};
  for (const auto& [id, text] : commands) {
    CInstCmd command(id, text);
    ASSERT_TRUE(command.oParse(nullptr, true));
    EXPECT_TRUE(command.oExecute()) << text;
  }
  CloseVerboseLog();
  const std::string verbose = sReadAll(msSystem + "/verbose.log");
  for (const char* name : {"AddCiCatalog", "DelCiCatalog", "SearchCrawlScopeManager"})
    EXPECT_NE(verbose.find(std::string(name) + ": not supported on this system"), std::string::npos) << name;
  CloseInstLogs();
  EXPECT_EQ(sReadAll(pcGetTempLogPath()).find("DelCiCatalog"), std::string::npos);
}

}  // namespace

// The question to repeat a step shows the step's parameters beyond ASCII as
// written, beside the letters of the language's own text.
TEST_F(SystemCommands, TheRetryQuestionShowsItsParametersAsWritten) {
  CBoxRecorder boxes;
  const struct {
    const char* pcLanguage;
    const wchar_t* pcOwnText;
  } cases[] = {{"de", L"M\u00f6chten Sie"}, {"en", L"cannot be started"}};
  for (const auto& test : cases) {
    SCOPED_TRACE(test.pcLanguage);
    CreateSetupVarStore().SetVar("Language", test.pcLanguage, false, false);
    EXPECT_TRUE(oAskRetry(sGetMsgTextUtf8(msg::uServiceNotStarted, "Z\xC3\xA9ran \xE4\xB8\xAD", test.pcLanguage)));
    EXPECT_NE(CBoxRecorder::gsText.find(L"\"Z\u00e9ran \u4e2d\""), std::wstring::npos) << sUtf16ToUtf8(CBoxRecorder::gsText);
    EXPECT_NE(CBoxRecorder::gsText.find(test.pcOwnText), std::wstring::npos) << sUtf16ToUtf8(CBoxRecorder::gsText);
  }
}
