// The initialisation of the user-interface thread: the set-up description,
// the language file, the installed version and the installation state.
#include <limits.h>
#include <stdlib.h>
#include <strings.h>
#include <unistd.h>

#include <optional>

#include "messages/message_ids.h"
#include "commands/operations.h"
#include "fundel/convert.h"
#include "fundel/files.h"
#include "fundel/paths.h"
#include "fundel/registry.h"
#include "entry/command_line.h"
#include "conditions/conditions.h"
#include "description/description.h"
#include "entry/entry.h"
#include "log/inst_log.h"
#include "description/language.h"
#include "messages/messages.h"
#include "run/run.h"
#include "text/system.h"
#include "vars/vars.h"
#include "entry/verbose_log.h"

namespace {

struct SDescriptionState {
  eInstState eState = eInstState::None;
  SSetupInfo info;
  CXmlDocument setupDocument;
  CXmlDocument instLogDocument;
  CXmlNode setupRoot;
  CXmlNode activeSection;
  CXmlNode instLogRoot;
  int iDeferredExitCode = 0;
};

SDescriptionState& rState() {
  static SDescriptionState state;
  return state;
}

// The folder of the first token of the process command line; the current
// folder when it names none.
std::string sProgramFolderOfCommandLine() {
  const std::string line = sGetProcessCommandLine();
  std::size_t start = line.find_first_not_of(" \t");
  std::string token;
  if (start != std::string::npos) {
    if (line[start] == '"') {
      std::size_t end = line.find('"', start + 1);
      token = line.substr(start + 1, end == std::string::npos ? std::string::npos : end - start - 1);
    } else {
      token = line.substr(start, line.find(' ', start) - start);
    }
  }
  std::size_t slash = token.find_last_of("/\\");
  std::string folder = slash == std::string::npos ? std::string() : token.substr(0, slash);
  return folder.empty() ? sGetCurrentDir() : folder;
}

bool oChangeToFolder(const std::string& folder) {
  return chdir(sSystemPath(folder).c_str()) == 0 || ReportError(msg::uPathMissing, folder);
}

std::string sResolved(const std::string& path) {
  char resolved[PATH_MAX];
  return realpath(path.c_str(), resolved) ? std::string(resolved) : path;
}

// A notice waits until the command line has opened the verbose log and set
// the language.
struct SPendingNotice {
  eRunNotice eNotice;
  std::string sProduct, sFolder;
};
std::optional<SPendingNotice> gPendingNotice;
// A silent run on the installed version without -Remove: it says so and
// ends without a change.
std::optional<SPendingNotice> gKeptInstalled;

// The run becomes the removal by the loaded install log (the active
// section): its saved parameters replace the current values, the folder
// becomes the current one, and a notice, when given, tells the user.
bool oTakeOverAsRemoval(SDescriptionState& state, CSetupVarStore& store, std::optional<eRunNotice> notice,
                        bool& done) {
  if (!oChangeToFolder(store.sGetVar("InstPath"))) {
    done = true;
    return false;
  }
  state.eState = eInstState::None;
  ReadSetupParams();  // in state None: every saved value replaces the current one
  state.eState = eInstState::Installed;
  const SSetupInfo& info = state.info;
  const std::string product =
      info.sProductName + (info.sInstalledVersion.empty() ? std::string() : " " + info.sInstalledVersion);
  if (notice) gPendingNotice = SPendingNotice{*notice, product, store.sGetVar("InstPath")};
  return true;
}

// A start from an installation folder: its description and install log.
bool oLocateInInstallFolder(CSetupVarStore& store) {
  const std::string folder = sProgramFolderOfCommandLine();
  store.SetVar("InstPath", folder, false, false);
  if (chdir(folder.c_str()) != 0) return ReportError(msg::uPathMissing, folder);
  if (!oFileExist(gpcSetupXml)) return ReportError(msg::uFileMissing, folder + "/" + gpcSetupXml);
  if (!oFileExist("InstLog.xml")) return ReportError(msg::uFileMissing, folder + "/InstLog.xml");
  return true;
}

// The identity fields; false after 40102 for the first missing required one.
bool oReadIdentity(const CXmlNode& root, SSetupInfo& info, std::string& instPath) {
  auto text = [&root](const wchar_t* path) { return sNodeText(root.selectSingleNode(path)); };
  info.sProduct = text(L"Product");
  info.sProductName = text(L"ProductName");
  if (info.sProductName.empty()) info.sProductName = info.sProduct;
  info.sProductOld = text(L"ProductOld|OldProduct");
  info.sCompany = text(L"Company");
  info.sInfoUrl = text(L"URLInfoAbout");
  info.sSupportMail = text(L"SupportMail");
  gProductData.sSetupVersion = text(L"Version");
  CXmlNode mainVersion = root.selectSingleNode(L"MainVersion");
  gProductData.sMainVersion = sNodeText(mainVersion);
  gProductData.sMainVersionPrefix = mainVersion ? sToString(mainVersion.sGetAttribute(L"prefix")) : std::string();
  gProductData.sPatchNo = text(L"PatchNo");
  CXmlNode snapshot = root.selectSingleNode(L"Snapshot");
  gProductData.sSnapshot = sNodeText(snapshot);
  if (snapshot && gProductData.sSnapshot.empty()) gProductData.sSnapshot = "- no version date -";
  instPath = text(L"Default/InstPath");
  const std::pair<const std::string*, const char*> required[] = {
      {&info.sProduct, "<Product>"}, {&info.sCompany, "<Company>"}, {&gProductData.sSetupVersion, "<Version>"},
      {&instPath, "<InstPath>"}};
  for (const auto& [value, name] : required)
    if (value->empty()) return ReportError(msg::uMustBeProvided, name, gpcSetupXml);
  return true;
}

// A new computer: Install, else the only Patch or Update section.
bool oChooseForNewComputer(SDescriptionState& state, bool& done) {
  state.activeSection = state.setupRoot.selectSingleNode(L"Install");
  if (state.activeSection) {
    state.eState = eInstState::Install;
    return true;
  }
  done = true;
  CXmlNode other = state.setupRoot.selectSingleNode(L"Patch|Update");
  if (!other) return ReportError(msg::uMustBeProvided, "<Update> | <Patch>", gpcSetupXml);
  state.info.sRequiredVersion = sToString(other.sGetAttribute(L"RequiredVer"));
  if (other.sBaseName() == L"Patch") {
    state.activeSection = other;
    state.eState = eInstState::Patch;
    return true;
  }
  if (!state.info.sRequiredVersion.empty()) {
    state.activeSection = other;
    state.info.sInstalledVersion.clear();
    state.eState = eInstState::UpdateRefused;
    return true;
  }
  return ReportError(msg::uMustBeProvided, "<Install>", gpcSetupXml);
}

// An installed version: its install log, then Update, Patch, Installed or
// NewerInstalled.
bool oChooseForInstalledVersion(SDescriptionState& state, CSetupVarStore& store, const std::string& folder,
                                bool removalAsked, bool& done) {
  SSetupInfo& info = state.info;
  store.SetVar("InstPath", folder, false, false);
  info.sInstLogPath = sAddBaseToPath(folder, std::string("InstLog.xml"));
  const std::string logFile = sSystemPath(info.sInstLogPath);
  if (access(logFile.c_str(), F_OK) != 0) {  // a UTF-8 path as it stands
    // The code stands only when the run fails; a successful run ends with 0.
    state.eState = eInstState::LogMissing;
    state.iDeferredExitCode = static_cast<int>(msg::uFileMissing);
    if (oIsVerboseLogOpen())
      WriteVerboseLog("Error Message: \"" + sGetMsgText(msg::uFileMissing, info.sInstLogPath) + "\"\r\n");
    state.activeSection = state.setupRoot.selectSingleNode(L"Install");
    return true;
  }
  const bool interrupted = RepairInstLogEnd(logFile);
  if (!oLoadXmlFile(state.instLogDocument, logFile)) {
    done = true;
    return oLoadXml(state.instLogDocument, info.sInstLogPath);
  }
  state.instLogRoot = state.instLogDocument.asNode().selectSingleNode(L"InstLog");
  state.activeSection = state.instLogRoot;
  // A removal that was killed: whatever version this set-up is, the run
  // finishes it.
  if (state.instLogRoot && oHasRemovalJournal(folder))
    return oTakeOverAsRemoval(state, store, eRunNotice::RemovalFinished, done);
  // A run that ended without closing its log (killed): whatever version this
  // set-up is, the run undoes what the log records.
  if (interrupted && state.instLogRoot) return oTakeOverAsRemoval(state, store, eRunNotice::InterruptedUndone, done);
  CXmlNode patch = state.setupRoot.selectSingleNode(L"Patch");
  const int order = iCompareVersions(gProductData.sSetupVersion, info.sInstalledVersion);
  if (order > 0 || patch) {
    done = true;
    if (patch && order != 0) return ReportError(msg::uPatchVersion, gProductData.sSetupVersion, info.sInstalledVersion);
    state.activeSection = patch ? patch : state.setupRoot.selectSingleNode(L"Update");
    if (!state.activeSection) return ReportError(msg::uMustBeProvided, "<Update>", gpcSetupXml);
    state.eState = patch ? eInstState::Patch : eInstState::Update;
    info.sRequiredVersion = sToString(state.activeSection.sGetAttribute(L"RequiredVer"));
    if (!info.sRequiredVersion.empty() && iCompareVersions(info.sRequiredVersion, info.sInstalledVersion) > 0) {
      state.eState = eInstState::UpdateRefused;
      return true;
    }
    if (!state.instLogRoot) return ReportError(msg::uMustBeProvided, "<InstLog>", info.sInstLogPath);
    ReadSetupParams();
    done = false;
    return true;
  }
  if (order < 0) {
    state.eState = eInstState::NewerInstalled;
    done = true;
    return true;
  }
  // The same version again: the removal. The wizard asks on its pages; a
  // silent run from elsewhere than the installation removes it only when
  // -Remove asks for it (and says what it does), else it says that the
  // version is installed and ends: a medium run again to finish an update
  // that had in fact finished must not cost the product.
  const bool installedCopy = sResolved(sGetModuleDir()) == sResolved(sSystemPath(folder));
  if (oIsSilent() && !installedCopy && !removalAsked) {
    state.eState = eInstState::Installed;
    gKeptInstalled = SPendingNotice{eRunNotice::InstalledRemoved,
                                    info.sProductName + (info.sInstalledVersion.empty() ? "" : " " + info.sInstalledVersion),
                                    folder};
    return true;
  }
  return oTakeOverAsRemoval(state, store, oIsSilent() && !installedCopy ? eRunNotice::InstalledRemoved
                                                                         : std::optional<eRunNotice>(),
                            done);
}

// The installation folder holds the journal of an update that was killed:
// the run brings the installation back to one version (the one before, or
// the update's when it was complete), says so and ends.
bool oRecoverUpdateAndEnd(SDescriptionState& state, CSetupVarStore& store, const SCmdLine& cmdLine,
                          const std::string& folder) {
  oApplyCommandLine(cmdLine);  // the verbose log, the code file
  store.SetVar("InstPath", folder, false, false);
  state.info.sInstLogPath = sAddBaseToPath(folder, std::string(gpcInstLogName));
  const eUpdateRecovery recovery = eRecoverInterruptedUpdate(folder);
  TellRunNotice(sRunNoticeText(recovery == eUpdateRecovery::Finished ? eRunNotice::UpdateFinished
                                                                      : eRunNotice::UpdateRolledBack,
                               state.info.sProductName, folder));
  SetExitCode(static_cast<int>(msg::uText));
  return false;
}

// An installation folder's log that no registered product owns: the leftover
// of a run that was killed before it registered the product, or while it
// removed it (its journal beside the log says so). The run undoes it.
bool oTakeOverLeftoverLog(SDescriptionState& state, CSetupVarStore& store) {
  const std::string folder = store.sGetVar("InstPath");
  if (folder.empty()) return true;
  const std::string logPath = sAddBaseToPath(folder, std::string(gpcInstLogName));
  const std::string logFile = sSystemPath(logPath);
  if (access(logFile.c_str(), F_OK) != 0) return true;
  if (!oCheckLogFileSafe(logFile)) return false;
  RepairInstLogEnd(logFile);
  if (!oLoadXmlFile(state.instLogDocument, logFile)) return oLoadXml(state.instLogDocument, logPath);
  state.instLogRoot = state.instLogDocument.asNode().selectSingleNode(L"InstLog");
  if (!state.instLogRoot) return ReportError(msg::uMustBeProvided, "<InstLog>", logPath);
  state.activeSection = state.instLogRoot;
  state.info.sInstLogPath = logPath;
  state.eState = eInstState::None;
  bool done = false;
  return oTakeOverAsRemoval(state, store,
                            oHasRemovalJournal(folder) ? eRunNotice::RemovalFinished : eRunNotice::InterruptedUndone, done);
}
}  // namespace

