// The install log: the XML file of undoing commands that a removal or a
// rollback runs backwards, its slots (the open log, a suspended one, the log
// parked by a sub-installation, the update commit and rollback logs), the
// one writer of its records, the repair of a cut-off end, the placement of
// the temporary log, sub-installation logs and the distribution of merge
// blocks into other installations' logs.
//
// Paths of records are the installer's paths (UTF-8, below the system root
// when used); the three temporary logs live in a folder of the run's own
// below $TMPDIR (or "/tmp"), made with mode 0700 at their first use. Lines end
// with CR LF. Every character above U+007F is written as "&#xH;", so a path
// is read back exactly although the file declares ISO-8859-1. Log files are
// created with mode 0600.
#pragma once

#include <cstdio>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

constexpr const char* gpcInstLogName = "InstLog.xml";
constexpr const char* gpcInstLogDeclaration = "<?xml version='1.0' encoding='ISO-8859-1'?>";

// One open log file: its descriptor and its path. Every record is written
// and synced (fdatasync) before the change it undoes is made, so a killed run
// or a crash of the system leaves a log of everything it changed. A record
// that cannot be written (a full or read-only disk) is cut off again and
// noted as the journal's fault: the change it protects is not made, the run
// stops and is undone (oJournalFailed, oReportJournalFault).
struct SInstLogFile {
  int iFd = -1;
  std::string sPath;  // as the file system takes it
};

enum class eLogSlot { Install, Commit, Rollback };

// The three temporary logs: in the run's folder below $TMPDIR, or in the
// folder that a run placed them in (an update keeps them in the
// installation folder, its journal).
const char* pcGetTempLogPath();
const char* pcGetCommitLogPath();
const char* pcGetRollbackLogPath();
// Places the three in a folder (a file-system path; empty: the run's folder
// below $TMPDIR again).
void PlaceTempLogsIn(const std::string& folder);
// Deletes the three temporary logs (and the run's folder when they lay in
// it: the next use makes a new one).
void RemoveTempLogs();

// --- slots ------------------------------------------------------------------
// Creates the log of the slot anew (mode 0600, never through a link), writes
// the declaration and "<InstLog>" and opens the slot; a file that cannot be
// created leaves the slot empty and is reported as the journal's fault
// (false).
bool oOpenTempInstLog();
bool oOpenCommitLog();
bool oOpenRollbackLog();
// A write, sync or creation of a log failed since the slots were reset.
bool oJournalFailed();
// Copies a log (file-system paths) into a new file of mode 0600: an old file
// or link at the target goes first, and nothing is written through one; the
// copy is synced. False (errno set) when it cannot be made.
bool oCopyLogFile(const std::string& from, const std::string& to);
// Notes a failed call on a log as the journal's fault and reports it; false.
bool oFailJournal(int error, const std::string& path);
// Reports the journal's first fault once (40165 with the log and the failed
// call's own reason); false.
bool oReportJournalFault();
bool oIsLogOpen(eLogSlot slot);
// Both update logs are open: files are moved aside instead of deleted.
bool oAreUpdateLogsOpen();
// Writes "</InstLog>" into each open log of the three slots and closes it.
void CloseInstLogs();
// Syncs the open logs of every slot to the disk (the end of a step of the
// journal). The test hook: with ZERAN_SETUP_KILL_AT_STEP=N in the
// environment the process kills itself (SIGKILL) at its N-th step.
bool oSyncInstLogs();
// The same sync within a step (no point of the test hook).
bool oFlushInstLogs();
// false parks the open install log (writers then write nothing), true makes
// the parked one open again; returns the log moved, null for none. Parking
// while one is parked moves nothing.
SInstLogFile* pSetInstLogActive(bool active);
// Closes the open install log with its closing line and makes the log that
// a sub-installation parked the open one; returns it (null: none parked).
SInstLogFile* EndNestedInstLog();
// The open install log's file path; empty when none is open.
std::string sGetOpenInstLogPath();
// Closes every slot without a closing line (a new run of the tests).
void ResetInstLogSlots();

// --- the writer ---------------------------------------------------------------
// A value as a record holds it: the five XML characters as entities, every
// character above U+007F (a byte that is no UTF-8 sequence: the byte's
// value) as "&#xH;".
std::string sLogValue(std::string_view text);
// Only the characters above U+007F as references (a text already escaped).
std::string sLogCharRefs(std::string_view text);
// Attribute markup as a start tag takes it: "&" and "<" as entities, the
// quotes that delimit the values as they are.
std::string sLogMarkup(std::string_view text);
// The entities and character references of a value back to its text.
std::string sDecodeLogValue(std::string_view text);
// Writes one line (CR LF added) into the slot's open log; false when closed.
bool oWriteLogLine(eLogSlot slot, std::string_view line);
// " bit='32'", " bit='64'" or empty, for the registry view of the running
// command.
std::string sGetBitAttr();

