// The uninstall helper of a removal: its arguments and its start. The helper
// waits for the installer to end and then takes the installer's files and
// the folders the installation made; it is started only for a folder that
// the installer's own checks accept, and its answer on the ready pipe (the
// refusal of its commands, or none) is looked at before the run goes on.
#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <filesystem>
#include <set>
#include <string_view>

#include "description/description.h"
#include "entry/verbose_log.h"
#include "files/file_ops.h"
#include "fundel/paths.h"
#include "log/inst_log.h"
#include "messages/message_ids.h"
#include "messages/messages.h"
#include "run/folder_key.h"
#include "run/run.h"
#include "text/system.h"

extern char** environ;

namespace {
// The descriptor the helper closes once it has checked its commands.
constexpr int giReadyFd = 3;

// Reads what the helper writes on the pipe until it closes it (or the time
// is up: a helper of an older installation does not know the pipe).
std::string sReadUntilClosed(int fd) {
  std::string text;
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  for (;;) {
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
    if (left.count() <= 0) return text;
    pollfd ready{fd, POLLIN, 0};
    const int polled = poll(&ready, 1, static_cast<int>(left.count()));
    if (polled < 0 && errno == EINTR) continue;
    if (polled <= 0) return text;
    char buffer[512];
    const ssize_t got = read(fd, buffer, sizeof buffer);
    if (got < 0 && errno == EINTR) continue;
    if (got <= 0) return text;
    text.append(buffer, static_cast<std::size_t>(got));
  }
}

// Starts the helper with the ready pipe as its descriptor 3 and the other
// streams on /dev/null; false with `refusal` (what the helper said, or the
// system's reason) when it cannot be started or refuses its commands.
bool oStartHelper(const std::vector<std::string>& arguments, std::string& refusal, int& code) {
  int pipeFds[2];
  if (pipe2(pipeFds, O_CLOEXEC) != 0) {
    code = errno;
    sGetLastErrorText(refusal);
    return false;
  }
  std::vector<char*> argv;
  for (const std::string& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
  argv.push_back(nullptr);
  std::vector<std::string> environment{"ZERAN_PURGO_READY_FD=" + std::to_string(giReadyFd)};
  for (char** entry = environ; *entry; ++entry)
    if (std::string_view(*entry).rfind("ZERAN_PURGO_READY_FD=", 0) != 0) environment.emplace_back(*entry);
  std::vector<char*> envp;
  for (std::string& entry : environment) envp.push_back(entry.data());
  envp.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  for (int fd = 0; fd < 3; ++fd)
    posix_spawn_file_actions_addopen(&actions, fd, "/dev/null", fd ? O_WRONLY : O_RDONLY, 0);
  posix_spawn_file_actions_adddup2(&actions, pipeFds[1], giReadyFd);
  pid_t pid = 0;
  const int status = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), envp.data());
  posix_spawn_file_actions_destroy(&actions);
  close(pipeFds[1]);
  if (status != 0) {
    close(pipeFds[0]);
    code = status;
    errno = status;
    sGetLastErrorText(refusal);
    return false;
  }
  refusal = sReadUntilClosed(pipeFds[0]);
  close(pipeFds[0]);
  int exit = 0;
  if (waitpid(pid, &exit, WNOHANG) == pid && !(WIFEXITED(exit) && WEXITSTATUS(exit) == 0)) {
    code = WIFEXITED(exit) ? WEXITSTATUS(exit) : 128 + WTERMSIG(exit);
    if (refusal.empty()) refusal = "the helper ended with exit code " + std::to_string(code);
    return false;
  }
  if (refusal.empty()) return true;
  waitpid(pid, &exit, 0);  // it ends after its refusal
  code = WIFEXITED(exit) ? WEXITSTATUS(exit) : 1;
  return false;
}
}  // namespace

std::vector<std::string> vUninstallHelperArguments(const std::string& instPath,
                                                   const std::set<std::string>& madeFolders) {
  const std::string folder = sSystemPath(instPath);
  // Nothing the helper does leaves the system root, as nothing the
  // installer does: a folder linked to another place is refused there too.
  std::vector<std::string> arguments = {folder + "/" + gpcUninstallHelper, "-w", gpcSetupProgram, "-b",
                                        sGetSystemRoot(), "-c", folder};
  for (const char* file : gpcInstallerFiles) arguments.insert(arguments.end(), {"-f", file});
  // The files the removal itself needs to its end, its journal and res/ go
  // too: a removal killed once the helper is started leaves nothing that
  // looks like an installation. The helper lies in the folder it removes: it
  // deletes itself last. Only the installer's own files are named: a file
  // of the user stays (and so does res/ while it holds one).
  arguments.insert(arguments.end(), {"-f", "res/Appl.ico", "-f", gpcInstLogName, "-f", gpcRemovalJournal, "-d", "res",
                                     "-f", gpcUninstallHelper});
  // The folder and the parents the installation made go, taken relative to
  // the deepest folder that was there before, which stays (as "/opt" does).
  std::string kept = sFolderKey(instPath);
  while (kept.size() > 1 && madeFolders.count(kept)) kept.resize(std::max<std::size_t>(kept.rfind('/'), 1));
  const std::string made = sFolderKey(instPath);
  if (kept != made) {
    const std::string relative = made.substr(kept == "/" ? 1 : kept.size() + 1);
    arguments.insert(arguments.end(), {"-c", sSystemPath(kept), "-d", relative});
  }
  return arguments;
}

bool oStartUninstallHelper(const std::string& instPath, const std::set<std::string>& madeFolders) {
  // The folder passes the checks of every file the installer removes, or
  // the helper is not started there (40033 names the reason).
  if (!oCheckTargetPath(sFolderKey(instPath) + "/" + gpcUninstallHelper, true)) return false;
  std::vector<std::string> arguments = vUninstallHelperArguments(instPath, madeFolders);
  // An installation killed before the helper was copied gets it now from
  // beside this installer: the helper deletes itself with the rest. Where
  // the copy fails (a full disk), the one beside this installer does the
  // work from there.
  const std::string own = sGetModuleDir() + "/" + gpcUninstallHelper;
  if (access(arguments.front().c_str(), X_OK) != 0 && access(own.c_str(), X_OK) == 0) {
    const bool missing = access(arguments.front().c_str(), F_OK) != 0;
    std::error_code error;
    std::filesystem::copy_file(own, arguments.front(), error);
    WriteVerboseLog("Uninstall helper copied from " + own + ": " + (error ? error.message() : std::string("done")) + "\r\n");
    if (error && missing) {
      std::filesystem::remove(arguments.front(), error);
      arguments.front() = own;
    }
  }
  std::string refusal;
  int code = 0;
  if (oStartHelper(arguments, refusal, code)) return true;
  while (!refusal.empty() && (refusal.back() == '\n' || refusal.back() == '\r')) refusal.pop_back();
  return ReportError(msg::uProcessNotStarted, arguments.front(), refusal, std::to_string(code));
}
