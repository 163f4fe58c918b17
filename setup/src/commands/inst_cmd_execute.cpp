// The execution of an install command: the current step, the verbose-log
// line in two halves, the status text, the operation and the progress.
#include <algorithm>
#include <ctime>

#include "commands/command_ids.h"
#include "commands/commands.h"
#include "commands/operations.h"
#include "entry/verbose_log.h"
#include "files/file_commands.h"
#include "files/file_info.h"
#include "files/file_ops.h"
#include "files/user_edits.h"
#include "log/inst_log.h"
#include "messages/error_codes.h"
#include "messages/message_ids.h"
#include "messages/messages.h"
#include "progress/progress.h"
#include "registry/installer_registry.h"
#include "system/system_commands.h"

namespace {

// The status text shown before a command runs; 0 for none.
MsgId uStatusTextOf(int id) {
  // The numbers are iId values of InstCmdTable, for example 43 for CopyFileMissing and 84 for
  // PathCleanTemp. An id that is not listed gives 0, and oExecute then sends no new status text.
  switch (id) {
    case 3: case 49: return msg::uExtractingZipFiles;
    case 4: case 5: case 41: case 42: case 43: case 44: case 45: case 50: return msg::uCopyingFiles;
    case 10: return msg::uDeletingFiles;
    case 11: return msg::uGeneratingCertificates;
    case 24: return msg::uAdaptingPaths;
    case 26: case 28: return msg::uStartingServices;
    case 27: return msg::uStoppingServices;
    case 60: case 61: return msg::uUpdatingSystemLibraries;
    case 84: return msg::uRemovingTemporaryFiles;
    default: return MsgId{0};
  }
}
}  // namespace

// One object for the whole process, created at the first call. Commands publish their step here
// and the progress is computed from it.
SRunState& rGetRunState() {
  static SRunState state;
  return state;
}

// The id is added to 2000 and capped at 85: a failing CopyFile (41) gives 2041. A command without
// an id of its own, such as CInstCmdReg, reports 0 and gives 2000.
int iGetCommandExitCode(const CInstCmdBase& command) { return 2000 + std::min(command.uGetCmdID(), 85); }

bool CInstCmd::oExecute() {
  // The step values are published before the operation starts, because code called from it has no
  // other link to this command's view, weight and size.
  SRunState& run = rGetRunState();
  run.iCurrentRegView = iRegView;
  run.iStepWeight = iWeight;
  run.iStepSize = iSize;
  run.iStepBytesDone = 0;
  const std::string name = sGetInstCmdName(miId);
  if (oIsVerboseLogOpen()) {
    std::string line = "Time: " + std::to_string(static_cast<long long>(std::time(nullptr))) + " | Command: " + name +
                       " | Args: [";
    // Three positions are written whatever the command has. An argument that oParse padded shows
    // as "", one beyond the command's maximum as "-": DeleteFile with only a path /x logs "/x",
    // "", "-".
    for (std::size_t index = 0; index < 3; ++index)
      line += (index ? ", \"" : "\"") + (index < mvArgs.size() ? sShownArg(index) : std::string("-")) + "\"";
    WriteVerboseLog(line + " " + (mvArgs.size() > 3 ? "..." : "") + " ");
  }
  if (const MsgId status = uStatusTextOf(miId)) ShowProgressMsg(status);
  const bool result = oRunOperation();
  // After a cancel the weight is not added and the progress stays where it was. A failed operation
  // still counts its full weight, so the total can be reached in a run that goes on after
  // failures.
  if (run.oRunning) {
    run.iWeightDone += iWeight;
    SetProgressPos(uGetOverallProgress(run));
  }
  // Back to the default view, so that registry access between commands does not inherit this
  // one's.
  run.iCurrentRegView = 0;
  if (oIsVerboseLogOpen()) {
    WriteVerboseLog(std::string(" | ") + (result ? "OK" : "FAILED") + "\r\n");
    if (!result) {
      std::string parameters;
      // Unlike the log line, this lists all arguments, one per line, again through sShownArg so
      // that secrets stay masked.
      for (std::size_t index = 0; index < mvArgs.size(); ++index) parameters += (index ? "\n" : "") + sShownArg(index);
      ReportError(msg::uCommandFailed, name, parameters);
    }
  }
  return result;
}

