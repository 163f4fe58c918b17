// The process queries over /proc: the basic library's process list and LIKE
// matching; the count reads one link (or one stat line) per process, as it
// runs on every poll of a wait.
#include <dirent.h>
#include <fcntl.h>
#include <strings.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string_view>
#include <sstream>

#include "fundel/convert.h"
#include "fundel/processes.h"
#include "processes/processes.h"
#include "win/utf8.h"

namespace {

std::string sCommandLineOf(DWORD pid) {
  std::ifstream in("/proc/" + std::to_string(pid) + "/cmdline", std::ios::binary);
  std::string text((std::istreambuf_iterator<char>(in)), {});
  while (!text.empty() && text.back() == '\0') text.pop_back();
  for (char& c : text)
    if (c == '\0') c = ' ';
  return text;
}

// The program name of a running process: the executable's file name, else
// (no link to read: kernel threads, other users' processes) the command name
// of its stat line; false for a process that has ended or is a zombie.
bool oProgramName(const char* pid, std::string& name) {
  char path[64];
  std::snprintf(path, sizeof path, "/proc/%s/exe", pid);
  char target[4096];
  const ssize_t length = readlink(path, target, sizeof target - 1);
  if (length > 0) {
    std::string_view link(target, static_cast<std::size_t>(length));
    constexpr std::string_view deleted = " (deleted)";
    if (link.size() > deleted.size() && link.substr(link.size() - deleted.size()) == deleted)
      link.remove_suffix(deleted.size());
    name.assign(link.substr(link.rfind('/') + 1));
    return true;
  }
  std::snprintf(path, sizeof path, "/proc/%s/stat", pid);
  const int fd = open(path, O_RDONLY | O_CLOEXEC);
  if (fd < 0) return false;
  char stat[512];
  const ssize_t size = read(fd, stat, sizeof stat - 1);
  close(fd);
  if (size <= 0) return false;
  const std::string_view line(stat, static_cast<std::size_t>(size));
  const std::size_t open = line.find('('), close = line.rfind(')');
  if (open == std::string_view::npos || close == std::string_view::npos || close + 2 >= line.size()) return false;
  const char state = line[close + 2];
  if (state == 'Z' || state == 'X') return false;
  name.assign(line.substr(open + 1, close - open - 1));
  return true;
}

// Calls visit(pid, program name) for every running process.
template <class Visit>
void ForEachProgram(Visit&& visit) {
  DIR* proc = opendir("/proc");
  if (!proc) return;
  std::string name;
  while (const dirent* entry = readdir(proc)) {
    if (entry->d_name[0] < '1' || entry->d_name[0] > '9') continue;
    if (oProgramName(entry->d_name, name)) visit(static_cast<DWORD>(std::strtoul(entry->d_name, nullptr, 10)), name);
  }
  closedir(proc);
}

bool oCommandMatches(DWORD pid, const std::wstring& pattern) {
  return pattern.empty() || oLikeMatch(pattern, sUtf8ToUtf16(sCommandLineOf(pid)));
}

}  // namespace

bool SNoCaseLess::operator()(const std::string& a, const std::string& b) const {
  return strcasecmp(a.c_str(), b.c_str()) < 0;
}

long CWmiProcesses::iConnect() {
  moConnectAttempted = true;
  moConnected = true;
  return 0;
}

void CWmiProcesses::Reset() {
  moConnectAttempted = moConnected = false;
  msError.clear();
}

unsigned CWmiProcesses::uCountProcesses(const std::string& namePattern, const std::string& commandPattern) {
  if (!moConnectAttempted) iConnect();
  const std::wstring name = sUtf8ToUtf16(namePattern), command = sUtf8ToUtf16(commandPattern);
  unsigned count = 0;
  ForEachProgram([&](DWORD pid, const std::string& program) {
    if (oLikeMatch(name, sUtf8ToUtf16(program)) && oCommandMatches(pid, command)) ++count;
  });
  return count;
}

DWORD CWmiProcesses::uGetProcessId(const std::string& name, const std::string& commandPattern) {
  if (!moConnectAttempted) iConnect();
  const std::wstring command = sUtf8ToUtf16(commandPattern);
  CProcessMap processes;
  GetProcessList(processes);
  for (const auto& [pid, entry] : processes)
    if (strcasecmp(sUtf16ToUtf8(entry.first).c_str(), name.c_str()) == 0 && oCommandMatches(pid, command)) return pid;
  return 0;
}

bool CWmiProcesses::oReadProcessNames(ProcessNameTable& names) {
  if (!moConnectAttempted) iConnect();
  CProcessMap processes;
  GetProcessList(processes);
  if (processes.empty()) {
    msError = "Failed to get process list.";
    return false;
  }
  for (const auto& [pid, entry] : processes) names[pid] = sUtf16ToUtf8(entry.first);
  return true;
}

bool CWmiProcesses::oReadProcessFiles(ProcessNameTable& names, ModuleUseTable& modules) {
  if (!oReadProcessNames(names)) return false;
  for (const auto& [pid, name] : names) {
    std::ifstream maps("/proc/" + std::to_string(pid) + "/maps");
    std::string line;
    while (std::getline(maps, line)) {
      const std::size_t slash = line.find('/');
      if (slash == std::string::npos) continue;
      std::string path = line.substr(slash);
      const std::string deleted = " (deleted)";
      if (path.size() > deleted.size() && path.compare(path.size() - deleted.size(), deleted.size(), deleted) == 0)
        path.resize(path.size() - deleted.size());
      std::vector<DWORD>& users = modules[path];
      if (users.empty() || users.back() != pid) users.push_back(pid);
    }
  }
  return true;
}

CWmiProcesses& rGetWmiProcesses() {
  static CWmiProcesses processes;
  return processes;
}

bool oIsFileInUse(const ProcessNameTable& names, const ModuleUseTable& modules, const std::string& path,
                  std::vector<std::string>& blocking) {
  const auto entry = modules.find(path);
  if (entry == modules.end()) return false;
  for (DWORD pid : entry->second) {
    const auto name = names.find(pid);
    if (name == names.end()) continue;
    bool known = false;
    for (const std::string& program : blocking) known = known || strcasecmp(program.c_str(), name->second.c_str()) == 0;
    if (!known) blocking.push_back(name->second);
  }
  std::sort(blocking.begin(), blocking.end(), SNoCaseLess{});
  return true;
}

ProcessNameTable& rGetProcessNames() {
  static ProcessNameTable names;
  return names;
}

ModuleUseTable& rGetModuleUse() {
  static ModuleUseTable modules;
  return modules;
}

void ResetProcessTables() {
  rGetProcessNames().clear();
  rGetModuleUse().clear();
}
