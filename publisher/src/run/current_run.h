// The run object the process executes now. Only the run's own files and the
// program's entry reach it; every other part of the engine is handed the run
// it works for.
#pragma once

class CPubMainBase;

// The current run object; null outside a run. Set by the run object itself.
extern CPubMainBase* gpCPubMain;

namespace pressel {
// The current run object (null outside a run), for a caller outside run/
// that needs to see which run the process executes.
CPubMainBase* pCCurrentRun();
}  // namespace pressel
