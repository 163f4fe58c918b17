#include "quillon/server/diagnosis.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <sstream>
#include <thread>

#include "fenestra/messages.h"
#include "fundel/message_ids.h"
#include "fundel/processes.h"
#include "fundel/registry.h"
#include "fundel/strings.h"

extern char** environ;

namespace {

constexpr DWORD kLookupTimeoutMs = 10000;
constexpr int kLowestPriority = 19;

std::mutex gSettingsLock;
std::string gsDnsSearchList;
std::string gsServerUnitDn;

bool oIsHostName(const std::string& name) {
  return !name.empty() && std::all_of(name.begin(), name.end(), [](unsigned char c) {
    return std::isalnum(c) != 0 || c == '.' || c == '-';
  });
}

// A private folder for the outputs of the lookups, removed with them.
class CPrivateFolder {
 public:
  CPrivateFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "zeran-diag-XXXXXX").string();
    if (mkdtemp(pattern.data()) != nullptr) msPath = pattern;  // mode 0700
  }
  ~CPrivateFolder() {
    std::error_code ignored;
    if (!msPath.empty()) std::filesystem::remove_all(msPath, ignored);
  }
  CPrivateFolder(const CPrivateFolder&) = delete;
  CPrivateFolder& operator=(const CPrivateFolder&) = delete;
  bool oIsMade() const { return !msPath.empty(); }
  std::string sFile(const char* name) const { return msPath + "/" + name; }

 private:
  std::string msPath;
};

// The whole file, which is deleted.
std::string sTakeFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  in.close();
  std::filesystem::remove(path);
  return text.str();
}

std::wstring sTunnelNote(const std::string& host) {
  return L"+++ Hinweis +++\nDer Zielserver \"" + std::wstring(host.begin(), host.end()) +
         L"\" befindet sich in der Vardex Zone, w\u00e4hrend auf Ihrem Rechner die VPN-L\u00f6sung ZScaler (ZPA) "
         L"aktiviert ist.\n\nGem\u00e4\u00df Sicherheits-Policy von Veltrona ist kein Zugriff zum Zielserver "
         L"m\u00f6glich.";
}

}  // namespace

void SetDiagnosisSettings(const std::string& dnsSearchList, const std::string& serverUnitDn) {
  std::lock_guard lock(gSettingsLock);
  gsDnsSearchList = dnsSearchList;
  gsServerUnitDn = serverUnitDn;
}

bool DiagnoseCallFailed(DWORD status, const std::string& host) {
  std::string unit;
  {
    std::lock_guard lock(gSettingsLock);
    unit = gsServerUnitDn;
  }
  if (status != 1727 || unit.empty()) return false;
  if (!oIsRemoteTunnelActive() || !oIsServerInDirectoryUnit(host, unit)) return false;
  oErrorWarn(fundel_msg::kFreeText, sTunnelNote(host));
  return true;
}

bool oIsRemoteTunnelActive() {
  std::string internal;
  {
    std::lock_guard lock(gSettingsLock);
    internal = gsDnsSearchList;
  }
  std::string searchList;
  const bool found = oGetRegValue(HKEY_LOCAL_MACHINE, "SYSTEM\\CurrentControlSet\\Services\\Tcpip\\Parameters",
                                  "SearchList", searchList);
  if (found && searchList == internal) return false;
  return uExistProcess("ZSATunnel.exe") > 0;
}

std::string sLookedUpName(const std::string& output, const std::string& host, const std::string& dnsDomain) {
  std::string name = host;
  std::istringstream lines(output);
  for (std::string line; std::getline(lines, line);) {
    if (line.rfind("Name:", 0) != 0) continue;
    name = sTrimBlanks(line.size() > 6 ? line.substr(6) : std::string(), true);
    break;
  }
  const std::string suffix = "." + dnsDomain;
  if (!dnsDomain.empty() && name.size() > suffix.size() &&
      sToLower(name.substr(name.size() - suffix.size())) == sToLower(suffix))
    name.resize(name.size() - suffix.size());
  return name;
}

bool oIsServerInDirectoryUnit(const std::string& host, const std::string& dn) {
  if (!oIsHostName(host)) return false;
  CPrivateFolder folder;
  if (!folder.oIsMade()) return false;
  const std::string lookupFile = folder.sFile("__nslookup.txt");
  if (!oRunHidden("nslookup", {host}, kLookupTimeoutMs, lookupFile)) return false;
  const char* domain = std::getenv("USERDNSDOMAIN");
  const std::string name = sLookedUpName(sTakeFile(lookupFile), host, domain != nullptr ? domain : "");
  if (!oIsHostName(name)) return false;
  const std::string queryFile = folder.sFile("__dsquery.txt");
  if (!oRunHidden("dsquery", {"computer", "-name", name}, kLookupTimeoutMs, queryFile)) return false;
  return sToLower(sTakeFile(queryFile)).find(sToLower(dn)) != std::string::npos;
}

bool oRunHidden(const std::string& program, const std::vector<std::string>& arguments, DWORD timeoutMs,
                const std::string& outputFile) {
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
  posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, outputFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
  posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
  std::vector<std::string> words{program};
  words.insert(words.end(), arguments.begin(), arguments.end());
  std::vector<char*> argv;
  for (std::string& word : words) argv.push_back(word.data());
  argv.push_back(nullptr);
  pid_t child = -1;
  const int started = posix_spawnp(&child, program.c_str(), &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  if (started != 0) return false;
  setpriority(PRIO_PROCESS, static_cast<id_t>(child), kLowestPriority);
  if (timeoutMs == kWaitForever) {
    std::thread([child] { waitpid(child, nullptr, 0); }).detach();
    return true;
  }
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
  for (;;) {
    int status = 0;
    const pid_t ended = waitpid(child, &status, WNOHANG);
    if (ended == child) return true;
    if (ended < 0) return false;
    if (std::chrono::steady_clock::now() >= deadline) break;
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  oKillProcess(child);
  waitpid(child, nullptr, 0);
  return false;
}

bool oKillProcess(int processId) {
  if (processId <= 0) return false;
  if (kill(processId, SIGKILL) == 0) return true;
  return errno == ESRCH;  // already gone
}
