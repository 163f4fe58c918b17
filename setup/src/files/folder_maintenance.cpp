// Tree removal, folder moves, protection, times and the clean-up of the
// files that updates moved aside.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <thread>
#include <vector>

#include "description/description.h"
#include "files/file_info.h"
#include "files/file_maintenance.h"
#include "files/file_ops.h"
#include "fundel/exception.h"
#include "fundel/files.h"
#include "fundel/paths.h"
#include "log/inst_log.h"
#include "messages/message_ids.h"
#include "messages/messages.h"
#include "text/text.h"
#include "win/utf8.h"

namespace {

// Removes, moves, protects and touches files and folders given as installer paths, which most
// routines normalize first and turn into disk paths through sSystemPath at the system call.
// Removal works from the deepest folder upward: files lose their write protection, are deleted
// with failures ignored, and the rmdir of the emptied folder reports whatever stayed behind. While
// update logs are open, removal without exceptions becomes a backup, and moves and protection are
// journaled after the disk was changed. A failed journal entry therefore leaves the change in
// place and ends the operation.
void SetWriteBits(const std::string& path, bool writable) {
  struct stat info {};
  const std::string onDisk = sSystemPath(path);
  // chmod follows links, so without this test the mode of the file a link points to would be
  // changed. A path that does not exist is passed over in silence.
  if (lstat(onDisk.c_str(), &info) != 0 || S_ISLNK(info.st_mode)) return;
  const mode_t bits = info.st_mode & 07777;
  // Protecting strips write permission from owner, group and others, but unprotecting gives it
  // back to the owner alone: 0664 becomes 0444 and then 0644.
  const mode_t mode = writable ? bits | S_IWUSR : bits & ~(S_IWUSR | S_IWGRP | S_IWOTH);
  chmod(onDisk.c_str(), mode);
}

std::vector<std::string> vFilesOf(const std::string& folder, const std::string& pattern = "*") {
  std::vector<std::string> names;
  ListFiles(folder + "/" + pattern, names);
  return names;
}

std::vector<std::string> vSubfoldersOf(const std::string& folder) {
  std::vector<std::string> paths;
  ListSubfolders(folder, paths);
  return paths;
}

// Deletes the files of one folder not named in the set (failures ignored).
void RemoveFilesExcept(const std::string& folder, const std::set<std::string>& keep) {
  for (const std::string& name : vFilesOf(folder)) {
    if (keep.count(sToLowerCopy(name))) continue;
    SetWriteBits(folder + "/" + name, true);
    std::remove(sSystemPath(folder + "/" + name).c_str());
  }
}

bool oRemoveThisFolder(const std::string& folder) {
  SetWriteBits(folder, true);
  // rmdir takes an empty folder only, so a file that RemoveFilesExcept could not delete shows up
  // here as the reported error.
  if (rmdir(sSystemPath(folder).c_str()) != 0) return ReportError(msg::uPathNotDeleted, folder);
  return true;
}

std::string sParentWithSlash(const std::string& path) {
  const std::size_t slash = path.rfind('/');
  return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

// rename(), or across file systems a copy of the tree and its removal.
bool oMoveOnDisk(const std::string& from, const std::string& to) {
  if (std::rename(from.c_str(), to.c_str()) == 0) return true;
  // EXDEV means source and target lie on different file systems, the one failure a copy can get
  // round. errno has to be read before another call changes it.
  if (errno != EXDEV) return false;
  // The basic library's narrow paths are Latin-1; these are UTF-8.
  const std::wstring source = sUtf8ToUtf16(from), target = sUtf8ToUtf16(to);
  // The copy must start on a free target, because the clean-up after a failed copy deletes the
  // whole target and would take a folder that was there before with it.
  if (oFileExist(target) || oDirExist(target)) return false;
  try {
    CopyFolder(source, target, false);
  } catch (const CVXExceptionW&) {
    DeletePathComplete(target, false);
    return false;
  }
  return DeletePathComplete(source, false);
}
}  // namespace

bool oRemoveTree(const std::string& rawFolder, const std::set<std::string>& keep) {
  const std::string folder = sNormalizeFilePath(rawFolder);
  if (!oIsFolder(folder)) return true;
  // Subfolders go first, since rmdir further down needs this folder empty. Their results are not
  // looked at: a child that stays makes the rmdir of its parent fail too.
  for (const std::string& child : vSubfoldersOf(folder)) oRemoveTree(child, keep);
  RemoveFilesExcept(folder, keep);
  // With names to keep, the folder itself stays, even when none of its files matched.
  return keep.empty() ? oRemoveThisFolder(folder) : true;
}

bool oRemoveFolder(const std::string& rawFolder, const std::string* exceptions) {
  const std::string folder = sNormalizeFilePath(rawFolder);
  if (!oIsFolder(folder)) return true;
  std::set<std::string> keep;
  if (exceptions) {
    std::vector<std::string> names;
    StrSplit(names, exceptions->c_str(), '|');
    // RemoveFilesExcept looks names up in lower case, so they are stored that way: "A.txt|b.ini"
    // keeps a.txt and b.ini, in whatever case they are on disk and in every subfolder.
    for (const std::string& name : names) keep.insert(sToLowerCopy(name));
  }
  // During an update a full removal is handed to the backup and nothing is deleted here. A removal
  // with exceptions goes on to the deletion below.
  if (keep.empty() && oAreUpdateLogsOpen()) {
    BackupForUpdate(folder);
    return true;
  }
  for (const std::string& child : vSubfoldersOf(folder)) oRemoveTree(child, keep);
  RemoveFilesExcept(folder, keep);
  return keep.empty() ? oRemoveThisFolder(folder) : true;
}

bool oMoveFolder(const std::string& rawFrom, const std::string& rawTo, bool move) {
  const std::string from = sNormalizeFilePath(rawFrom);
  if (!oIsFolder(from)) return true;
  std::string to = sNormalizeFilePath(rawTo);
  if (move) {
    const std::string parent = sParentWithSlash(to);
    // A parent of "/" has size 1 and needs no creating; for "/x/y" the parent is "/x/" and "/x" is
    // created.
    if (parent.size() > 1 && !oCreateFolders(parent.substr(0, parent.size() - 1)))
      return ReportError(msg::uPathNotCreated, parent.substr(0, parent.size() - 1));
  } else {
    // For a rename the target is a bare name that lands beside the source: "/opt/a" with "b" gives
    // "/opt/b".
    to = sParentWithSlash(from) + to;
  }
  if (!oMoveOnDisk(sSystemPath(from), sSystemPath(to))) return ReportError(msg::uMoveFailed, rawFrom, to);
  // The way back is logged once the folder has really moved, so a failed move leaves no entry
  // behind.
  if (move && oAreUpdateLogsOpen() && !LogMoveDirBack(to, from)) return oReportJournalFault();
  return true;
}

bool oSetProtection(const std::string& filter, bool protect) {
  std::string folder, pattern;
  SplitFolderPattern(sNormalizeFilePath(filter), folder, pattern);
  if (!oIsFolder(folder)) return ReportError(msg::uPathMissing, folder);
  // The list starts with the folder itself, so that its own files are handled along with those of
  // the subfolders.
  std::vector<std::string> folders{folder};
  ListSubfoldersDeep(folders, folder);
  for (const std::string& each : folders) {
    for (const std::string& name : vFilesOf(each, pattern)) {
      const std::string file = each + "/" + name;
      SetWriteBits(file, !protect);
      if (protect && !LogUnprotectFile(file)) return oReportJournalFault();
    }
  }
  return true;
}

bool oUnprotectFile(const std::string& path) {
  SetWriteBits(sNormalizeFilePath(path), true);
  return true;
}

bool oTouchFile(const std::string& path) {
  return oIsFile(path) && setup::oSetFileTime(path, static_cast<std::int64_t>(std::time(nullptr)));
}

bool oNewFile(const std::string& path) {
  // An existing file is emptied, while a link as the last part of the path makes the open fail
  // instead of being followed.
  const int fd = open(sSystemPath(path).c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW | O_CLOEXEC, 0644);
  if (fd < 0) return false;
  return close(fd) == 0;
}

bool oCleanTempFiles(const std::string& rawFolder) {
  const std::string folder = sNormalizeFilePath(rawFolder);
  if (!oIsFolder(folder)) return true;
  for (const std::string& child : vSubfoldersOf(folder)) {
    // A folder with this ending goes with all its content, whatever the files in it are called;
    // other folders are searched further down.
    if (oEndsWithNoCase(child.c_str(), ".tmprs")) oRemoveTree(child, {});
    else oCleanTempFiles(child);
  }
  for (const std::string& name : vFilesOf(folder, "*.tmprs")) {
    SetWriteBits(folder + "/" + name, true);
    std::remove(sSystemPath(folder + "/" + name).c_str());
  }
  return true;
}

bool oWaitForFile(const std::string& path, std::int64_t timeoutMs) {
  // A time of 0 counts as not there yet. The limit is tested before each sleep, so a timeout of
  // 1000 checks at 0, 250, 500, 750, 1000 and 1250 ms before it gives up.
  for (std::int64_t waited = 0; setup::iGetFileTime(path, 0) == 0; waited += 250) {
    if (waited > timeoutMs) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(250));
  }
  return true;
}
