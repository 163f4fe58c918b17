// The log-on against the sample development server: the first one from -u
// and ZERAN_PASSWORD, the dialog when that fails, cancelling, and the rights.
#include <gtest/gtest.h>

#include <cstdlib>

#include "dev_server_fixture.h"
#include "quillon/base/globals.h"
#include "quillon/server/call_context.h"
#include "quillon/shell/command_line.h"
#include "quillon/shell/logon.h"

namespace {

class CLogonTest : public devtest::CDevServerTest {
 protected:
  CLogonTest() {
    ghLoginContext = SContextHandle{};  // this test's server makes its own
    gCmdLine = {};
    gbLoggedOn = false;
    gSession = {0, 0, 2, 0};
    gUserRights = {};
  }
  ~CLogonTest() override {
    gCmdLine = {};
    gbLoggedOn = false;
    gSession = {};
    gUserRights = {};
    unsetenv("ZERAN_PASSWORD");
  }
  void CommandLine(const wchar_t* text) { ASSERT_TRUE(oParseCommandLine(gCmdLine, text, L'-')); }
  // A dialog that records that it was shown and answers as told.
  FnLogonDialog Dialog(bool logsOn, const wchar_t* user = L"author") {
    return [this, logsOn, user](std::wstring& name) {
      ++miDialogs;
      if (logsOn) name = user;
      return logsOn;
    };
  }
  int miDialogs = 0;
};

TEST_F(CLogonTest, FirstLogonFromUserAndEnvironment) {
  struct SCase {
    const wchar_t* line;
    const char* password;  // null: not set
    bool dialogLogsOn;
    eLogonResult result;
    int dialogs;
    const wchar_t* user;
    bool admin;
  };
  const SCase cases[] = {
      {L"h:1 -u admin", devtest::kSamplePassword, false, eLogonResult::kLoggedOn, 0, L"admin", true},
      {L"h:1 -u author", devtest::kSamplePassword, false, eLogonResult::kLoggedOn, 0, L"author", false},
      {L"h:1 -u admin", "wrong", true, eLogonResult::kLoggedOn, 1, L"author", false},
      {L"h:1 -u admin", "wrong", false, eLogonResult::kCancelled, 1, L"", false},
      {L"h:1 -u admin", nullptr, false, eLogonResult::kCancelled, 1, L"", false},
      // a password on the command line is never used
      {L"h:1 -u admin -p Sample-Secret-7", nullptr, false, eLogonResult::kCancelled, 1, L"", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.line);
    gCmdLine = {};
    gbLoggedOn = false;
    gUserRights = {};
    miDialogs = 0;
    CommandLine(c.line);
    if (c.password) setenv("ZERAN_PASSWORD", c.password, 1);
    std::wstring user;
    EXPECT_EQ(eLogon(Dialog(c.dialogLogsOn), user), c.result);
    EXPECT_EQ(std::getenv("ZERAN_PASSWORD"), nullptr);  // read once and removed
    EXPECT_EQ(miDialogs, c.dialogs);
    EXPECT_EQ(user, c.user);
    EXPECT_EQ(gbLoggedOn, c.result == eLogonResult::kLoggedOn);
    EXPECT_EQ(oAdministrationAllowed(), c.admin);
  }

  // A later log-on always asks; cancelling it keeps the user. (One server
  // for the whole test: the process keeps its first log-on context.)
  gCmdLine = {};
  gbLoggedOn = false;
  miDialogs = 0;
  CommandLine(L"h:1 -u admin");
  setenv("ZERAN_PASSWORD", devtest::kSamplePassword, 1);
  std::wstring user;
  ASSERT_EQ(eLogon(Dialog(false), user), eLogonResult::kLoggedOn);
  const SSessionContext session = gSession;
  setenv("ZERAN_PASSWORD", devtest::kSamplePassword, 1);
  std::wstring later = L"unchanged";
  EXPECT_EQ(eLogon(Dialog(false), later), eLogonResult::kCancelled);
  EXPECT_EQ(miDialogs, 1);
  EXPECT_EQ(later, L"unchanged");
  EXPECT_TRUE(gbLoggedOn);
  EXPECT_EQ(gSession.miUserId, session.miUserId);
  EXPECT_TRUE(oAdministrationAllowed());
}

}  // namespace
