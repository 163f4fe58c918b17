#include "shell_core.h"
#include "files/sys_text.h"

#include <strings.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>

namespace {

bool oIsFile(const std::string& path) {
  struct stat info;
  return stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

}  // namespace

std::string sProgramOnPath(const std::string& name) {
  const char* path = std::getenv("PATH");
  const std::string list = path ? path : "";
  for (std::size_t start = 0; start <= list.size();) {
    std::size_t end = list.find(':', start);
    if (end == std::string::npos) end = list.size();
    const std::string candidate = list.substr(start, end - start) + "/" + name;
    if (end > start && oIsFile(candidate) && access(candidate.c_str(), X_OK) == 0) return candidate;
    start = end + 1;
  }
  return {};
}

std::string sProgramFile(const std::string& program) {
  if (program.empty()) return {};
  const std::string found = program.find('/') == std::string::npos ? sProgramOnPath(program) : program;
  struct stat info;
  if (found.empty() || stat(found.c_str(), &info) != 0) return {};
  std::error_code error;
  const std::filesystem::path absolute = std::filesystem::absolute(found, error);
  return error ? std::string() : absolute.lexically_normal().string();
}

std::string sProgramOfCommand(const std::string& command) {
  std::size_t first = command.find_first_not_of(" \t");
  if (first != std::string::npos && command[first] == '"' && command.find('"', first + 1) == std::string::npos)
    throw SShellError{39023, command};
  std::vector<std::string> args = vXdgExecArguments(command);
  if (args.empty() || args[0].empty()) throw SShellError{39023, command};
  std::string program = args[0];
  if (program[0] == '%') {
    std::size_t close = program.find('%', 1);
    if (close == std::string::npos) throw SShellError{39023, command};
    const char* value = std::getenv(program.substr(1, close - 1).c_str());
    program = std::string(value ? value : "") + program.substr(close + 1);
  }
  if (strncasecmp(fundel::sBaseName(program).c_str(), "rundll32", 8) == 0) throw SShellError{39024, program};
  if (program.find('/') == std::string::npos) {
    const std::string found = sProgramOnPath(program);
    if (!found.empty()) return found;
  }
  if (oIsFile(program)) return program;
  throw SShellError{39025, program};
}

void FindDefaultApp(const std::string& extension, SDesktopEntry& entry, std::string& program) {
  std::vector<std::string> types = vXdgMimeTypesOfExtension(extension);
  if (types.empty()) throw SShellError{39026, extension};
  for (const std::string& type : types) {
    if (oXdgDefaultEntry(type, entry)) {
      program = sProgramOfCommand(entry.sExec);
      return;
    }
  }
  throw SShellError{39041, extension};
}

std::vector<std::string> vLaunchArguments(const SDesktopEntry& entry, const std::string& target) {
  std::vector<std::string> args;
  bool placed = false;
  for (const std::string& arg : vXdgExecArguments(entry.sExec)) {
    if (arg == "%f" || arg == "%F" || arg == "%u" || arg == "%U") {
      if (!placed) args.push_back(target);
      placed = true;
      continue;
    }
    if (arg == "%i" || arg == "%d" || arg == "%D" || arg == "%n" || arg == "%N" || arg == "%v" || arg == "%m") continue;
    std::string out;
    for (std::size_t i = 0; i < arg.size(); ++i) {
      if (arg[i] != '%' || i + 1 == arg.size()) {
        out += arg[i];
        continue;
      }
      char code = arg[++i];
      if (code == '%') out += '%';
      else if (code == 'c') out += entry.sName;
      else if (code == 'k') out += entry.sFile;
      else if (code == 'f' || code == 'u' || code == 'F' || code == 'U') {
        out += target;
        placed = true;
      }
    }
    args.push_back(out);
  }
  if (!placed) args.push_back(target);
  return args;
}

std::string sCutQuery(const std::string& url) { return url.substr(0, url.find('?')); }
