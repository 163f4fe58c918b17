// The recovery settings of a service as a drop-in of its unit: restart
// actions become Restart=on-failure with the first restart delay, a reboot
// action FailureAction=reboot, a command action OnFailure= to a one-shot unit.
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "services/services.h"
#include "services/unit_file.h"
#include "fundel/files.h"
#include "commands/commands.h"
#include "messages/message_ids.h"
#include "messages/message_ids.h"
#include "messages/messages.h"
#include "processes/processes.h"
#include "services/service_cmds.h"
#include "win/utf8.h"

namespace {

std::string sOrDefault(const std::string& text, const char* fallback) { return text.empty() ? fallback : text; }

std::string sInvalidAction(const char* parameter, const std::string& text) {
  return std::string("[Assertion] Command 'ConfigServiceRecovery' has invalid parameter ") + parameter + " = '" + text +
         "'\nAllowed Enums: {none, restart, reboot, command|cmd|run}";
}

std::string sInvalidDelay(const char* parameter, const std::string& text) {
  return std::string("[Assertion] Command 'ConfigServiceRecovery' has invalid parameter ") + parameter + " = '" + text +
         "'\nAllowed Value: Non-negative integer";
}

bool oWriteRecoveryFile(const std::string& path, const std::string& text) {
  std::error_code error;
  std::filesystem::create_directories(std::filesystem::path(path).parent_path(), error);
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << text;
  return static_cast<bool>(out.flush());
}

}  // namespace

int iParseRecoveryAction(const std::string& text) {
  if (text == "none") return 0;
  if (text == "restart") return 1;
  if (text == "reboot") return 2;
  if (text == "command" || text == "cmd" || text == "run") return 3;
  return -1;
}

bool oSetServiceRecovery(const std::string& name, const std::string& action1, const std::string& delay1,
                         const std::string& action2, const std::string& delay2, const std::string& actionN,
                         const std::string& delayN, const std::string& command) {
  const std::string actionTexts[3] = {sOrDefault(action1, "restart"), sOrDefault(action2, "restart"),
                                      sOrDefault(actionN, "restart")};
  const std::string delayTexts[3] = {sOrDefault(delay1, "60"), sOrDefault(delay2, "60"), sOrDefault(delayN, "60")};
  static const char* const actionNames[3] = {"[1] 'actionType1'", "[2] 'actionType2'", "[3] 'actionTypeN'"};
  static const char* const delayNames[3] = {"[4] 'delaySeconds1'", "[5] 'delaySeconds2'", "[6] 'delaySecondsN'"};
  if (name.empty())
    return oReportErrorMsgOk(
        "[Assertion] Command 'ConfigServiceRecovery' has invalid parameter [0] 'serviceName' = (empty)\n"
        "Must be a non-empty string");
  int actions[3];
  for (int index = 0; index < 3; ++index)
    if ((actions[index] = iParseRecoveryAction(actionTexts[index])) < 0)
      return oReportErrorMsgOk(sInvalidAction(actionNames[index], actionTexts[index]));
  int delays[3];
  for (int index = 0; index < 3; ++index)
    if ((delays[index] = std::atoi(delayTexts[index].c_str())) <= 0)
      return oReportErrorMsgOk(sInvalidDelay(delayNames[index], delayTexts[index]));

  auto control = pOpenServiceControl();
  if (!control->oConnected()) return ReportError(msg::uNoServiceManager, ""), true;
  if (!oFileExist(sUtf8ToUtf16(sGetUnitPath(name)))) return ReportError(msg::uServiceMissing, name), true;

  int restartSeconds = -1;
  bool reboot = false, runCommand = false;
  for (int index = 0; index < 3; ++index) {
    if (actions[index] == 1 && restartSeconds < 0) restartSeconds = delays[index];
    reboot = reboot || actions[index] == 2;
    runCommand = runCommand || actions[index] == 3;
  }
  std::string onFailure;
  std::vector<std::string> commandArgs;
  if (runCommand && oSplitArguments(command, commandArgs) && !commandArgs.empty()) {
    onFailure = name + "-recovery.service";
    if (!oWriteRecoveryFile(sGetUnitFolder() + "/" + onFailure, sCommandUnitText("Recovery of " + name, commandArgs)))
      return ReportError(msg::uPropertyNotChanged, "Recovery", onFailure), true;
  }
  const std::string dropIn = sGetUnitPath(name) + ".d/recovery.conf";
  if (!oWriteRecoveryFile(dropIn, sRecoveryDropIn(restartSeconds, reboot, onFailure)) || !control->oReload()) {
    std::string reason;
    ReportError(msg::uPropertyNotChanged, "Recovery", sGetLastErrorText(reason));
  }
  return true;
}
