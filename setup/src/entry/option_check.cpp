// The check of the command line's options before a run reads or changes
// anything: a mistyped option must not install into the default folder, an
// unknown language must not leave a silent run waiting for ever.
#include <strings.h>

#include <iostream>

#include "text/text.h"
#include "messages/message_ids.h"
#include "entry/command_line.h"
#include "description/description.h"
#include "entry/entry.h"
#include "files/file_ops.h"
#include "messages/messages.h"

namespace {
// The installer's own options and the variables its pages read besides the
// description's plain defaults; every other option names a variable of the
// set-up description and must stand in it.
constexpr const char* gapcOwnOptions[] = {
    "?",      "h",        "-help",     "errCodes", "q",        "s",        "v",          "noSplash",
    "noPrereq", "logFile", "ignorePendingReboot", "SFX", "InstPath", "DataPath", "Language", "Remove",
    "Password", "DbPassword", "DbPassword2", "MSSQLInstance", "PathHost", "UserName", "BrowserPath"};
// Options that are nothing without a value.
constexpr const char* gapcValued[] = {"logFile", "InstPath", "DataPath", "Language"};

bool oIsOneOf(const std::string& name, const auto& names) {
  for (const char* each : names)
    if (strcasecmp(name.c_str(), each) == 0) return true;
  return false;
}

// Set by the installer's entry: the library's tests run in programs with
// options of their own.
bool goRequired = false;

bool oRefuse(const std::string& what) {
  ReportError(msg::uBadOption, what);
  std::cerr << sGetHelpText();
  SetExitCode(static_cast<int>(msg::uBadOption));
  return false;
}
}  // namespace

void RequireKnownOptions() { goRequired = true; }

bool oCheckCommandLineOptions(const SCmdLine& cmdLine, const std::string& setupText, const std::string& languages) {
  if (!goRequired) return true;
  std::vector<std::string> offered;
  StrSplit(offered, (languages.empty() ? std::string("de,en") : languages).c_str(), ',');
  for (const auto& [name, value] : cmdLine.mOptions) {
    const bool own = oIsOneOf(name, gapcOwnOptions) || oIsPlainDefaultName(name);
    // A variable of the description: its name stands there as written.
    if (!own && (name.empty() || setupText.find(name) == std::string::npos)) return oRefuse("-" + name);
    if (oIsOneOf(name, gapcValued) && value.empty()) return oRefuse("-" + name + " (without its value)");
    // As the wizard's folder pages refuse them.
    if ((strcasecmp(name.c_str(), "InstPath") == 0 || strcasecmp(name.c_str(), "DataPath") == 0) &&
        oIsRefusedFolderName(value))
      return oRefuse("-" + name + " (a control character, \"|\" or \"\\\" in the folder name)");
    if (strcasecmp(name.c_str(), "Language") == 0) {
      bool known = false;
      for (const std::string& code : offered) known = known || code == value;
      if (!known) return oRefuse("-Language " + value + " (" + sJoin(offered, ", ") + ")");
    }
  }
  return true;
}
