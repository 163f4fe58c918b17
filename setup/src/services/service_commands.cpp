// The service commands: create, delete, start, stop, restart, display name
// and recovery over the service manager, the unit files below the system root.
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

#include "commands/commands.h"
#include "description/description.h"
#include "entry/command_line.h"
#include "entry/verbose_log.h"
#include "fundel/files.h"
#include "log/inst_log.h"
#include "messages/message_ids.h"
#include "messages/messages.h"
#include "processes/processes.h"
#include "progress/progress.h"
#include "services/service_cmds.h"
#include "services/services.h"
#include "services/unit_file.h"
#include "system/system_cmds.h"
#include "text/file_content.h"
#include "win/utf8.h"

namespace {

constexpr const char* gpcDefaultAccount = "zeran";

std::unique_ptr<IServiceControl> pOpenManager(bool report) {
  auto control = pOpenServiceControl();
  if (control->oConnected()) return control;
  if (report) ReportError(msg::uNoServiceManager, "");
  return nullptr;
}

void ServicePause(unsigned ms) { std::this_thread::sleep_for(std::chrono::milliseconds(ms)); }

bool oWriteText(const std::string& path, const std::string& text) {
  std::error_code error;
  std::filesystem::create_directories(std::filesystem::path(path).parent_path(), error);
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << text;
  return static_cast<bool>(out.flush());
}

std::string sRecoveryFolder(const std::string& name) { return sGetUnitPath(name) + ".d"; }
std::string sRecoveryUnitName(const std::string& name) { return name + "-recovery.service"; }

// Waits until the state leaves running-or-pending stop, 20 cycles.
void WaitStopped(IServiceControl& control, const std::string& name, unsigned timeoutMs) {
  for (int cycle = 0; cycle < 20; ++cycle) {
    DWORD state = 0;
    if (!control.oQueryState(name, state) || state == SERVICE_STOPPED) return;
    ServicePause(timeoutMs / 20);
  }
}

enum class eAttempt { Started, GiveUp, Retry };

eAttempt eStartAttempt(IServiceControl& control, const std::string& name, unsigned timeoutMs, SRunState* run) {
  DWORD before = 0;
  const bool wasRunning = control.oQueryState(name, before) && before == SERVICE_RUNNING;
  const bool started = wasRunning || control.oStart(name);
  if (oIsVerboseLogOpen())
    WriteVerboseLog(std::string(" | Success=") + (started ? "yes" : "no") +
                    " | ReturnValue=" + (wasRunning ? "1056" : started ? "0" : "1053"));
  if (started && oWaitServiceRunning(timeoutMs, run, name)) {
    if (!wasRunning && !LogStopService(name)) oReportJournalFault();
    return eAttempt::Started;
  }
  if (run && !run->oRunning) return eAttempt::GiveUp;
  if (oIsSilent()) return eAttempt::GiveUp;
  return oAskRetry(sGetMsgTextUtf8(msg::uServiceNotStarted, name)) ? eAttempt::Retry : eAttempt::GiveUp;
}

}  // namespace

std::string sServiceStartReason(const std::string& expression) {
  return expression.empty() ? std::string() : sFileContentExpression(expression);
}

std::string sGetUnitFolder() { return sSystemPath("/etc/systemd/system"); }
std::string sGetUnitPath(const std::string& service) { return sGetUnitFolder() + "/" + service + ".service"; }

bool oCreateService(const std::string& name, const std::string& program, const std::string& display,
                    const std::string& account) {
  auto control = pOpenManager(true);
  if (!control) return false;
  const std::string unit = sGetUnitPath(name);
  if (!oIsUnitName(name) || program.empty() || oFileExist(sUtf8ToUtf16(unit)) || control->oExists(name))
    return ReportError(msg::uServiceNotCreated, name);
  const std::string text = sServiceUnitText(display.empty() ? name : display, {program},
                                            account.empty() ? gpcDefaultAccount : account);
  if (!LogService(name)) return oReportJournalFault();  // before the unit is there: a killed run leaves it recorded
  if (!oWriteText(unit, text) || !control->oReload() || !control->oEnable(name)) {
    std::error_code ignored;
    std::filesystem::remove(unit, ignored);
    return ReportError(msg::uServiceNotCreated, name);
  }
  return true;
}

bool oDeleteService(const std::string& name) {
  auto control = pOpenManager(true);
  if (!control) return false;
  if (!oIsUnitName(name)) return true;
  const std::string unit = sGetUnitPath(name);
  if (!control->oExists(name) && !oFileExist(sUtf8ToUtf16(unit))) return true;
  control->oStop(name);
  control->oDisable(name);
  std::error_code error;
  std::filesystem::remove_all(sRecoveryFolder(name), error);
  std::filesystem::remove(sGetUnitFolder() + "/" + sRecoveryUnitName(name), error);
  if (!std::filesystem::remove(unit, error) && error) return ReportError(msg::uServiceNotDeleted, name);
  control->oReload();
  return true;
}

