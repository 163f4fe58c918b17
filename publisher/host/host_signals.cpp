#include "host_signals.h"

#include <csignal>

#include "pressel/run.h"

namespace {
// Only the lock-free store of the stop flag happens here.
void OnInterrupt(int) { SetPubDllStop(); }
}  // namespace

void InstallStopOnInterrupt() {
  struct sigaction action {};
  action.sa_handler = OnInterrupt;
  sigemptyset(&action.sa_mask);
  sigaction(SIGINT, &action, nullptr);
}
