// The removal and rollback by the install log, the replay of the update
// logs, the uninstall helper and the forced uninstall of a damaged log.
#include <fcntl.h>
#include <spawn.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <algorithm>
#include <cstring>
#include <filesystem>
#include <functional>
#include <set>
#include <vector>

#include "fenestra/messages.h"
#include "fenestra/wnd.h"
#include "commands/command_ids.h"
#include "fundel/convert.h"
#include "fundel/paths.h"
#include "messages/message_ids.h"
#include "run/folder_key.h"
#include "entry/command_line.h"
#include "commands/commands.h"
#include "files/file_ops.h"
#include "log/inst_log.h"
#include "messages/messages.h"
#include "run/run.h"
#include "commands/sections.h"
#include "text/system.h"
#include "vars/vars.h"
#include "entry/verbose_log.h"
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


// The installer's files that a removal needs until its end (the log, the
// set-up description and texts) and the folders that hold them: their
// entries run last, so that a removal killed before that still finds them
// and can be run again.
bool oIsNeededToTheEnd(const CInstCmdBase& command, const std::string& instPath) {
  const auto* entry = dynamic_cast<const CInstCmd*>(&command);
  if (!entry || entry->rvGetArgs().empty() || instPath.empty()) return false;
  const std::string path = sFolderKey(entry->rvGetArgs().front());
  const std::string folder = sFolderKey(instPath);
  for (const char* name : {gpcInstLogName, "res/Setup.xml", "res/Language.xml"}) {
    const std::string file = folder + "/" + name;
    if (entry->uGetCmdID() == cmd::iFile && path == file) return true;
    if (entry->uGetCmdID() == cmd::iPath && file.compare(0, path.size() + 1, path + "/") == 0) return true;
  }
  return false;
}

// Reads the log's entries and runs them from the last to the first; every
// entry runs, whatever the others give, and each is a step of the journal.
// The folders its Path entries name (made by the installation) go to
// `madeFolders`. A removal (`instPath` given) keeps the entries of the files
// it needs to the end for last and runs `beforeTheLast` (the start of the
// helper) before them.
bool oRunBackwards(const CXmlDocument& document, std::set<std::string>* madeFolders = nullptr,
                   const std::string& instPath = {}, const std::function<bool()>& beforeTheLast = {}) {
  oReadSection(document.asNode().selectSingleNode(L"InstLog"), true);  // the entries that parse are undone
  auto& commands = rGetCommandList();
  if (madeFolders)
    for (const auto& command : commands)
      if (const auto* entry = dynamic_cast<const CInstCmd*>(command.get());
          entry && entry->uGetCmdID() == cmd::iPath && !entry->rvGetArgs().empty())
        madeFolders->insert(sFolderKey(entry->rvGetArgs().front()));
  SRunState& run = rGetRunState();
  run.iTotalWeight = 0;
  for (const auto& command : commands) run.iTotalWeight += command->iWeight;
  std::vector<CInstCmdBase*> first, last;
  for (auto command = commands.rbegin(); command != commands.rend(); ++command)
    (oIsNeededToTheEnd(**command, instPath) ? last : first).push_back(command->get());
  bool result = true;
  const auto runAll = [&result](const std::vector<CInstCmdBase*>& entries) {
    for (CInstCmdBase* command : entries) {
      result = command->oExecute() && result;
      oSyncInstLogs();
    }
  };
  runAll(first);
  if (beforeTheLast) result = beforeTheLast() && result;
  runAll(last);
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

bool oWriteRemovalJournal(const std::string& instPath) {
  const std::string path = sSystemPath(instPath + "/" + gpcRemovalJournal);
  const int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW | O_CLOEXEC, 0600);
  const std::string text = "removal of " + rGetSetupInfo().sProductName + "\n";
  if (fd < 0 || write(fd, text.data(), text.size()) != static_cast<ssize_t>(text.size()) || fdatasync(fd) != 0) {
    const int error = errno;
    if (fd >= 0) close(fd);
    unlink(path.c_str());
    return oFailJournal(error, path);
  }
  close(fd);
  return true;
}

bool oHasRemovalJournal(const std::string& instPath) {
  struct stat info {};
  const std::string path = sSystemPath(instPath + "/" + gpcRemovalJournal);
  return lstat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode) && info.st_uid == geteuid();
}

bool pLoadInstLog(CXmlDocument& document) {
  const std::string& logPath = rGetSetupInfo().sInstLogPath;
  return oLoadLogFile(document, sSystemPath(logPath), logPath);
}

bool oRunUninstall(const std::string& logFile) {
  rGetRunState().iTotalWeight = 0;
  CXmlDocument document;
  if (!oLoadLogFile(document, logFile, rGetSetupInfo().sInstLogPath)) return false;
  std::set<std::string> madeFolders;
  const eInstState state = eGetInstState();
  const std::string instPath = sGetSetupVar("InstPath");
  const bool removal = state != eInstState::Update && state != eInstState::Patch && !instPath.empty();
  // The removal of an installed version (not the rollback of a failed
  // install) says so in its folder before its first change.
  // A folder that the installer's checks refuse gets none (its entries are
  // refused one by one, as the helper is).
  if (removal && state == eInstState::Installed && oIsFolder(instPath) &&
      oCheckTargetPath(sFolderKey(instPath) + "/" + gpcRemovalJournal, true) && !oWriteRemovalJournal(instPath))
    return false;
  // The helper waits for this installer to end: started before the files
  // a removal needs to its end go, it finishes a removal killed after that.
  const auto startHelper = [&] {
    if (ISetupFrame* frame = pGetSetupFrame()) frame->SendFrameMessage(guWmProgress, 0, "");
    return !removal || !oIsFolder(instPath) || oStartUninstallHelper(instPath, madeFolders);
  };
  if (removal) return oRunBackwards(document, &madeFolders, instPath, startHelper);
  const bool result = oRunBackwards(document, &madeFolders);
  return startHelper() && result;
}

bool oReplayLog(const std::string& logFile) {
  rGetRunState().iTotalWeight = 0;
  CXmlDocument document;
  if (access(logFile.c_str(), F_OK) != 0) return true;  // nothing was logged
  if (!oLoadLogFile(document, logFile, rGetSetupInfo().sInstLogPath)) return false;
  return oRunBackwards(document);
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
  const std::string question = sGetMsgTextUtf8(msg::uOfferAutofix, "");
  if (MessageBoxExW(sMultiByteToWString(question).c_str(), L"Veltrona\u00ae Setup", MB_ICONQUESTION | MB_YESNO, uGetSetupBoxLanguage()) == IDYES)
    oSpawnDetached({"/bin/sh", script, "/sure", "/restartSetup"});
  return false;
}
