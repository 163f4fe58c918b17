#include "run/step_ahead.h"

#include <utility>

namespace pressel {
CStepAhead::CStepAhead(CMessage& hub, std::function<void()> work) : mrHub(hub), mWork(std::move(work)) {
  mThread = std::thread([this] {
    CMessage::CHold hold(mrHub, mHeld);
    try {
      mWork();
    } catch (...) {  // thrown again by Join, on the run's thread
      mFailure = std::current_exception();
    }
  });
}

CStepAhead::~CStepAhead() {
  if (mThread.joinable()) mThread.join();
}

void CStepAhead::Join() {
  if (mThread.joinable()) mThread.join();
  mHeld.WriteOut();
  if (mFailure) std::rethrow_exception(std::exchange(mFailure, nullptr));
}
}  // namespace pressel
