// The journal of an update: its three logs lie in the installation folder
// while it runs, so that the next run finds an update that was killed. Until
// the merged install log stands the update is undone (the new entries run
// backwards, then the rollback log puts back what was moved aside); after
// that it is finished (the moved-aside copies go).
#include <unistd.h>

#include <cstdio>
#include <filesystem>

#include "messages/message_ids.h"
#include "setup/description.h"
#include "setup/inst_log.h"
#include "setup/messages.h"
#include "setup/run.h"
#include "setup/verbose_log.h"

namespace {
bool oExists(const std::string& path) { return access(path.c_str(), F_OK) == 0; }

// The merged log is written beside the installed one and renamed over it.
std::string sMergedLogPath(const std::string& installedLogPath) { return installedLogPath + ".new"; }
}  // namespace

void PlaceUpdateJournal(const std::string& instPath) { PlaceTempLogsIn(sSystemPath(instPath)); }

bool oHasUpdateJournal(const std::string& instPath) {
  const std::string folder = sSystemPath(instPath);
  for (const char* name : {"/VXLogFileTmp.$$$", "/VXLogFileUnUpdaPos.$$$", "/VXLogFileUnUpdaNeg.$$$"})
    if (oExists(folder + name)) return true;
  return oExists(sSystemPath(sMergedLogPath(instPath + "/" + gpcInstLogName)));
}

bool oCommitUpdateLog(const std::string& installedLogPath) {
  const std::string installed = sSystemPath(installedLogPath);
  const std::string merged = sSystemPath(sMergedLogPath(installedLogPath));
  std::error_code error;
  std::filesystem::copy_file(installed, merged, std::filesystem::copy_options::overwrite_existing, error);
  if (error) return ReportError(msg::uWriteFailed, sMergedLogPath(installedLogPath));
  oSyncInstLogs();
  // The merge deletes the update's own log once its entries are in the
  // copy: from then on the update stands, and a killed run is finished.
  if (!oAppendTempLog(sMergedLogPath(installedLogPath))) {
    unlink(merged.c_str());
    return false;
  }
  oSyncInstLogs();
  if (rename(merged.c_str(), installed.c_str()) != 0) return ReportError(msg::uRenameFailed, merged, installed);
  oSyncInstLogs();
  oReplayLog(pcGetCommitLogPath());  // the moved-aside copies go
  oSyncInstLogs();
  return true;
}

eUpdateRecovery eRecoverInterruptedUpdate(const std::string& instPath) {
  PlaceUpdateJournal(instPath);
  const std::string installed = sSystemPath(instPath + "/" + gpcInstLogName);
  const std::string merged = sSystemPath(sMergedLogPath(instPath + "/" + gpcInstLogName));
  eUpdateRecovery recovery = eUpdateRecovery::Finished;
  if (oExists(pcGetTempLogPath())) {
    WriteVerboseLog("Interrupted update: rolled back by its journal\r\n");
    recovery = eUpdateRecovery::RolledBack;
    oReplayLog(pcGetTempLogPath());
    oReplayLog(pcGetRollbackLogPath());
    unlink(merged.c_str());
  } else {
    WriteVerboseLog("Interrupted update: finished by its journal\r\n");
    if (oExists(merged)) rename(merged.c_str(), installed.c_str());
    oReplayLog(pcGetCommitLogPath());
  }
  RemoveTempLogs();
  PlaceTempLogsIn("");
  return recovery;
}