eInstState eGetInstState() { return rState().eState; }
void SetInstState(eInstState state) { rState().eState = state; }
SSetupInfo& rGetSetupInfo() { return rState().info; }
SProductData gProductData;
CXmlNode GetSetupRoot() { return rState().setupRoot; }
CXmlNode GetActiveSection() { return rState().activeSection; }
CXmlNode GetInstLogRoot() { return rState().instLogRoot; }
int iGetDeferredExitCode() { return rState().iDeferredExitCode; }
void ResetSetupDescription() {
  rState() = SDescriptionState{};
  gProductData = SProductData{};
}

bool oInitSetup() {
  if (pGetSetupVars()) return true;
  gPendingNotice.reset();
  gKeptInstalled.reset();
  SCmdLine cmdLine;
  oParseCommandLine(cmdLine, sGetProcessCommandLine(), '-');
  DecideSilentMode(cmdLine);
  // The exit-code file is known before anything can fail, so that an early
  // failure still leaves its code there.
  for (const auto& [name, value] : cmdLine.mOptions)
    if (strcasecmp(name.c_str(), "logFile") == 0) SetExitCodeFile(value);
  std::string programFiles;
  oGetRegValue(HKEY_LOCAL_MACHINE, "SOFTWARE\\Microsoft\\Windows\\CurrentVersion", "ProgramFilesDir", programFiles);

  CSetupVarStore& store = CreateSetupVarStore();
  // Messages before the language file is read speak the user's language, or
  // the one the command line names.
  std::string language = pcByUserLanguage("de", "en");
  for (const auto& [name, value] : cmdLine.mOptions)
    if (strcasecmp(name.c_str(), "Language") == 0 && !value.empty()) language = value;
  for (const auto& [name, value] : {std::pair<const char*, std::string>{"Language", language},
                                    {"InstType", "Inst"},
                                    {"ComputerName", sGetComputerName()},
                                    {"ProgDir", programFiles},
                                    {"Languages", ""}})
    store.SetVar(name, value, false, false);
  store.SetBuiltInVars();
  // One installer at a time below a root: before anything is read or changed.
  if (!oTakeSetupLockOrAsk()) return false;
  ResetSetupDescription();
  SDescriptionState& state = rState();

  if (!oFileExist(gpcSetupXml) && !oLocateInInstallFolder(store)) return false;
  if (!oReadSetupDefaults() || !oLoadLanguageFiles()) return false;
  if (!oLoadXmlFile(state.setupDocument, gpcSetupXml)) return oLoadXml(state.setupDocument, gpcSetupXml);
  state.setupRoot = state.setupDocument.asNode().selectSingleNode(L"Setup");
  if (!state.setupRoot) return ReportError(msg::uMustBeProvided, "<Setup>", gpcSetupXml);
  // A mistyped option or an unknown language ends the run before it reads
  // the installed state or changes anything.
  if (!oCheckCommandLineOptions(cmdLine, sReadFile(gpcSetupXml), store.sGetVar("Languages"))) return false;
  SSetupInfo& info = state.info;
  std::string instPath;
  if (!oReadIdentity(state.setupRoot, info, instPath)) return false;
  if (oProductKeyExists(gpcMakerKeyWord, info.sProduct, info.sProductOld))
    return ReportError(msg::uOtherBitness, "32", "64");

  std::string folder;
  bool done = false;
  const bool found = oFindInstalledVersion(gpcMakerKeyWord, info.sProduct, info.sProductOld, info.sInstalledVersion,
                                           folder, info.oFoundUnderOldName);
  if (found && oHasUpdateJournal(folder)) return oRecoverUpdateAndEnd(state, store, cmdLine, folder);
  bool removalAsked = false;
  for (const auto& [name, value] : cmdLine.mOptions) removalAsked = removalAsked || strcasecmp(name.c_str(), "Remove") == 0;
  const bool chosen = found ? oChooseForInstalledVersion(state, store, folder, removalAsked, done)
                            : oChooseForNewComputer(state, done);
  if (!chosen || done) return chosen;
  if (!state.activeSection) {
    state.eState = eInstState::None;
    return ReportError(msg::uNoSection, gpcSetupXml);
  }
  store.SetVar("Product", info.sProduct, false, false);
  store.SetVar("ProductName", info.sProductName, false, false);
  if (state.eState == eInstState::Update) store.SetVar("ExistVers", info.sInstalledVersion, false, false);
  if (!oApplyCommandLine(cmdLine)) return false;
  if (gKeptInstalled) {
    ReportError(msg::uInstalledAlready, gKeptInstalled->sProduct, gKeptInstalled->sFolder);
    SetExitCode(static_cast<int>(msg::uInstalledAlready));
    gKeptInstalled.reset();
    return false;
  }
  if (state.eState == eInstState::Install && !oTakeOverLeftoverLog(state, store)) return false;
  if (gPendingNotice) {
    TellRunNotice(sRunNoticeText(gPendingNotice->eNotice, gPendingNotice->sProduct, gPendingNotice->sFolder));
    gPendingNotice.reset();
  }
  return true;
}
