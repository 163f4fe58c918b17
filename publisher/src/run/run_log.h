// Bookkeeping around a run: the internal text log, the per-user run marker,
// the style-sheet references of Log.xml copies and the delivery of the log to
// the packages and of the run's end to the viewer's event log.
#pragma once

#include <string>

#include "win/types.h"

class CPubMainBase;

namespace pressel {
// Registry place of the run marker (below HKEY_CURRENT_USER).
inline constexpr const wchar_t* kRunMarkerKey = L"SOFTWARE\\Veltrona";
inline constexpr const wchar_t* kRunMarkerValue = L"com.veltrona.pressel.RunningPid";

// Opens the internal log at path for appending, with time stamps; its run is
// run for environment-2 runs of kind RELEASE, DRAFT, CHECK or a part kind.
void OpenInternalLog(const std::wstring& path, const CPubMainBase* run);
// True when the marker names another process that is alive.
bool oIsOtherRunMarked();
// The current process id while running, 0 afterwards; a failed write is ignored.
void SetRunMarker(bool running);

// The run of an installation: the file kRunFile in its folder (the folder
// of publish.xml) holds the process id and the job folder of the run that
// publishes there.
inline constexpr const char* kRunFile = ".pressel-run";
struct SRunHolder {
  DWORD uPid = 0;
  std::wstring sJob;
};
// Takes the installation's run for this process and the job; false with the
// holder when a living process holds it. A file whose process no longer
// exists (or that names none) is replaced.
bool oClaimInstallationRun(const std::wstring& folder, const std::wstring& job, SRunHolder& holder);
// Gives the installation's run up when this process holds it.
void ReleaseInstallationRun(const std::wstring& folder);
// The text of a Log.xml with its style-sheet references pointed at
// styleFolder/styleFile.
std::string sWithLogStyle(const std::string& log, const std::string& styleFolder, const std::string& styleFile);
// Points the style-sheet references of a Log.xml file at styleFolder/styleFile.
void SetLogStyle(const std::string& logPath, const std::string& styleFolder, const std::string& styleFile);

// Package paths of the current run, set by the packaging.
void SetPackagePaths(const std::wstring& full, const std::wstring& delta);
const std::wstring& rsGetPackageFull();
const std::wstring& rsGetPackageDelta();
// The log's append to the packages (CPubMain::AppendLogToZip) works on
// copies of them made ahead: CopyPackagesAhead(true) by a driver whose run
// ends with the append; StartPackageCopy, as soon as a package is complete
// (in the work folder), starts copying it on a thread of its own;
// StartPackageCopies, once the packages are in place, moves those copies
// beside them (or starts the copies not yet begun). New package paths of
// other names, the append and DropPackageCopies remove the copies not used.
void CopyPackagesAhead(bool enabled);
void StartPackageCopy(const std::wstring& package);
void StartPackageCopies();
void DropPackageCopies();

// The event-log request still to be sent at the end of the run (empty: none).
void SetPendingEventLog(const std::wstring& url);
const std::wstring& rsGetPendingEventLog();
}  // namespace pressel
