// The software the installed system depends on or conflicts with: what the
// registry store records of it, and its installations on this system.
#include <dirent.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <map>
#include <vector>

#include "conditions/conditions.h"
#include "description/description.h"
#include "files/file_ops.h"
#include "messages/message_ids.h"
#include "probes/detect.h"
#include "registry/installer_registry.h"
#include "text/text.h"

namespace {
bool oKey(const std::string& key) { return oRegKeyExist(HKEY_LOCAL_MACHINE, key, 0); }

std::string sString(const std::string& key, const std::string& name) {
  std::string text;
  oReadRegString(HKEY_LOCAL_MACHINE, key, name, text, 0);
  StripTrailingNuls(text);
  return text;
}

bool oIsRunnableProgram(const std::string& path) { return oIsFile(path) && access(sSystemPath(path).c_str(), X_OK) == 0; }

std::vector<std::string> vFolderNames(const std::string& folder) {
  std::vector<std::string> names;
  if (DIR* dir = opendir(folder.c_str())) {
    while (dirent* entry = readdir(dir))
      if (entry->d_name[0] != '.') names.emplace_back(entry->d_name);
    closedir(dir);
  }
  return names;
}

// The program on PATH (below the system root).
std::string sOnPath(const std::string& program) {
  const char* path = std::getenv("PATH");
  std::vector<std::string> folders;
  StrSplit(folders, path ? path : "/usr/bin:/bin", ':');
  for (const std::string& folder : folders)
    if (!folder.empty() && oIsRunnableProgram(folder + "/" + program)) return folder + "/" + program;
  return {};
}

// The program of the Exec line of a desktop entry named after it.
std::string sFromDesktopEntry(const std::string& program) {
  for (const char* folder : {"/usr/share/applications", "/usr/local/share/applications"}) {
    std::ifstream in(sSystemPath(std::string(folder) + "/" + program + ".desktop"));
    for (std::string line; std::getline(in, line);)
      if (line.rfind("Exec=", 0) == 0) {
        const std::string command = line.substr(5, line.find(' ', 5) - 5);
        return command.find('/') == std::string::npos ? sOnPath(command) : command;
      }
  }
  return {};
}

std::string sStripExe(const std::string& program) {
  return oEndsWithNoCase(program.c_str(), ".exe") ? program.substr(0, program.size() - 4) : program;
}

constexpr const char* gpcDb2Root = "/opt/ibm/db2";
}  // namespace

bool oIsApachePresent() {
  for (const char* key : {"SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\App Paths\\Apache.exe",
                          "SOFTWARE\\Apache Group\\Apache", "SYSTEM\\CurrentControlSet\\Services\\Apache"})
    if (oKey(key)) return true;
  for (const char* process : {"Apache.exe", "apache2", "httpd"})
    if (rSystemFacts().countProcesses(process) > 0) return true;
  return false;
}

bool oIsIndexServicePresent(bool& windowsSearch) {
  windowsSearch = oHasWindowsSearch();
  return false;
}

std::string sGetAcrobatVersion() {
  const std::pair<HKEY, const char*> keys[] = {{HKEY_LOCAL_MACHINE, "SOFTWARE\\Adobe\\Acrobat"},
                                               {HKEY_LOCAL_MACHINE, "SOFTWARE\\Adobe\\Acrobat Reader"},
                                               {HKEY_CURRENT_USER, "Software\\ADOBE\\Acrobat"},
                                               {HKEY_CURRENT_USER, "Software\\ADOBE\\Acrobat Reader"},
                                               {HKEY_CURRENT_USER, "Software\\ADOBE\\Adobe Acrobat"},
                                               {HKEY_LOCAL_MACHINE, "SOFTWARE\\Adobe\\Adobe Acrobat"}};
  std::vector<std::string> versions;
  for (const auto& [root, key] : keys) oGetRegSubKeys(root, key, versions, 0);
  for (std::string& version : versions)
    if (version == "DC") version = "15.0";
  const int highest = iHighestVersion(versions);
  return highest < 0 ? "0.0" : versions[highest];
}

std::string sGetAppPath(const std::string& program) {
  const std::string registered = sString("SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\App Paths\\" + program, "");
  if (!registered.empty()) return registered;
  const std::string onPath = sOnPath(sStripExe(program));
  return onPath.empty() ? sFromDesktopEntry(sStripExe(program)) : onPath;
}

std::string sGetDB2ServiceName() {
  for (const char* service : {"DB2-0", "DB2"})
    if (oKey(std::string("SYSTEM\\CurrentControlSet\\Services\\") + service)) return service;
  for (const char* unit : {"db2fmcd", "db2"})
    if (rSystemFacts().serviceExists(unit)) return unit;
  return {};
}

