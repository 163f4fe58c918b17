// One publishing run at a time per installation: a run in another
// installation goes on; a second one in the same installation is refused and
// names the process and job that hold it; a holder that died is forgotten.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <thread>

#include "pressel_test_helpers.h"
#include "release_installation.h"
#include "run/run_log.h"

namespace installation_run_test {
using namespace sample_test;

// A process that lives until the test ends it.
class CLivingProcess {
 public:
  CLivingProcess() : mPid(fork()) {
    if (mPid == 0) {
      pause();
      _exit(0);
    }
  }
  ~CLivingProcess() { End(); }
  void End() {
    if (mPid <= 0) return;
    kill(mPid, SIGKILL);
    waitpid(mPid, nullptr, 0);
  }
  pid_t Pid() const { return mPid; }

 private:
  pid_t mPid;
};

void Hold(const CReleaseInstallation& temp, pid_t pid, const std::string& job) {
  PutFile(temp / pressel::kRunFile, std::to_string(pid) + "\t" + job);
}

TEST(InstallationRun, RunsInTwoInstallationsAtOnceBothPublish) {
  CReleaseInstallation first, second;
  int results[2] = {-1, -1};
  std::thread other([&] { results[1] = second.iPublish("job"); });
  results[0] = first.iPublish("job");
  other.join();
  EXPECT_EQ(results[0], 0) << first.sOutput() << first.sErrors();
  EXPECT_EQ(results[1], 0) << second.sOutput() << second.sErrors();
  for (const CReleaseInstallation* temp : {&first, &second})
    EXPECT_FALSE(std::filesystem::exists(*temp / pressel::kRunFile)) << "released at the end";
}

TEST(InstallationRun, ASecondRunIsRefusedNamingTheHolder) {
  CReleaseInstallation temp, other;
  CLivingProcess holder;
  Hold(temp, holder.Pid(), "/srv/other/job");
  Hold(other, holder.Pid(), "/srv/other/job");
  EXPECT_EQ(temp.iPublish("job"), 1);
  const std::vector<SLogEntry> log = vLogEntries(GetFile(temp / "job/Log.xml"));
  bool named = false, refused = false;
  for (const SLogEntry& e : log) {
    named = named || (e.sId == "36627" && e.sText.find("process " + std::to_string(holder.Pid()) + " ") !=
                                              std::string::npos && e.sText.find("/srv/other/job") != std::string::npos);
    refused = refused || (e.sType == "Critical" && e.sId == "36675");
  }
  EXPECT_TRUE(named) << temp.sErrors();
  EXPECT_TRUE(refused) << temp.sErrors();
  EXPECT_NE(temp.sErrors().find(std::to_string(holder.Pid())), std::string::npos) << temp.sErrors();
  EXPECT_EQ(GetFile(temp / pressel::kRunFile), std::to_string(holder.Pid()) + "\t/srv/other/job") << "still held";

  // The holder dies without clearing its mark: the next run takes over.
  holder.End();
  EXPECT_EQ(temp.iPublish("job"), 0) << temp.sOutput() << temp.sErrors();
  EXPECT_FALSE(std::filesystem::exists(temp / pressel::kRunFile));
  // A mark that names no process is no holder either.
  PutFile(other / pressel::kRunFile, "garbage");
  EXPECT_EQ(other.iPublish("job"), 0) << other.sOutput() << other.sErrors();
}
}  // namespace installation_run_test
