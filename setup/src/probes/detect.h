// What the installer finds out about the computer: folders, the system, the
// screen, rights, free space per file system, TCP ports and the network, and
// the software the installed system depends on or conflicts with.
//
// The facts that come from outside the registry store and the system root
// go through `rSystemFacts()`, so that tests can put fakes in their place.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <set>
#include <string>

#include "fundel/message_id.h"

struct SSystemFacts {
  std::function<bool()> isAdmin;         // effective user id 0
  std::function<int()> screenDpiX;       // logical dots per inch of the primary screen (Qt)
  std::function<bool()> networkUp;       // an IPv4 or IPv6 interface other than loopback is up
  std::function<unsigned(const std::string& pattern)> countProcesses;  // by name, LIKE pattern
  std::function<bool(const std::string& unit)> serviceExists;
  std::function<bool(const std::string& unit)> serviceRunning;
  std::function<bool(const std::string& unit)> startService;
};
SSystemFacts& rSystemFacts();
// Puts the real sources back.
void ResetSystemFacts();

// --- the system -------------------------------------------------------------------
// The name of the running Windows: always empty here, service pack 0.
void GetWindowsVersionName(std::string& name, int& servicePack);
bool oIsWinNT();  // true: the platform counts as the NT one
unsigned uGetWindowsDir(std::string& folder);  // no Windows folder: 0, empty
// The store's ProgramFilesDir (native and 32-bit view), "/opt" without one.
bool oGetProgramFilesDir(std::string& folder);
bool oGetProgramFilesDir32(std::string& folder);
// The store's CommonFilesDir; false and empty without one.
bool oGetCommonFilesDir(std::string& folder);
bool oHasWindowsSearch();  // false
bool oHasSmallFonts();     // 96 dots per inch
bool oIsUserAdmin();
bool oIsTcpIpInstalled();

// --- disks ---------------------------------------------------------------------------
// The free MiB of the caller on each mount point of the table (-1 when it
// cannot be measured).
std::map<std::string, long long> GetDiskFreeMB(const std::map<std::string, std::uint64_t>& mountPoints);
// True when the folder path (below the system root) can be created; removes
// again only the folders it created.
bool oCanCreateFolder(const std::string& path);

// --- ports -----------------------------------------------------------------------------
// Adds the local port of every row of /proc/net/tcp and tcp6; false when
// neither can be read.
bool oGetUsedTcpPorts(std::set<int>& ports);
bool oIsPortFree(int port);
// Adds free ports (80 and 8007 first when asked, then 8001 up, never a
// reserved one) until the set holds `wanted`.
bool oPickFreePorts(std::set<int>& ports, int wanted, bool webPortsFirst);
bool oIsValidIPv4(const std::string& text);
// First character a digit 1 to 9 and a dot somewhere: meant as an address.
bool oLooksLikeIPv4(const std::string& text);
// Not empty and only the letters a-z, A-Z, the digits, "-" and ".".
bool oIsValidHostName(const std::string& text);
// Not empty and neither blank nor tab.
bool oHasNoBlanks(const std::string& text);
// Digits only, 1 to 65535.
bool oIsValidPort(const std::string& text);

// --- installed software ----------------------------------------------------------------
bool oIsApachePresent();
bool oIsIndexServicePresent(bool& windowsSearch);  // no indexing service here: false
std::string sGetAcrobatVersion();                  // "0.0" when none
// The program's App Paths entry, else its path on PATH, else the program of
// a desktop entry of that name; empty when none.
std::string sGetAppPath(const std::string& program);
std::string sGetDB2ServiceName();
std::string sGetDB2Version();
std::string sGetDotNetVersion();  // "0.0" when none
// 40059 found (folder of sqlcmd, instance, instance name, service), else
// 40003, 40040 or 40041.
MsgId uFindSqlServer(const std::string& minimum, std::string& sqlcmdFolder, std::string& instance,
                        std::string& instanceName, std::string& service);
int iGetSqlLoginMode(const std::string& instance);  // 1 Windows, 2 mixed, 0 unknown
void StripTrailingNuls(std::string& text);

// --- the probes ----------------------------------------------------------------------------
// Fills SystemProbeTable with every probe (done when the library loads).
void RegisterSystemProbes();
