// The load thread beside each parsing thread: where the job runs, what it
// hands back and what it throws.
#include <gtest/gtest.h>

#include <stdexcept>
#include <thread>

#include <sys/wait.h>
#include <unistd.h>

#include "module/mod_load_thread.h"
#include "xml/error.h"

namespace mod_load_thread_test {

std::thread::id RunIdOnLoadThread() {
  std::thread::id id;
  pressel_mod::RunOnLoadThread([&] { id = std::this_thread::get_id(); });
  return id;
}

TEST(ModLoadThread, OneThreadBesideEachCallerRunsItsJobs) {
  const std::thread::id first = RunIdOnLoadThread();
  EXPECT_NE(first, std::this_thread::get_id());
  EXPECT_EQ(RunIdOnLoadThread(), first);
  std::thread::id other;
  std::thread([&] { other = RunIdOnLoadThread(); }).join();  // its load thread ends with it
  EXPECT_NE(other, first);
  EXPECT_NE(other, std::thread::id());
  EXPECT_EQ(RunIdOnLoadThread(), first);
}

// The forked process has the parent's object but not its thread: waiting
// on it would never end.
TEST(ModLoadThread, AForkedProcessStartsItsOwn) {
  RunIdOnLoadThread();
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) _exit(RunIdOnLoadThread() != std::thread::id() ? 0 : 1);
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
}

TEST(ModLoadThread, WhatTheJobThrowsReachesTheCaller) {
  EXPECT_THROW(pressel_mod::RunOnLoadThread([] { throw CXmlError(E_POINTER, L"Null node."); }), CXmlError);
  EXPECT_THROW(pressel_mod::RunOnLoadThread([] { throw std::runtime_error("x"); }), std::runtime_error);
  int done = 0;
  pressel_mod::RunOnLoadThread([&] { ++done; });  // the thread serves on after a failure
  EXPECT_EQ(done, 1);
}

}  // namespace mod_load_thread_test
