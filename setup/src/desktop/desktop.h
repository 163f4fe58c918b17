// Desktop links and browsers. A link is an XDG desktop entry (".desktop")
// in the folder its location names, below the system root:
//   LNK_USER_DESKTOP ~/Desktop, LNK_USER_AUTOSTART ~/.config/autostart,
//   LNK_USER_STARTMENU and LNK_USER_PROGRAMS ~/.local/share/applications,
//   LNK_ALL_AUTOSTART /etc/xdg/autostart, the other LNK_ALL_...
//   /usr/share/applications.
// Browsers are the programs "google-chrome" (or "chromium"), "firefox" and
// "microsoft-edge" found along PATH; Internet Explorer is never installed.
#pragma once

#include <string>

// The folder of a link location; empty for an unknown one.
std::string sGetLinkFolder(const std::string& location);
// Writes the desktop entry (Type, Name from the link name, Exec from the
// quoted target and arguments, Path, Icon, X-Zeran-Show) and logs it.
// 40036 unknown location, 40038 unknown window mode, 40062 folder, 40037
// entry not written.
bool oCreateLink(const std::string& location, const std::string& linkName, const std::string& target,
                 const std::string& workingFolder, const std::string& arguments, const std::string& iconFile,
                 const std::string& iconIndex, const std::string& windowMode);
// A link that opens the address in the browser of BrowserPath (maximised
// unless a mode is given).
bool oCreateWebAppLink(const std::string& location, const std::string& linkName, const std::string& address,
                       const std::string& iconFile, const std::string& iconIndex, const std::string& windowMode);
// The Exec line of a program and its arguments (a command-line text: blanks
// separate, double quotes group), quoted as desktop entries want it.
std::string sDesktopExecLine(const std::string& program, const std::string& arguments);

enum eBrowserKind { Chrome = 0, Firefox = 1, Edge = 2, InternetExplorer = 3 };
std::string sGetWebAppArgs(const std::string& address);
int iGetBrowserKind();
std::string sGetBrowserExePath(int kind);
std::string sGetBrowserPathByName(const std::string& name);
std::string sGetFirstInstalledBrowser(const std::string& priority);
// The program's path along PATH; empty when none is executable.
std::string sFindProgramOnPath(const std::string& program);
