// Folder creation, the one-file copy, the deletion of files and empty
// folders, and the rename that undoes a move-aside.
#include "setup/file_ops.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <thread>

#include "fundel/files.h"
#include "messages/message_ids.h"
#include "setup/description.h"
#include "setup/inst_log.h"
#include "setup/messages.h"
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

// Copies the bytes in blocks; the target is replaced (never written through
// a link) and gets the source's permission bits with the owner's write bit.
bool oCopyBytes(const std::string& from, const std::string& to, SCopyProgress* progress, bool& cancelled) {
  int in = open(from.c_str(), O_RDONLY | O_CLOEXEC);
  if (in < 0) return false;
  struct stat info {};
  fstat(in, &info);
  unlink(to.c_str());
  int out = open(to.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, (info.st_mode & 0777) | S_IWUSR);
  if (out < 0) {
    close(in);
    return false;
  }
  char buffer[1 << 16];
  std::int64_t transferred = 0;
  bool ok = true;
  for (;;) {
    ssize_t got = read(in, buffer, sizeof buffer);
    if (got == 0) break;
    if (got < 0 || write(out, buffer, static_cast<std::size_t>(got)) != got) {
      ok = false;
      break;
    }
    transferred += got;
    if (progress && !CopyProgress(*progress, transferred)) {
      cancelled = true;
      break;
    }
  }
  close(in);
  ok = close(out) == 0 && ok;
  return ok;
}
}  // namespace

bool oIsFile(const std::string& path) {
  struct stat info {};
  return oStat(path, info) && S_ISREG(info.st_mode);
}

bool oIsFolder(const std::string& path) {
  struct stat info {};
  return oStat(path, info) && S_ISDIR(info.st_mode);
}

bool oCreateFolders(const std::string& rawPath) {
  std::string path = sSlashes(rawPath);
  while (path.size() > 1 && path.back() == '/') path.pop_back();
  if (oIsFolder(path)) return true;
  if (path.size() > 259 || path.empty() || path[0] != '/') return ReportError(msg::uInvalidPath, rawPath);
  if (!oIsFolderOnDisk(sGetSystemRoot())) return ReportError(msg::uDriveMissing, rawPath);
  for (std::size_t slash = path.find('/', 1);; slash = path.find('/', slash + 1)) {
    const std::string level = slash == std::string::npos ? path : path.substr(0, slash);
    const std::string onDisk = sSystemPath(level);
    if (!oIsFolderOnDisk(onDisk)) {
      if (mkdir(onDisk.c_str(), 0755) != 0 && !oIsFolderOnDisk(onDisk))
        return ReportError(msg::uPathNotCreated, rawPath);
      LogPathEntry(level);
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
  const std::string onDisk = sSystemPath(targetFile);
  const std::string sourceOnDisk = sSystemPath(sSlashes(source));
  bool logIt = options.oLog;
  if (oIsFile(targetFile)) {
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
    chmod(onDisk.c_str(), S_IRUSR | S_IWUSR);
    if (options.oLog && oAreUpdateLogsOpen() && !BackupForUpdate(targetFile)) return false;
  }
  bool cancelled = false;
  if (!oCopyBytes(sourceOnDisk, onDisk, options.pProgress, cancelled) && !cancelled) {
    std::string reason;
    return ReportError(msg::uCopyFailed, target, source, sGetLastErrorText(reason));
  }
  if (logIt) LogFileEntry(targetFile);
  return true;
}

bool oRemoveFile(const std::string& path) {
  if (!oIsFile(path)) return true;
  if (oAreUpdateLogsOpen()) return BackupForUpdate(sSlashes(path));
  if (std::remove(sSystemPath(sSlashes(path)).c_str()) != 0) return ReportError(msg::uDeleteFailed, path);
  return true;
}

bool oRemoveEmptyFolder(const std::string& folder) {
  const std::string onDisk = sSystemPath(sSlashes(folder));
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
    if (rmdir(onDisk.c_str()) == 0) return true;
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
  if (rename(sSystemPath(source).c_str(), sSystemPath(target).c_str()) != 0)
    return ReportError(msg::uRenameFailed, from, target);
  LogFileEntry(target);
  return true;
}
