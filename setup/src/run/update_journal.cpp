// The journal of an update: its three logs lie in the installation folder
// while it runs, so that the next run finds an update that was killed. Until
// the merged install log stands the update is undone (the new entries run
// backwards, then the rollback log puts back what was moved aside); after
// that it is finished (the moved-aside copies go).
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <fstream>
#include <iterator>

#include "description/description.h"
#include "entry/verbose_log.h"
#include "log/inst_log.h"
#include "messages/message_ids.h"
#include "messages/messages.h"
#include "run/run.h"

namespace {
bool oExists(const std::string& path) { return access(path.c_str(), F_OK) == 0; }

// The merged log is written beside the installed one and renamed over it.
std::string sMergedLogPath(const std::string& installedLogPath) { return installedLogPath + ".new"; }

// A whole file; false when it cannot be read.
bool oReadWhole(const std::string& path, std::string& bytes) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  return !in.bad();
}

// The merged log of this installation's update: a regular file of this
// user that no one else may write, with the update's commit log beside it;
// as the update leaves it between its merge and its rename, it holds the
// installed log up to its closing line and ends with its own. A file of
// that name that is anything else (left over, planted, a link) is no
// journal.
bool oIsOwnFileOfTheUpdate(const std::string& merged) {
  struct stat info {};
  return lstat(merged.c_str(), &info) == 0 && S_ISREG(info.st_mode) && info.st_uid == geteuid() &&
         (info.st_mode & (S_IWGRP | S_IWOTH)) == 0 && oExists(pcGetCommitLogPath());
}

bool oIsOwnMergedLog(const std::string& installed, const std::string& merged) {
  if (!oIsOwnFileOfTheUpdate(merged)) return false;
  std::string before, after;
  if (!oReadWhole(installed, before) || !oReadWhole(merged, after)) return false;
  const std::size_t closing = before.rfind("</InstLog>");
  if (closing == std::string::npos || after.compare(0, closing, before, 0, closing) != 0) return false;
  const std::size_t end = after.find_last_not_of(" \t\r\n");
  return end != std::string::npos && end + 1 >= 10 && after.compare(end + 1 - 10, 10, "</InstLog>") == 0;
}
}  // namespace

void PlaceUpdateJournal(const std::string& instPath) { PlaceTempLogsIn(sSystemPath(instPath)); }

bool oHasUpdateJournal(const std::string& instPath) {
  const std::string folder = sSystemPath(instPath);
  for (const char* name : {"/VXLogFileTmp.$$$", "/VXLogFileUnUpdaPos.$$$", "/VXLogFileUnUpdaNeg.$$$"})
    if (oExists(folder + name)) return true;
  return false;  // a merged log alone is no journal: its update's commit log lies beside it
}

bool oCommitUpdateLog(const std::string& installedLogPath) {
  const std::string installed = sSystemPath(installedLogPath);
  const std::string merged = sSystemPath(sMergedLogPath(installedLogPath));
  // A file or link left at the name is replaced, never written through.
  if (!oCopyLogFile(installed, merged)) {
    const int error = errno;
    unlink(merged.c_str());
    return oFailJournal(error, merged);
  }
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
    if (oIsOwnFileOfTheUpdate(merged)) unlink(merged.c_str());  // a merge cut off
  } else {
    WriteVerboseLog("Interrupted update: finished by its journal\r\n");
    if (oIsOwnMergedLog(installed, merged))
      rename(merged.c_str(), installed.c_str());
    else if (oExists(merged))
      WriteVerboseLog("Not the update's merged log, left as it is: " + merged + "\r\n");
    oReplayLog(pcGetCommitLogPath());
  }
  RemoveTempLogs();
  PlaceTempLogsIn("");
  return recovery;
}
