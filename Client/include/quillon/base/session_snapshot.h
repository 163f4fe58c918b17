// The session a thread works in. The user-interface thread alone writes the
// session globals (gSession, gProject, gUserRights, giDocLanguage, gOptions,
// gsCacheRoot, gActiveLabel). A worker
// gets a copy of them taken on the thread that starts it, at its start, and
// reads only that copy for its whole run, so that a project switch on the
// user-interface thread meanwhile neither tears its values nor changes the
// project it works in.
#pragma once

#include <chrono>
#include <cstdint>
#include <string>

#include "fundel/threads.h"
#include "quillon/base/globals.h"
#include "rpcmain/records_basic.h"

struct SSessionSnapshot {
  SSessionContext mContext{};
  SOpenProject mProject;
  SUserRights mRights{};
  std::int32_t miDocLanguage = 0;
  SClientOptions mOptions;
  std::wstring msCacheRoot;
  SActiveLabel mActiveLabel;
};

// The session the calling thread reads (see rSession): on the user-interface
// thread the globals as they stand, on a worker its own snapshot, so that a
// worker starting another passes its session on.
SSessionSnapshot TakeSessionSnapshot();
// The same from any thread: read on the user-interface thread (a queued call
// the caller waits for), for a thread that serves one request after another.
SSessionSnapshot TakeSessionSnapshotFromAnyThread();

// What the calling thread reads: the snapshot of the worker running on it,
// else (the user-interface thread) the globals.
const SSessionContext& rSession();
const SOpenProject& rOpenProject();
const SUserRights& rUserRights();
std::int32_t iDocLanguage();
const SClientOptions& rOptions();
const std::wstring& rsCacheRoot();
const SActiveLabel& rActiveLabel();

// While it lives, the calling thread reads the snapshot given (which must
// outlive it); scopes nest.
class CSessionScope {
 public:
  explicit CSessionScope(const SSessionSnapshot& snapshot);
  ~CSessionScope();
  CSessionScope(const CSessionScope&) = delete;
  CSessionScope& operator=(const CSessionScope&) = delete;

 private:
  const SSessionSnapshot* mpPrevious;
};

// Starts the worker on a thread of its own that reads the session given, by
// default the calling thread's as it is now; with a wait time other than 0
// waits up to that many milliseconds for it to end. The worker must stay
// valid until its uRun returns; it is not deleted here.
void StartWorkerThread(IRunnable* worker, DWORD waitMs = 0);
void StartWorkerThread(IRunnable* worker, SSessionSnapshot session, DWORD waitMs = 0);

// A worker counted as running while this lives: made where the worker is
// started, ended with its run (StartWorkerThread counts its own).
class CRunningWorker {
 public:
  CRunningWorker();
  ~CRunningWorker();
  CRunningWorker(const CRunningWorker&) = delete;
  CRunningWorker& operator=(const CRunningWorker&) = delete;
};

// Waits up to the limit for every running worker to end, on the
// user-interface thread running the calls they queue for it meanwhile; false
// when one still runs then. For a stop that frees what the workers use.
bool oWaitForWorkers(std::chrono::milliseconds limit);
