// Execute, ExecuteAs, Process, KillProcess and ErrorMsg: programs started by
// argument vector (never through a shell), waited for with a time-out, and
// ended with SIGTERM, then SIGKILL.
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <thread>

#include "commands/commands.h"
#include "entry/verbose_log.h"
#include "fundel/processes.h"
#include "messages/message_ids.h"
#include "messages/messages.h"
#include "processes/processes.h"
#include "progress/progress.h"
#include "text/text.h"

extern char** environ;

namespace {

constexpr unsigned guDefaultWaitMs = 30000;
constexpr const char* gpcRunUser = "/usr/sbin/runuser";

void SleepMs(unsigned ms) { std::this_thread::sleep_for(std::chrono::milliseconds(ms)); }

std::vector<char*> vPointers(std::vector<std::string>& texts) {
  std::vector<char*> pointers;
  for (std::string& text : texts) pointers.push_back(text.data());
  pointers.push_back(nullptr);
  return pointers;
}

bool oReportStartFailure(const std::string& name, int error) {
  errno = error;
  std::string reason;
  sGetLastErrorText(reason);
  return ReportError(msg::uProcessNotStarted, name, reason, std::to_string(error));
}

// Waits up to the time-out for the child; its exit code (128 + signal).
bool oWaitChild(pid_t pid, unsigned timeoutMs, int& exitCode) {
  const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
  for (;;) {
    int status = 0;
    const pid_t done = waitpid(pid, &status, WNOHANG);
    if (done == pid) {
      exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
      return true;
    }
    if (done < 0 && errno != EINTR) {
      exitCode = -1;
      return true;
    }
    if (std::chrono::steady_clock::now() >= end) return false;
    SleepMs(std::min(200u, std::max(1u, timeoutMs / 20)));
  }
}

}  // namespace

int iParseShowMode(const std::string& text) {
  if (text.empty() || text == "SW_NORMAL") return 1;
  if (text == "SW_MINIMIZED") return 7;
  if (text == "SW_MAXIMIZED") return 3;
  if (text == "SW_HIDE") return 0;
  return -1;
}

bool oRunProgram(const std::vector<std::string>& command, const std::string& folder, const std::string& name,
                 int /*show*/, bool wait, unsigned timeoutMs, const std::vector<std::string>* environment) {
  if (command.empty() || command[0].empty()) return oReportStartFailure(name, ENOENT);
  std::vector<std::string> arguments = command;
  std::vector<char*> argv = vPointers(arguments);
  std::vector<std::string> variables = environment ? *environment : std::vector<std::string>{};
  std::vector<char*> envp = vPointers(variables);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
  if (!folder.empty()) posix_spawn_file_actions_addchdir_np(&actions, folder.c_str());
  pid_t pid = 0;
  const bool search = command[0].find('/') == std::string::npos;
  char** env = environment ? envp.data() : environ;
  const int started = search ? posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), env)
                             : posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), env);
  posix_spawn_file_actions_destroy(&actions);
  if (started != 0) return oReportStartFailure(name, started);
  if (!wait) {
    // Reaped on a thread of its own, so it leaves no zombie behind.
    std::thread([pid] { waitpid(pid, nullptr, 0); }).detach();
    return true;
  }
  int exitCode = 0;
  if (!oWaitChild(pid, timeoutMs, exitCode)) {
    std::thread([pid] { waitpid(pid, nullptr, 0); }).detach();
    if (oIsVerboseLogOpen()) WriteVerboseLog(" | Timeout");
    return ReportError(msg::uNotFinished, name);
  }
  if (oIsVerboseLogOpen()) WriteVerboseLog(" | ExitCode=" + std::to_string(exitCode));
  return exitCode == 0;
}

bool oExecuteProgram(const std::vector<std::string>& command, const std::string& folder, const std::string& show,
                     const std::string& wait) {
  const std::string line = sJoin(command, " ");
  const int state = iParseShowMode(show);
  if (state < 0) return ReportError(msg::uBadShowMode, show, line);
  return oRunProgram(command, folder, line, state, !wait.empty(), guDefaultWaitMs);
}