std::string sGetDB2Version() {
  const std::string copies = "SOFTWARE\\IBM\\DB2\\InstalledCopies";
  const std::string copy = sString(copies, "defaultClientInterfaceCopy");
  if (!copy.empty()) {
    const std::string key = copies + "\\" + copy + "\\CurrentVersion";
    const std::string version = sString(key, "Version");
    if (version.empty()) return {};
    return version + "." + sString(key, "Release") + "." + sString(key, "Modification") + "." +
           sString(key, "Fix Level");
  }
  // An installation below /opt/ibm/db2 is named after its version ("V11.5").
  std::vector<std::string> versions;
  for (const std::string& name : vFolderNames(sSystemPath(gpcDb2Root)))
    if (name.size() > 1 && (name[0] == 'V' || name[0] == 'v')) versions.push_back(name.substr(1));
  const int highest = iHighestVersion(versions);
  return highest < 0 ? std::string() : versions[highest];
}

std::string sGetDotNetVersion() {
  const std::string ndp = "SOFTWARE\\Microsoft\\NET Framework Setup\\NDP";
  DWORD release = 0;
  if (oReadRegDWord(HKEY_LOCAL_MACHINE, ndp + "\\v4\\Full", "Release", release, 0)) {
    static const std::map<DWORD, const char*> versions = {
        {378389, "4.5"},   {378675, "4.5.1"}, {378758, "4.5.1"}, {379893, "4.5.2"}, {393295, "4.6"},
        {393297, "4.6"},   {394254, "4.6.1"}, {394271, "4.6.1"}, {394802, "4.6.2"}, {394806, "4.6.2"},
        {460798, "4.7"},   {460805, "4.7"},   {461308, "4.7.1"}, {461310, "4.7.1"}, {461808, "4.7.2"},
        {461814, "4.7.2"}, {528040, "4.8"},   {528049, "4.8"},   {528209, "4.8"},   {528372, "4.8"},
        {528449, "4.8"},   {533320, "4.8.1"}, {533325, "4.8.1"}, {533509, "4.8.1"}};
    if (auto found = versions.find(release); found != versions.end()) return found->second;
    if (release > 533509) return "4.8.1";
  }
  const std::string version = sString(ndp + "\\v4\\Full", "Version");
  if (const std::size_t dot = version.find('.'); dot != std::string::npos) return version.substr(0, version.find('.', dot + 1));
  for (const auto& [key, name] : {std::pair{"\\v4.0", "4.0"}, {"\\v3.5", "3.5"}, {"\\v3.0", "3.0"}, {"\\v2.0.50727", "2.0"}}) {
    DWORD install = 0;
    if (oReadRegDWord(HKEY_LOCAL_MACHINE, ndp + key, "Install", install, 0) && install == 1) return name;
  }
  return "0.0";
}

MsgId uFindSqlServer(const std::string& /*minimum*/, std::string& sqlcmdFolder, std::string& instance,
                        std::string& instanceName, std::string& service) {
  constexpr const char* unit = "mssql-server";
  if (!oIsFile("/opt/mssql/bin/sqlservr")) return msg::uSqlServerTooOld;
  if (!rSystemFacts().serviceRunning(unit) && !rSystemFacts().startService(unit)) return msg::uSqlServerNotRunning;
  std::string sqlcmd = sOnPath("sqlcmd");
  if (sqlcmd.empty())
    for (const std::string& tools : vFolderNames(sSystemPath("/opt")))
      if (tools.rfind("mssql-tools", 0) == 0 && oIsRunnableProgram("/opt/" + tools + "/bin/sqlcmd"))
        sqlcmd = "/opt/" + tools + "/bin/sqlcmd";
  if (sqlcmd.empty()) return msg::uSqlcmdMissing;
  sqlcmdFolder = sqlcmd.substr(0, sqlcmd.rfind('/'));
  instance = "LOCALHOST";
  instanceName.clear();
  service = unit;
  return msg::uNoError;
}

int iGetSqlLoginMode(const std::string& text) {
  const std::size_t separator = text.find_first_of("\\/");
  std::string host = separator == std::string::npos ? std::string() : text.substr(0, separator);
  std::string name = separator == std::string::npos ? text : text.substr(separator + 1);
  // A bare host names the default instance, which has a key of its own.
  if (separator == std::string::npos && (name == "." || oEqualNoCase(name, "localhost"))) {
    host = name;
    name = "MSSQLSERVER";
  }
  if (!host.empty() && host != "." && !oEqualNoCase(host, "localhost")) return 0;
  const std::string base = "SOFTWARE\\Microsoft\\Microsoft SQL Server\\";
  const std::string id = sString(base + "Instance Names\\SQL", name);
  DWORD mode = 0;
  if (id.empty() || !oReadRegDWord(HKEY_LOCAL_MACHINE, base + id + "\\MSSQLServer", "LoginMode", mode, 0)) return 0;
  return mode == 1 || mode == 2 ? static_cast<int>(mode) : 0;
}
