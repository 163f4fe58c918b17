// A step of the run started early on a thread of its own, beside the steps
// before it, with the messages it writes held back: Join waits for it and
// writes them out where the step stands in the run, as if written then, so
// that the run's log reads as when the step ran in its place.
#pragma once

#include <exception>
#include <functional>
#include <thread>

#include "pressel/messages.h"

namespace pressel {
class CStepAhead {
 public:
  // Starts the work on a thread of its own; where no thread can be had, Join
  // does the work.
  CStepAhead(CMessage& hub, std::function<void()> work);
  CStepAhead(const CStepAhead&) = delete;
  CStepAhead& operator=(const CStepAhead&) = delete;
  // Waits for the work when Join did not; its messages are forgotten.
  ~CStepAhead();
  // Writes out the messages the work wrote so far, while it goes on.
  void WriteOutSoFar();
  // Waits for the work, writes its messages out and throws its failure again,
  // with the error number the work's thread had when it failed.
  void Join();

 private:
  void Run();

  std::function<void()> mWork;
  CMessage::CHeld mHeld;
  std::exception_ptr mFailure;
  int mFailureErrno = 0;
  std::thread mThread;
};
}  // namespace pressel
