// Options to setup variables, mandatory parameters, password files, the
// exit-code file and the verbose log.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <string.h>

#include <ctime>
#include <iostream>
#include <mutex>

#include "entry/command_line.h"
#include "entry/entry.h"
#include "entry/verbose_log.h"
#include "fundel/cipher.h"
#include "fundel/convert.h"
#include "fundel/paths.h"
#include "messages/message_ids.h"
#include "messages/messages.h"
#include "text/system.h"
#include "text/text.h"
#include "vars/vars.h"
#include "win/utf8.h"

namespace {
std::mutex gStateLock;
bool goSilent = false;
std::string gsExitCodeFile;

bool oIsPasswordOption(const std::string& name) { return name == "Password" || name == "DbPassword"; }
// Any spelling of a password option: its value never reaches the log.
bool oLooksLikePassword(const std::string& name) {
  std::string lower = sToLowerCopy(name);
  return lower.rfind("password", 0) == 0 || lower.rfind("dbpassword", 0) == 0;
}

// The content of a password file "@<path>": a regular file of the caller
// that no one else may read or write; one closing line end is dropped.
bool oReadPasswordFile(const std::string& path, std::string& password) {
  int fd = open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
  if (fd < 0) return false;
  struct stat info {};
  bool ok = fstat(fd, &info) == 0 && S_ISREG(info.st_mode) && info.st_uid == geteuid() &&
            (info.st_mode & 077) == 0 && info.st_size <= 4096;
  std::string data;
  char buffer[512];
  ssize_t got = 0;
  while (ok && (got = read(fd, buffer, sizeof buffer)) > 0) data.append(buffer, static_cast<std::size_t>(got));
  close(fd);
  if (!ok || got < 0) return false;
  if (!data.empty() && data.back() == '\n') data.pop_back();
  if (!data.empty() && data.back() == '\r') data.pop_back();
  password = std::move(data);
  return true;
}

// The names of MandatoryParams that the options lack, joined with ", ".
std::string sMissingMandatory(const SCmdLine& cmdLine) {
  std::string list = sGetSetupVar("MandatoryParams");
  if (list.empty()) return {};
  std::vector<std::string> names, missing;
  StrSplit(names, list.c_str(), ',');
  for (const std::string& name : names)
    if (!cmdLine.oHasOption(name)) missing.push_back(name);
  return sJoin(missing, ", ");
}

std::string sVerboseLogFolder() {
  std::string temp = sUtf16ToUtf8(sGetTempPathW()) + "/";
  if (oStartsWithNoCase(sGetModuleDir().c_str(), temp.c_str())) return sUtf16ToUtf8(sGetDesktopPathW());
  return ".";
}

void OpenVerboseLogFile() {
  std::string path = sVerboseLogFolder() + "/Setup.Verbose." + std::to_string(std::time(nullptr)) + ".log";
  oOpenVerboseLog(path);
}
}  // namespace

void DecideSilentMode(const SCmdLine& cmdLine) { SetSilent(cmdLine.oHasOption("q") || cmdLine.oHasOption("s")); }

bool oIsSilent() {
  std::lock_guard<std::mutex> lock(gStateLock);
  return goSilent;
}

void SetSilent(bool silent) {
  std::lock_guard<std::mutex> lock(gStateLock);
  goSilent = silent;
}

std::string sGetExitCodeFile() {
  std::lock_guard<std::mutex> lock(gStateLock);
  return gsExitCodeFile;
}

void SetExitCodeFile(const std::string& path) {
  std::lock_guard<std::mutex> lock(gStateLock);
  gsExitCodeFile = path;
}

bool oApplyCommandLine(const SCmdLine& cmdLine) {
  if (oIsSilent()) {
    std::string missing = sMissingMandatory(cmdLine);
    if (!missing.empty()) {
      std::string text = sToString(L"ERROR:\nFolgende verpflichtende Parameter fehlen f\u00fcr die Silent-Installation:\n") + missing;
      WriteVerboseLog("Error Message: \"" + text + "\"\r\n");
      std::cerr << sLatin1ToUtf8(text) << '\n';
      SetExitCode(msg::uParamValueInvalid);
      return false;
    }
  }
  CSetupVarStore& store = pGetSetupVars() ? *pGetSetupVars() : CreateSetupVarStore();
  std::vector<std::string> warnings;
  for (const auto& [name, given] : cmdLine.mOptions) {
    if (oEqualNoCase(name, "q") || oEqualNoCase(name, "s") || oEqualNoCase(name, "noSplash")) continue;
    std::string value = given;
    if (oEqualNoCase(name, "logFile")) SetExitCodeFile(value);
    if (oIsPasswordOption(name)) {
      if (!value.empty() && value[0] == '@') {
        std::string password;
        if (!oReadPasswordFile(value.substr(1), password)) {
          ReportError(msg::uParamValueInvalid, "-" + name, value, "@<file of the caller with mode 0600>");
          SetExitCode(msg::uParamValueInvalid);
          return false;
        }
        value = password;
      } else if (!value.empty()) {
        warnings.push_back("Warning: -" + name + " given as plain text; use -" + name + " @<file>\r\n");
      }
      std::string cipher = sEncodeText(value);
      explicit_bzero(value.data(), value.size());
      store.SetVar(name, cipher, false, false);
      store.SetVar(name + "2", cipher, false, false);
      continue;
    }
    if ((name == "InstPath" || name == "DataPath") && !value.empty() && value.back() == '\\') value.pop_back();
    store.SetVar(name, value, false, false);
  }
  if (cmdLine.oHasOption("v")) OpenVerboseLogFile();
  for (const std::string& warning : warnings) WriteVerboseLog(warning);
  for (const auto& [name, value] : cmdLine.mOptions)
    WriteVerboseLog("Option: \"" + name + "\" = \"" + (oLooksLikePassword(name) ? std::string("****") : value) + "\"\r\n");
  return true;
}
