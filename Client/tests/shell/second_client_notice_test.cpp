// The start of the main view tells the user of another client of his own on
// the machine; clients of other users do not count.
#include <gtest/gtest.h>

#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "fundel/processes.h"
#include "quillon/shell/zeran_view.h"
#include "shell_server_fixture.h"

extern char** environ;

namespace second_client_notice_test {

const std::wstring kNotice = L"Another instance of this software is already running on this computer.";

class CSecondClientNoticeTest : public shelltest::CShellServerTest {
 protected:
  void SetUp() override {
    LogOn(L"author");
    CloseModalsAsTheyOpen();  // the view's log-on asks again: cancelled, the log-on stays
    std::filesystem::create_directories(mFolder.rPath() / "bin");
    std::filesystem::copy_file("/bin/sleep", msProgram);
    std::filesystem::permissions(mFolder.rPath(), std::filesystem::perms::others_exec,
                                 std::filesystem::perm_options::add);
    std::filesystem::permissions(mFolder.rPath() / "bin", std::filesystem::perms::others_exec,
                                 std::filesystem::perm_options::add);
  }
  void TearDown() override {
    for (pid_t pid : mvChildren) {
      kill(pid, SIGKILL);
      waitpid(pid, nullptr, 0);
    }
  }
  // A copy of sleep under the client's name, of this user or of nobody.
  void Start(bool own) {
    pid_t pid = 0;
    char* argv[] = {msProgram.data(), const_cast<char*>("30"), nullptr};
    if (own) {
      ASSERT_EQ(posix_spawn(&pid, msProgram.c_str(), nullptr, nullptr, argv, environ), 0);
    } else {
      pid = fork();
      ASSERT_GE(pid, 0);
      if (pid == 0) {
        if (setgid(65534) == 0 && setuid(65534) == 0) execv(msProgram.c_str(), argv);
        _exit(127);
      }
    }
    mvChildren.push_back(pid);
  }
  bool oNoticeShown() {
    shelltest::Boxes().clear();
    StartView();
    for (const std::wstring& box : shelltest::Boxes())
      if (box.starts_with(kNotice)) return true;
    return false;
  }

  devtest::CTempFolder mFolder;
  std::string msProgram = (mFolder.rPath() / "bin" / "quillon").string();
  std::vector<pid_t> mvChildren;
};

TEST_F(CSecondClientNoticeTest, OnlyTheUsersOwnClientsCount) {
  // Clients this user runs elsewhere on the machine count as well.
  const DWORD before = uExistOwnProcess("quillon");
  const DWORD all = uExistProcess("quillon");
  const bool root = geteuid() == 0;
  const struct {
    int own, others;
  } cases[] = {{0, 0}, {0, root ? 2 : 0}, {1, 0}, {1, 0}};
  int own = 0, others = 0;
  for (const auto& step : cases) {
    SCOPED_TRACE(std::to_string(own + step.own) + " own, " + std::to_string(others + step.others) + " of others");
    for (int i = 0; i < step.own; ++i) Start(true);
    for (int i = 0; i < step.others; ++i) Start(false);
    own += step.own;
    others += step.others;
    for (int i = 0; i < 1000 && uExistProcess("quillon") < all + own + others; ++i) usleep(10000);
    ASSERT_EQ(uExistOwnProcess("quillon"), before + own);
    // The client counts itself: a notice from the second one on.
    EXPECT_EQ(oNoticeShown(), before + own > 1);
  }
}

}  // namespace second_client_notice_test
