// The system probes of the set-up description's conditions, by name.
#include <unistd.h>

#include <cstdlib>

#include "commands/commands.h"
#include "commands/operations.h"
#include "conditions/conditions.h"
#include "description/description.h"
#include "entry/command_line.h"
#include "fenestra/messages.h"
#include "fundel/convert.h"
#include "messages/message_ids.h"
#include "messages/messages.h"
#include "probes/detect.h"
#include "progress/progress.h"
#include "registry/odbc_access.h"
#include "run/run.h"
#include "text/file_content.h"
#include "text/text.h"
#include "tls/tls.h"
#include "vars/vars.h"

namespace {
constexpr UINT guRetryCancel = 0x05;
constexpr int giRetry = 4;
constexpr const wchar_t* gpcBoxCaption = L"Veltrona\u00ae Setup";

void SetVar(const std::string& name, const std::string& value) {
  if (CSetupVarStore* store = pGetSetupVars()) store->SetVar(name, value, false, false);
}
void SetYesNo(const std::string& name, bool yes) { SetVar(name, yes ? "Yes" : "No"); }

// Another set-up or uninstall program than this process.
unsigned uOtherSetups() {
  unsigned count = rSystemFacts().countProcesses("zeran-setup") + rSystemFacts().countProcesses("purgo");
  char self[4096];
  const ssize_t length = readlink("/proc/self/exe", self, sizeof self - 1);
  const std::string name = length > 0 ? std::string(self, length).substr(std::string(self, length).rfind('/') + 1) : "";
  if ((name == "zeran-setup" || name == "purgo") && count > 0) --count;
  return count;
}

bool oSetupProbe(const std::string&) {
  while (uOtherSetups() > 0) {
    if (oIsSilent()) return ReportError(msg::uOtherSetupRunning);
    const std::wstring text = sMultiByteToWString(sGetMsgTextUtf8(msg::uOtherSetupRunningFinish, ""));
    if (MessageBoxExW(text.c_str(), gpcBoxCaption, MB_ICONINFORMATION | guRetryCancel, uGetSetupBoxLanguage()) != giRetry) return false;
  }
  return true;
}

bool oSetupTypeProbe(const std::string&) {
  const SSetupInfo& info = rGetSetupInfo();
  switch (eGetInstState()) {
    case eInstState::Install: SetVar("SetupType", "Inst"); return true;
    case eInstState::Installed: SetVar("SetupType", "UnInst"); return true;
    case eInstState::Update: SetVar("SetupType", "Update"); return true;
    case eInstState::Patch: SetVar("SetupType", "Patch"); return true;
    case eInstState::UpdateRefused:
      return info.sInstalledVersion.empty() ? ReportError(msg::uUpdateNeedsVersion, info.sRequiredVersion)
                                            : ReportError(msg::uUpdateNeedsVersionInstalled, info.sRequiredVersion, info.sInstalledVersion);
    case eInstState::NewerInstalled: return ReportError(msg::uInstalledIsNewer);
    case eInstState::LogMissing: {
      if (!oIsSilent()) {
        std::string language = "en";
        if (const CSetupVarStore* store = pGetSetupVars()) store->oGetVar("Language", language);
        const std::wstring text = sMultiByteToWString(sGetMsgTextUtf8(msg::uFaultyInstallation, info.sInstalledVersion, language.c_str()));
        if (MessageBoxExW(text.c_str(), L"Setup", MB_ICONQUESTION | MB_YESNO, uGetSetupBoxLanguage()) != IDYES) return false;
      }
      SetVar("SetupType", "Inst");
      return true;
    }
    default: return false;
  }
}

bool oSpaceUpdateProbe(const std::string&) {
  NeededSpaceTable needed;
  CalcNeededSpace(&needed, false);
  for (const auto& [mount, free] : GetDiskFreeMB(needed))
    if (free != -1 && static_cast<long long>(needed[mount]) >= free) return ReportError(msg::uNoSpaceForUpdate, mount);
  return true;
}

bool oSqlServerProbe(const std::string& minimum) {
  std::string folder, instance, name, service;
  const MsgId result = uFindSqlServer(minimum, folder, instance, name, service);
  if (result != msg::uNoError) return ReportError(result, minimum);
  SetVar("MSSQLPath", folder);
  SetVar("MSSQLInstance", instance);
  SetVar("MSSQLInstanceName", name);
  SetVar("MSSQLService", service);
  return true;
}

bool oSqlAuthModeProbe(const std::string& argument) {
  const std::string mode = sToLowerCopy(argument);
  if (mode != "mixed" && mode != "windows")
    return ReportError(msg::uParamValueInvalid, "SQLServerAuthMode", argument, "{Mixed, Windows}");
  const CSetupVarStore* store = pGetSetupVars();
  if ((!store || !store->oHasVar("MSSQLInstance")) && !oSqlServerProbe("")) return false;
  const std::string instance = sGetSetupVar("MSSQLInstance");
  const int found = iGetSqlLoginMode(instance);
  if (found == (mode == "mixed" ? 2 : 1)) return true;
  if (found == 0) {
    ReportError(msg::uSqlServerAuthModeUnknown, instance, argument);
    return true;
  }
  return ReportError(msg::uSqlServerAuthMode, instance, argument);
}

bool oDb2Probe(const std::string& minimum) {
  const std::string version = sGetDB2Version();
  if (version.empty()) return ReportError(msg::uNoDb2);
  if (iCompareVersions(version, minimum) < 0) return ReportError(msg::uDb2VersionMismatch, version, minimum);
  SetVar("DB2Version", version);
  return true;
}

bool oPlatformProbe(const std::string& platform) {
  std::string name;
  int servicePack = 0;
  GetWindowsVersionName(name, servicePack);
  if (platform == "NT")
    return oIsWinNT() || ReportError(msg::uWrongOperatingSystem, "Windows NT, Windows 2000, Windows XP, Windows Vista, Windows 7, Windows 8");
  if (platform == "NT50")
    return (oIsWinNT() && name != "WinNT") ||
           ReportError(msg::uWrongOperatingSystem, "Windows 2000, Windows XP, Windows Vista, Windows 7, Windows 8");
  if (platform == "9x") return !oIsWinNT() || ReportError(msg::uWrongOperatingSystem, "Windows 95, Windows 98, Windows ME");
  if (platform == "NotWin95")
    return name != "Win95" || ReportError(msg::uWrongOperatingSystem, "Windows 98, Windows ME, Windows NT, Windows 2000, Windows XP");
  return ReportError(msg::uWrongOperatingSystem, "'Unknown'");
}

bool oFindFreePortsProbe(const std::string& argument) {
  const int wanted = std::atoi(argument.c_str());
  std::set<int> ports;
  if (!oPickFreePorts(ports, wanted, false)) return false;
  int index = 0;
  for (int port : ports) SetVar("FreePort" + std::to_string(++index), std::to_string(port));
  return true;
}

bool oVersionAtLeast(const std::string& found, const std::string& minimum, MsgId message) {
  return iCompareVersions(found, minimum) >= 0 || ReportError(message, minimum);
}

std::map<std::string, ProbeFunc> mProbes() {
  return {
      {"AccessODBC", [](const std::string&) { return oFindAccessOdbcDriver(nullptr) || ReportError(msg::uNoAccessDriver); }},
      {"AcroRead", [](const std::string& minimum) { return oVersionAtLeast(sGetAcrobatVersion(), minimum, msg::uAcrobatTooOld); }},
      {"Admin", [](const std::string&) { return oIsUserAdmin() || ReportError(msg::uNoAdminRights); }},
      {"Apache", [](const std::string&) { return !oIsApachePresent() || ReportError(msg::uApacheConflict, rGetSetupInfo().sCompany); }},
      {"DB2", oDb2Probe},
      {"DB2Service",
       [](const std::string&) {
         const std::string service = sGetDB2ServiceName();
         if (service.empty()) return ReportError(msg::uNoDb2Service);
         SetVar("DB2Service", service);
         return true;
       }},
      {"DotNet", [](const std::string& minimum) { return oVersionAtLeast(sGetDotNetVersion(), minimum, msg::uDotNetTooOld); }},
      {"FileContentExpr", [](const std::string& expression) { return !sFileContentExpression(expression).empty(); }},
      {"FilesInUse",
       [](const std::string&) {
         SetYesNo("FilesInUse", oCheckBlockedFiles());
         return true;
       }},
      {"FindFreePorts", oFindFreePortsProbe},
      {"IndexServer",
       [](const std::string&) {
         bool windowsSearch = false;
         return oIsIndexServicePresent(windowsSearch) || ReportError(windowsSearch ? msg::uSearchServiceMissing : msg::uIndexServiceMissing);
       }},
      {"IsOtherSetupRunning", oSetupProbe},
      {"MSSQLServer", oSqlServerProbe},
      {"Platform", oPlatformProbe},
      {"SQLServer", oSqlServerProbe},
      {"SQLServerAuthMode", oSqlAuthModeProbe},
      {"Setup", oSetupProbe},
      {"SetupType", oSetupTypeProbe},
      {"SmallFont", [](const std::string&) { return oHasSmallFonts() || ReportError(msg::uBigFonts); }},
      {"SpaceUpdate", oSpaceUpdateProbe},
      {"TCPIP", [](const std::string&) { return oIsTcpIpInstalled() || ReportError(msg::uNoTcpIpDriver); }},
      {"TomcatVX",
       [](const std::string&) {
         std::string folder;
         const bool found = oGetTomcatVXPath(gpcMakerKeyWord, folder);
         SetYesNo("TomcatVX", found);
         SetVar("TomcatPath", found ? folder : std::string());
         SetYesNo("TomcatSameProd", oIsTomcatVXSameProduct(gpcMakerKeyWord));
         return true;
       }},
      {"TomcatVXUsed",
       [](const std::string&) {
         SetYesNo("TomcatVXUsed", oIsTomcatVXUsed(gpcMakerKeyWord));
         return true;
       }},
      {"WinSearch",
       [](const std::string&) {
         SetYesNo("WinSearch", oHasWindowsSearch());
         return true;
       }},
  };
}

// The table is filled when the library loads.
const bool goProbesRegistered = (RegisterSystemProbes(), true);
}  // namespace

void RegisterSystemProbes() {
  for (auto& [name, probe] : mProbes()) SystemProbeTable()[name] = std::move(probe);
}
