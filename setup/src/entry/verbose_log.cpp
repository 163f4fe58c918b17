// The verbose log file: created with mode 0600, each write flushed.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <iostream>
#include <mutex>

#include "entry/verbose_log.h"
#include "win/utf8.h"

namespace {
// Keeps one process-wide log stream and its path behind a mutex, so that whole texts from several
// threads do not mix. Writes are dropped while no log is open.
std::mutex gLogLock;
std::FILE* gpLog = nullptr;
}  // namespace

std::string gsVerboseLogPath;

bool oOpenVerboseLog(const std::string& path) {
  std::lock_guard<std::mutex> lock(gLogLock);
  // An open log is closed first, so a failed open leaves no log and an empty path.
  if (gpLog) std::fclose(gpLog), gpLog = nullptr, gsVerboseLogPath.clear();
  const std::string& sys = path;
  int fd = open(sys.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW | O_CLOEXEC, 0600);
  if (fd < 0) return false;
  // The mode given to open counts only for a new file; fchmod also narrows one that existed. Once
  // fdopen succeeds, the stream owns the descriptor.
  if (fchmod(fd, 0600) != 0 || !(gpLog = fdopen(fd, "wb"))) {
    close(fd);
    return false;
  }
  gsVerboseLogPath = path;
  return true;
}

bool oIsVerboseLogOpen() {
  std::lock_guard<std::mutex> lock(gLogLock);
  return gpLog != nullptr;
}

void WriteVerboseLog(const std::string& text) {
  std::lock_guard<std::mutex> lock(gLogLock);
  if (!gpLog) return;
  std::fwrite(text.data(), 1, text.size(), gpLog);
  std::fflush(gpLog);
}

void CloseVerboseLog() {
  std::lock_guard<std::mutex> lock(gLogLock);
  if (gpLog) std::fclose(gpLog);
  gpLog = nullptr;
  gsVerboseLogPath.clear();
}

void LogNotBuiltYet(const char* name) {
  std::string line = std::string(name) + ": not built yet";
  // Called without gLogLock held: WriteVerboseLog takes it, and the mutex is not recursive.
  WriteVerboseLog(line + "\r\n");
  std::cerr << "Warning: " << line << '\n';
}
