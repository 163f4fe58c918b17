// The worker threads of the installer, the pause that a cancel question
// asks for, and the order of steps of a run.
#include <unistd.h>

#include <condition_variable>
#include <mutex>
#include <thread>

#include "commands/commands.h"
#include "commands/sections.h"
#include "entry/entry.h"
#include "log/inst_log.h"
#include "messages/messages.h"
#include "progress/progress.h"
#include "run/run.h"
#include "vars/vars.h"

namespace {
struct SRunThread {
  std::thread worker;
  std::mutex mutex;
  std::condition_variable wake;
  bool oPaused = false;
};

SRunThread& rThread() {
  static SRunThread thread;
  return thread;
}

void SendEndMarker(const char* text) {
  if (ISetupFrame* frame = pGetSetupFrame()) frame->SendFrameMessage(guWmErrorReport, guSetupMsgEndMarker, text);
}

template <class Procedure>
void StartWorker(Procedure procedure) {
  JoinRunThread();
  rGetRunState().oRunning = true;
  rThread().worker = std::thread([procedure] { procedure(); });
}

// The removal, or the rollback of a failed install or update.
void RollBack(const std::string& logPath, eInstState state) {
  rGetRunState().iWeightDone = 0;
  SetErrorQueueing(true);
  SendEndMarker("NoEsc");
  oRunUninstall(logPath);
  if (state == eInstState::Update || state == eInstState::Patch) oReplayLog(pcGetRollbackLogPath());
}
}  // namespace

void StartRunThread() { StartWorker(uRunThreadProc); }
void StartPreReadThread() { StartWorker(uPreReadThreadProc); }

void JoinRunThread() {
  if (rThread().worker.joinable()) rThread().worker.join();
}

void SuspendRunThread() {
  std::lock_guard lock(rThread().mutex);
  rThread().oPaused = true;
}

void ResumeRunThread() {
  {
    std::lock_guard lock(rThread().mutex);
    rThread().oPaused = false;
  }
  rThread().wake.notify_all();
}

void StopAndResumeRunThread() {
  {
    std::lock_guard lock(rThread().mutex);
    rGetRunState().oRunning = false;
    rThread().oPaused = false;
  }
  rThread().wake.notify_all();
}

void WaitWhileRunPaused() {
  std::unique_lock lock(rThread().mutex);
  rThread().wake.wait(lock, [] { return !rThread().oPaused; });
}

bool oIsRunPaused() {
  std::lock_guard lock(rThread().mutex);
  return rThread().oPaused;
}

unsigned uRunThreadProc() {
  if (oIsStopRequested()) {  // stopped before the run began: nothing to undo
    SendEndMarker("NOK");
    return 0;
  }
  ClearBlockingInfo();
  // A helper that an earlier removal left waiting would delete what this
  // run installs once it ends.
  FinishLeftUninstallHelpers(sGetSetupVar("InstPath"));
  SRunState& run = rGetRunState();
  SSetupInfo& info = rGetSetupInfo();
  bool result = false;
  eInstState state = eGetInstState();
  if (state == eInstState::Install || state == eInstState::LogMissing) {
    run.iWeightDone = 0;
    SetRollbackScale(0);
    result = oRunInstall();
    EndNestedInstLog();  // a sub-installation log left open
    CloseInstLogs();
    if (result) result = oFinishInstLog(info.sInstLogPath);
  }
  state = eGetInstState();
  if (state != eInstState::Update && state != eInstState::Patch) {
    SetRollbackScale(100);
    // An install that failed before its log was placed is undone by the
    // temporary log, which then holds its records.
    const std::string placed = sSystemPath(info.sInstLogPath);
    const bool unplaced = access(placed.c_str(), F_OK) != 0 && access(pcGetTempLogPath(), F_OK) == 0;
    if (!result) RollBack(unplaced ? pcGetTempLogPath() : placed, state);
  } else {
    result = oRunUpdate();
    CloseInstLogs();
    // The moved-aside copies go only once the update stands: the rollback
    // needs them.
    if (result && state == eInstState::Update)
      result = oCommitUpdateLog(info.sInstLogPath);
    else if (result)
      oReplayLog(pcGetCommitLogPath());
    if (!result) RollBack(pcGetTempLogPath(), state);
  }
  SetStatusText("");
  SendEndMarker(result ? "OK" : "NOK");
  RemoveTempLogs();
  PlaceTempLogsIn("");
  return result ? 1u : 0u;
}

void GetVersionTexts(std::string& installed, std::string& toInstall) {
  const SSetupInfo& info = rGetSetupInfo();
  installed = info.sInstalledVersion.substr(0, 31);
  toInstall = gProductData.sSetupVersion.substr(0, 31);
}

int iGetRunClass(eInstState state) {
  switch (state) {
    case eInstState::Install:
    case eInstState::LogMissing: return 1;
    case eInstState::Installed: return 2;
    case eInstState::Update:
    case eInstState::UpdateRefused:
    case eInstState::Patch:
    case eInstState::NewerInstalled: return 3;
    default: return 0;
  }
}
