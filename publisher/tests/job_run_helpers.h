// Running pressel-run over a job folder in the tests: a child program with
// its output in a file, and the viewer's replies for a loopback server.
#pragma once

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>

#include <regex>
#include <string>
#include <vector>

#include "system/loopback_server.h"
#include "temp_folder.h"

extern char** environ;

namespace job_run {
// Runs the program with the arguments and the extra environment entries;
// stdout and stderr go to the file. The exit code, -1 when it did not end.
inline int iRunProgram(const std::vector<std::string>& args, const std::string& output,
                       const std::vector<std::string>& extraEnv = {}) {
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 1, output.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
  posix_spawn_file_actions_adddup2(&actions, 1, 2);
  std::vector<std::string> copy = args;
  std::vector<char*> argv;
  for (std::string& a : copy) argv.push_back(a.data());
  argv.push_back(nullptr);
  std::vector<std::string> envCopy = extraEnv;
  std::vector<char*> envp;
  for (std::string& e : envCopy) envp.push_back(e.data());
  for (char** e = environ; *e != nullptr; ++e) envp.push_back(*e);
  envp.push_back(nullptr);
  pid_t child = 0;
  int status = -1;
  if (posix_spawnp(&child, argv[0], &actions, nullptr, argv.data(), envp.data()) == 0) waitpid(child, &status, 0);
  posix_spawn_file_actions_destroy(&actions);
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

inline bool oHasProgram(const std::string& name, const std::string& scratch) {
  return iRunProgram({"sh", "-c", "command -v " + name}, scratch) == 0;
}

// The viewer as far as a release run asks it: ping, database, the model of
// the job, flush, events.
inline SLoopbackReply ViewerReply(const std::string& request, const std::string& model) {
  std::string body = "OK";
  if (request.find("GetDbConnStr") != std::string::npos)
    body = "<a><result type='pass' action='GetDbConnStr'>jdbc:sqlite:PubDB.sqlite</result></a>";
  else if (request.find("ivChangeModel") != std::string::npos)
    body = "<ivModel><model modelic='" + model + "'/><result type='pass'>ok</result></ivModel>";
  else if (request.find("Progress") != std::string::npos)
    body = "<a><progress>100</progress><result type='pass'>ok</result></a>";
  return SLoopbackReply {CLoopbackServer::sAnswer("200 OK", body), 0, 0};
}

// The environment of a run in the tests: its run marker in a registry folder
// beside the job (never the user's), OpenSSL's per-thread state not a leak.
inline std::vector<std::string> vRunEnvironment(const std::string& registry) {
  return {"ZERAN_REGISTRY_DIR=" + registry,
          "LSAN_OPTIONS=print_suppressions=0:suppressions=" + std::string(ZERAN_TEST_DATA) + "/sample/lsan_openssl.supp"};
}

// Points the settings file's viewer at the loopback server.
inline void UseLoopbackViewer(const std::string& settingsFile, const CLoopbackServer& viewer) {
  const std::string url = viewer.sUrl("");
  const std::string port = url.substr(url.rfind(':') + 1, url.find('/', 8) - url.rfind(':') - 1);
  std::string settings = GetFile(settingsFile);
  settings = std::regex_replace(settings, std::regex("<WebServer>[^<]*</WebServer>"), "<WebServer>127.0.0.1</WebServer>");
  settings = std::regex_replace(settings, std::regex("<WebPort>[^<]*</WebPort>"), "<WebPort>" + port + "</WebPort>");
  PutFile(settingsFile, settings);
}
}  // namespace job_run
