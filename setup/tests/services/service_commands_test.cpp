// The service commands against the fake service manager in a temporary root.
#include <gtest/gtest.h>

#include <fstream>

#include "entry/command_line.h"
#include "run_fixture.h"
#include "services/service_cmds.h"
#include "services/services.h"

namespace {

class ServiceCommands : public RunFixture {
 protected:
  void SetUp() override {
    RunFixture::SetUp();
    mFake = SFakeServices{};
    mFake.sUnitFolder = sGetUnitFolder();
    SetFakeServices(&mFake);
    SetSilent(true);
    oOpenTempInstLog();
  }
  void TearDown() override {
    CloseInstLogs();
    SetFakeServices(nullptr);
    SetSilent(false);
    RunFixture::TearDown();
  }
  static std::string sLog() {
    CloseInstLogs();
    std::string text = sReadAll(pcGetTempLogPath());
    return text;
  }
  SFakeServices mFake;
};

TEST_F(ServiceCommands, CreateWritesTheUnitEnablesItAndRecordsItsRemoval) {
  ASSERT_TRUE(oCreateService("zeran-web", "/opt/zeran/bin/web server", "Zeran Web"));
  EXPECT_EQ(sReadAll(sGetUnitPath("zeran-web")),
            "[Unit]\nDescription=Zeran Web\n\n[Service]\nType=simple\nExecStart=\"/opt/zeran/bin/web server\"\n"
            "User=zeran\n\n[Install]\nWantedBy=multi-user.target\n");
  EXPECT_EQ(mFake.enabled.count("zeran-web"), 1u);
  EXPECT_NE(sLog().find("<Cmd>Service \"zeran-web\"</Cmd>"), std::string::npos);
}

TEST_F(ServiceCommands, CreateFailures) {
  ASSERT_TRUE(oCreateService("db", "/usr/bin/db", ""));
  EXPECT_NE(sReadAll(sGetUnitPath("db")).find("Description=db\n"), std::string::npos);  // display = name
  EXPECT_FALSE(oCreateService("db", "/usr/bin/db", ""));                                 // exists
  EXPECT_FALSE(oCreateService("../evil", "/usr/bin/db", ""));                            // no unit name
  mFake.bReachable = false;
  EXPECT_FALSE(oCreateService("other", "/usr/bin/db", ""));
  EXPECT_EQ(vReported(), (std::vector<DWORD>{40081, 40081, 40052}));
}

TEST_F(ServiceCommands, InstallThenRemovalLeavesNoUnitFile) {
  const auto before = mTree();
  ASSERT_TRUE(oCreateService("svc", "/usr/bin/svc", ""));
  ASSERT_TRUE(oSetServiceRecovery("svc", "command", "10", "", "", "", "", "/usr/bin/notify \"a b\""));
  ASSERT_TRUE(oStartService("svc", "100", nullptr, nullptr));
  CInstCmd removal(29, "\"svc\"");
  ASSERT_TRUE(removal.oParse(nullptr, true));
  EXPECT_TRUE(removal.oExecute());
  EXPECT_FALSE(mFake.states.count("svc"));
  auto after = mTree();
  // The folders made on the way stay, as every removal leaves them to Path records.
  for (auto it = after.begin(); it != after.end();) it = it->second == "/" ? after.erase(it) : std::next(it);
  EXPECT_EQ(after.size(), before.size()) << (after.empty() ? "" : after.begin()->first);
}

TEST_F(ServiceCommands, StartRecordsAStopOnlyForAServiceItStarted) {
  mFake.states["run"] = SERVICE_RUNNING;
  mFake.states["idle"] = SERVICE_STOPPED;
  EXPECT_TRUE(oStartService("run", "1000", nullptr, nullptr));
  EXPECT_EQ(mFake.iStartRequests, 0);
  EXPECT_TRUE(oStartService("idle", "1000", nullptr, nullptr));
  const std::string log = sLog();
  EXPECT_EQ(log.find("StopService \"run\""), std::string::npos);
  EXPECT_NE(log.find("<Cmd>StopService \"idle\"</Cmd>"), std::string::npos);
}

TEST_F(ServiceCommands, AServiceThatDoesNotComeUpTimesOutInTwentyQueries) {
  struct SCase {
    DWORD uAfterStart;
    const char* pcTimeout;
  };
  for (const SCase& c : {SCase{SERVICE_PAUSED, "0"}, SCase{SERVICE_START_PENDING, "40"}, SCase{SERVICE_PAUSED, ""}}) {
    mFake = SFakeServices{};
    mFake.states["slow"] = SERVICE_STOPPED;
    mFake.uStateAfterStart = c.uAfterStart;
    mFrame.mvMessages.clear();
    EXPECT_FALSE(oStartService("slow", c.pcTimeout, nullptr, nullptr));
    EXPECT_EQ(mFake.iQueries, 1 + 20);  // the state before, then the twenty cycles
    EXPECT_EQ(vReported(), std::vector<DWORD>{40084});
  }
  const std::string reason;
  mFrame.mvMessages.clear();
  EXPECT_FALSE(oStartService("slow", "0", &reason, nullptr));
  EXPECT_EQ(vReported(), std::vector<DWORD>{40035});
  EXPECT_FALSE(oStartService("missing", "0", nullptr, nullptr));
  EXPECT_EQ(vReported().back(), 40083u);
}

TEST_F(ServiceCommands, StopSendsNoStopToAStoppedOrMissingService) {
  mFake.states["off"] = SERVICE_STOPPED;
  EXPECT_TRUE(oStopService("off", true));
  EXPECT_TRUE(oStopService("missing", true));
  EXPECT_EQ(mFake.iStopRequests, 0);
  mFake.states["on"] = SERVICE_RUNNING;
  mFake.bRefuseStop = true;
  EXPECT_FALSE(oStopService("on", true, 20));
  EXPECT_EQ(vReported(), std::vector<DWORD>{40085});
}

TEST_F(ServiceCommands, RestartStopsStartsAndLeavesNoRecord) {
  mFake.states["web"] = SERVICE_RUNNING;
  SRunState run;
  run.iWeightDone = 7;
  EXPECT_TRUE(oRestartService("web", "200", "no-such-program-here", &run));
  EXPECT_EQ(mFake.iStopRequests, 1);
  EXPECT_EQ(mFake.iStartRequests, 1);
  EXPECT_EQ(run.iWeightDone, 7);
  EXPECT_EQ(sLog().find("StopService"), std::string::npos);
}

TEST_F(ServiceCommands, DisplayNameAndRecoveryChangeTheUnit) {
  ASSERT_TRUE(oCreateService("svc", "/usr/bin/svc", "Old"));
  EXPECT_TRUE(oSetServiceDisplayName("svc", "New\nName"));
  EXPECT_NE(sReadAll(sGetUnitPath("svc")).find("Description=New Name\n"), std::string::npos);
  EXPECT_FALSE(oSetServiceDisplayName("absent", "X"));
  EXPECT_EQ(vReported(), std::vector<DWORD>{40083});

  const std::string dropIn = sGetUnitPath("svc") + ".d/recovery.conf";
  EXPECT_TRUE(oSetServiceRecovery("svc", "", "", "", "", "", "", ""));
  EXPECT_EQ(sReadAll(dropIn), "[Unit]\nStartLimitIntervalSec=86400\n\n[Service]\nRestart=on-failure\nRestartSec=60\n");
  EXPECT_TRUE(oSetServiceRecovery("svc", "none", "5", "reboot", "5", "run", "7", "/usr/bin/alarm \"x y\""));
  EXPECT_EQ(sReadAll(dropIn), "[Unit]\nStartLimitIntervalSec=86400\nFailureAction=reboot\n"
                              "OnFailure=svc-recovery.service\n\n[Service]\nRestart=no\n");
  EXPECT_NE(sReadAll(sGetUnitFolder() + "/svc-recovery.service").find("ExecStart=\"/usr/bin/alarm\" \"x y\"\n"),
            std::string::npos);
}

TEST_F(ServiceCommands, RecoveryAssertionsAreShownAndSucceed) {
  ASSERT_TRUE(oCreateService("svc", "/usr/bin/svc", ""));
  struct SCase {
    std::vector<std::string> vArgs;
    const char* pcText;
  };
  const SCase cases[] = {
      {{"", "", "", "", "", "", "", ""}, "[0] 'serviceName' = (empty)"},
      {{"svc", "Restart", "", "", "", "", "", ""}, "[1] 'actionType1' = 'Restart'\nAllowed Enums"},
      {{"svc", "", "", "", "", "bad", "", ""}, "[3] 'actionTypeN' = 'bad'"},
      {{"svc", "", "0", "", "", "", "", ""}, "[4] 'delaySeconds1' = '0'\nAllowed Value: Non-negative integer"},
      {{"svc", "", "", "", "x", "", "", ""}, "[5] 'delaySeconds2' = 'x'"},
  };
  for (const SCase& c : cases) {
    mFrame.mvMessages.clear();
    const auto& a = c.vArgs;
    EXPECT_TRUE(oSetServiceRecovery(a[0], a[1], a[2], a[3], a[4], a[5], a[6], a[7]));
    EXPECT_NE(sReportText(40092).find(c.pcText), std::string::npos) << sReportText(40092);
  }
  EXPECT_FALSE(std::filesystem::exists(sGetUnitPath("svc") + ".d"));
}

TEST(ServiceRecoveryAction, ParsesCaseSensitively) {
  const std::pair<const char*, int> cases[] = {{"none", 0}, {"restart", 1}, {"reboot", 2}, {"command", 3},
                                               {"cmd", 3},  {"run", 3},     {"Run", -1},   {"", -1}};
  for (const auto& [text, value] : cases) EXPECT_EQ(iParseRecoveryAction(text), value) << text;
}

}  // namespace

namespace {
// The reason a failed start shows is the value of its file-content
// expression (a path below the system root): here the last line of the
// service's own log.
TEST_F(ServiceCommands, StartReasonIsTheValueOfItsExpression) {
  std::ofstream(sRoot() + "/service.log") << "starting\nport 8443 is in use\n";
  EXPECT_EQ(sServiceStartReason("/service.log?trim|line=last"), "port 8443 is in use");
  EXPECT_EQ(sServiceStartReason(""), "");
}
}  // namespace
