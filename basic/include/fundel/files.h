// Folders and file operations.
//
// Paths as in fundel/paths.h ("\" and "/" accepted, "/" written). Wildcard
// patterns use "*" (any run) and "?" (one character) in the last component,
// "*.*" matching every name, compared with case. Lists are appended to,
// never cleared; entries come in the order the folder gives them.
// Creating, copying and writing functions throw CVXExceptionW (wide) or
// CVXExceptionA (narrow) with level 3; queries, searches and deletions
// report by their result. Tree walks (DirTree, FileTree, DeletePathComplete,
// CopyFolder) never follow a symbolic link: a link counts as a file.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "win/types.h"

// The first entry the path (or pattern) finds exists and is no folder.
bool oFileExist(const wchar_t* path);
bool oFileExist(const std::wstring& path);
bool oFileExist(const char* path);
bool oFileExist(const std::string& path);
// An existing folder; written with a trailing separator only the root counts.
bool oDirExist(const wchar_t* path);
bool oDirExist(const std::wstring& path);
bool oDirExist(const char* path);
bool oDirExist(const std::string& path);
// The path when it is a folder, else its folder part.
std::wstring sSelectPath(const wchar_t* path);
std::string sSelectPath(const char* path);

// Size in bytes of the first entry found; a folder gives 0; -1 (all bits
// set for q) when nothing is found.
std::int64_t iGetFileSize(const wchar_t* path);
std::int64_t iGetFileSize(const std::wstring& path);
std::int64_t iGetFileSize(const char* path);
std::int64_t iGetFileSize(const std::string& path);
std::uint64_t qGetFileSize(const wchar_t* path);
std::uint64_t qGetFileSize(const std::wstring& path);
std::uint64_t qGetFileSize(const char* path);
std::uint64_t qGetFileSize(const std::string& path);
// Last-write time of a file in seconds since 1970 (UTC), 64-bit; the
// default for a missing file or a folder.
std::int64_t iGetFileTime(const wchar_t* path, std::int64_t def);
std::int64_t iGetFileTime(const std::wstring& path, std::int64_t def);
std::int64_t iGetFileTime(const char* path, std::int64_t def);
std::int64_t iGetFileTime(const std::string& path, std::int64_t def);
// The same in milliseconds (whole seconds times 1000; the default too).
std::int64_t tGetFileTime(const wchar_t* path, std::int64_t def);
std::int64_t tGetFileTime(const char* path, std::int64_t def);
// Sets last-access and last-write time of a file; false when it fails.
bool oSetFileTime(const wchar_t* path, std::int64_t seconds);
bool oSetFileTime(const std::wstring& path, std::int64_t seconds);
bool oSetFileTime(const char* path, std::int64_t seconds);
bool oSetFileTime(const std::string& path, std::int64_t seconds);
// Same size and same bytes; false when either is missing or unreadable.
bool oFilesAreEqual(const wchar_t* a, const wchar_t* b);
bool oFilesAreEqual(const char* a, const char* b);
// Locked means: another open file holds an flock(2) lock or a conflicting
// fcntl(2) record lock on the file, or the file exists but cannot be opened
// for reading. The file is never renamed or changed.
bool oIsFileLocked(const wchar_t* path);
bool oIsFileLocked(const char* path);
// The file exists and opens for reading and appending.
bool oIsFileWriteable(const wchar_t* path);
bool oIsFileWriteable(const char* path);
// Volume size, and total minus all free bytes; unchanged when unreadable.
void GetDiskSpaceSize(const wchar_t* folder, std::uint64_t& used, std::uint64_t& total);
void GetDiskSpaceSize(const char* folder, std::uint64_t& used, std::uint64_t& total);
// used / total (0.0 to 1.0); 0.0 when the volume cannot be read.
double dGetDiskSpacePercentage(const wchar_t* folder);
double dGetDiskSpacePercentage(const char* folder);

// Throws 39039 (more than 243 characters), 39037 (empty, or ".." above the
// root); tests no characters.
void CheckPath(const wchar_t* path);
void CheckPath(const char* path);
// Creates every missing level; a level made meanwhile by someone else is
// fine. Throws as CheckPath, and 39038 when a level cannot be created.
void CreatePath(const wchar_t* path);
void CreatePath(const std::wstring& path);
void CreatePath(const char* path);
void CreatePath(const std::string& path);
// 39039 for more than 260 characters, else CreatePath of the folder part.
void CreatePathForFile(const wchar_t* path);
void CreatePathForFile(const std::wstring& path);
void CreatePathForFile(const char* path);
void CreatePathForFile(const std::string& path);
bool oCreatePath(const std::wstring& path);
bool oCreatePath(const std::string& path);
bool oCreatePathForFile(const std::wstring& path);
bool oCreatePathForFile(const std::string& path);

