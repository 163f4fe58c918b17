// Running the commands. Purgo stays behind in a folder whose libraries are
// being removed, so it links nothing of the system and reads /proc itself.
#include <dirent.h>
#include <strings.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <thread>

#include "purgo.h"

namespace purgo {
namespace {

std::string sBaseName(const std::string& path) {
  const std::size_t slash = path.rfind('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

// The program file name of a process: its executable's name, else its
// command name; empty when the process is gone.
std::string sProgramOf(const std::string& pid) {
  char target[4096];
  const ssize_t length = readlink(("/proc/" + pid + "/exe").c_str(), target, sizeof target - 1);
  if (length > 0) {
    std::string path(target, static_cast<std::size_t>(length));
    const std::string deleted = " (deleted)";
    if (path.size() > deleted.size() && path.compare(path.size() - deleted.size(), deleted.size(), deleted) == 0)
      path.resize(path.size() - deleted.size());
    return sBaseName(path);
  }
  std::string name;
  std::getline(std::ifstream("/proc/" + pid + "/comm"), name);
  return name;
}

void RemoveFolderAndEmptyParents(std::string folder) {
  for (;;) {
    if (chdir("/") != 0) return;
    rmdir(folder.c_str());
    const std::size_t slash = folder.rfind('/');
    if (slash == std::string::npos) return;
    folder.resize(slash);
  }
}

void DeleteFile(const std::string& file) {
  struct stat info {};
  if (lstat(file.c_str(), &info) == 0 && S_ISREG(info.st_mode)) chmod(file.c_str(), info.st_mode | S_IWUSR);
  unlink(file.c_str());
}

}  // namespace

bool oCountProgram(const std::string& program, std::size_t& count) {
  DIR* proc = opendir("/proc");
  if (!proc) return false;
  count = 0;
  const std::string self = std::to_string(getpid());
  while (dirent* entry = readdir(proc)) {
    const std::string pid = entry->d_name;
    if (pid.empty() || pid.find_first_not_of("0123456789") != std::string::npos || pid == self) continue;
    const std::string name = sProgramOf(pid);
    if (!name.empty() && strcasecmp(name.c_str(), program.c_str()) == 0) ++count;
  }
  closedir(proc);
  return true;
}

bool oWaitForProgram(const std::string& program) {
  for (;;) {
    std::size_t count = 0;
    if (!oCountProgram(program, count)) return false;
    if (count == 0) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
  }
}

bool oRunCommand(const SCommand& command) {
  switch (command.cOption) {
    case 'c': (void)chdir(command.sArgument.c_str()); return true;
    case 'd': RemoveFolderAndEmptyParents(command.sArgument); return true;
    case 'f': DeleteFile(command.sArgument); return true;
    case 'w': return oWaitForProgram(command.sArgument);
    default: return false;
  }
}

int iRunPurgo(std::string_view commandLine, std::string& errors) {
  std::vector<SCommand> commands;
  switch (eParseCommandLine(commandLine, commands)) {
    case eParse::Usage: errors += "Veltrona\u00ae Setup - Uninstall\n" + sUsageText(); return 1;
    case eParse::TooMany: errors += "Purgo\nTo many commands\n"; return 1;
    case eParse::Ok: break;
  }
  for (const SCommand& command : commands)
    if (!oRunCommand(command)) return 1;
  return 0;
}

}  // namespace purgo
