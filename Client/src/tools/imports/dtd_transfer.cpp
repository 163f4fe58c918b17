// The DTD copies of the local cache and the upload of a DTD's content.
#include "fundel/message_ids.h"
#include "quillon/base/message_ids.h"
#include "quillon/tools/dtd_transfer.h"

#include <algorithm>
#include <cctype>
#include <cstdio>

#include "fenestra/messages.h"
#include "fundel/convert.h"
#include "fundel/exception.h"
#include "fundel/files.h"
#include "fundel/messages.h"
#include "fundel/strings.h"
#include "quillon/base/globals.h"
#include "quillon/base/session_snapshot.h"
#include "quillon/base/worker_reports.h"
#include "quillon/server/file_transfer.h"
#include "quillon/server/project_calls.h"
#include "quillon/server/server_calls.h"
#include "rpcmain/free.h"
#include "tools/imports/import_messages.h"

namespace {

using namespace import_msg;
constexpr std::int32_t kProjectFlagXmlDcl = 2;
const wchar_t kServerDtds[] = L"..\\DTDs\\";

void OpenPlainProgress() {
  SProgressOpen open;
  open.msTitle = sText(quillon_msg::kTransferFilesDTD);
  ReportToFrame(kReportOpenProgress, &open);
}

// Both callers open the progress window first. The step count is passed as the address of a local,
// which is valid only until this function returns.
void AnnounceSteps(std::size_t count) {
  DWORD steps = static_cast<DWORD>(count);
  ReportToFrame(kReportStepCount, &steps);
  ReportToFrame(kReportRestartBar, nullptr);
  ReportToFrame(kReportMainText, sText(quillon_msg::kTransferringFile));
}

// The name after "<folder>\" (the name itself when it does not start so).
std::wstring sRelativeTo(const std::wstring& path, const std::wstring& folder, wchar_t separator) {
  // The separator is part of the prefix, so folder "DTDs\abc" does not match a path in
  // "DTDs\abcd".
  const std::wstring prefix = folder + separator;
  return path.compare(0, prefix.size(), prefix) == 0 ? path.substr(prefix.size()) : path;
}

std::wstring sLocalSteps(std::wstring name) {
  for (wchar_t& c : name)
    if (c == L'\\') c = L'/';
  return name;
}

// The first word of the file (text up to the first white space); false when
// the file does not open.
bool oReadFirstWord(const std::wstring& path, std::string& word) {
  std::FILE* file = std::fopen(sEncodeUTF8(path).c_str(), "rb");
  if (!file) return false;
  word.clear();
  // The character is kept as an int, because as a char the byte 0xFF could not be told from EOF.
  int c;
  while ((c = std::fgetc(file)) != EOF && !std::isspace(c)) word.push_back(static_cast<char>(c));
  std::fclose(file);
  return true;
}

// Creates the folder of the file (39039 for a path that is too long); false
// after the error box.
bool oMakeFolderFor(const std::wstring& file) {
  try {
    CreatePathForFile(file);
    return true;
  } catch (const CVXExceptionW& error) {
    oErrorMsg(error);
    return false;
  }
}

// Creates the folder and its parents; false after the error box.
bool oMakeFolder(const std::wstring& folder) {
  try {
    if (!oDirExist(folder)) CreatePath(folder);
    return true;
  } catch (const CVXExceptionW& error) {
    oErrorMsg(error);
    return false;
  }
}

// The error box appears here for every failure of the download, so callers only pass the false on.
bool oDownloadShared(const std::wstring& xmlFolder, const wchar_t* file) {
  if (oDownloadIfChanged(xmlFolder + L"/" + file, std::wstring(kServerDtds) + L"xml\\" + file)) return true;
  oErrorMsg(fundel_msg::kFileNotFoundServer, std::wstring(L"xml\\") + file);
  return false;
}

}  // namespace

std::wstring sLocalDtdFolder(const std::wstring& name) { return rsCacheRoot() + L"/__Publish/DTDs/" + name; }

// Checks a listed name before it becomes part of a local path. It refuses an empty name, a leading
// separator, a drive letter, an embedded NUL and any step that is exactly "..". For "a\..\b" the
// loop compares "a", then "..", and returns false; "a..b" is a single step and passes.
bool oIsSafeRelativeName(const std::wstring& name) {
  if (name.empty() || name[0] == L'\\' || name[0] == L'/') return false;
  // A NUL would end the name early wherever it is handed on through c_str().
  if (name.find(L'\0') != std::wstring::npos) return false;
  if (name.size() >= 2 && name[1] == L':') return false;
  std::size_t start = 0;
  for (;;) {
    const std::size_t end = name.find_first_of(L"\\/", start);
    // The last step has no separator after it, so its length is npos and the comparison runs to
    // the end of the name.
    if (name.compare(start, end == std::wstring::npos ? std::wstring::npos : end - start, L"..") == 0) return false;
    if (end == std::wstring::npos) return true;
    start = end + 1;
  }
}