bool oWaitServiceRunning(unsigned timeoutMs, SRunState* run, const std::string& name) {
  auto control = pOpenServiceControl();
  const char* tag = "Timeout";
  bool result = false;
  for (int cycle = 0; cycle < 20; ++cycle) {
    DWORD state = 0;
    if (!control->oQueryState(name, state)) {
      tag = "ErrQueryServiceStatus";
      break;
    }
    if (state == SERVICE_RUNNING) {
      tag = "OK";
      result = true;
      break;
    }
    ServicePause(timeoutMs / 20);
    if (run) {
      SetStepProgress(static_cast<unsigned>(cycle * 5));
      if (!run->oRunning) {
        tag = "UserCancel";
        break;
      }
    }
  }
  if (oIsVerboseLogOpen()) WriteVerboseLog(std::string(" | WaitSvcStart=") + tag);
  return result;
}

bool oStartService(const std::string& name, const std::string& timeout, const std::string* reason, SRunState* run) {
  auto control = pOpenManager(true);
  if (!control) return false;
  if (!control->oExists(name)) return ReportError(msg::uServiceMissing, name);
  const unsigned timeoutMs = static_cast<unsigned>(std::max(0, std::atoi(timeout.c_str())));
  for (;;) {
    switch (eStartAttempt(*control, name, timeoutMs, run)) {
      case eAttempt::Started: return true;
      case eAttempt::Retry: continue;
      case eAttempt::GiveUp:
        if (run && !run->oRunning) return false;
        if (reason) return ReportError(msg::uStartReason, name, sServiceStartReason(*reason));
        return ReportError(msg::uServiceNotStarted, name);
    }
  }
}

bool oStopService(const std::string& name, bool report, unsigned timeoutMs) {
  auto control = pOpenManager(report);
  if (!control) return false;
  if (!control->oExists(name)) return true;
  DWORD state = 0;
  bool result = true;
  if (!control->oQueryState(name, state) || state != SERVICE_STOPPED) {
    if (!control->oStop(name)) {
      result = false;
      if (report) ReportError(msg::uServiceNotStopped, name);
    }
  }
  WaitStopped(*control, name, timeoutMs);
  return result;
}

bool oRestartService(const std::string& name, const std::string& timeout, const std::string& program, SRunState* run) {
  const unsigned timeoutMs = static_cast<unsigned>(std::max(0, std::atoi(timeout.c_str())));
  if (!oStopService(name, true, timeoutMs ? timeoutMs : 30000)) return false;
  if (!oWaitProcessEnd(program, timeout, "", run)) return false;
  const std::int64_t weight = static_cast<std::int64_t>(std::atoi(timeout.c_str()) / 4) * 2;
  if (run) run->iWeightDone += weight;
  pSetInstLogActive(false);
  const bool result = oStartService(name, timeout, nullptr, run);
  pSetInstLogActive(true);
  if (run) run->iWeightDone -= weight;
  return result;
}

bool oSetServiceDisplayName(const std::string& name, const std::string& display) {
  if (name.empty()) return ReportError(msg::uParamInvalid, "[1] ServiceName");
  if (display.empty()) return ReportError(msg::uParamInvalid, "[2] DisplayName");
  auto control = pOpenManager(true);
  if (!control) return false;
  const std::string unit = sGetUnitPath(name);
  std::ifstream in(unit, std::ios::binary);
  if (!oIsUnitName(name) || !in) return ReportError(msg::uServiceMissing, name);
  std::string text, line;
  while (std::getline(in, line)) {
    if (line.rfind("Description=", 0) == 0) line = "Description=" + sUnitValue(display);
    text += line + "\n";
  }
  in.close();
  if (!oWriteText(unit, text) || !control->oReload()) {
    std::string reason;
    return ReportError(msg::uPropertyNotChanged, "DisplayName", sGetLastErrorText(reason));
  }
  return true;
}

bool oSleep(const std::string& milliseconds) {
  ServicePause(static_cast<unsigned>(std::max(0, std::atoi(milliseconds.c_str()))));
  return true;
}

namespace setup {
bool oIsServiceRunning(const std::string& name) {
  auto control = pOpenManager(true);
  if (!control) return false;
  DWORD state = 0;
  if (!control->oQueryState(name, state)) return ReportError(msg::uServiceMissing, name);
  return state == SERVICE_RUNNING;
}
}  // namespace setup
