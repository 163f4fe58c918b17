// Programs started, waited for and ended, and the process queries over /proc
// that the waits, the probes of running programs and the files-in-use test
// rest on.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "win/types.h"

struct SRunState;

// "" or "SW_NORMAL" 1, "SW_MINIMIZED" 7, "SW_MAXIMIZED" 3, "SW_HIDE" 0, else -1.
// Recorded only: programs here have no window state.
int iParseShowMode(const std::string& text);

// Process id to program file name.
using ProcessNameTable = std::map<DWORD, std::string>;
struct SNoCaseLess {
  bool operator()(const std::string& a, const std::string& b) const;
};
// Full path of a mapped file to the ids of the processes that map it.
using ModuleUseTable = std::map<std::string, std::vector<DWORD>, SNoCaseLess>;

// The process query object: LIKE patterns as the basic library matches them
// ("%", "_", "[a-c]", "[^x]", letter case ignored), the program name from
// the executable (else the command name), the command line from cmdline with
// its arguments joined by blanks.
class CWmiProcesses {
 public:
  // Always succeeds (0): /proc needs no connection.
  long iConnect();
  void Reset();
  unsigned uCountProcesses(const std::string& namePattern, const std::string& commandPattern);
  // The first process (lowest id) whose program name equals `name` without
  // case; 0 when none.
  DWORD uGetProcessId(const std::string& name, const std::string& commandPattern);
  bool oReadProcessNames(ProcessNameTable& names);
  bool oReadProcessFiles(ProcessNameTable& names, ModuleUseTable& modules);
  const std::string& sErrorText() const { return msError; }

 private:
  bool moConnectAttempted = false;
  bool moConnected = false;
  std::string msError;
};
CWmiProcesses& rGetWmiProcesses();

// Starts the program (argument vector; argv[0] looked up on PATH when it has
// no "/") in the folder (empty: the current one). With `wait`, waits up to
// `timeoutMs` for its end; a non-zero exit code fails. 40068 when it cannot
// start, 40067 when it does not end in time.
bool oRunProgram(const std::vector<std::string>& command, const std::string& folder, const std::string& name,
                 int show, bool wait, unsigned timeoutMs = 30000, const std::vector<std::string>* environment = nullptr);
// 40018 on an invalid show mode; any non-empty wait text waits.
bool oExecuteProgram(const std::vector<std::string>& command, const std::string& folder, const std::string& show,
                     const std::string& wait);
// Runs the program as another user through runuser (only when the installer
// runs as root); the password is not used. The environment is the '|'
// separated list of NAME=value (empty: an empty environment).
bool oExecuteAsUser(const std::string& user, const std::string& password, const std::vector<std::string>& command,
                    const std::string& folder, const std::string& environment, const std::string& show,
                    const std::string& wait);
// Waits (20 cycles, time-out 0 meaning 30000 ms) until no matching process
// runs; 40067 when they do not end.
bool oWaitProcessEnd(const std::string& namePattern, const std::string& timeout, const std::string& commandPattern,
                     SRunState* run);
// SIGTERM to the first matching process, SIGKILL when it has not ended
// within the time-out; true when nothing had to be ended or it ended.
bool oKillProcess(const std::string& name, const std::string& timeout, const std::string& commandPattern,
                  SRunState* run);
// 40162 / 40044 for the two keywords, else 40092 with the text; false.
bool oReportErrorMsg(const std::string& text);
bool oReportErrorMsgOk(const std::string& text);

// The files-in-use test: true when a process maps the file (whole path,
// letter case ignored); the names of those processes join `blocking`.
bool oIsFileInUse(const ProcessNameTable& names, const ModuleUseTable& modules, const std::string& path,
                  std::vector<std::string>& blocking);
// The run's tables, read once (40116 on failure), and their reset.
bool oEnsureProcessMap();
ProcessNameTable& rGetProcessNames();
ModuleUseTable& rGetModuleUse();
void ResetProcessTables();
