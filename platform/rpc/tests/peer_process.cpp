// Starts the peer program with posix_spawn, its stdin and stdout on pipes.
#include "rpc_fixture.h"

#include <csignal>
#include <fcntl.h>
#include <spawn.h>
#include <sstream>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

extern char** environ;

namespace rpctest {

CPeerProcess::CPeerProcess(const std::string& arguments) {
  std::vector<std::string> words{ZERAN_RPC_PEER};
  std::istringstream in(arguments);
  for (std::string word; in >> word;) words.push_back(word);
  std::vector<char*> argv;
  for (std::string& word : words) argv.push_back(word.data());
  argv.push_back(nullptr);
  int toChild[2], fromChild[2];
  if (::pipe2(toChild, O_CLOEXEC) != 0 || ::pipe2(fromChild, O_CLOEXEC) != 0) return;
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, toChild[0], 0);
  posix_spawn_file_actions_adddup2(&actions, fromChild[1], 1);
  ::posix_spawn(&miPid, argv[0], &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  ::close(toChild[0]);
  ::close(fromChild[1]);
  miIn = toChild[1];
  mpOut = ::fdopen(fromChild[0], "r");
}

CPeerProcess::~CPeerProcess() {
  if (miIn >= 0) ::close(miIn);  // a serving peer stops when its input closes
  if (miPid > 0) {
    int status = 0;
    ::waitpid(miPid, &status, 0);
  }
  if (mpOut) ::fclose(mpOut);
}

std::string CPeerProcess::sReadLine() {
  char line[256];
  if (!mpOut || !std::fgets(line, sizeof line, mpOut)) return {};
  std::string text(line);
  while (!text.empty() && text.back() == '\n') text.pop_back();
  return text;
}

void CPeerProcess::Kill() {
  if (miPid <= 0) return;
  ::kill(miPid, SIGKILL);
  int status = 0;
  ::waitpid(miPid, &status, 0);
  miPid = -1;
}

}  // namespace rpctest
