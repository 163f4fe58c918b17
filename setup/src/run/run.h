// The install run: the worker threads (run and pre-read), the pause of a
// cancel question, the install, update and patch sequences, the command
// loop, the removal and rollback by the install log, the uninstall entry and
// the product key in the registry store, the uninstall helper, the forced
// uninstall of a damaged log, and the checks of the start page and the
// files-in-use page.
#pragma once

#include <mutex>
#include <set>
#include <string>
#include <vector>

#include "description/description.h"
#include "xml/document.h"

// --- threads and cancel ------------------------------------------------------
// Sets the run flag and starts the run thread (uRunThreadProc) or the
// pre-read thread; a thread started before is joined first.
void StartRunThread();
void StartPreReadThread();
// Waits for the last worker thread to end (the end of the installer).
void JoinRunThread();
// A pause request that the run honours at its next safe point (between
// commands, in wait cycles and copy blocks); resuming wakes it. Stopping
// clears the run flag, then resumes.
void SuspendRunThread();
void ResumeRunThread();
void StopAndResumeRunThread();
// Blocks the calling worker while a pause is requested.
void WaitWhileRunPaused();
bool oIsRunPaused();

// The run thread's procedure; its result is the run's.
unsigned uRunThreadProc();
bool oRunInstall();
bool oRunUpdate();
bool oRunCommands();
// The four installer files into InstPath (and res/Appl.ico when present).
bool oCopyInstallerFiles();
// InstPath/prereq/prereq64.ini, created empty when missing.
bool oCreatePrereqMarker();
// 1 install (Install, LogMissing), 2 uninstall (Installed), 3 update
// (Update, UpdateRefused, Patch, NewerInstalled), else 0.
int iGetRunClass(eInstState state);
// The installed version and the set-up's version, each cut to 31 characters.
void GetVersionTexts(std::string& installed, std::string& toInstall);

// The installer's own files, in this order, and the helper beside it.
constexpr const char* gpcSetupProgram = "zeran-setup";
constexpr const char* gpcInstallerFiles[] = {"zeran-setup", "res/Language.xml", "res/Setup.xml", "libSetup.so"};
constexpr const char* gpcUninstallHelper = "purgo";
constexpr const char* gpcPublisher = "Veltrona GmbH & Co. KG";
constexpr const char* gpcUninstallKeyBase = "SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\";

// --- removal and replays -------------------------------------------------------
// Runs the entries of the log (a file-system path) from the last to the
// first; a removal (not an update or patch) then starts the uninstall helper.
bool oRunUninstall(const std::string& logFile);
// The same replay of an update log, without the helper.
bool oReplayLog(const std::string& logFile);
// Loads the log at the install-log path (repaired first); false when it is
// missing, unsafe or does not parse (the document then stays null).
bool pLoadInstLog(CXmlDocument& document);
// Starts a program by its argument vector (no command interpreter),
// standard streams on /dev/null, without waiting for it.
bool oSpawnDetached(const std::vector<std::string>& arguments);
// The uninstall helper's arguments: wait for the installer, delete its files
// in the folder, then remove the folder and the parents that the install
// log records as made by the installation (`madeFolders`, the folders of
// its Path entries), relative to the deepest folder that was there before.
std::vector<std::string> vUninstallHelperArguments(const std::string& instPath,
                                                   const std::set<std::string>& madeFolders);
// Starts the uninstall helper beside the installer program without waiting;
// 40068 with the system's reason and number when it cannot be started.
bool oStartUninstallHelper(const std::string& instPath, const std::set<std::string>& madeFolders);
// Ends the uninstall helpers of this user that wait to finish an earlier
// removal of the installation folder and runs their commands at once, so
// that none deletes what this run installs; the helpers in the folder of the
// running installer are left to wait for it.
void FinishLeftUninstallHelpers(const std::string& instPath);
// The journal of a removal: a file in the installation folder, written and
// synced before the removal's first change and deleted by the helper with
// the rest, so that a run that finds the install log with it (the uninstall
// entry or a medium) knows that a removal was under way and finishes it.
constexpr const char* gpcRemovalJournal = "VXLogFileRemoval.$$$";
bool oWriteRemovalJournal(const std::string& instPath);
bool oHasRemovalJournal(const std::string& instPath);
// Offers the forced-uninstall script of a damaged log; always false.
bool oOfferForcedUninstall();

// --- the journal of an update ------------------------------------------------------
// An update's three logs lie in the installation folder while it runs.
void PlaceUpdateJournal(const std::string& instPath);
// True when the folder holds what a killed update left of its journal.
bool oHasUpdateJournal(const std::string& instPath);
// The end of an update: its entries merged into a copy of the installed log
// (the update's own log then goes: the update stands), the copy renamed over
// the installed log and the moved-aside copies deleted; a step of the journal
// after each.
bool oCommitUpdateLog(const std::string& installedLogPath);
// What the next run does with the journal of a killed update: rolled back
// to the version before while the update's own log is there, else finished.
enum class eUpdateRecovery { RolledBack, Finished };
eUpdateRecovery eRecoverInterruptedUpdate(const std::string& instPath);

// --- one installer per system root --------------------------------------------
// The lock on the installation state below the system root, taken before a
// run reads or changes anything and held to the end of the process (a new
// root, as tests set, moves it). Busy while another installer holds it.
enum class eLockResult { Held, Busy };
eLockResult eTakeSetupLock();
void ReleaseSetupLock();
// Takes the lock; while it is busy a silent run fails with 40086 and the
// wizard asks (40087) to try again or to give up (false, exit code 40087).
bool oTakeSetupLockOrAsk();

// --- the uninstall entry and the product key -------------------------------------
bool oWriteUninstallInfo(const std::string& keyName, const std::string& displayName, const std::string& command,
                         const std::string& publisher, const std::string& version, const std::string& infoUrl,
                         const std::string& contact);
bool oWriteUninstallEntry(const std::string& keyName, const std::string* displayName, const std::string& iconPath,
                          const std::string* version);
bool oWriteEstimatedSize(const std::string& keyName, unsigned sizeKb);
bool oWriteProductKey(const std::string& company, const std::string& product, const std::string& version,
                      const std::string* snapshot, const std::string& instPath, const std::string& dataPath,
                      bool takeOver);

// --- start-page and files-in-use checks --------------------------------------------
// True when the run is blocked by a value of the product key (40129); a
// snapshot update reports 40146 or 40147 (interactively the run becomes the
// removal).
bool oIsSetupBlocked();
// True when files the commands replace are in use by programs of which none
// is a system process (with one, replace-at-reboot is switched on: false).
bool oCheckBlockedFiles();
bool oCheckFilesInUse();
// The names of the programs that hold files the commands must replace, in
// the order the checks found them. The checks of the pre-read and run
// threads add to it and the files-in-use page reads it: each access takes
// the list's lock.
class CBlockingPrograms {
 public:
  void Add(const std::string& program);
  std::vector<std::string> vGet() const;
  void Clear();

 private:
  mutable std::mutex mMutex;
  std::vector<std::string> mvPrograms;
};
extern CBlockingPrograms gvBlockingPrograms;
// Empties the lists of the last files-in-use check.
void ClearBlockingInfo();
bool oSystemProcessBlocks();
void SetReplaceAtReboot(bool on);
bool oGetReplaceAtReboot();
void SetRestartNeeded();
bool oIsRestartNeeded();
// The flags and lists back to their start (a new run of the tests).
void ResetRunChecks();
