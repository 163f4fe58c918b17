/*
 * Runs a step's work on a thread of its own ahead of its turn, holding its messages until Join
 * writes them out and rethrows its failure.
 */
#include "run/step_ahead.h"

#include <system_error>
#include <utility>

namespace pressel {
CStepAhead::CStepAhead(CMessage& hub, std::function<void()> work) : mrHub(hub), mWork(std::move(work)) {
  try {
    mThread = std::thread([this] { Run(); });
  } catch (const std::system_error&) {  // Join does the work
  }
}

CStepAhead::~CStepAhead() {
  if (mThread.joinable()) mThread.join();
}

void CStepAhead::Run() {
  CMessage::CHold hold(mrHub, mHeld);
  try {
    mWork();
  } catch (...) {  // thrown again by Join, on the run's thread
    mFailure = std::current_exception();
  }
  // Cleared after a failure too, so a second Join runs nothing again.
  mWork = nullptr;
}

void CStepAhead::Join() {
  if (mThread.joinable())
    mThread.join();
  else if (mWork)
    Run();
  mHeld.WriteOut();
  if (mFailure) std::rethrow_exception(std::exchange(mFailure, nullptr));
}
}  // namespace pressel
