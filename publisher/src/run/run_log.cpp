#include "run/run_log.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>

#include <algorithm>
#include <memory>
#include <mutex>
#include <regex>
#include <vector>

#include "library/message_ids.h"
#include "fundel/convert.h"
#include "fundel/dates.h"
#include "fundel/files.h"
#include "fundel/messages.h"
#include "fundel/numbers.h"
#include "fundel/processes.h"
#include "fundel/registry.h"
#include "library/pub_text.h"
#include "packrat/append_copy.h"
#include "packrat/unzipper.h"
#include "packrat/zipper.h"
#include "pressel/run.h"
#include "publication/pub_fs.h"
#include "run/current_run.h"
#include "run/folder_removal.h"
#include "settings/secrets.h"
#include "toc/toc_file.h"
#include "viewer/viewer.h"
#include "win/utf8.h"

namespace {
struct SPackageCopy {
  std::wstring sPackage;
  std::unique_ptr<packrat::CAppendCopy> pCopy;
};

struct SRunLogState {
  std::mutex mutex;
  std::wstring sPackageFull, sPackageDelta, sPendingEvent;
  bool oCopiesAhead = false;  // the run's end appends the log to the packages
  std::vector<SPackageCopy> vCopies;  // of the packages, made ahead for the log's append
};
SRunLogState& rRunLogState() {
  static SRunLogState state;
  return state;
}

void WriteZipLine(const std::wstring& package, const wchar_t* text) {
  const std::wstring line = sGetErrorTextW(eGetPubDllLanguage(), pressel_msg::kPackageLogLine, text);
  CPubMainBase::gmVXInternalLog.WritePubLine(package, line);
}

// Whether a copy was made of a package of that file name (in the work
// folder or in the output folder).
bool oCopyOfPackageNamed(const SPackageCopy& copy, const std::wstring& package) {
  return !package.empty() && pressel::pubfs::sFileNameOf(copy.sPackage) == pressel::pubfs::sFileNameOf(package);
}

// The copy of the package made ahead, or null.
std::unique_ptr<packrat::CAppendCopy> pTakeCopy(const std::wstring& package) {
  SRunLogState& state = rRunLogState();
  std::lock_guard lock(state.mutex);
  for (SPackageCopy& copy : state.vCopies)
    if (copy.sPackage == package && copy.pCopy) return std::move(copy.pCopy);
  return nullptr;
}

// What a package must be for the log's append: readable by the unzipper,
// with the entry Manifest.xml.
enum EPackageCheck { kPackageUnreadable, kPackageWithoutManifest, kPackageReadable };

int iCheckPackage(const std::string& zip) {
  CUnzipper reader;
  if (!reader.OpenZip(zip.c_str())) return kPackageUnreadable;
  if (!reader.GotoFile("Manifest.xml", false)) return kPackageWithoutManifest;
  reader.CloseZip();
  return kPackageReadable;
}

void AppendLogToPackage(const std::string& logPath, const std::wstring& package, const std::string& password) {
  if (package.empty()) return;
  const std::unique_ptr<packrat::CAppendCopy> copy = pTakeCopy(package);
  const std::string zip = sToString(package);
  if (!oFileExist(zip)) return;
  // Checked on the copy made ahead when the package is still as it was copied.
  int checked = kPackageUnreadable;
  if (!(copy && copy->oCheckedAhead(checked))) checked = iCheckPackage(zip);
  if (checked == kPackageUnreadable) {
    WriteZipLine(package, L"AppendLogToZip: ZIP nicht lesbar f\u00FCr UNZIP");
    return;
  }
  if (checked == kPackageWithoutManifest) {
    WriteZipLine(package, L"AppendLogToZip: Manifest nicht aus der ZIP lesbar");
    return;
  }
  CZipper writer;
  if (!(copy ? writer.OpenZipToAppend(zip.c_str(), nullptr, *copy) : writer.OpenZip(zip.c_str(), nullptr, true))) {
    WriteZipLine(package, L"AppendLogToZip: ZIP nicht lesbar f\u00FCr ZIP");
    return;
  }
  // The package takes the log only with its close (a full disk may fail
  // that too); until then it stays as it was.
  const bool added = writer.AddFileToZip(logPath.c_str(), true, password.c_str());
  // The close starts the package's writing out to the disk, which the disk
  // serves before any later request: the removals of folders the run no
  // longer needs, whose released folders wait for the disk each where the
  // file system discards freed blocks at once, end first.
  pressel::WaitForFolderRemovals();
  if (!writer.CloseZip() || !added)
    WriteZipLine(package, L"AppendLogToZip: Log-Datei l\u00E4sst sich nicht an die ZIP anh\u00E4ngen");
}
}  // namespace

