// The install, update and patch sequences, the command loop, the
// installer's own files and the prerequisite marker.
#include <fcntl.h>
#include <unistd.h>

#include <string_view>

#include "commands/commands.h"
#include "commands/sections.h"
#include "entry/entry.h"
#include "files/file_ops.h"
#include "files/user_edits.h"
#include "fundel/registry.h"
#include "log/inst_log.h"
#include "messages/message_ids.h"
#include "messages/messages.h"
#include "progress/progress.h"
#include "run/run.h"
#include "vars/vars.h"

namespace {
bool oNoSection() { return ReportError(msg::uNoSection, gpcSetupXml); }

bool oWriteSetupParams() {
  CSetupVarStore* store = pGetSetupVars();
  if (!store) return true;
  std::string text;
  store->AppendAsXml(text);
  while (!text.empty() && (text.back() == '\n' || text.back() == '\r')) text.pop_back();
  return oWriteLogLine(eLogSlot::Install, sLogCharRefs(text)) || oReportJournalFault();
}

bool oRunCommandList() { return oReadSection(GetActiveSection(), true) && oRunCommands(); }

// The records of the steps before the commands reach the disk.
bool oSyncedStep() { return oSyncInstLogs() || oReportJournalFault(); }
}  // namespace

bool oRunCommands() {
  CalcNeededSpace(nullptr, false);
  SRunState& run = rGetRunState();
  auto& commands = rGetCommandList();
  run.iTotalWeight = 0;
  for (const auto& command : commands) run.iTotalWeight += command->iWeight;
  for (const auto& command : commands) {
    WaitWhileRunPaused();
    const bool done = command->oExecute();
    // The step's records reach the disk before the next step; a log that
    // cannot be written stops the run.
    if (!oSyncInstLogs() && done) return oReportJournalFault();
    if (!done) {
      SetExitCode(iGetCommandExitCode(*command));
      return false;
    }
    WaitWhileRunPaused();
    if (!run.oRunning) return false;  // a cancel stores no code of its own
  }
  return true;
}

bool oRunInstall() {
  if (!GetActiveSection()) return oNoSection();
  SSetupInfo& info = rGetSetupInfo();
  const std::string instPath = sGetSetupVar("InstPath");
  const std::string dataPath = sGetSetupVar("DataPath");
  if (info.sInstLogPath.empty()) info.sInstLogPath = instPath + "/" + gpcInstLogName;
  // A log that cannot be written fails the run before its first change.
  if (!oOpenTempInstLog() || !oWriteSetupParams()) return false;
  if (!dataPath.empty()) {  // unrecorded: these folders stay
    pSetInstLogActive(false);
    oCreateFolders(dataPath);
    pSetInstLogActive(true);
  }
  if (!oCreateFolders(instPath) || !oPlaceInstLog(info.sInstLogPath)) return false;
  const std::string snapshot = gProductData.sSnapshot;
  const bool ok =
      oWriteUninstallInfo(info.sProduct, info.sProductName, instPath + "/" + gpcSetupProgram, gpcPublisher,
                          gProductData.sSetupVersion, info.sInfoUrl, info.sSupportMail) &&
      oWriteUninstallEntry(info.sProduct, nullptr, instPath + "/res/Appl.ico", nullptr) &&
      oWriteProductKey(gpcMakerKeyWord, info.sProduct, gProductData.sSetupVersion, &snapshot, instPath, dataPath, false) &&
      oCopyInstallerFiles() && oCreatePrereqMarker() && oSyncedStep() && oRunCommandList();
  if (!ok) return false;
  oWriteEstimatedSize(info.sProduct, uGetEstimatedSizeKb(uGetTotalInstallSize()));
  if (!rGetRunState().oRunning) return false;
  SetProgressPos(100);
  return true;
}

bool oRunUpdate() {
  if (!GetActiveSection()) return oNoSection();
  SSetupInfo& info = rGetSetupInfo();
  const bool update = eGetInstState() == eInstState::Update;
  const std::string instPath = sGetSetupVar("InstPath");
  const std::string dataPath = sGetSetupVar("DataPath");
  // The update's logs are its journal, in the installation folder: a killed
  // update is finished or undone by the next run.
  PlaceUpdateJournal(instPath);
  LoadInstalledDigests(GetInstLogRoot());  // the files the user changed since are kept
  if (!oOpenTempInstLog() || !oOpenCommitLog() || !oOpenRollbackLog()) return false;
  if (update && !(oWriteProductKey(gpcMakerKeyWord, info.sProduct, gProductData.sSetupVersion, nullptr, instPath, dataPath,
                                   info.oFoundUnderOldName) &&
                  oCreatePrereqMarker()))
    return false;
  if (!oReadSection(GetActiveSection(), true)) {
    SetUiRunning(false);  // the installer ends
    return false;
  }
  if (!oRunCommands()) return false;
  if (update) {
    const std::string uninstallKey = std::string(gpcUninstallKeyBase);
    if (info.oFoundUnderOldName && !info.sProductOld.empty())
      oSetRegValue(HKEY_LOCAL_MACHINE, (uninstallKey + info.sProductOld).c_str(), "DisplayName", info.sProduct);
    const bool current = oRegKeyExists(HKEY_LOCAL_MACHINE, (uninstallKey + info.sProduct).c_str());
    const std::string keyName = current || info.sProductOld.empty() ? info.sProduct : info.sProductOld;
    if (!oWriteUninstallEntry(keyName, &info.sProductName, instPath + "/res/Appl.ico", &gProductData.sSetupVersion) ||
        !oCopyInstallerFiles())
      return false;
  }
  if (!rGetRunState().oRunning) return false;
  SetProgressPos(100);
  return true;
}

namespace {
// One of the installer's own files from the medium. The uninstall entry
// starts the program and reads the description at every moment of an
// update: an installed one is replaced in place (the new copy renamed over
// it), never moved away first.
bool oCopyInstallerFile(const std::string& folder, const std::string& name, bool log) {
  const std::size_t slash = name.rfind('/');
  const std::string target = folder + "/" + name;
  if (slash != std::string::npos && !oCreateFolders(folder + "/" + name.substr(0, slash))) return false;
  return oReplaceInPlace(target, "./" + name, log) && oSyncedStep();
}
}  // namespace

bool oCopyInstallerFiles() {
  const std::string instPath = sGetSetupVar("InstPath");
  // The helper that finishes a removal lives beside the installed program
  // and comes first, so that every installed copy of the program finds it;
  // like the program, it is left to the helper itself to delete (the files
  // in a folder, res/, are in the log).
  if (!oCopyInstallerFile(instPath, gpcUninstallHelper, false)) return false;
  for (const char* name : gpcInstallerFiles)
    if (!oCopyInstallerFile(instPath, name, std::string_view(name).find('/') != std::string_view::npos)) return false;
  return !oIsFile("res/Appl.ico") || oCopyInstallerFile(instPath, "res/Appl.ico", true);
}

bool oCreatePrereqMarker() {
  const std::string folder = sGetSetupVar("InstPath") + "/prereq";
  const std::string marker = folder + "/prereq64.ini";
  if (!oCreateFolders(folder)) return false;
  if (oIsFile(marker)) return true;
  if (!LogFileEntry(marker)) return oReportJournalFault();  // recorded before it is there
  int fd = open(sSystemPath(marker).c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
  if (fd < 0) return ReportError(msg::uWriteFailed, marker);
  close(fd);
  return true;
}
