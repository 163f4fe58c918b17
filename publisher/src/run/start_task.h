// Work at the start of a run whose result the run's thread does not need at
// once: it runs on a thread of its own while the run goes on.
#pragma once

#include <functional>
#include <thread>

namespace pressel {
class CStartTask {
 public:
  // Starts the task on a thread of its own; where no thread can be made, it
  // runs here and now. A failure of the task ends it and no more: its work
  // is one whose failure the run ignores or meets again where it needs it.
  explicit CStartTask(std::function<void()> task);
  CStartTask(const CStartTask&) = delete;
  CStartTask& operator=(const CStartTask&) = delete;
  // Waits for the task.
  ~CStartTask();
  void Wait();

 private:
  std::function<void()> mTask;
  std::thread mThread;
};
}  // namespace pressel
