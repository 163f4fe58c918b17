#include "pressel/run_log.h"

#include <unistd.h>

#include <mutex>

#include "fundel/convert.h"
#include "fundel/dates.h"
#include "fundel/file_edit.h"
#include "fundel/files.h"
#include "fundel/messages.h"
#include "fundel/numbers.h"
#include "fundel/processes.h"
#include "fundel/registry.h"
#include "packrat/unzipper.h"
#include "packrat/zipper.h"
#include "pressel/run.h"
#include "pressel/secrets.h"
#include "pressel/toc_file.h"
#include "pressel/viewer.h"

namespace {
struct SRunLogState {
  std::mutex mutex;
  std::wstring sPackageFull, sPackageDelta, sPendingEvent;
};
SRunLogState& rRunLogState() {
  static SRunLogState state;
  return state;
}

void WriteZipLine(const std::wstring& package, const wchar_t* text) {
  const std::wstring line = sGetErrorTextW(eLangGerman, 39035, text);
  CPubMainBase::gmVXInternalLog.WritePubLine(package, line);
}

void AppendLogToPackage(const std::string& logPath, const std::wstring& package, const std::string& password) {
  if (package.empty()) return;
  const std::string zip = sToString(package);
  if (!oFileExist(zip)) return;
  {
    CUnzipper reader;
    if (!reader.OpenZip(zip.c_str())) {
      WriteZipLine(package, L"AppendLogToZip: ZIP nicht lesbar f\u00FCr UNZIP");
      return;
    }
    if (!reader.GotoFile("Manifest.xml", false)) {
      WriteZipLine(package, L"AppendLogToZip: Manifest nicht aus der ZIP lesbar");
      return;
    }
    reader.CloseZip();
  }
  CZipper writer;
  if (!writer.OpenZip(zip.c_str(), nullptr, true)) {
    WriteZipLine(package, L"AppendLogToZip: ZIP nicht lesbar f\u00FCr ZIP");
    return;
  }
  if (!writer.AddFileToZip(logPath.c_str(), true, password.c_str()))
    WriteZipLine(package, L"AppendLogToZip: Log-Datei l\u00E4sst sich nicht an die ZIP anh\u00E4ngen");
  writer.CloseZip();
}
}  // namespace

void CLoggingPub::WritePubLine(const std::wstring& p2, const std::wstring& p3) {
  if (mpRun == nullptr) return;
  std::wstring code;
  if (const CTOCFile* toc = mpRun->pCGetToc(); toc != nullptr) code = toc->rsGetCode();
  if (code.empty()) code = L"-----";
  WriteLine(sGetErrorTextW(eLangEnglish, 36082, code.c_str(), p2.c_str(), p3.c_str()));
}

void CPubMain::AppendLogToZip(const std::string& logPath) {
  const std::string password = pressel::sGetPackagePassword();
  AppendLogToPackage(logPath, pressel::rsGetPackageFull(), password);
  AppendLogToPackage(logPath, pressel::rsGetPackageDelta(), password);
}

void CPubMain::CallEventLogServlet() {
  std::wstring url;
  {
    SRunLogState& state = rRunLogState();
    std::lock_guard lock(state.mutex);
    url.swap(state.sPendingEvent);
  }
  if (url.empty()) return;
  url += L"&Date=" + sGetStrDblW(dGetNowUTC());
  pressel::oCallServlet(url, 36459, nullptr, false);
}

namespace pressel {
void OpenInternalLog(const std::wstring& path, const CPubMainBase* run) {
  CLoggingPub& log = CPubMainBase::gmVXInternalLog;
  const CPubMainBase* owner = nullptr;
  if (run != nullptr && run->oIsEnvironKORLA() &&
      (run->oIsCreaNEW() || run->oIsCreaDRAFT() || run->oIsCreaCHECK() || run->oIsCrea_Part()))
    owner = run;
  log.mpRun = owner;
  log.Init(sToString(path), true);
  log.UseDate(true);
}

bool oIsOtherRunMarked() {
  DWORD pid = 0;
  if (!oGetRegValue(HKEY_CURRENT_USER, kRunMarkerKey, kRunMarkerValue, pid, KEY_WOW64_64KEY)) return false;
  return pid != 0 && pid != static_cast<DWORD>(getpid()) && oExistProcess(pid);
}

void SetRunMarker(bool running) {
  const DWORD pid = running ? static_cast<DWORD>(getpid()) : 0;
  if (oCreateRegKey(HKEY_CURRENT_USER, kRunMarkerKey, KEY_WOW64_64KEY))
    oSetRegValue(HKEY_CURRENT_USER, kRunMarkerKey, kRunMarkerValue, pid, KEY_WOW64_64KEY);
}

void SetLogStyle(const std::string& logPath, const std::string& styleFolder, const std::string& styleFile) {
  oFindReplFileRegEx(logPath.c_str(), std::string("<\\?xml-stylesheet type='text/xsl' href='[^']+'"),
                     "<?xml-stylesheet type='text/xsl' href='" + styleFolder + "/" + styleFile + "'");
  oFindReplFileRegEx(logPath.c_str(), std::string("<script src=\"[^\"]+\" "),
                     "<script src=\"" + styleFolder + "/xslt-polyfill.bootstrap.js#stylesheet=" + styleFile + "\" ");
}

void SetPackagePaths(const std::wstring& full, const std::wstring& delta) {
  SRunLogState& state = rRunLogState();
  std::lock_guard lock(state.mutex);
  state.sPackageFull = full;
  state.sPackageDelta = delta;
}
const std::wstring& rsGetPackageFull() { return rRunLogState().sPackageFull; }
const std::wstring& rsGetPackageDelta() { return rRunLogState().sPackageDelta; }

void SetPendingEventLog(const std::wstring& url) {
  SRunLogState& state = rRunLogState();
  std::lock_guard lock(state.mutex);
  state.sPendingEvent = url;
}
const std::wstring& rsGetPendingEventLog() { return rRunLogState().sPendingEvent; }
}  // namespace pressel
