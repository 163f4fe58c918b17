// What the installer reads of a file: its whole content, time and version,
// the comparison of two files and whether a running program holds a file.
// Paths are the installer's paths, joined below the system root.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

// The whole content; false when the file cannot be opened or read.
bool oReadWholeFile(const std::string& path, std::string& content);
// Replaces the file whole (through a temporary file); false on failure.
bool oWriteWholeFile(const std::string& path, const std::string& content);
// Both are regular files of the same size and the same bytes.
bool oSameFileContent(const std::string& a, const std::string& b);
// The version of the binary's ".zeran_version" record as "%i.%i.%i.%i";
// false when it has none.
bool oReadFileVersion(const std::string& path, std::string& version);
// True when a running process has the file mapped (/proc/<pid>/maps); the
// names of those processes are appended to `holders` when given.
bool oIsInUse(const std::string& path, std::vector<std::string>* holders = nullptr);
// The installer's own files, by name without regard to case.
bool oIsSetupOwnFile(const std::string& name);
// True for a file of the installer's own folder res/ that an update
// replaced in place while its installed bytes are kept aside beside it: the
// undo of its entry leaves it to the rollback, which renames those bytes
// back over it, so that the entry finds it during the rollback too.
bool oIsLeftToTheRollback(const std::string& path);

namespace setup {
// The size in bytes; -1 when the path does not exist.
std::int64_t iGetFileSize(const std::string& path);
// The whole content; empty when the file is missing, empty or unreadable.
std::string sReadFile(const std::string& path);
// The last write time in whole seconds since 1970; the default for an empty
// path or a file whose time cannot be read.
std::int64_t iGetFileTime(const std::string& path, std::int64_t def);
// Sets the last access and last write time; false when that fails.
bool oSetFileTime(const std::string& path, std::int64_t seconds);
// True when the file is missing, is locked by another open file, or cannot
// be renamed (tried with a free name of trailing "_" and back).
bool oIsFileLocked(const std::string& path);
}  // namespace setup