void CLoggingPub::WritePubLine(const std::wstring& p2, const std::wstring& p3) {
  if (mpRun == nullptr) return;
  std::wstring code;
  if (const CTOCFile* toc = mpRun->pCGetToc(); toc != nullptr) code = toc->rsGetCode();
  if (code.empty()) code = L"-----";
  WriteLine(sGetErrorTextW(eLangEnglish, pressel_msg::kPUB, code.c_str(), p2.empty() ? L"-" : p2.c_str(),
                           p3.empty() ? L"-" : p3.c_str()));
}

void CPubMain::AppendLogToZip(const std::string& logPath) {
  const std::string password = pressel::sGetPackagePassword();
  AppendLogToPackage(logPath, pressel::rsGetPackageFull(), password);
  AppendLogToPackage(logPath, pressel::rsGetPackageDelta(), password);
  pressel::DropPackageCopies();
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
  pressel::oCallServlet(gpCPubMain, url, 36459, nullptr, false);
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

namespace {
std::string sRunFilePath(const std::wstring& folder) { return sJoinPath(sUtf16ToUtf8(folder), std::string(kRunFile)); }

// The holder the file names; a pid of 0 when it names none.
SRunHolder ReadRunFile(const std::string& path) {
  SRunHolder holder;
  const std::string text = sReadFile(path.c_str());
  const std::size_t tab = text.find('\t');
  if (tab == std::string::npos || tab == 0 || tab > 10) return holder;
  unsigned long pid = 0;
  for (std::size_t i = 0; i < tab; ++i) {
    if (text[i] < '0' || text[i] > '9') return holder;
    pid = pid * 10 + static_cast<unsigned long>(text[i] - '0');
  }
  if (pid > 0xFFFFFFFFul) return holder;
  holder.uPid = static_cast<DWORD>(pid);
  holder.sJob = sUtf8ToUtf16(text.substr(tab + 1));
  return holder;
}
}  // namespace

bool oClaimInstallationRun(const std::wstring& folder, const std::wstring& job, SRunHolder& holder) {
  const std::string path = sRunFilePath(folder);
  const std::string text = std::to_string(getpid()) + "\t" + sUtf16ToUtf8(job);
  for (int attempt = 0; attempt < 2; ++attempt) {
    // Created only when missing: of two runs starting at once one gets it.
    const int file = open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    if (file >= 0) {
      const bool written = write(file, text.data(), text.size()) == static_cast<ssize_t>(text.size());
      close(file);
      if (written) return true;
      unlink(path.c_str());
      return true;  // the run goes on unmarked rather than not at all
    }
    if (errno != EEXIST) return true;
    holder = ReadRunFile(path);
    if (holder.uPid != 0 && holder.uPid != static_cast<DWORD>(getpid()) && oExistProcess(holder.uPid)) return false;
    unlink(path.c_str());  // left by a run that ended without clearing it
  }
  return true;
}

void ReleaseInstallationRun(const std::wstring& folder) {
  const std::string path = sRunFilePath(folder);
  if (ReadRunFile(path).uPid == static_cast<DWORD>(getpid())) unlink(path.c_str());
}

std::string sWithLogStyle(const std::string& log, const std::string& styleFolder, const std::string& styleFile) {
  // Both references stand in the head, before the run's first element: only
  // that is searched.
  const std::size_t start = log.find("<start ");
  const std::size_t headEnd = start != std::string::npos ? start : std::min<std::size_t>(log.size(), 4096);
  std::string head = log.substr(0, headEnd);
  const auto replaceFirst = [&head](const char* pattern, const std::string& with) {
    std::smatch found;
    if (std::regex_search(head, found, std::regex(pattern)))
      head.replace(static_cast<std::size_t>(found.position(0)), static_cast<std::size_t>(found.length(0)), with);
  };
  replaceFirst("<\\?xml-stylesheet type='text/xsl' href='[^']+'",
               "<?xml-stylesheet type='text/xsl' href='" + styleFolder + "/" + styleFile + "'");
  replaceFirst("<script src=\"[^\"]+\" ",
               "<script src=\"" + styleFolder + "/xslt-polyfill.bootstrap.js#stylesheet=" + styleFile + "\" ");
  head.append(log, headEnd, std::string::npos);
  return head;
}

void SetLogStyle(const std::string& logPath, const std::string& styleFolder, const std::string& styleFile) {
  const std::string log = sReadFile(logPath.c_str());
  std::string styled = sWithLogStyle(log, styleFolder, styleFile);
  if (styled != log) WriteFile(styled, logPath.c_str(), "wb");  // written once, and only when it changed
}

void SetPackagePaths(const std::wstring& full, const std::wstring& delta) {
  std::vector<SPackageCopy> dropped;  // each removes its file, outside the lock
  SRunLogState& state = rRunLogState();
  std::lock_guard lock(state.mutex);
  state.sPackageFull = full;
  state.sPackageDelta = delta;
  // A copy stays for a package of the same name (the one made in the work
  // folder, then named in the output folder).
  std::vector<SPackageCopy> kept;
  for (SPackageCopy& copy : state.vCopies) {
    const bool named = oCopyOfPackageNamed(copy, full) || oCopyOfPackageNamed(copy, delta);
    (named ? kept : dropped).push_back(std::move(copy));
  }
  state.vCopies.swap(kept);
}

void CopyPackagesAhead(bool enabled) {
  SRunLogState& state = rRunLogState();
  std::lock_guard lock(state.mutex);
  state.oCopiesAhead = enabled;
}

void StartPackageCopy(const std::wstring& package) {
  SRunLogState& state = rRunLogState();
  std::lock_guard lock(state.mutex);
  if (!state.oCopiesAhead || package.empty() || !oFileExist(sToString(package))) return;
  std::erase_if(state.vCopies, [&package](const SPackageCopy& copy) {
    return oCopyOfPackageNamed(copy, package);
  });
  state.vCopies.push_back({package, std::make_unique<packrat::CAppendCopy>(sToString(package), &iCheckPackage)});
}

void StartPackageCopies() {
  SRunLogState& state = rRunLogState();
  std::lock_guard lock(state.mutex);
  if (!state.oCopiesAhead) return;
  for (const std::wstring* package : {&state.sPackageFull, &state.sPackageDelta}) {
    if (package->empty() || !oFileExist(sToString(*package))) continue;
    // A copy begun under the package's first name goes beside this one;
    // else (also when it cannot) the copy starts now.
    const auto begun = std::find_if(state.vCopies.begin(), state.vCopies.end(), [package](const SPackageCopy& copy) {
      return oCopyOfPackageNamed(copy, *package);
    });
    if (begun != state.vCopies.end() && begun->pCopy &&
        (begun->sPackage == *package || begun->pCopy->oMoveBeside(sToString(*package)))) {
      begun->sPackage = *package;
      continue;
    }
    if (begun != state.vCopies.end()) state.vCopies.erase(begun);
    state.vCopies.push_back({*package, std::make_unique<packrat::CAppendCopy>(sToString(*package), &iCheckPackage)});
  }
}

void DropPackageCopies() {
  std::vector<SPackageCopy> dropped;  // each removes its file, outside the lock
  SRunLogState& state = rRunLogState();
  {
    std::lock_guard lock(state.mutex);
    dropped.swap(state.vCopies);
    state.oCopiesAhead = false;
  }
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
