// The removal and rollback by the install log, the replay of the update
// logs, the uninstall helper and the forced uninstall of a damaged log.
#include <fcntl.h>
#include <spawn.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <vector>

#include "fenestra/messages.h"
#include "fenestra/wnd.h"
#include "fundel/convert.h"
#include "messages/message_ids.h"
#include "setup/command_line.h"
#include "setup/commands.h"
#include "setup/file_ops.h"
#include "setup/inst_log.h"
#include "setup/messages.h"
#include "setup/run.h"
#include "setup/sections.h"
#include "setup/system.h"
#include "setup/vars.h"
#include "win/utf8.h"

extern char** environ;

namespace {
// Loads a log file that may be run; false after the report of a missing,
// unsafe or damaged file (`reportAs` names it in a parse error).
bool oLoadLogFile(CXmlDocument& document, const std::string& logFile, const std::string& reportAs) {
  if (access(logFile.c_str(), F_OK) != 0) return false;
  if (!oCheckLogFileSafe(logFile)) return false;
  RepairInstLogEnd(logFile);
  if (!oLoadXmlFile(document, logFile)) return oLoadXml(document, reportAs);
  return true;
}

// Reads the log's entries and runs them from the last to the first; every
// entry runs, whatever the others give.
bool oRunBackwards(const CXmlDocument& document) {
  oReadSection(document.asNode().selectSingleNode(L"InstLog"), true);  // the entries that parse are undone
  auto& commands = rGetCommandList();
  SRunState& run = rGetRunState();
  run.iTotalWeight = 0;
  for (const auto& command : commands) run.iTotalWeight += command->iWeight;
  bool result = true;
  for (auto command = commands.rbegin(); command != commands.rend(); ++command)
    result = (*command)->oExecute() && result;
  return result;
}
}  // namespace

bool oSpawnDetached(const std::vector<std::string>& arguments) {
  std::vector<char*> argv;
  for (const std::string& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
  argv.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  for (int fd = 0; fd < 3; ++fd)
    posix_spawn_file_actions_addopen(&actions, fd, "/dev/null", fd ? O_WRONLY : O_RDONLY, 0);
  pid_t pid = 0;
  const int status = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  errno = status;
  return status == 0;
}

bool pLoadInstLog(CXmlDocument& document) {
  const std::string& logPath = rGetSetupInfo().sInstLogPath;
  return oLoadLogFile(document, sSystemPath(logPath), logPath);
}

bool oRunUninstall(const std::string& logFile) {
  rGetRunState().iTotalWeight = 0;
  CXmlDocument document;
  if (!oLoadLogFile(document, logFile, rGetSetupInfo().sInstLogPath)) return false;
  bool result = oRunBackwards(document);
  if (ISetupFrame* frame = pGetSetupFrame()) frame->SendFrameMessage(guWmProgress, 0, "");
  const eInstState state = eGetInstState();
  const std::string instPath = sGetSetupVar("InstPath");
  if (state != eInstState::Update && state != eInstState::Patch && !instPath.empty() && oIsFolder(instPath))
    result = oStartUninstallHelper(instPath) && result;
  return result;
}

bool oReplayLog(const std::string& logFile) {
  rGetRunState().iTotalWeight = 0;
  CXmlDocument document;
  if (access(logFile.c_str(), F_OK) != 0) return true;  // nothing was logged
  if (!oLoadLogFile(document, logFile, rGetSetupInfo().sInstLogPath)) return false;
  return oRunBackwards(document);
}

bool oStartUninstallHelper(const std::string& instPath) {
  const std::string folder = sSystemPath(instPath);
  std::vector<std::string> arguments = {folder + "/" + gpcUninstallHelper, "-w", gpcSetupProgram, "-c", folder};
  for (const char* file : gpcInstallerFiles) arguments.insert(arguments.end(), {"-f", file});
  // The helper lies in the folder it removes: it deletes itself last.
  arguments.insert(arguments.end(), {"-f", "Errors.xml", "-f", gpcUninstallHelper, "-d", folder});
  if (!oSpawnDetached(arguments)) return ReportError(msg::uProcessNotStarted, gpcUninstallHelper, " ", " ");
  return true;
}

bool oOfferForcedUninstall() {
  std::string script;
  for (const char* candidate : {"/misc/ForcedUninstall.sh", "/res/ForcedUninstall.sh"}) {
    const std::string path = sGetModuleDir() + candidate;
    struct stat info {};
    if (stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode)) script = path;
  }
  if (script.empty()) return ReportError(msg::uCorruptInstallation, "");
  if (oIsSilent()) return false;  // no question without a window
  const std::string question = sGetMsgText(msg::uOfferAutofix, "");
  if (MessageBoxExW(sToWString(question).c_str(), L"Veltrona\u00ae Setup", MB_ICONQUESTION | MB_YESNO, 0) == IDYES)
    oSpawnDetached({"/bin/sh", script, "/sure", "/restartSetup"});
  return false;
}
