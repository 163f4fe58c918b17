// Folder creation, the one-file copy, the deletion of files and empty
// folders, and the rename that undoes a move-aside.
#include "files/file_ops.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <thread>
#include <vector>

#include "description/description.h"
#include "entry/verbose_log.h"
#include "files/file_maintenance.h"
#include "files/user_edits.h"
#include "fundel/files.h"
#include "log/inst_log.h"
#include "messages/message_ids.h"
#include "messages/messages.h"
#include "win/utf8.h"

namespace {
std::string sSlashes(std::string path) {
  for (char& c : path)
    if (c == '\\') c = '/';
  return path;
}

bool oStat(const std::string& path, struct stat& info) { return stat(sSystemPath(sSlashes(path)).c_str(), &info) == 0; }

bool oIsFolderOnDisk(const std::string& systemPath) {
  struct stat info {};
  return stat(systemPath.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

// Writes the whole block; the error number of a failure (a short write of a
// full disk goes on until the system names its reason).
int iWriteAll(int fd, const char* data, std::size_t size) {
  while (size > 0) {
    const ssize_t wrote = write(fd, data, size);
    if (wrote < 0 && errno == EINTR) continue;
    if (wrote < 0) return errno;
    if (wrote == 0) return EIO;
    data += wrote;
    size -= static_cast<std::size_t>(wrote);
  }
  return 0;
}

// Copies the bytes in blocks; the target is replaced (never written through
// a link) and gets the source's permission bits with the owner's write bit.
// The error number of a failure (0: none, or a cancel); a target that was
// not written whole is removed.
int iCopyBytes(const std::string& from, const std::string& to, SCopyProgress* progress, bool& cancelled) {
  int in = open(from.c_str(), O_RDONLY | O_CLOEXEC);
  if (in < 0) return errno;
  struct stat info {};
  fstat(in, &info);
  // A target that cannot go (a read-only disk) is named by that reason, not
  // by the "exists" of the open after it.
  if (unlink(to.c_str()) != 0 && errno != ENOENT) {
    const int error = errno;
    close(in);
    return error;
  }
  int out = open(to.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, (info.st_mode & 0777) | S_IWUSR);
  if (out < 0) {
    const int error = errno;
    close(in);
    return error;
  }
  std::vector<char> buffer(1 << 20);  // 1 MiB: progress and cancel act inside a file
  std::int64_t transferred = 0;
  int error = 0;
  for (;;) {
    const ssize_t got = read(in, buffer.data(), buffer.size());
    if (got < 0 && errno == EINTR) continue;
    if (got == 0) break;
    if (got < 0) {
      error = errno;
      break;
    }
    if ((error = iWriteAll(out, buffer.data(), static_cast<std::size_t>(got))) != 0) break;
    transferred += got;
    if (progress && !CopyProgress(*progress, transferred)) {
      cancelled = true;
      break;
    }
  }
  close(in);
  if (close(out) != 0 && error == 0) error = errno;
  if (error != 0 || cancelled) unlink(to.c_str());
  return error;
}

// The name a file is kept under while the installation holds its place.
std::string sSavedName(const std::string& path) {
  std::string saved = path + ".zeran-saved";
  for (int number = 2; number < 1000 && (access(sSystemPath(saved).c_str(), F_OK) == 0 || errno != ENOENT); ++number)
    saved = path + ".zeran-saved" + std::to_string(number);
  return saved;
}
}  // namespace

namespace {
// The user changed the installed file: it stays, and the new one is written
// beside it; the verbose log and the end page say so.
bool oKeepUsersFile(const std::string& targetFile, const std::string& source, const SCopyOptions& options) {
  SCopyOptions beside = options;
  beside.oTargetIsFile = true;
  const std::string newFile = targetFile + ".new";
  if (!oCopyFile(newFile, source, beside)) return false;
  RecordKeptFile(targetFile);
  WriteVerboseLog("Kept the file the user changed: " + targetFile + "; the new one is " + newFile + "\r\n");
  return true;
}
}  // namespace

bool oIsFile(const std::string& path) {
  struct stat info {};
  return oStat(path, info) && S_ISREG(info.st_mode);
}

bool oIsRefusedFolderName(const std::string& path) {
  for (const char c : path)
    if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f || c == '|' || c == '\\') return true;
  return false;
}

bool oIsFolder(const std::string& path) {
  struct stat info {};
  return oStat(path, info) && S_ISDIR(info.st_mode);
}

bool oCreateFolders(const std::string& rawPath) {
  std::string path = sSlashes(rawPath);
  while (path.size() > 1 && path.back() == '/') path.pop_back();
  if (!oCheckTargetPath(path, false)) return false;
  if (oIsFolder(path)) return true;
  if (path.size() > 259 || path.empty() || path[0] != '/') return ReportError(msg::uInvalidPath, rawPath);
  if (!oIsFolderOnDisk(sGetSystemRoot())) return ReportError(msg::uDriveMissing, rawPath);
  for (std::size_t slash = path.find('/', 1);; slash = path.find('/', slash + 1)) {
    const std::string level = slash == std::string::npos ? path : path.substr(0, slash);
    const std::string onDisk = sSystemPath(level);
    if (!oIsFolderOnDisk(onDisk)) {
      // Recorded before the folder is there: a killed run leaves no folder unrecorded.
      if (!LogPathEntry(level)) return oReportJournalFault();
      if (mkdir(onDisk.c_str(), 0755) != 0 && (errno != EEXIST || !oIsFolderOnDisk(onDisk))) {
        // The message names the folder asked for, the level that failed and why.
        std::string reason;
        sGetLastErrorText(reason);
        WriteVerboseLog("mkdir " + onDisk + ": " + reason + "\r\n");
        return ReportError(msg::uPathNotCreated,
                           level == path ? rawPath + " (" + reason + ")" : rawPath + " (" + level + ": " + reason + ")");
      }
    }
    if (slash == std::string::npos) return true;
  }
}

bool oCreateParentFolders(const std::string& path) {
  const std::string slashed = sSlashes(path);
  const std::size_t slash = slashed.rfind('/');
  if (slash == std::string::npos || slash == 0) return true;
  return oCreateFolders(slashed.substr(0, slash));
}

bool oCopyFile(const std::string& target, const std::string& source, const SCopyOptions& options) {
  std::string targetFile = sSlashes(target);
  if (!options.oTargetIsFile) {
    oCreateFolders(target);  // a failure is reported; the copy below fails then
    const std::string slashedSource = sSlashes(source);
    const std::size_t slash = slashedSource.rfind('/');
    if (slash == std::string::npos) return ReportError(msg::uCopyLogFailed, target, source);
    targetFile += "/" + slashedSource.substr(slash + 1);
  }
  if (!oCheckTargetPath(targetFile, true)) return false;
  const std::string onDisk = sSystemPath(targetFile);
  const std::string sourceOnDisk = sSystemPath(sSlashes(source));
  bool logIt = options.oLog;
  bool exists = oIsFile(targetFile);
  if (exists) {
    if (options.oOnlyIfMissing) return true;
    if (options.oUpdate) {
      struct stat targetInfo {
      }, sourceInfo{};
      if (stat(onDisk.c_str(), &targetInfo) == 0) {
        if (stat(sourceOnDisk.c_str(), &sourceInfo) != 0) return ReportError(msg::uCopyLogFailed, target, source);
        if (sourceInfo.st_mtime <= targetInfo.st_mtime) return true;
        logIt = false;
      }
    } else if (oFilesAreEqual(sUtf8ToUtf16(onDisk).c_str(), sUtf8ToUtf16(sourceOnDisk).c_str())) {
      return true;
    }
    if (options.oLog && oAreUpdateLogsOpen()) {
      if (oIsChangedByUser(targetFile)) return oKeepUsersFile(targetFile, source, options);
      if (!BackupForUpdate(targetFile)) return false;
      exists = false;
    }
  }
  if (logIt && !oRecordNewFile(targetFile, exists, sFileDigest(source))) return false;
  if (exists && oIsFile(targetFile)) chmod(onDisk.c_str(), S_IRUSR | S_IWUSR);
  bool cancelled = false;
  if (const int error = iCopyBytes(sourceOnDisk, onDisk, options.pProgress, cancelled); error != 0 && !cancelled) {
    errno = error;
    std::string reason;
    return ReportError(msg::uCopyFailed, target, source, sGetLastErrorText(reason));
  }
  return true;
}

bool oReplaceInPlace(const std::string& targetFile, const std::string& source, const bool log) {
  const std::string path = sSlashes(targetFile);
  if (!oAreUpdateLogsOpen() || !oIsFile(path))
    return oCopyFile(path, source, SCopyOptions{.oLog = log, .oTargetIsFile = true});
  if (!oCheckTargetPath(path, true)) return false;
  const std::string onDisk = sSystemPath(path);
  const std::string sourceOnDisk = sSystemPath(sSlashes(source));
  if (oFilesAreEqual(sUtf8ToUtf16(onDisk).c_str(), sUtf8ToUtf16(sourceOnDisk).c_str())) return true;
  const std::string beside = path + ".zeran-new";
  if (!oKeepCopyForUpdate(path)) return false;
  if (!oWriteCmdRecord(eLogSlot::Rollback, "", "File", {{beside}}) || (log && !LogFileEntry(path, sFileDigest(source))) ||
      !oSyncInstLogs())
    return oReportJournalFault();
  bool cancelled = false;
  const std::string besideOnDisk = sSystemPath(beside);
  int error = iCopyBytes(sourceOnDisk, besideOnDisk, nullptr, cancelled);
  if (error == 0) {
    // The new bytes are on the disk before their name replaces the old one.
    const int fd = open(besideOnDisk.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0 || fsync(fd) != 0) error = errno;
    if (fd >= 0) close(fd);
  }
  if (error != 0) {
    unlink(besideOnDisk.c_str());
    errno = error;
    std::string reason;
    return ReportError(msg::uCopyFailed, path, source, sGetLastErrorText(reason));
  }
  if (!oSyncInstLogs()) return oReportJournalFault();  // the step with both copies there
  if (rename(besideOnDisk.c_str(), onDisk.c_str()) != 0) {
    unlink(besideOnDisk.c_str());
    return ReportError(msg::uRenameFailed, beside, path);
  }
  return true;
}

bool oRecordNewFile(const std::string& path, bool exists, const std::string& digest) {
  if (!oIsLogOpen(eLogSlot::Install)) return true;
  if (exists && !oAreUpdateLogsOpen()) {
    // The file goes back when the installation goes: its return is recorded
    // before it moves, so a killed run still puts it back.
    const std::string saved = sSavedName(path);
    const std::size_t slash = path.rfind('/');
    if (!oWriteCmdRecord(eLogSlot::Install, "", "RenameFile", {{saved}, {path.substr(slash + 1)}}))
      return oReportJournalFault();
    if (rename(sSystemPath(path).c_str(), sSystemPath(saved).c_str()) != 0)
      return ReportError(msg::uRenameFailed, path, saved);
  }
  return LogFileEntry(path, digest) || oReportJournalFault();
}

bool oRemoveFile(const std::string& path) {
  if (!oIsFile(path)) return true;
  if (!oCheckTargetPath(sSlashes(path), true)) return false;
  if (oAreUpdateLogsOpen()) return BackupForUpdate(sSlashes(path));
  // A file that another process removed since the look above is gone as asked.
  if (std::remove(sSystemPath(sSlashes(path)).c_str()) != 0 && errno != ENOENT)
    return ReportError(msg::uDeleteFailed, path);
  return true;
}

bool oRemoveEmptyFolder(const std::string& folder) {
  const std::string onDisk = sSystemPath(sSlashes(folder));
  struct stat link {};
  if (lstat(onDisk.c_str(), &link) == 0 && S_ISLNK(link.st_mode)) return true;  // a link is no folder made here
  if (!oCheckTargetPath(sSlashes(folder), true)) return false;
  DIR* listing = opendir(onDisk.c_str());
  if (!listing) return true;
  bool empty = true;
  while (dirent* entry = readdir(listing)) {
    const std::string name = entry->d_name;
    if (name == "." || name == "..") continue;
    if (name[0] == '.' && oIsFolderOnDisk(onDisk + "/" + name)) continue;
    empty = false;
  }
  closedir(listing);
  if (!empty) return true;
  for (int attempt = 0; attempt < 100; ++attempt) {
    if (rmdir(onDisk.c_str()) == 0 || errno == ENOENT) return true;  // gone: the helper may have taken it
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
  }
  return ReportError(msg::uPathNotDeleted, folder);
}

bool oRenameFile(const std::string& from, const std::string& to) {
  const std::string source = sSlashes(from);
  if (!oIsFile(source) && !oIsFolder(source)) return true;
  std::string target = sSlashes(to);
  if (target.find('/') == std::string::npos) {
    const std::size_t slash = source.rfind('/');
    target = (slash == std::string::npos ? std::string() : source.substr(0, slash + 1)) + target;
  }
  if (!oCheckTargetPath(source, true) || !oCheckTargetPath(target, true)) return false;
  oUnprotectFile(source);
  // During an update the old file stays for the rollback: a copy of it gets
  // the new name and the file itself is moved aside.
  std::string moving = source;
  if (oAreUpdateLogsOpen() && oIsFile(source)) {
    moving = source + ".cpy";
    oCopyFile(moving, source, SCopyOptions{.oTargetIsFile = true});
    BackupForUpdate(source);
  }
  // The file kept aside under a second name while the update had not yet
  // replaced it: the rename of a name onto its own file does nothing, so
  // the second name goes.
  struct stat sourceInfo {}, targetInfo{};
  if (moving == source && lstat(sSystemPath(source).c_str(), &sourceInfo) == 0 &&
      lstat(sSystemPath(target).c_str(), &targetInfo) == 0 && S_ISREG(sourceInfo.st_mode) &&
      sourceInfo.st_dev == targetInfo.st_dev && sourceInfo.st_ino == targetInfo.st_ino &&
      sSystemPath(source) != sSystemPath(target)) {
    if (unlink(sSystemPath(source).c_str()) != 0) return ReportError(msg::uRenameFailed, from, target);
    return LogFileEntry(target) || oReportJournalFault();
  }
  if (rename(sSystemPath(moving).c_str(), sSystemPath(target).c_str()) != 0) {
    if (moving != source) unlink(sSystemPath(moving).c_str());
    return ReportError(msg::uRenameFailed, from, target);
  }
  return LogFileEntry(target) || oReportJournalFault();
}
