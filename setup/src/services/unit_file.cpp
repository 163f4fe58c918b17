#include "services/unit_file.h"

#include <cctype>

std::string sQuoteUnitArg(const std::string& argument) {
  std::string out = "\"";
  for (char c : argument) {
    if (c == '\\' || c == '"') out += '\\';
    if (c == '$' || c == '%') out += c;
    if (c == '\n' || c == '\r') continue;
    out += c;
  }
  return out + "\"";
}

namespace {
std::string sCommandLine(const std::vector<std::string>& command) {
  std::string line;
  for (const std::string& argument : command) line += (line.empty() ? "" : " ") + sQuoteUnitArg(argument);
  return line;
}

}  // namespace

std::string sUnitValue(std::string text) {
  for (char& c : text)
    if (c == '\n' || c == '\r') c = ' ';
  return text;
}

std::string sServiceUnitText(const std::string& description, const std::vector<std::string>& command,
                             const std::string& user) {
  return "[Unit]\nDescription=" + sUnitValue(description) + "\n\n[Service]\nType=simple\nExecStart=" +
         sCommandLine(command) + "\nUser=" + sUnitValue(user) + "\n\n[Install]\nWantedBy=multi-user.target\n";
}

std::string sRecoveryDropIn(int restartSeconds, bool reboot, const std::string& onFailureUnit) {
  std::string unit = "[Unit]\nStartLimitIntervalSec=86400\n";
  if (reboot) unit += "FailureAction=reboot\n";
  if (!onFailureUnit.empty()) unit += "OnFailure=" + onFailureUnit + "\n";
  std::string service = restartSeconds >= 0
                            ? "Restart=on-failure\nRestartSec=" + std::to_string(restartSeconds) + "\n"
                            : "Restart=no\n";
  return unit + "\n[Service]\n" + service;
}

std::string sCommandUnitText(const std::string& description, const std::vector<std::string>& command) {
  return "[Unit]\nDescription=" + sUnitValue(description) + "\n\n[Service]\nType=oneshot\nExecStart=" +
         sCommandLine(command) + "\n";
}

bool oIsUnitName(const std::string& name) {
  if (name.empty() || name.size() > 200 || name[0] == '.') return false;
  for (unsigned char c : name)
    if (!(std::isalnum(c) || c == ':' || c == '_' || c == '.' || c == '-' || c == '@')) return false;
  return true;
}
