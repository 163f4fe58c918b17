// Running the commands. Purgo stays behind in a folder whose libraries are
// being removed, so it links nothing of the system and reads /proc itself.
#include <dirent.h>
#include <strings.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <thread>

#include "purgo.h"

namespace purgo {
namespace {

std::string sBaseName(const std::string& path) {
  const std::size_t slash = path.rfind('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

// The program file of a process: its executable's path, else its command
// name (no path); empty when the process is gone.
std::string sProgramOf(const std::string& pid) {
  char target[4096];
  const ssize_t length = readlink(("/proc/" + pid + "/exe").c_str(), target, sizeof target - 1);
  if (length > 0) {
    std::string path(target, static_cast<std::size_t>(length));
    const std::string deleted = " (deleted)";
    if (path.size() > deleted.size() && path.compare(path.size() - deleted.size(), deleted.size(), deleted) == 0)
      path.resize(path.size() - deleted.size());
    return path;
  }
  std::string name;
  std::getline(std::ifstream("/proc/" + pid + "/comm"), name);
  return name;
}

// The folder that -w keeps to, from ZERAN_PURGO_WAIT_BELOW (its real path);
// empty when unset.
std::string sWaitFolder() {
  const char* folder = std::getenv("ZERAN_PURGO_WAIT_BELOW");
  if (!folder || !*folder) return {};
  char* real = realpath(folder, nullptr);
  const std::string path = real ? real : folder;
  std::free(real);
  return path;
}

// The folder, then each parent that has become empty. An absolute folder is
// walked up to the root; a relative one is taken from the current folder
// (the one -c set) and only its own levels are removed, never the folders
// above the current one.
void RemoveFolderAndEmptyParents(std::string folder) {
  const bool relative = folder.front() != '/';
  for (;;) {
    if (!relative && chdir("/") != 0) return;
    rmdir(folder.c_str());
    const std::size_t slash = folder.rfind('/');
    if (slash == std::string::npos) return;
    folder.resize(slash);
  }
}

// True when a level of the path is "..".
bool oClimbs(const std::string& path) {
  for (std::size_t start = 0; start <= path.size();) {
    const std::size_t end = std::min(path.find('/', start), path.size());
    if (path.compare(start, end - start, "..") == 0 && end - start == 2) return true;
    start = end + 1;
  }
  return false;
}

// The bound that -b set: the real path everything after it must lie below;
// empty when none was set.
std::string& rsBound() {
  static std::string bound;
  return bound;
}

std::string sRealPath(const std::string& path) {
  char* real = realpath(path.c_str(), nullptr);
  const std::string text = real ? real : "";
  std::free(real);
  return text;
}

bool oWithin(const std::string& real, const std::string& bound) {
  return bound.empty() || bound == "/" || real == bound || real.compare(0, bound.size() + 1, bound + "/") == 0;
}

// A folder (resolved through every link) below the bound; false after the
// reason is added.
bool oFolderInBound(const std::string& folder, std::string& errors) {
  const std::string real = sRealPath(folder);
  if (!real.empty() && oWithin(real, rsBound())) return true;
  errors += "Purgo\nThe folder \"" + folder + "\" " +
            (real.empty() ? std::string("cannot be resolved: ") + std::strerror(errno)
                          : "leads out of \"" + rsBound() + "\" (to \"" + real + "\")") +
            "\n";
  return false;
}

// The folder of a file named relative to the current folder or absolute.
std::string sFolderOf(const std::string& file) {
  const std::size_t slash = file.rfind('/');
  if (slash == std::string::npos) return ".";
  return slash == 0 ? "/" : file.substr(0, slash);
}

// The ready descriptor of the installer: the failure text, then closed.
void SignalReady(const std::string& failure) {
  const char* text = std::getenv("ZERAN_PURGO_READY_FD");
  if (!text || !*text) return;
  char* end = nullptr;
  const long fd = std::strtol(text, &end, 10);
  unsetenv("ZERAN_PURGO_READY_FD");
  if (*end != 0 || fd < 3 || fd > 1024) return;
  for (std::size_t done = 0; done < failure.size();) {
    const ssize_t wrote = write(static_cast<int>(fd), failure.data() + done, failure.size() - done);
    if (wrote <= 0) break;
    done += static_cast<std::size_t>(wrote);
  }
  close(static_cast<int>(fd));
}

// The folders of the commands against their bounds before anything runs:
// each -c folder that is there (one that is not fails when it is entered).
bool oCheckFolders(const std::vector<SCommand>& commands, std::string& errors) {
  std::string bound;
  for (const SCommand& command : commands) {
    if (command.cOption == 'b') {
      bound = sRealPath(command.sArgument);
      if (bound.empty()) {
        errors += "Purgo\nThe folder \"" + command.sArgument + "\" cannot be resolved: " + std::strerror(errno) + "\n";
        return false;
      }
    } else if (command.cOption == 'c' && access(command.sArgument.c_str(), F_OK) == 0) {
      const std::string real = sRealPath(command.sArgument);
      if (!oWithin(real, bound)) {
        errors += "Purgo\nThe folder \"" + command.sArgument + "\" leads out of \"" + bound + "\" (to \"" + real + "\")\n";
        return false;
      }
    }
  }
  return true;
}

void DeleteFile(const std::string& file) {
  struct stat info {};
  if (lstat(file.c_str(), &info) == 0 && S_ISREG(info.st_mode)) chmod(file.c_str(), info.st_mode | S_IWUSR);
  unlink(file.c_str());
}

}  // namespace

bool oCountProgram(const std::string& program, std::size_t& count, const std::string& below) {
  DIR* proc = opendir("/proc");
  if (!proc) return false;
  count = 0;
  const std::string self = std::to_string(getpid());
  while (dirent* entry = readdir(proc)) {
    const std::string pid = entry->d_name;
    if (pid.empty() || pid.find_first_not_of("0123456789") != std::string::npos || pid == self) continue;
    const std::string file = sProgramOf(pid);
    if (!below.empty() && file.compare(0, below.size() + 1, below + "/") != 0) continue;
    const std::string name = sBaseName(file);
    if (!name.empty() && strcasecmp(name.c_str(), program.c_str()) == 0) ++count;
  }
  closedir(proc);
  return true;
}

bool oWaitForProgram(const std::string& program, const std::string& below) {
  for (;;) {
    std::size_t count = 0;
    if (!oCountProgram(program, count, below)) return false;
    if (count == 0) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
  }
}

bool oRunCommand(const SCommand& command, std::string& errors) {
  switch (command.cOption) {
    case 'b':
      rsBound() = sRealPath(command.sArgument);
      if (!rsBound().empty()) return true;
      errors += "Purgo\nThe folder \"" + command.sArgument + "\" cannot be resolved: " + std::strerror(errno) + "\n";
      return false;
    case 'c':
      // The files after it are named relative to this folder: a folder that
      // cannot be entered, or one that a link leads out of the bound (a
      // folder moved elsewhere and linked back), stops everything, so that
      // nothing is deleted in the folder the helper happened to start in
      // nor outside the bound.
      if (access(command.sArgument.c_str(), F_OK) == 0 && !oFolderInBound(command.sArgument, errors)) return false;
      if (chdir(command.sArgument.c_str()) == 0) return oFolderInBound(".", errors);
      errors += "Purgo\nThe folder \"" + command.sArgument + "\" cannot be entered: " + std::strerror(errno) + "\n";
      return false;
    case 'd':
      if (command.sArgument.front() != '/' && oClimbs(command.sArgument)) {
        errors += "Purgo\nThe folder \"" + command.sArgument + "\" is not below the current folder\n";
        return false;
      }
      RemoveFolderAndEmptyParents(command.sArgument);
      return true;
    case 'f':
      if (!rsBound().empty() && access(sFolderOf(command.sArgument).c_str(), F_OK) == 0 &&
          !oFolderInBound(sFolderOf(command.sArgument), errors))
        return false;
      DeleteFile(command.sArgument);
      return true;
    case 'w':
      if (oWaitForProgram(command.sArgument, sWaitFolder())) return true;
      errors += "Purgo\nThe process list cannot be read\n";
      return false;
    default: return false;
  }
}

int iRunPurgo(std::string_view commandLine, std::string& errors) {
  std::vector<SCommand> commands;
  rsBound().clear();
  const std::size_t before = errors.size();
  bool taken = false;
  switch (eParseCommandLine(commandLine, commands)) {
    case eParse::Usage: errors += "Veltrona\u00ae Setup - Uninstall\n" + sUsageText(); break;
    case eParse::TooMany: errors += "Purgo\nToo many commands\n"; break;
    case eParse::Ok: taken = oCheckFolders(commands, errors); break;
  }
  SignalReady(taken ? std::string() : errors.substr(before));
  if (!taken) return 1;
  for (const SCommand& command : commands)
    if (!oRunCommand(command, errors)) return 1;
  return 0;
}

}  // namespace purgo
