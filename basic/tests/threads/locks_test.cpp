#include "fundel/locks.h"

#include <gtest/gtest.h>
#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <sys/stat.h>

#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

#include "temp_folder.h"

namespace {
std::string UniqueName(const char* what) { return std::string("fundel-test-") + what + "-" + std::to_string(getpid()); }

// The lock files go to a runtime folder of the test's own.
class MutexSect : public ::testing::Test {
 protected:
  void SetUp() override {
    const char* old = std::getenv("XDG_RUNTIME_DIR");
    mbHadOld = old != nullptr;
    msOld = old ? old : "";
    chmod(mTmp.Path().c_str(), 0700);
    setenv("XDG_RUNTIME_DIR", mTmp.Path().c_str(), 1);
  }
  void TearDown() override {
    if (mbHadOld)
      setenv("XDG_RUNTIME_DIR", msOld.c_str(), 1);
    else
      unsetenv("XDG_RUNTIME_DIR");
  }
  CTempFolder mTmp;
  std::string msOld;
  bool mbHadOld = false;
};
}  // namespace

TEST(CritSect, NullPointerAndNestingDoNotBlock) {
  CCritSect none(nullptr);
  CCritSectObj section;
  CCritSect outer(&section);
  CCritSect inner(&section);  // the holding thread enters again
  SUCCEED();
}

TEST(CritSect, ExcludesOtherThreads) {
  CCritSectObj section;
  long counter = 0;
  std::vector<std::thread> threads;
  for (int t = 0; t < 4; ++t)
    threads.emplace_back([&] {
      for (int i = 0; i < 20000; ++i) {
        CCritSect lock(&section);
        counter = counter + 1;
      }
    });
  for (auto& t : threads) t.join();
  EXPECT_EQ(counter, 80000);
}

TEST_F(MutexSect, ReentrantAcrossObjectsOfOneName) {
  std::string name = UniqueName("reentrant");
  CMutexSectObj a(name.c_str()), b(name.c_str());
  ASSERT_TRUE(a.oIsValid());
  CMutexSect first(a);
  CMutexSect second(b);  // same thread, same name: no deadlock
  CMutexSectObj unnamed(nullptr);
  CMutexSect local(unnamed);
  SUCCEED();
}

TEST_F(MutexSect, ExcludesThreadsOfOneProcess) {
  std::string name = UniqueName("threads");
  CMutexSectObj mutex(name.c_str());
  long counter = 0;
  std::vector<std::thread> threads;
  for (int t = 0; t < 4; ++t)
    threads.emplace_back([&] {
      for (int i = 0; i < 2000; ++i) {
        CMutexSect lock(mutex);
        counter = counter + 1;
      }
    });
  for (auto& t : threads) t.join();
  EXPECT_EQ(counter, 8000);
}

// A child takes the lock and dies holding it; the parent's wait ends only
// then and takes the abandoned lock over.
TEST_F(MutexSect, ChildDyingWhileHoldingHandsTheLockOver) {
  std::string name = UniqueName("abandoned");
  CMutexSectObj parentObj(name.c_str());  // opened before the fork: the child must not share its lock
  int ready[2];
  ASSERT_EQ(pipe(ready), 0);
  pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    CMutexSectObj mutex(name.c_str());
    auto* lock = new CMutexSect(mutex);  // never released: the process dies holding it
    (void)lock;
    if (write(ready[1], "x", 1) != 1) _exit(2);
    usleep(300 * 1000);
    _exit(0);
  }
  close(ready[1]);
  char c;
  ASSERT_EQ(read(ready[0], &c, 1), 1);
  fcntl(ready[0], F_SETFL, O_NONBLOCK);
  {
    CMutexSect lock(parentObj);
    // The child's pipe end closes on exit before its later-opened lock file,
    // so once the lock is ours the pipe must be at its end.
    EXPECT_EQ(read(ready[0], &c, 1), 0) << "the lock was taken while the child still held it";
  }
  int status = 0;
  waitpid(child, &status, 0);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  close(ready[0]);
}
