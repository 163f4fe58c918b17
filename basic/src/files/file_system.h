// The system side of the file functions: every path here is a system path
// (UTF-8, "/" only, see sys_text.h).
#pragma once

#include <sys/stat.h>

#include <string>
#include <string_view>
#include <vector>

namespace fundel {

struct SDirEntry {
  std::string sName;
  bool bDir;
};

// Windows-style wildcard match of one name: "*" any run, "?" one character
// (one UTF-8 sequence), "*.*" everything; with case.
bool oMatchWild(std::string_view mask, std::string_view name);
bool oHasWildcard(std::string_view text);

// Entries of the folder ("" is the current folder) matching the mask,
// without "." and "..". With bFollow a link counts as what it points to,
// else as a file. False when the folder cannot be read.
bool oListFolder(const std::string& folder, std::string_view mask, bool bFollow, std::vector<SDirEntry>& out);

// The first entry a path or pattern finds (stat of it, links followed).
bool oFindFirst(const std::string& path, struct stat& st, std::string* name = nullptr);

// Splits a system path at its last "/": folder ("" or the root kept) and last component.
void SplitSys(const std::string& path, std::string& folder, std::string& last);

// Joins a folder and a name: directly when the folder is empty or ends
// with a separator, else with "/".
template <class S>
S sJoin(const S& folder, const S& name) {
  using C = typename S::value_type;
  if (folder.empty() || folder.back() == C('/') || folder.back() == C('\\')) return folder + name;
  return folder + C('/') + name;
}

// Whole-file read; false when the file cannot be opened or read.
bool oReadAll(const std::string& path, std::string& data);
// Writes all bytes to an open descriptor; 0 or the errno.
int iWriteAll(int fd, std::string_view data);
// Replaces the file's content as a whole: a regular file is written to a
// temporary file in its folder and renamed over it only when every write
// succeeded (mode and owner kept; a link is replaced at its target); a
// missing file is created; anything else (a device) is written directly.
// A writable file in a folder that refuses new files is rewritten in place,
// its whole new size reserved first. 0 or the errno of the failure; a
// regular file keeps its old content on failure.
int iReplaceFile(const std::string& path, std::string_view data);

}  // namespace fundel
