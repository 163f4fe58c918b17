// Independent pieces of work on one BREX module's rules, such as the rules of
// each module type, run on the run's cores.
#pragma once

#include <cstddef>
#include <functional>
#include <vector>

class CPubMainBase;

namespace pressel_brex {
// Runs the tasks, each once, on as many threads as uBrexThreads gives the
// run for the rules they handle together, and in their order on the calling
// thread for one. A task's exception is thrown here after all have ended.
void RunBrexTasks(const CPubMainBase* run, std::vector<std::function<void()>>& tasks, std::size_t rules);
}  // namespace pressel_brex
