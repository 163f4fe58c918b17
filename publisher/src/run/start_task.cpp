#include "run/start_task.h"

#include <system_error>
#include <utility>

namespace {
void RunIgnoringFailure(const std::function<void()>& task) {
  try {
    task();
  } catch (...) {  // see CStartTask: the work's own user meets the failure again
  }
}
}  // namespace

namespace pressel {
CStartTask::CStartTask(std::function<void()> task) : mTask(std::move(task)) {
  try {
    mThread = std::thread([this] { RunIgnoringFailure(mTask); });
  } catch (const std::system_error&) {
    RunIgnoringFailure(mTask);
  }
}

CStartTask::~CStartTask() { Wait(); }

void CStartTask::Wait() {
  if (mThread.joinable()) mThread.join();
}
}  // namespace pressel
