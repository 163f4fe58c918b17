// Desktop links: XDG desktop entries in the folders of the link locations.
#include <pwd.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <map>

#include "fundel/paths.h"
#include "messages/message_ids.h"
#include "desktop/desktop.h"
#include "description/description.h"
#include "files/file_info.h"
#include "files/file_ops.h"
#include "log/inst_log.h"
#include "messages/messages.h"
#include "text/text.h"
#include "vars/vars.h"

namespace {

std::string sHomeFolder() {
  if (const char* home = std::getenv("HOME"); home && *home) return home;
  if (const passwd* user = getpwuid(getuid()); user && user->pw_dir) return user->pw_dir;
  return "/root";
}

// X-Zeran-Show by window mode; an unknown mode has none.
bool oShowOfMode(const std::string& mode, std::string& show) {
  static const std::map<std::string, std::string> modes = {
      {"", "normal"}, {"SW_NORMAL", "normal"}, {"SW_MINIMIZED", "minimized"},
      {"SW_MAXIMIZED", "maximized"}, {"SW_HIDE", "hidden"}};
  const auto found = modes.find(mode);
  if (found == modes.end()) return false;
  show = found->second;
  return true;
}

// The characters that make an Exec argument need double quotes.
bool oNeedsQuotes(const std::string& argument) {
  return argument.empty() || argument.find_first_of(" \t\n\"'\\><~|&;$*?#()`") != std::string::npos;
}

// An Exec argument: quoted where needed (inside quotes ", `, $ and \ get a
// backslash), every "%" doubled.
std::string sExecArgument(const std::string& argument) {
  std::string out;
  const bool quote = oNeedsQuotes(argument);
  if (quote) out += '"';
  for (char c : argument) {
    if (quote && (c == '"' || c == '`' || c == '$' || c == '\\')) out += '\\';
    out += c;
    if (c == '%') out += '%';
  }
  if (quote) out += '"';
  return out;
}

// A value as a desktop entry holds it: backslash, line ends and tabs escaped.
std::string sEntryValue(const std::string& text) {
  std::string out;
  for (char c : text) {
    switch (c) {
      case '\\': out += "\\\\"; break;
      case '\n': out += "\\n"; break;
      case '\r': out += "\\r"; break;
      case '\t': out += "\\t"; break;
      default: out += c;
    }
  }
  return out;
}

// The arguments of a command-line text: blanks separate, double quotes
// group (a doubled quote inside quotes is one quote).
std::vector<std::string> vSplitCommandLine(const std::string& text) {
  std::vector<std::string> arguments;
  std::string current;
  bool inQuotes = false, started = false;
  for (std::size_t index = 0; index < text.size(); ++index) {
    const char c = text[index];
    if (c == '"') {
      if (inQuotes && index + 1 < text.size() && text[index + 1] == '"') {
        current += '"';
        ++index;
      } else {
        inQuotes = !inQuotes;
      }
      started = true;
    } else if ((c == ' ' || c == '\t') && !inQuotes) {
      if (started) arguments.push_back(current);
      current.clear();
      started = false;
    } else {
      current += c;
      started = true;
    }
  }
  if (started) arguments.push_back(current);
  return arguments;
}

// "folder\name.lnk" becomes "folder/name.desktop".
std::string sDesktopFileName(const std::string& linkName) {
  std::string name = sNormalizeFilePath(linkName);
  if (oEndsWithNoCase(name.c_str(), ".lnk")) name.resize(name.size() - 4);
  return name + ".desktop";
}
}  // namespace

std::string sGetLinkFolder(const std::string& location) {
  const std::string home = sHomeFolder();
  static const std::map<std::string, std::string> folders = {
      {"LNK_USER_DESKTOP", "~/Desktop"},
      {"LNK_USER_AUTOSTART", "~/.config/autostart"},
      {"LNK_USER_STARTMENU", "~/.local/share/applications"},
      {"LNK_USER_PROGRAMS", "~/.local/share/applications"},
      {"LNK_ALL_DESKTOP", "/usr/share/applications"},
      {"LNK_ALL_AUTOSTART", "/etc/xdg/autostart"},
      {"LNK_ALL_STARTMENU", "/usr/share/applications"},
      {"LNK_ALL_PROGRAMS", "/usr/share/applications"}};
  const auto found = folders.find(location);
  if (found == folders.end()) return {};
  return found->second[0] == '~' ? home + found->second.substr(1) : found->second;
}

std::string sDesktopExecLine(const std::string& program, const std::string& arguments) {
  std::string line = sExecArgument(program);
  for (const std::string& argument : vSplitCommandLine(arguments)) line += " " + sExecArgument(argument);
  return line;
}

bool oCreateLink(const std::string& location, const std::string& linkName, const std::string& target,
                 const std::string& workingFolder, const std::string& arguments, const std::string& iconFile,
                 const std::string& /*iconIndex*/, const std::string& windowMode) {
  const std::string folder = sGetLinkFolder(location);
  if (folder.empty()) return ReportError(msg::uLinkLocationInvalid, location);
  std::string show;
  if (!oShowOfMode(windowMode, show)) return ReportError(msg::uLinkWindowInvalid, windowMode);
  const std::string linkPath = folder + "/" + sDesktopFileName(linkName);
  std::string linkFolder, fileName;
  SplitPath(linkPath, &linkFolder, &fileName);
  while (linkFolder.size() > 1 && linkFolder.back() == '/') linkFolder.pop_back();
  if (!oCreateFolders(linkFolder)) return ReportError(msg::uPathNotCreated, linkFolder);
  std::string entry = "[Desktop Entry]\nType=Application\n";
  entry += "Name=" + sEntryValue(fileName.substr(0, fileName.size() - 8)) + "\n";
  entry += "Exec=" + sEntryValue(sDesktopExecLine(target, arguments)) + "\n";
  if (!workingFolder.empty()) entry += "Path=" + sEntryValue(workingFolder) + "\n";
  if (!iconFile.empty()) entry += "Icon=" + sEntryValue(iconFile) + "\n";
  entry += "X-Zeran-Show=" + show + "\n";
  // Recorded before it is written; an entry of that name there before is kept aside.
  if (!oCheckTargetPath(linkPath, true) || !oRecordNewFile(linkPath, oIsFile(linkPath))) return false;
  if (!oWriteWholeFile(linkPath, entry)) {
    std::remove(sSystemPath(linkPath).c_str());
    return ReportError(msg::uLinkNotCreated, linkName);
  }
  return true;
}

bool oCreateWebAppLink(const std::string& location, const std::string& linkName, const std::string& address,
                       const std::string& iconFile, const std::string& iconIndex, const std::string& windowMode) {
  const CSetupVarStore* store = pGetSetupVars();
  const std::string browser = store ? store->sGetVar("BrowserPath") : std::string();
  std::string browserFolder;
  SplitPath(browser, &browserFolder);
  if (browser.find('/') == std::string::npos) browserFolder = browser;
  return oCreateLink(location, linkName, browser, browserFolder, sGetWebAppArgs(address), iconFile, iconIndex,
                     windowMode.empty() ? "SW_MAXIMIZED" : windowMode);
}
