// The service commands over the system's service manager: unit files below
// the system root (<root>/etc/systemd/system/<name>.service), start, stop,
// restart, display name, recovery and removal, and the waits for them.
#pragma once

#include <string>

struct SRunState;

// The folder of the unit files below the system root.
std::string sGetUnitFolder();
std::string sGetUnitPath(const std::string& service);

// Creates the unit (Description = display name, or the service name; the
// program as ExecStart; `account` as User=, "zeran" when empty; started with
// the system) and writes the Service record. 40052 no manager, 40081 not
// created (also when it exists or the name is no unit name).
bool oCreateService(const std::string& name, const std::string& program, const std::string& display,
                    const std::string& account = "");
// True when removed or not present; 40082 when the unit cannot be removed.
bool oDeleteService(const std::string& name);
// Starts and waits up to the time-out (ms, atoi); a service that already
// runs is no failure and writes no StopService record; one that this call
// started does. `reason` null: 40084 on failure, else 40035 with its value.
bool oStartService(const std::string& name, const std::string& timeout, const std::string* reason, SRunState* run);
// Stops and waits up to `timeoutMs`; a missing service counts as stopped.
bool oStopService(const std::string& name, bool report, unsigned timeoutMs = 30000);
// Stop, wait for the program's processes to end, start (no record).
bool oRestartService(const std::string& name, const std::string& timeout, const std::string& program, SRunState* run);
bool oSetServiceDisplayName(const std::string& name, const std::string& display);
// Always true; failures are shown through oReportErrorMsg or ReportError.
bool oSetServiceRecovery(const std::string& name, const std::string& action1, const std::string& delay1,
                         const std::string& action2, const std::string& delay2, const std::string& actionN,
                         const std::string& delayN, const std::string& command);
// 0 none, 1 restart, 2 reboot, 3 run a command, -1 unknown (case-sensitive).
int iParseRecoveryAction(const std::string& text);
// Waits (20 cycles of timeout/20 ms) until the service runs; paused does not
// count. Writes " | WaitSvcStart=<tag>" to the verbose log.
bool oWaitServiceRunning(unsigned timeoutMs, SRunState* run, const std::string& name);

namespace setup {
// True when the service's state is running; 40083 when it cannot be queried.
bool oIsServiceRunning(const std::string& name);
}  // namespace setup

// The value of a start's reason expression (a file content expression).
std::string sServiceStartReason(const std::string& expression);

// Sleep: always true after sleeping atoi(text) milliseconds.
bool oSleep(const std::string& milliseconds);
