#include "quillon/server/self_update.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>

#include "fenestra/messages.h"
#include "fenestra/wnd.h"
#include "fundel/convert.h"
#include "fundel/exception.h"
#include "fundel/message_ids.h"
#include "fundel/messages.h"
#include "fundel/paths.h"
#include "fundel/processes.h"
#include "fundel/text_tests.h"
#include "fundel/versions.h"
#include "junctor/names.h"
#include "quillon/base/globals.h"
#include "quillon/base/message_ids.h"
#include "quillon/base/session_snapshot.h"
#include "quillon/server/file_transfer.h"
#include "quillon/server/server_calls.h"
#include "quillon/server/updater_signature.h"
#include "quillon/server/write_access.h"
#include "rpcmain/free.h"
#include "win/module.h"
#include "win/utf8.h"

extern char** environ;

const wchar_t* const kUpdateModules[22] = {
    L"MFC140U64.DLL",  L"MSVCP14064.DLL",        L"Fundel64.dll",
    L"Metafold64.dll", L"Junctor64.dll",         L"Pictavo64.dll",
    L"Tabulo64.dll",   L"Fenestra64.dll",        L"Calvo64.dll",
    L"Tessaly64.dll",  L"QuillonRes64.dll",      L"Parsimo64.dll",
    L"Packrat64.dll",  kUpdaterProgram,          L"Pressel64.dll",
    L"Folivo64.dll",   L"ZERAN_NewFeatures.pdf", L"OpenSourceAcknowledgment.pdf",
    L"ReleaseNotes.pdf", L"..\\Help\\de\\ZERAN.chm", L"..\\Help\\en\\ZERAN.chm",
    L"web.zip"};

namespace {

constexpr const wchar_t* kSignatureSuffix = L".p7s";
constexpr const wchar_t* kSignerCertificate = L"QuillonSigner.pem";
constexpr const wchar_t* kWriteProbe = L"Quillon64.exe";

int iUiLanguage() { return rSession().miLanguage; }

bool oIsModuleName(const std::wstring& name) {
  return std::any_of(std::begin(kUpdateModules), std::end(kUpdateModules),
                     [&](const wchar_t* module) { return oCompEqualNoCase(name, std::wstring(module)); });
}

// A name of the module table below the program folder ("\" steps as "/").
std::wstring sInFolder(const std::wstring& folder, const std::wstring& name) {
  std::wstring path = folder + L"/" + name;
  std::replace(path.begin(), path.end(), L'\\', L'/');
  return path;
}

// Fetches one name of the update list: modules under name + "_" for the
// updater to put in place, the updater itself (and its signature) under its
// own name. False when a module did not come.
bool oFetchModule(const std::wstring& folder, const std::wstring& name) {
  const bool updater = oCompEqualNoCase(name, std::wstring(kUpdaterProgram));
  const std::wstring local = sInFolder(folder, updater ? std::wstring(kUpdaterProgram) : name + L"_");
  if (!oRpcDownloadFile(local.c_str(), (sGetModulesPath() + name).c_str(), kTransferDownload, true)) return false;
  if (!updater) return true;
  // A signature that does not come leaves none behind, and the check of the
  // updater fails.
  const std::wstring signature = std::wstring(kUpdaterProgram) + kSignatureSuffix;
  const std::wstring localSignature = sInFolder(folder, signature);
  ::unlink(sUtf16ToUtf8(localSignature).c_str());
  oRpcDownloadFile(localSignature.c_str(), (sGetModulesPath() + signature).c_str(), kTransferDownload, true);
  return true;
}

bool oDownloadModules(const SUpdateClient& client, const std::wstring& folder,
                      const std::vector<std::wstring>& names) {
  std::wstring title;
  oGetErrorText(static_cast<eLanguage>(iUiLanguage()), title, MsgId{quillon_msg::kTransferringFile});
  std::unique_ptr<IProgressWindow> progress = client.fnOpenProgress(title);
  progress->SetText(title);
  progress->SetSteps(static_cast<DWORD>(names.size()));
  progress->ResetProgress();
  bool ok = true;
  for (const std::wstring& name : names) {
    progress->NextStep();
    progress->SetDetail(name);
    if (!(ok = oFetchModule(folder, name))) break;
  }
  progress->Finish(false);
  return ok;
}

// Starts the updater by its absolute path in a session of its own, in the
// program folder, standard streams on /dev/null and no other descriptor.
bool oStartUpdater(const std::string& program, const std::string& folder, const std::vector<std::string>& arguments) {
  std::vector<char*> argv;
  for (const std::string& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
  argv.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawnattr_t attributes;
  if (posix_spawn_file_actions_init(&actions) != 0) return false;
  if (posix_spawnattr_init(&attributes) != 0) {
    posix_spawn_file_actions_destroy(&actions);
    return false;
  }
  int rc = posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSID);
  for (int fd = 0; fd < 3 && rc == 0; ++fd)
    rc = posix_spawn_file_actions_addopen(&actions, fd, "/dev/null", fd == 0 ? O_RDONLY : O_WRONLY, 0);
  if (rc == 0) rc = posix_spawn_file_actions_addclosefrom_np(&actions, 3);
  if (rc == 0) rc = posix_spawn_file_actions_addchdir_np(&actions, folder.c_str());
  pid_t pid = 0;
  if (rc == 0) rc = posix_spawn(&pid, program.c_str(), &actions, &attributes, argv.data(), environ);
  posix_spawnattr_destroy(&attributes);
  posix_spawn_file_actions_destroy(&actions);
  return rc == 0;
}

// The module updates for the reported pairs: the names to fetch and the
// updater's argument text; a failure is reported by the wrapper.
bool oAskModuleUpdates(const std::wstring& version, const std::vector<std::wstring>& reported,
                       std::vector<std::wstring>& names, std::wstring& argumentText) {
  SStringList* list = MakeRpcStringArray(reported);
  DeleteRpcStringList freeList(list);
  SStringList* updates = nullptr;
  wchar_t* text = nullptr;
  const bool ok = oRpcGetModuleUpdates(iUiLanguage(), version.c_str(), list, updates, text);
  DeleteRpcStringList freeUpdates(updates);
  for (std::int32_t i = 0; ok && updates != nullptr && i < updates->miCount; ++i)
    names.push_back(rpcmain::sTextOf(updates->pItems()[i]));
  if (ok) argumentText = rpcmain::sTextOf(text);
  std::free(text);
  return ok;
}

// Checks the updater in the program folder and starts it; false in every
// case, as the client ends either way.
bool oRunUpdater(const SUpdateClient& client, const std::wstring& folder, const std::wstring& argumentText) {
  const std::wstring updater = sInFolder(folder, kUpdaterProgram);
  if (!oIsSignedBy(updater, updater + kSignatureSuffix, sInFolder(folder, kSignerCertificate)))
    return oErrorMsg(fundel_msg::kUpdateCouldNotPerformed);
  const std::string program = sUtf16ToUtf8(updater);
  struct stat st {};
  if (::stat(program.c_str(), &st) == 0 && (st.st_mode & S_IXUSR) == 0) ::chmod(program.c_str(), st.st_mode | 0111);
  std::vector<std::string> arguments{program};
  for (std::size_t at = 0; at < argumentText.size();) {
    const std::size_t end = std::min(argumentText.find(L' ', at), argumentText.size());
    if (end > at) arguments.push_back(sUtf16ToUtf8(argumentText.substr(at, end - at)));
    at = end + 1;
  }
  arguments.push_back("-q");
  arguments.push_back(sUtf16ToUtf8(sUpdaterCommandLine(client.vArguments)));
  if (!oStartUpdater(program, sUtf16ToUtf8(folder), arguments)) oErrorMsg(fundel_msg::kApplicationCannotStarted, std::wstring(kUpdaterProgram));
  return false;
}

}  // namespace

