// The system side of the open-document worker: posix_spawn with an
// argument vector, waitpid for the end, the process file system for the
// programs and the open files of other processes.
#include "open_doc_process.h"

#include <dirent.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <fstream>
#include <string>

#include "fundel/files.h"
#include "fundel/processes.h"
#include "fundel/strings.h"
#include "win/utf8.h"

// Starts a program as a child of the client, tells by polling whether it still runs, and finds out
// through /proc who else has a file open for writing. The pid that oSpawnProgram hands out is the
// one oIsProgramRunning expects, since waitpid knows just the caller's own children. The file
// check asks for locks first and walks the processes after that; nothing is kept between calls.
extern char** environ;

bool oSpawnProgram(const std::vector<std::wstring>& args, pid_t& pid) {
  if (args.empty() || args.front().empty()) return false;
  std::vector<std::string> narrow;
  for (const std::wstring& arg : args) narrow.push_back(sUtf16ToUtf8(arg));
  // Pointers are taken once narrow is complete: a growing vector moves its strings, and a short
  // string's characters move with it.
  std::vector<char*> argv;
  for (std::string& arg : narrow) argv.push_back(arg.data());
  argv.push_back(nullptr);
  posix_spawnattr_t attributes;
  posix_spawnattr_init(&attributes);
  posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSID);
  // Its standard streams on /dev/null: nothing of it lands in the client's.
  posix_spawn_file_actions_t streams;
  posix_spawn_file_actions_init(&streams);
  for (int stream = 0; stream < 3; ++stream)
    posix_spawn_file_actions_addopen(&streams, stream, "/dev/null", stream == 0 ? O_RDONLY : O_WRONLY, 0);
  // posix_spawn takes the path as it stands, without a search along PATH, and returns the error
  // number itself instead of setting errno.
  const int failure = posix_spawn(&pid, argv.front(), &streams, &attributes, argv.data(), environ);
  posix_spawn_file_actions_destroy(&streams);
  posix_spawnattr_destroy(&attributes);
  return failure == 0;
}

bool oIsProgramRunning(pid_t pid) {
  if (pid <= 0) return false;
  int status = 0;
  // With WNOHANG the answer is 0 while the child runs, its pid when it has just ended and -1 when
  // there is no such child, so a further call after the end gives false too.
  const pid_t done = waitpid(pid, &status, WNOHANG);
  return done == 0;
}

namespace {

// The flags of one open descriptor from /proc/<pid>/fdinfo/<fd> (octal).
bool oOpenForWriting(const std::string& fdinfo) {
  std::ifstream in(fdinfo);
  std::string key;
  while (in >> key) {
    if (key == "flags:") {
      std::string octal;
      in >> octal;
      // For example 0100002 masked with O_ACCMODE leaves 2, O_RDWR, and counts as writing; 0100000
      // leaves 0, O_RDONLY.
      const long flags = std::strtol(octal.c_str(), nullptr, 8);
      return (flags & O_ACCMODE) == O_WRONLY || (flags & O_ACCMODE) == O_RDWR;
    }
    std::string rest;
    std::getline(in, rest);
  }
  return false;
}

// Compares device and inode instead of names, so the file is also found under a hard link or
// another spelling of its path.
bool oAnyProcessWrites(const std::string& file) {
  struct stat target {};
  if (stat(file.c_str(), &target) != 0) return false;
  DIR* proc = opendir("/proc");
  if (proc == nullptr) return false;
  const std::string self = std::to_string(getpid());
  bool found = false;
  while (!found) {
    const dirent* entry = readdir(proc);
    if (entry == nullptr) break;
    const std::string pid = entry->d_name;
    if (pid.empty() || pid.find_first_not_of("0123456789") != std::string::npos || pid == self) continue;
    const std::string fds = "/proc/" + pid + "/fd";
    DIR* open = opendir(fds.c_str());
    // The descriptor folder of a process that has just ended cannot be opened; such a process is
    // passed over.
    if (open == nullptr) continue;
    while (const dirent* fd = readdir(open)) {
      if (fd->d_name[0] == '.') continue;
      struct stat info {};
      if (stat((fds + "/" + fd->d_name).c_str(), &info) != 0) continue;
      if (info.st_dev == target.st_dev && info.st_ino == target.st_ino &&
          oOpenForWriting("/proc/" + pid + "/fdinfo/" + fd->d_name)) {
        found = true;
        break;
      }
    }
    closedir(open);
  }
  closedir(proc);
  return found;
}

}  // namespace

bool oIsFileHeldByOther(const std::wstring& path) {
  if (!oFileExist(path)) return false;
  return oIsFileLocked(path.c_str()) || oAnyProcessWrites(sUtf16ToUtf8(path));
}

bool oFindProcessOfProgram(const std::wstring& program, std::wstring& name) {
  CProcessMap processes;
  GetProcessList(processes);
  const std::wstring wanted = sToLower(program);
  for (const auto& [pid, process] : processes) {
    if (static_cast<pid_t>(pid) == getpid()) continue;
    if (!process.second.empty() && sToLower(process.second) == wanted) {
      name = process.first;
      return true;
    }
  }
  return false;
}
