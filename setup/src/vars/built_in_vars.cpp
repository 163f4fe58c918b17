// The built-in variables with their Linux values.
#include <pwd.h>
#include <unistd.h>

#include <vector>

#include "desktop/desktop.h"
#include "fundel/paths.h"
#include "fundel/registry.h"
#include "text/system.h"
#include "vars/vars.h"

namespace {
constexpr const char* gpcVersionKey = "SOFTWARE\\Microsoft\\Windows\\CurrentVersion";
constexpr const char* gpcVersionKey32 = "SOFTWARE\\WOW6432Node\\Microsoft\\Windows\\CurrentVersion";

std::string sRegText(const char* key, const char* value) {
  std::string text;
  oGetRegValue(HKEY_LOCAL_MACHINE, key, value, text);
  return text;
}

std::string sUserName() {
  long size = sysconf(_SC_GETPW_R_SIZE_MAX);
  std::vector<char> buffer(size > 0 ? static_cast<std::size_t>(size) : 16384);
  passwd entry{};
  passwd* found = nullptr;
  if (getpwuid_r(geteuid(), &entry, buffer.data(), buffer.size(), &found) != 0 || !found) return {};
  return found->pw_name;
}

std::string sCurrentDirWithoutSlash() {
  std::string dir = sGetCurrentDir();
  if (dir.size() > 1 && dir.back() == '/') dir.pop_back();
  return dir;
}
}  // namespace

bool CSetupVarStore::SetBuiltInVars() {
  SetVar("Company", "Veltrona", false, false);
  SetVar("System", "", false, false);  // no Windows version name here
  SetVar("SystemDir", "/usr/lib", false, false);
  SetVar("WinDir", "", false, false);
  SetVar("WinUser", sUserName(), false, false);
  SetVar("ProgDir", sRegText(gpcVersionKey, "ProgramFilesDir"), false, false);
  SetVar("ProgDir32", sRegText(gpcVersionKey32, "ProgramFilesDir"), false, false);
  std::string common = sRegText(gpcVersionKey, "CommonFilesDir");
  SetVar("CommonDir", common.empty() ? "/usr/share" : common, false, false);
  SetVar("CDPath", sCurrentDirWithoutSlash(), false, false);
  SetVar("PlatformNT", "Yes", false, false);
  if (sGetVar("BrowserPriority").empty())
    SetVar("BrowserPriority", "Chrome, Firefox, Edge, Internet Explorer", false, false);
  if (sGetVar("BrowserPath").empty())
    SetVar("BrowserPath", sGetFirstInstalledBrowser(sGetVar("BrowserPriority")), false, false);
  return true;
}
