// SIGTERM and SIGINT: the run stops at its next step and undoes what it did,
// as after Cancel, and the wizard ends by itself. The handler only notes the
// request and wakes the user-interface thread through a pipe; that thread
// does the rest.
#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <atomic>

#include "commands/commands.h"
#include "entry/entry.h"

namespace {
int giPipe[2] = {-1, -1};
std::atomic<bool> goStopRequested{false};
struct sigaction gPreviousTerm {}, gPreviousInt{};

void OnStopSignal(int) {
  goStopRequested = true;
  rGetRunState().oRunning = false;  // a lock-free store: the run stops at its next step
  const char byte = 1;
  if (write(giPipe[1], &byte, 1) < 0) {
    // a full pipe has woken the reader already
  }
}
}  // namespace

void InstallStopSignals() {
  if (giPipe[0] < 0 && pipe2(giPipe, O_CLOEXEC | O_NONBLOCK) != 0) return;
  struct sigaction action {};
  action.sa_handler = OnStopSignal;
  sigemptyset(&action.sa_mask);
  action.sa_flags = SA_RESTART;
  sigaction(SIGTERM, &action, &gPreviousTerm);
  sigaction(SIGINT, &action, &gPreviousInt);
}

void RemoveStopSignals() {
  if (giPipe[0] < 0) return;
  sigaction(SIGTERM, &gPreviousTerm, nullptr);
  sigaction(SIGINT, &gPreviousInt, nullptr);
}

bool oIsStopRequested() { return goStopRequested; }

int iGetStopSignalFd() { return giPipe[0]; }

void DrainStopSignals() {
  char bytes[64];
  while (giPipe[0] >= 0 && read(giPipe[0], bytes, sizeof bytes) > 0) {
  }
}

void ResetStopRequest() { goStopRequested = false; }