bool oExecuteAsUser(const std::string& user, const std::string& /*password*/, const std::vector<std::string>& command,
                    const std::string& folder, const std::string& environment, const std::string& show,
                    const std::string& wait) {
  const std::string line = sJoin(command, " ");
  const int state = iParseShowMode(show);
  if (state < 0) return ReportError(msg::uBadShowMode, show, line);
  if (oIsVerboseLogOpen()) WriteVerboseLog(" | the password is not used: runuser needs none");
  if (geteuid() != 0) return oReportStartFailure(line, EPERM);
  if (user.empty() || user[0] == '-') return oReportStartFailure(line, EINVAL);
  std::vector<std::string> variables;
  if (!environment.empty()) StrSplit(variables, environment.c_str(), '|');
  std::vector<std::string> full = {gpcRunUser, "-u", user, "--"};
  full.insert(full.end(), command.begin(), command.end());
  return oRunProgram(full, folder, line, state, !wait.empty(), guDefaultWaitMs, &variables);
}

bool oWaitProcessEnd(const std::string& namePattern, const std::string& timeout, const std::string& commandPattern,
                     SRunState* run) {
  int timeoutMs = std::atoi(timeout.c_str());
  if (timeoutMs <= 0) timeoutMs = static_cast<int>(guDefaultWaitMs);
  CWmiProcesses& processes = rGetWmiProcesses();
  for (int cycle = 0; cycle < 20; ++cycle) {
    if (processes.uCountProcesses(namePattern, commandPattern) == 0) {
      if (!processes.sErrorText().empty()) return ReportError(msg::uProcessQueryError, processes.sErrorText());
      return true;
    }
    SleepMs(static_cast<unsigned>(timeoutMs / 20));
    if (run) {
      SetStepProgress(static_cast<unsigned>(cycle * 5));
      if (!run->oRunning) return false;
    }
  }
  return ReportError(msg::uNotFinished, namePattern);
}

bool oKillProcess(const std::string& name, const std::string& timeout, const std::string& commandPattern,
                  SRunState* run) {
  const DWORD pid = rGetWmiProcesses().uGetProcessId(name, commandPattern);
  if (pid <= 1 || static_cast<pid_t>(pid) == getpid()) return true;
  int timeoutMs = std::atoi(timeout.c_str());
  if (timeoutMs <= 0) timeoutMs = static_cast<int>(guDefaultWaitMs);
  if (kill(static_cast<pid_t>(pid), SIGTERM) != 0) return errno == ESRCH ? true : ReportError(msg::uNotFinished, name);
  bool ended = false;
  for (int cycle = 0; cycle < 20 && !(ended = !oExistProcess(pid)); ++cycle) {
    SleepMs(static_cast<unsigned>(timeoutMs / 20));
    if (run) {
      SetStepProgress(static_cast<unsigned>(cycle * 5));
      if (!run->oRunning) return false;
    }
  }
  if (!ended) {
    if (oIsVerboseLogOpen()) WriteVerboseLog(" | SIGKILL");
    kill(static_cast<pid_t>(pid), SIGKILL);
    for (int cycle = 0; cycle < 20 && !(ended = !oExistProcess(pid)); ++cycle) SleepMs(50);
  }
  if (!ended) return ReportError(msg::uNotFinished, name);
  return oWaitProcessEnd(name, timeout, commandPattern, run);
}

bool oReportErrorMsg(const std::string& text) {
  if (text == "ERR_SETUP_WITHOUT_UPDATE") return ReportError(msg::uNoUpdateSetup);
  if (text == "ERR_NO_ADMIN_RIGHTS") return ReportError(msg::uNoAdminRights);
  return ReportError(msg::uText, text);
}

bool oReportErrorMsgOk(const std::string& text) {
  oReportErrorMsg(text);
  return true;
}

bool oEnsureProcessMap() {
  if (!rGetProcessNames().empty()) return true;
  if (rGetWmiProcesses().oReadProcessFiles(rGetProcessNames(), rGetModuleUse())) return true;
  return ReportError(msg::uProcessQueryError, rGetWmiProcesses().sErrorText());
}
