// The file operations of the installer engine that a run needs: existence
// tests, folder creation, the one-file copy, the deletion of a file and of
// an empty folder, the rename of a file, and the listing helpers.
//
// Paths are the installer's paths (UTF-8 bytes, "/" or "\" as separator);
// absolute ones are joined below the system root (sSystemPath) when they
// reach the file system. Folders and files created are recorded in the open
// install log.
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

bool oIsFile(const std::string& path);
bool oIsFolder(const std::string& path);
// A folder name the installer refuses before any change, in the wizard as in
// a silent run: a control character (a line break or tab would split the
// unit files and desktop entries that name the folder), "|" (the
// parameter mark of the commands and of the install log read back) or "\"
// (a separator of the installer's paths, as "/" is).
bool oIsRefusedFolderName(const std::string& path);
// A path the installer is about to write or delete: refused with 40033 and
// the reason when its ".." levels climb above the system root or out of the
// installation folder it names, or when a link on its way (the existing
// levels; with `parentOnly` all but the last, which is replaced or removed
// itself, never followed) leads out of the system root, or out of the
// installation folder for a path inside it.
bool oCheckTargetPath(const std::string& path, bool parentOnly);
// Records a file about to be written for the removal: a file already there
// (not during an update, whose logs keep their own copies) is first moved
// aside to "<name>.zeran-saved" (a number added while that name is taken)
// and its return recorded, so that the removal and the rollback put it back.
// False after 40065 when it cannot be moved aside.
bool oRecordNewFile(const std::string& path, bool exists, const std::string& digest = {});
// Creates the path folder by folder; every folder made gets a Path entry.
// 40033 for a path that is not absolute or longer than 259 characters, 40017
// when the root is missing, 40062 when a level cannot be made.
bool oCreateFolders(const std::string& path);
// The folders before the last separator; true when there is none.
bool oCreateParentFolders(const std::string& path);

// The run's progress record as the copy sees it.
struct SCopyProgress {
  std::int64_t iDone = 0;   // bytes of the step done before this copy
  std::int64_t iTotal = 0;  // bytes of the step
};
// Sets the step progress for the bytes transferred; false (cancel) once the
// run flag is clear. Also waits while the run is paused.
bool CopyProgress(const SCopyProgress& progress, std::int64_t transferred);

struct SCopyOptions {
  bool oLog = false;
  bool oUpdate = false;
  bool oOnlyIfMissing = false;
  bool oTargetIsFile = false;
  SCopyProgress* pProgress = nullptr;
};
// Copies one file (the target folder receives the source's name unless the
// target is the file). 40021 for a source without a folder part or an
// unreadable status, 40020 with the system's reason when the copy fails (a
// full disk: "No space left on device"); a failed copy leaves no part of the
// file. A logged copy over a file that is there already keeps that file for
// the removal (oRecordNewFile).
bool oCopyFile(const std::string& target, const std::string& source, const SCopyOptions& options);
// Puts the source at the file's path without a moment where the path is
// missing (the installer's own files, which the uninstall entry starts and
// reads): while the update logs are open and the file is there, its bytes are
// kept aside for the rollback (oKeepCopyForUpdate), the new ones are written
// beside it ("<name>.zeran-new", which the rollback deletes) and renamed over
// it; each of these moments is a step of the journal. With `log` the file's
// entry and its digest go to the install log first. Otherwise oCopyFile.
bool oReplaceInPlace(const std::string& targetFile, const std::string& source, bool log);

// Deletes a file (moved aside while the update logs are open); true for a
// path that is no regular file or that is gone before the delete; 40023 when
// it cannot be deleted.
bool oRemoveFile(const std::string& path);
// Removes a folder that holds nothing but folders named ".*", with retries
// (100 of 100 ms); 40063 when it stays. A missing or non-empty folder: true.
bool oRemoveEmptyFolder(const std::string& folder);
// Renames a file or folder (a new name without a folder stays in the
// folder of the old one) and records the new name; 40065 on failure.
bool oRenameFile(const std::string& from, const std::string& to);

// --- listing helpers ---------------------------------------------------------
// Folder, file name and extension of a path; null for a part not wanted.
void SplitFilePath(const std::string& path, std::string* folder, std::string* name, std::string* extension);
// "dir/*.txt" gives "dir" and "*.txt"; without a wildcard in the last part
// the whole text and "*".
void SplitFolderPattern(const std::string& spec, std::string& folder, std::string& pattern);
// Names (not paths) of the files the pattern finds.
void ListFiles(const std::string& pattern, std::vector<std::string>& names);
// Full paths of the direct subfolders; of all descendants, each once.
void ListSubfolders(const std::string& folder, std::vector<std::string>& paths);
void ListSubfoldersDeep(std::vector<std::string>& paths, const std::string& folder);
// Appends the lines of an open file, each whole and without its line end.
void ReadLinesFromFile(std::FILE* file, std::vector<std::string>& lines);