// An argument of a record: quoted and escaped (the common form), bare and
// escaped, or bare as it stands.
struct SLogArg {
  enum eForm { Quoted, Bare, Raw };
  std::string_view sText;
  eForm eHow = Quoted;
};
// "<Cmd" + attributes + ">" + name + (" " + argument)... + "</Cmd>" into the
// slot's log, synced. The one writer every record goes through; true when
// the slot is closed (nothing to record) or the record stands, false after
// a failed write (the journal's fault).
bool oWriteCmdRecord(eLogSlot slot, std::string_view attributes, std::string_view name,
                     std::initializer_list<SLogArg> arguments);

// The records of the install log (each writes nothing when it is closed);
// false when the record could not be written: the change must not be made.
// A File entry; a copy adds the digest of the bytes it installs (the removal
// ignores it, an update compares it: files/user_edits.h).
bool LogFileEntry(const std::string& path, const std::string& digest = {});
bool LogPathEntry(const std::string& folder);
bool LogUnprotectFile(const std::string& path);
bool LogPendingRename();
bool LogRegKey(const std::string& bitAttr, const std::string& root, const std::string& key);
bool LogRegValue(const std::string& bitAttr, const std::string& root, const std::string& key, const std::string& value);
bool LogSharedDll(const std::string& path);
bool LogUnRegisterDll(const std::string& bitAttr, const std::string& path);
bool LogService(const std::string& name);
bool LogStopService(const std::string& name);
bool LogFileDelLine(const std::string& file, const std::string& line);
bool LogDelCiCatalog(const std::string& catalog);
bool LogDelNetShare(const std::string& share);
bool LogWinCertStoreRemove(const std::string& subject);
// The rollback log's records: MoveDir back, and the old value of a registry
// value about to be overwritten (four lines; `nameText` and `valueText` as
// the AddReg block reads them).
bool LogMoveDirBack(const std::string& newFolder, const std::string& oldFolder);
bool LogOldRegValue(const std::string& bitAttr, const std::string& root, const std::string& key,
                    const std::string& nameText, const std::string& valueText);

// Moves a file or folder aside to its name + ".tmprs" (deleting an old one
// first) and writes the commit log's File (PathForce for a folder) entry of
// the moved name and the rollback log's RenameFile and File (PathForce)
// entries. The way back (RenameFile, and the commit's entry) is on the disk
// before the move, the removal of the new one at the path after it: a run
// killed in between loses nothing, and the rename of a copy that was never
// made does nothing. A path that is not there, or a rename that fails,
// reports 40121: false.
bool BackupForUpdate(const std::string& path);
// The same way back for a file that stays where it is while the update
// writes its new copy beside it and renames that over it: the installed
// bytes get the aside name as a second name (a copy where the file system
// has no links), so that the path is never missing. 40121 as above.
bool oKeepCopyForUpdate(const std::string& path);

// --- the commands that write entries ----------------------------------------
// AddCommand (`condition` null) and AddCommandCond.
bool oLogAddCommand(const std::vector<std::string>& arguments, const std::string* condition = nullptr);
bool oLogAddInclude(const std::string& folder, const std::string& attributes);
bool oLogAddTest(const std::string& attributes);

// --- repair, placement and merging --------------------------------------------
// Closes a log that was cut off: "</Cmd>" when an entry broke off, then
// "</InstLog>". A log that ends properly, and a missing file, stay as they
// are. True when the log was cut off (a run that ended without closing it).
bool RepairInstLogEnd(const std::string& path);
// True when the log may be run: a regular file of the running user that
// neither group nor others may write. Else 40142 with "unsafe file
// permissions" and false.
bool oCheckLogFileSafe(const std::string& path);
bool oPlaceInstLog(const std::string& finalPath);
bool oOpenSubInstLog(const std::string& folder);
bool oFinishInstLog(const std::string& logPath);
bool oAppendTempLog(const std::string& installedLogPath);
// Copies lines of the source into the target log before its closing line,
// up to the source's end, its closing line or a MergeStop line.
bool oMergeLogBlock(const std::string& targetPath, std::FILE* source);
bool oMergeStartLine(const std::string& line, std::FILE* source);
// The offset of the first double quote not doubled; false when none.
bool oFindClosingQuote(std::string_view text, std::size_t& offset);
// One whole line of the file without its line end; false at the end.
bool oReadLogLine(std::FILE* file, std::string& line);
