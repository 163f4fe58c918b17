// The uninstall helpers that earlier removals left waiting on a folder. A
// helper waits until no installer runs and then deletes the installer's
// files and the folders of its removal. Its wait looks at program names
// only: a run that starts while it waits (or in the moment after its last
// look) would lose to it the files it installs. Under the lock on the
// system root no installer that started a helper runs any more, so what the
// helper still has to do is done at once, before this run changes anything.
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <thread>

#include "description/description.h"
#include "entry/verbose_log.h"
#include "fundel/processes.h"
#include "run/run.h"
#include "text/system.h"
#include "win/utf8.h"

namespace {
// A folder as the file system resolves it, also when it is gone.
std::string sFolderIdentity(const std::string& folder) {
  std::error_code error;
  std::filesystem::path path = std::filesystem::weakly_canonical(folder, error);
  if (error) path = std::filesystem::path(folder).lexically_normal();
  std::string text = path.string();
  while (text.size() > 1 && text.back() == '/') text.pop_back();
  return text;
}

// The argument vector of a process of this user; empty for one of another
// user or one that has gone.
std::vector<std::string> vOwnProcessArguments(DWORD pid) {
  const std::string base = "/proc/" + std::to_string(pid);
  struct stat info {};
  if (stat(base.c_str(), &info) != 0 || info.st_uid != geteuid()) return {};
  std::ifstream file(base + "/cmdline", std::ios::binary);
  const std::string line{std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
  std::vector<std::string> arguments;
  for (std::size_t from = 0; from < line.size();) {
    const std::size_t end = std::min(line.find('\0', from), line.size());
    arguments.push_back(line.substr(from, end - from));
    from = end + 1;
  }
  return arguments;
}

// A waiting helper of the folder: started with a wait first, from the
// folder or (where it could not be copied there) for it, as its first -c.
bool oIsWaitingHelperOf(const std::vector<std::string>& arguments, const std::string& folder) {
  if (arguments.size() < 3 || arguments[1] != "-w") return false;
  if (sFolderIdentity(std::filesystem::path(arguments[0]).parent_path().string()) == folder) return true;
  const auto change = std::find(arguments.begin(), arguments.end(), "-c");
  return change != arguments.end() && change + 1 != arguments.end() && sFolderIdentity(*(change + 1)) == folder;
}

void EndProcess(DWORD pid) {
  kill(static_cast<pid_t>(pid), SIGKILL);
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while (oExistProcess(pid) && std::chrono::steady_clock::now() < deadline)
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
}

// The helper's commands without its waits, run by a helper program to their
// end: ours when there is one, else the one the helper was started from.
void RunWithoutWaiting(const std::vector<std::string>& arguments) {
  std::vector<std::wstring> commands;
  for (std::size_t at = 1; at < arguments.size(); ++at) {
    if (arguments[at] == "-w") {
      ++at;  // and its program
      continue;
    }
    commands.push_back(sUtf8ToUtf16(arguments[at]));
  }
  std::string program = sGetModuleDir() + "/" + gpcUninstallHelper;
  if (access(program.c_str(), X_OK) != 0) program = arguments[0];
  DWORD code = 0;
  const bool ran = oRunProcessAndWait(sUtf8ToUtf16(program), commands, L"", code);
  WriteVerboseLog("The uninstall helper left waiting on " + std::filesystem::path(arguments[0]).parent_path().string() +
                  " was ended and its commands run by " + program + ": " +
                  (ran ? "exit code " + std::to_string(code) : std::string("not started")) + "\r\n");
}
}  // namespace

void FinishLeftUninstallHelpers(const std::string& instPath) {
  if (instPath.empty()) return;
  const std::string folder = sFolderIdentity(sSystemPath(instPath));
  // The helpers in the folder of this installer wait for it: what they do
  // follows what it does.
  if (folder == sFolderIdentity(sGetModuleDir())) return;
  CProcessMap processes;
  GetProcessList(processes);
  const std::wstring helper = sUtf8ToUtf16(gpcUninstallHelper);
  for (const auto& [pid, names] : processes) {
    if (names.first != helper || pid == static_cast<DWORD>(getpid())) continue;
    const std::vector<std::string> arguments = vOwnProcessArguments(pid);
    if (!oIsWaitingHelperOf(arguments, folder)) continue;
    EndProcess(pid);
    RunWithoutWaiting(arguments);
  }
}
