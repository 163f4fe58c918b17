/*
 * Lets a worker thread see the session state as it stood when the worker was started. The getters
 * return a reference into the thread's current snapshot if one is set, else into the live globals;
 * CSessionScope sets that pointer and puts the old one back. StartWorkerThread wraps a worker in
 * an object that holds its snapshot, opens the scope around the run and counts as running until it
 * is deleted. oWaitForWorkers waits for that count to reach zero.
 */
#include "quillon/base/session_snapshot.h"

#include <condition_variable>
#include <memory>
#include <mutex>
#include <utility>

#include "fenestra/threads.h"
#include "quillon/base/ui_thread.h"

namespace {

// Not owned: the snapshot has to outlive the scope that set it. Null means the live globals apply.
thread_local const SSessionSnapshot* tpSnapshot = nullptr;

// The workers running now. Never destroyed: a worker may end after the
// process's static objects are gone.
struct SRunningWorkers {
  std::mutex mLock;
  std::condition_variable mChanged;
  int miCount = 0;
};
SRunningWorkers& rRunningWorkers() {
  static auto* const workers = new SRunningWorkers;
  return *workers;
}

// The worker with the snapshot of its start; deletes itself when the worker's
// run ends.
class CWorkerWithSnapshot final : public IRunnable {
 public:
  CWorkerWithSnapshot(IRunnable* worker, SSessionSnapshot snapshot) : mpWorker(worker), mSnapshot(std::move(snapshot)) {}

  DWORD uRun() override {
    // Destruction runs in reverse order: the scope first puts the old pointer back, then self
    // deletes this object together with mSnapshot, which the scope pointed to.
    const std::unique_ptr<CWorkerWithSnapshot> self(this);
    const CSessionScope scope(mSnapshot);
    return mpWorker->uRun();
  }

 private:
  IRunnable* mpWorker;
  const SSessionSnapshot mSnapshot;
  // Counts from construction, before the thread starts, so a wait begun right after
  // StartWorkerThread already includes this worker.
  const CRunningWorker mRunning;
};

}  // namespace

SSessionSnapshot TakeSessionSnapshot() {
  // A worker that starts another one hands on its own snapshot, not the present globals.
  if (tpSnapshot) return *tpSnapshot;
  return SSessionSnapshot{gSession, gProject, gUserRights, giDocLanguage, gOptions, gsCacheRoot, gActiveLabel};
}

SSessionSnapshot TakeSessionSnapshotFromAnyThread() {
  SSessionSnapshot snapshot;
  // The lambda writes to a local by reference, so this relies on the call returning after the
  // lambda has run.
  RunOnUserInterfaceThread([&snapshot] { snapshot = TakeSessionSnapshot(); });
  return snapshot;
}

const SSessionContext& rSession() { return tpSnapshot ? tpSnapshot->mContext : gSession; }
const SOpenProject& rOpenProject() { return tpSnapshot ? tpSnapshot->mProject : gProject; }
const SUserRights& rUserRights() { return tpSnapshot ? tpSnapshot->mRights : gUserRights; }
std::int32_t iDocLanguage() { return tpSnapshot ? tpSnapshot->miDocLanguage : giDocLanguage; }
const SClientOptions& rOptions() { return tpSnapshot ? tpSnapshot->mOptions : gOptions; }
const std::wstring& rsCacheRoot() { return tpSnapshot ? tpSnapshot->msCacheRoot : gsCacheRoot; }
const SActiveLabel& rActiveLabel() { return tpSnapshot ? tpSnapshot->mActiveLabel : gActiveLabel; }

// Scopes nest: each remembers the pointer it replaced, so they must end in reverse order and on
// the same thread.
CSessionScope::CSessionScope(const SSessionSnapshot& snapshot) : mpPrevious(tpSnapshot) { tpSnapshot = &snapshot; }

CSessionScope::~CSessionScope() { tpSnapshot = mpPrevious; }

void StartWorkerThread(IRunnable* worker, DWORD waitMs) { StartWorkerThread(worker, TakeSessionSnapshot(), waitMs); }

void StartWorkerThread(IRunnable* worker, SSessionSnapshot session, DWORD waitMs) {
  // The wrapper frees itself at the end of its run (a thread that cannot
  // start leaves it, like the worker, to the end of the process).
  CThreadAfx(new CWorkerWithSnapshot(worker, std::move(session))).Run(waitMs);
}

CRunningWorker::CRunningWorker() {
  SRunningWorkers& workers = rRunningWorkers();
  const std::lock_guard lock(workers.mLock);
  ++workers.miCount;
}

CRunningWorker::~CRunningWorker() {
  SRunningWorkers& workers = rRunningWorkers();
  const std::lock_guard lock(workers.mLock);
  --workers.miCount;
  workers.mChanged.notify_all();
}

bool oWaitForWorkers(std::chrono::milliseconds limit) {
  SRunningWorkers& workers = rRunningWorkers();
  std::unique_lock lock(workers.mLock);
  // The limit becomes a fixed end time, so wake-ups while workers still run do not lengthen the
  // wait.
  return oWaitDelivering(lock, workers.mChanged, std::chrono::steady_clock::now() + limit,
                         [&workers] { return workers.miCount == 0; });
}