std::vector<std::wstring> vReportedModuleVersions(const std::wstring& folder) {
  std::vector<std::string> loaded;
  GetModuleListVersions(static_cast<DWORD>(::getpid()), loaded);
  std::vector<std::wstring> pairs;
  for (std::size_t i = 0; i + 1 < loaded.size(); i += 2) {
    const std::string windowsName = sGetModuleWindowsName(GetModuleHandleA(loaded[i].c_str()));
    const std::wstring name = sToWString(windowsName.empty() ? loaded[i] : windowsName);
    if (oIsModuleName(name) && !oIsInListNoCase(pairs, name)) {
      pairs.push_back(name);
      pairs.push_back(sToWString(loaded[i + 1]));
    }
  }
  for (const wchar_t* module : kUpdateModules) {
    bool listed = false;
    for (std::size_t i = 0; i < pairs.size() && !listed; i += 2) listed = oCompEqualNoCase(pairs[i], std::wstring(module));
    if (listed) continue;
    pairs.push_back(module);
    pairs.push_back(sGetFileVersionW(sInFolder(folder, module).c_str()));
  }
  return pairs;
}

std::wstring sUpdaterCommandLine(const std::vector<std::wstring>& arguments) {
  std::wstring line;
  for (std::size_t i = 0; i < arguments.size(); ++i) {
    if (i > 0 && arguments[i] == L"-p") {
      if (i + 1 < arguments.size() && !oStartsWith(arguments[i + 1], L"-", true)) ++i;
      continue;
    }
    std::wstring escaped;
    for (const wchar_t c : arguments[i]) {
      if (c == L'"') escaped += L'\\';
      escaped += c;
    }
    const bool quoted = arguments[i].empty() || arguments[i].find_first_of(L" \t") != std::wstring::npos;
    if (!line.empty()) line += L' ';
    line += quoted ? L"\"" + escaped + L"\"" : escaped;
  }
  return line + L" -whatsNew";
}

bool oCheckForUpdate(const SUpdateClient& client) {
  if (client.sVersion.empty()) return false;
  char* update = nullptr;
  char* message = nullptr;
  oRpcCheckClientVersion(iUiLanguage(), sToString(client.sVersion).c_str(), update, message);
  if (message == nullptr) {
    std::free(update);
    return true;
  }
  if (update == nullptr) {
    oShowVersionCheckError(message);
    return false;
  }
  std::free(update);
  const std::wstring question = sToWString(message);
  std::free(message);
  if (iErrorAsk(fundel_msg::kFreeText, question) != IDYES) return false;

  if (client.sProgramPath.empty()) return oErrorMsg(fundel_msg::kUpdateCouldNotPerformed);
  std::wstring folder;
  SplitPath(client.sProgramPath, &folder);
  try {
    CheckWriteAccess(sInFolder(folder, kWriteProbe));
  } catch (const CVXExceptionW& refused) {
    return oErrorMsg(refused);
  }
  std::vector<std::wstring> names;
  std::wstring argumentText;
  if (!oAskModuleUpdates(client.sVersion, vReportedModuleVersions(folder), names, argumentText)) return false;
  // Names from the server: only those of the table are fetched, or none.
  if (!std::all_of(names.begin(), names.end(), oIsModuleName)) return oErrorMsg(fundel_msg::kUpdateCouldNotPerformed);
  if (!oDownloadModules(client, folder, names)) return false;
  return oRunUpdater(client, folder, argumentText);
}
