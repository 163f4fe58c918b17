/*
 * Run keeps an exception of the work together with its errno, and Join reads both only after the
 * thread has ended.
 */
#include "messages/step_ahead.h"

#include <cerrno>
#include <system_error>
#include <utility>

namespace pressel {
CStepAhead::CStepAhead(CMessage& hub, std::function<void()> work) : mWork(std::move(work)), mHeld(hub) {
  try {
    mThread = std::thread([this] { Run(); });
  } catch (const std::system_error&) {  // Join does the work
  }
}

CStepAhead::~CStepAhead() {
  if (mThread.joinable()) mThread.join();
}

void CStepAhead::Run() {
  CMessage::CHold hold(mHeld);
  try {
    mWork();
  } catch (...) {  // thrown again by Join, on the run's thread
    mFailure = std::current_exception();
    // errno is kept per thread, so the value must be carried across by hand.
    mFailureErrno = errno;
  }
  // Emptied after a failure too, so a second Join finds nothing to run.
  mWork = nullptr;
}

void CStepAhead::WriteOutSoFar() { mHeld.WriteOut(); }

void CStepAhead::Join() {
  if (mThread.joinable())
    mThread.join();
  else if (mWork)
    Run();
  mHeld.WriteOut();
  if (mFailure) {
    errno = mFailureErrno;
    std::rethrow_exception(std::exchange(mFailure, nullptr));
  }
}
}  // namespace pressel