bool CInstCmd::oRunOperation() {
  // Static, because arg returns a reference that must outlive the lambda call when an argument is
  // absent.
  static const std::string none;
  const auto arg = [this](std::size_t index) -> const std::string& { return index < mvArgs.size() ? mvArgs[index] : none; };
  const std::string& first = arg(0);
  switch (miId) {
    case cmd::iNewFolder: return oCreateFolders(first);
    case cmd::iPath: return oRemoveEmptyFolder(first);
    case cmd::iFile:  // the user's edits stay
      // The first true ends the chain, so the file is removed only when neither earlier check has
      // claimed it. arg(1) is the digest from the install log, empty when none was given.
      return oIsLeftToTheRollback(first) || oKeepIfChangedByUser(first, arg(1)) || oRemoveFile(first);
    // The command names source then target, while oCopyFile takes the target first.
    case cmd::iCopyFile: return oCopyFile(arg(1), first, SCopyOptions{});
    case cmd::iCopyFileLog: return oCopyFile(arg(1), first, SCopyOptions{.oLog = true});
    case cmd::iRenameFile: return oRenameFile(first, arg(1));
    case cmd::iAddTest: return oLogAddTest(first);
    case cmd::iAddInclude: return oLogAddInclude(first, arg(1));
    case cmd::iAddCommand: return oLogAddCommand(mvArgs);
    case cmd::iAddCommandCond: {
      // begin() + 1 relies on the minimum of two arguments that oParse enforces; the first is the
      // condition, the rest the command.
      const std::vector<std::string> rest(mvArgs.begin() + 1, mvArgs.end());
      return oLogAddCommand(rest, &first);
    }
    case cmd::iMinSetupVersion: return oMinSetupVersion(first);
    // Nothing to run here: the work of InUse is done by oIsBlocked.
    case cmd::iInUse: case cmd::iMergeStart: case cmd::iMergeStop: return true;
    case cmd::iDebugMessage: return oDebugMessageCmd(first);
    case cmd::iMessage: return oShowMessageCmd(first);
    case cmd::iSubInstStart: return oSubInstStart(first);
    case cmd::iSubInstStop: return oSubInstStop();
    default: {
      // The handlers are asked in turn. The first two return whether they know the command and put
      // its outcome in result; the registry handler does the reverse, returning the outcome and
      // setting handled.
      if (bool result = false; oRunSystemCommand(*this, result)) return result;
      if (bool result = false; oRunFileCommand(miId, mvArgs, result)) return result;
      if (!pFindInstCmdById(miId)) return ReportError(msg::uCommandMissing, "");
      bool handled = false;
      const bool result = oRunRegistryCommand(miId, mvArgs, handled);
      return handled ? result : oOperationNotBuilt(sGetInstCmdName(miId));
    }
  }
}

bool CInstCmdReg::oExecute() {
  SRunState& run = rGetRunState();
  run.iCurrentRegView = iRegView;
  if (oSuspendLog) pSetInstLogActive(false);
  bool result = true;
  for (const auto& item : mvItems) {
    // Keys and values have separate overwrite switches; oIsValue gives 0 for a key and a non-zero
    // kind for a value.
    if (item->oWrite(item->oIsValue() ? oOverwriteValues : oOverwriteKeys)) continue;
    result = false;
    // An uninstall (mode 2) goes on to the remaining items, yet the command still reports failure.
    // The break, rather than a return, makes sure that the log and the view are restored below.
    if (run.iRunMode != 2) break;
  }
  if (oSuspendLog) pSetInstLogActive(true);
  run.iCurrentRegView = 0;
  return result;
}

// Ten per item, so 7 items weigh 70 and an empty command weighs 0.
void CInstCmdReg::CalcWeight(bool /*net*/) { iWeight = 10 * static_cast<std::int64_t>(mvItems.size()); }
