/*
 * Runs external programs without a shell and collects what they write to standard output.
 * vRunTools gives each command its own environment, output file and process group, starts them all
 * and then polls them in turn under one shared deadline; RunTool takes the same path with a single
 * command. vOfficeConvert runs nothing itself, it only builds an argument vector for these two.
 * The scratch folder has to exist beforehand, since it receives the output files and serves as
 * HOME.
 */
#include "interop/tools.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstring>
#include <fstream>
#include <iterator>
#include <thread>

extern char** environ;

namespace {

// Inherited entries whose name is overridden are dropped before the overrides are appended, so
// that a program does not meet both the old and the new value of, say, LANG.
std::vector<std::string> vEnvironment(const std::vector<std::string>& overrides, const std::string& scratch) {
  std::vector<std::string> env;
  std::vector<std::string> all = overrides;
  all.push_back("HOME=" + scratch);
  for (char** e = environ; *e != nullptr; ++e) {
    std::string entry(*e);
    std::string name = entry.substr(0, entry.find('='));
    bool replaced = false;
    for (const auto& o : all) replaced = replaced || o.substr(0, o.find('=')) == name;
    if (!replaced) env.push_back(entry);
  }
  env.insert(env.end(), all.begin(), all.end());
  return env;
}

// The pointers lead into the given strings, which have to outlive the spawn call and stay
// unchanged until then. The closing null marks the end for argv and envp.
std::vector<char*> vPointers(std::vector<std::string>& texts) {
  std::vector<char*> pointers;
  for (auto& text : texts) pointers.push_back(text.data());
  pointers.push_back(nullptr);
  return pointers;
}

}  // namespace

std::vector<SToolRun> vRunTools(const std::vector<std::vector<std::string>>& commands,
                                const std::vector<std::vector<std::string>>& envs, const std::string& scratch,
                                int limitSeconds) {
  std::vector<SToolRun> runs(commands.size());
  // -1 marks a command that did not start; the waiting loop skips it and its result keeps iExit at
  // -1.
  std::vector<pid_t> pids(commands.size(), -1);
  std::vector<std::string> outputs(commands.size());
  for (std::size_t i = 0; i < commands.size(); ++i) {
    outputs[i] = scratch + "/tool-output-" + std::to_string(i) + ".txt";
    std::vector<std::string> args = commands[i];
    // The list of environments may be shorter than the list of commands; the rest run with just
    // HOME replaced.
    std::vector<std::string> env = vEnvironment(i < envs.size() ? envs[i] : std::vector<std::string>(), scratch);
    std::vector<char*> argv = vPointers(args), envp = vPointers(env);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // Output goes to a file and not a pipe, so a program that prints much cannot block while
    // nobody reads. Standard error is not redirected.
    posix_spawn_file_actions_addopen(&actions, 1, outputs[i].c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    posix_spawnattr_t attr;
    posix_spawnattr_init(&attr);
    posix_spawnattr_setflags(&attr, POSIX_SPAWN_SETPGROUP);
    // Group 0 makes the child the leader of a new group whose id is its own pid, which the kill
    // below depends on.
    posix_spawnattr_setpgroup(&attr, 0);
    pid_t pid = -1;
    if (posix_spawnp(&pid, argv[0], &actions, &attr, argv.data(), envp.data()) == 0) pids[i] = pid;
    posix_spawn_file_actions_destroy(&actions);
    posix_spawnattr_destroy(&attr);
  }
  // The clock starts after the last spawn and is shared, so waiting for one program uses up the
  // time of the next.
  auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(limitSeconds);
  for (std::size_t i = 0; i < commands.size(); ++i) {
    if (pids[i] < 0) continue;
    int status = 0;
    while (true) {
      pid_t done = waitpid(pids[i], &status, WNOHANG);
      if (done == pids[i]) {
        // A program ended by a signal has no exit code and counts as -1.
        runs[i].iExit = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        break;
      }
      // The deadline is tested after waitpid, so a program that has already finished keeps its
      // real exit code even when its turn comes late.
      if (std::chrono::steady_clock::now() > deadline) {
        // The negative pid addresses the whole group, so helper processes started by the tool end
        // with it. The waitpid that follows collects the killed child.
        kill(-pids[i], SIGKILL);
        waitpid(pids[i], &status, 0);
        break;
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    std::ifstream in(outputs[i], std::ios::binary);
    // This also runs after a timeout, so the partial output is there for the failure message.
    runs[i].sOutput.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }
  return runs;
}

SToolRun RunTool(const std::vector<std::string>& command, const std::vector<std::string>& env,
                 const std::string& scratch, int limitSeconds) {
  return vRunTools({command}, {env}, scratch, limitSeconds).front();
}

std::vector<std::string> vOfficeConvert(const std::string& scratch, const std::string& profile,
                                        const std::string& target, const std::string& input,
                                        const std::string& infilter) {
  // LibreOffice takes the profile as a file URL, so scratch has to be an absolute path.
  // Conversions that run at once need different profiles, or the second would be handed to the
  // instance already running.
  std::vector<std::string> command{"soffice", "-env:UserInstallation=file://" + scratch + "/" + profile,
                                   "--headless", "--norestore"};
  if (!infilter.empty()) command.push_back("--infilter=" + infilter);
  command.insert(command.end(), {"--convert-to", target, "--outdir", scratch, input});
  return command;
}

bool oHavePython() {
  // Only the interpreter and packages at these system paths count; a copy of openpyxl installed
  // elsewhere is not found.
  return access("/usr/bin/python3", X_OK) == 0 && access("/usr/lib/python3/dist-packages/openpyxl", R_OK) == 0 &&
         access("/usr/lib/python3/dist-packages/docx", R_OK) == 0;
}

bool oHaveOffice() { return access("/usr/bin/soffice", X_OK) == 0; }
