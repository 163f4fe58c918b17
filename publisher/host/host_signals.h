// The host's interrupt handling: Ctrl-C (SIGINT) asks the run to stop.
#pragma once

void InstallStopOnInterrupt();