// The DTD is fetched again when the first word of the local ".vs" file is missing or differs from
// the server's stamp. If the server gives no stamp, the empty text stands in for it and differs
// from any non-empty local one. The shared files in "xml" are checked on each call, even when the
// DTD itself is current.
bool oUpdateLocalDtd(const std::wstring& name, bool attlist) {
  std::string serverStamp;
  if (!oRpcGetDtdStamp(name.c_str(), serverStamp)) serverStamp.clear();
  const std::wstring localFolder = sLocalDtdFolder(name);
  std::string localStamp;
  if (!oReadFirstWord(localFolder + L".vs", localStamp) || localStamp != serverStamp) {
    if (!oDownloadServerFolder(localFolder, kServerDtds + name)) return false;
    // The ".vs" file comes after the folder. If the folder download breaks off, the old stamp
    // stays in place and still differs, so the next call tries again.
    if (!oMakeFolderFor(localFolder + L".vs") ||
        !oRpcDownloadFile((localFolder + L".vs").c_str(), (kServerDtds + name + L".vs").c_str(), kTransferDownload,
                          false))
      return false;
  }
  const std::wstring xmlFolder = sLocalDtdFolder(L"xml");
  if (!oMakeFolder(xmlFolder)) return false;
  if (attlist && !oDownloadShared(xmlFolder, L"ATTLIST_Uppercase.txt")) return false;
  if ((rOpenProject().miFlags & kProjectFlagXmlDcl) != 0 && !oDownloadShared(xmlFolder, L"xml.dcl")) return false;
  return true;
}

// Copies the files one by one and stops at the first failure; files already copied stay in the
// local folder.
bool oDownloadServerFolder(const std::wstring& localFolder, const std::wstring& serverFolder) {
  SStringList* names = nullptr;
  if (!oRpcListServerFiles(rSession().miLanguage, serverFolder.c_str(), names)) return false;
  DeleteRpcStringList freeNames(names);
  const std::int32_t count = names ? names->miCount : 0;
  // An empty server folder is copied as an empty folder.
  if (count == 0) return oMakeFolder(localFolder);
  OpenPlainProgress();
  AnnounceSteps(static_cast<std::size_t>(count));
  bool ok = true;
  for (std::int32_t i = 0; ok && i < count; ++i) {
    const std::wstring listed = names->pItems()[i] ? names->pItems()[i] : L"";
    // For server folder "..\DTDs\abc" the listed "..\DTDs\abc\ent\x.ent" becomes "ent\x.ent". That
    // goes to "ent/x.ent" below the local folder, while the server path is put together again with
    // backslashes.
    const std::wstring relative = sRelativeTo(listed, serverFolder, L'\\');
    ReportToFrame(kReportNextStep, relative);
    if (!oIsSafeRelativeName(relative)) {
      oErrorMsg(fundel_msg::kFileCannotSaved, relative);
      // Leaves the loop instead of returning, so that the progress window is still closed below.
      ok = false;
      break;
    }
    const std::wstring local = localFolder + L"/" + sLocalSteps(relative);
    ok = oMakeFolderFor(local) &&
         oRpcDownloadFile(local.c_str(), (serverFolder + L"\\" + relative).c_str(), kTransferDownload, true);
  }
  ReportToFrame(kReportCloseProgress, nullptr);
  return ok;
}

// A missing local file is downloaded without asking for the server's time. If that time can't be
// read for an existing file, the result is false and nothing is downloaded. The optional flag is
// set before the transfer starts, so it tells that a download was attempted, and the return value
// tells whether it worked.
bool oDownloadIfChanged(const std::wstring& localFile, const std::wstring& serverFile, bool* downloaded) {
  if (downloaded) *downloaded = false;
  if (oFileExist(localFile)) {
    int serverTime = -1;
    if (!oRpcGetFileTime(serverFile.c_str(), serverTime)) return false;
    // The times are tested for equality, not for newer, so a server file with an older time
    // replaces the local one too.
    if (iGetFileTime(localFile, -1) == serverTime) return true;
  }
  if (downloaded) *downloaded = true;
  return oMakeFolderFor(localFile) &&
         oRpcDownloadFile(localFile.c_str(), serverFile.c_str(), kTransferDownload, true);
}

// For each file the server first names the path to upload to, then the content goes there. Once
// the begin call has succeeded, the end call follows in every case, with true only if all files
// went through.
bool oUploadDtdFiles(const std::vector<std::wstring>& files, const std::wstring& localFolder, const std::wstring& name) {
  OpenPlainProgress();
  SContextHandle transfer{};
  bool ok = oRpcDtdUploadBegin(transfer, rSession(), name.c_str());
  if (ok) {
    AnnounceSteps(files.size());
    for (const std::wstring& file : files) {
      // Both paths are brought to "/" before the folder is cut off, since they may use different
      // separators. The server then gets the rest with backslashes, such as "ent\x.ent".
      std::wstring relative = sRelativeTo(sLocalSteps(file), sLocalSteps(localFolder), L'/');
      std::replace(relative.begin(), relative.end(), L'/', L'\\');
      ReportToFrame(kReportDetailText, relative);
      std::wstring serverPath;
      if (!oRpcDtdUploadFile(transfer, relative.c_str(), serverPath) ||
          !oRpcUploadFile(file.c_str(), serverPath.c_str())) {
        ok = false;
        break;
      }
      ReportToFrame(kReportNextStep, nullptr);
    }
    // After a failed file the result stays false, whatever the end call returns.
    if (!ok) oRpcDtdUploadEnd(transfer, false);
    else ok = oRpcDtdUploadEnd(transfer, true);
  }
  ReportToFrame(kReportCloseProgress, nullptr);
  return ok;
}
