// The text of a unit file and the quoting of its command lines.
#pragma once

#include <string>
#include <vector>

// One argument as a unit's command line takes it: in double quotes, with
// backslash and quote escaped and "$" and "%" doubled.
std::string sQuoteUnitArg(const std::string& argument);
// A value of one line: line ends become blanks.
std::string sUnitValue(std::string text);
// The unit of a service: description, program, user, started with the system.
std::string sServiceUnitText(const std::string& description, const std::vector<std::string>& command,
                             const std::string& user);
// The drop-in of the recovery settings; empty lines left out.
std::string sRecoveryDropIn(int restartSeconds, bool reboot, const std::string& onFailureUnit);
// A one-shot unit that runs the command.
std::string sCommandUnitText(const std::string& description, const std::vector<std::string>& command);
// True for a name that makes a unit file name (letters, digits, ":_.-@",
// not beginning with a dot).
bool oIsUnitName(const std::string& name);