// Direct subfolders of the folder (the current folder when empty).
void DirFind(const wchar_t* folder, std::vector<std::wstring>& list, bool bFullPaths);
void DirFind(const std::wstring& folder, std::vector<std::wstring>& list, bool bFullPaths);
void DirFind(const char* folder, std::vector<std::string>& list, bool bFullPaths);
void DirFind(const std::string& folder, std::vector<std::string>& list, bool bFullPaths);
// Entries that are no folders and match the pattern's last component.
void FileFind(const wchar_t* pattern, std::vector<std::wstring>& list, bool bFullPaths);
void FileFind(const std::wstring& pattern, std::vector<std::wstring>& list, bool bFullPaths);
void FileFind(const char* pattern, std::vector<std::string>& list, bool bFullPaths);
void FileFind(const std::string& pattern, std::vector<std::string>& list, bool bFullPaths);
// All folders below the folder, full paths: direct ones first, then each one's subtree.
void DirTree(const wchar_t* folder, std::vector<std::wstring>& list);
void DirTree(const char* folder, std::vector<std::string>& list);
// Files matching the mask in the folder and every folder below, full paths.
void FileTree(const wchar_t* pattern, std::vector<std::wstring>& list);
void FileTree(const char* pattern, std::vector<std::string>& list);
DWORD uDirCount(const wchar_t* folder);
DWORD uDirCount(const char* folder);
DWORD uFileCount(const wchar_t* pattern);
DWORD uFileCount(const std::wstring& pattern);
DWORD uFileCount(const char* pattern);
DWORD uFileCount(const std::string& pattern);
// The FileTree count, stopped at the first folder that takes it past the limit.
DWORD uFileCountTree(const wchar_t* pattern, DWORD limit);
DWORD uFileCountTree(const char* pattern, DWORD limit);

// Deletes everything below the folder, and the folder unless kept; links
// are removed, never followed. True when every step succeeded.
bool DeletePathComplete(const std::wstring& folder, bool bKeepFolder);
bool DeletePathComplete(const std::string& folder, bool bKeepFolder);
// Deletes every file FileFind lists; true when all went (also for none).
bool DeleteFilesFilter(const std::wstring& pattern);
bool DeleteFilesFilter(const std::string& pattern);
// Copies all files of the source tree (with their mode and times; links as
// links) into the target tree. Throws 39010 (equal folders, an existing
// target without overwrite, a failed copy), 39034 (no source folder), and
// those of CreatePathForFile.
void CopyFolder(const std::wstring& source, const std::wstring& target, bool bOverwrite);
void CopyFolder(const std::string& source, const std::string& target, bool bOverwrite);
// Copies one regular file over the target with its mode and times. Neither
// path's link is followed; a source that is no regular file (a pipe, a
// device) fails at once with EINVAL; a target that is the source itself is
// left as it is. False with errno set on failure; reports by its result.
bool oCopyFile(const std::string& source, const std::string& target);

// The whole file; empty when missing, empty or unreadable.
void ReadFile(const wchar_t* path, std::string& data);
void ReadFile(const char* path, std::string& data);
std::string sReadFile(const wchar_t* path);
std::string sReadFile(const char* path);
// Appends the lines (CR/LF removed, pieces of at most 2047 bytes).
void ReadFile(const wchar_t* path, std::vector<std::string>& lines);
void ReadFile(const char* path, std::vector<std::string>& lines);
// Appends the lines of a UTF-16 file (little-endian, or big-endian after a
// FE FF mark when bByteOrderMark is set; the mark is skipped then).
void ReadFile(const wchar_t* path, std::vector<std::wstring>& lines, bool bByteOrderMark);
void ReadFile(const char* path, std::vector<std::wstring>& lines, bool bByteOrderMark);
// Up to size bytes of text (CR LF read as LF, Ctrl-Z ends it) and a null:
// the buffer holds size + 1 bytes.
void ReadFile(const wchar_t* path, char* buffer, DWORD size);
void ReadFile(const char* path, char* buffer, DWORD size);
// Writes all bytes with the fopen mode ("wb" replaces a regular file whole
// through a temporary file). Throws 39018 when the file cannot be opened or
// written completely.
void WriteFile(const std::string& data, const wchar_t* path, const wchar_t* mode);
void WriteFile(const std::string& data, const std::wstring& path, const wchar_t* mode);
void WriteFile(const std::string& data, const char* path, const char* mode);
void WriteFile(const std::string& data, const std::string& path, const char* mode);
// Writes all bytes into a new file in the path's folder, flushes it to the
// disk, renames it over the path and flushes the folder: once it returns, the
// path holds the whole data even if the system stops at once after. Throws
// 39018 (with the call's own reason in errno) when a step fails; the path is
// then as it was.
void WriteFileDurable(const std::string& data, const std::string& path);
// Removes the file and flushes its folder; true when the file is gone (also
// when it was not there), false with errno set otherwise.
bool oRemoveFileDurable(const std::string& path);
// Moves a finished file over the target in the same folder, for the files a
// run writes into its own work folder: the old target is removed first, so
// the file system does not write the new file out at once as it does when a
// rename replaces a file. Readers see the old file, no file or the whole new
// one. False (errno set) when the target cannot be removed or the file moved;
// the file is then left where it is.
bool oMoveFileOver(const std::wstring& from, const std::wstring& to);
bool oMoveFileOver(const std::string& from, const std::string& to);
// What eReplaceByNamelessFile did.
enum class ENamelessReplace { eDone, eFailed, eNotHere };
// Puts a new file in the target's place, for the files a run writes into its
// own work folder: the file is made in the target's folder without a name
// (O_TMPFILE), filled through its descriptor by write, and then named the
// target, an old target removed just before (as oMoveFileOver does; a
// failure then may leave neither). The name never stands for a part of the
// file, and a process ended half way leaves nothing behind; the folder's lock
// is taken only to remove an old target and to name the file. eNotHere, with
// nothing done, where the folder's file system or the process makes or names
// no such files, or where write returns false (it wrote nothing): the caller
// writes another way. eFailed when the old target cannot be removed; a throw
// of write passes on (nothing is left of the file then).
ENamelessReplace eReplaceByNamelessFile(const std::wstring& target, const std::function<bool(int fd)>& write);
// WriteFile with mode "a+b".
void AppendFile(const std::string& data, const wchar_t* path);
void AppendFile(const std::string& data, const char* path);
