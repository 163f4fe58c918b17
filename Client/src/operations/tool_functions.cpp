/*
 * Holds helpers for the client's tools: questions to the user, and the search for the installed
 * viewer with its data folder and port. In developer mode the search tries a developer file first,
 * then falls back to the registry, where the product key and view that matched are kept in
 * gViewerKey. The port lookup reads from that kept key and runs the search itself when there is
 * none. ForgetViewerProductKey empties it, so that the next port lookup searches again.
 */
#include "quillon/operations/tool_functions.h"

#include <QCoreApplication>
#include <QMetaObject>
#include <QThread>

#include <cstdlib>

#include "fenestra/messages.h"
#include "fundel/convert.h"
#include "fundel/files.h"
#include "fundel/paths.h"
#include "fundel/registry.h"
#include "fundel/strings.h"
#include "fundel/versions.h"
#include "junctor/names.h"
#include "quillon/base/frame_services.h"
#include "quillon/base/globals.h"
#include "quillon/base/message_ids.h"
#include "quillon/base/session_snapshot.h"
#include "quillon/base/tool_texts.h"
#include "quillon/base/worker_questions.h"
#include "quillon/cache/local_cache.h"
#include "quillon/server/toc_calls.h"
#include "win/utf8.h"

namespace {

// The viewer product key found and the registry view it was found in.
struct SViewerKey {
  std::wstring msKey;
  DWORD muView = 0;
};
// Filled by a registry match in oFindViewerDataPath. A path taken from the developer file leaves
// it as it was.
SViewerKey gViewerKey;

void RaiseMainWindow() { rFrameServices().RaiseMainWindow(); }

bool oAnyCheckedOut(const std::vector<DWORD>& files, bool document, const FnIsCheckedOut& isCheckedOut) {
  for (DWORD id : files)
    if (isCheckedOut(id, document)) return true;
  return false;
}

std::wstring sProductKey(const wchar_t* product) {
  return std::wstring(oGetRegDeveloper() ? L"Software\\Veltrona_Dev\\" : L"Software\\Veltrona\\") + product;
}

// The data folder of the highest installed version of the product in the view.
bool oFindInView(const std::wstring& productKey, DWORD view, std::wstring& dataPath) {
  std::vector<std::wstring> versions;
  if (!oRegEnumKeys(HKEY_LOCAL_MACHINE, productKey.c_str(), versions, view) || versions.empty()) return false;
  // The result is used as an index into versions, so a negative one has to be turned away before
  // the cast to size_t.
  const int newest = iGetMaxVersion(versions);
  if (newest < 0) return false;
  std::wstring path;
  const std::wstring versionKey = productKey + L"\\" + versions[static_cast<std::size_t>(newest)];
  if (!oGetRegValue(HKEY_LOCAL_MACHINE, versionKey.c_str(), L"DataPath", path, view)) return false;
  // A registered folder that is gone from the disk counts as not found, and the caller goes on to
  // the next view or product.
  if (path.empty() || !oDirExist(path)) return false;
  dataPath = path;
  return true;
}

}  // namespace

bool oIsCheckedOutInCache(DWORD fileId, bool document) { return gLocalCache.oIsCheckedOut(document, fileId); }

// Returns false only when the user cancels. With nothing checked out it returns true without a
// question and useChanged stays false, the same result as the answer No.
bool oAskUseCheckedOut(DWORD messageId, const std::vector<DWORD>& documents, const std::vector<DWORD>& graphics,
                       bool& useChanged, const FnIsCheckedOut& isCheckedOut) {
  useChanged = false;
  if (!oAnyCheckedOut(documents, true, isCheckedOut) && !oAnyCheckedOut(graphics, false, isCheckedOut)) return true;
  RaiseMainWindow();
  const std::int32_t answer = iAskFromWorker(ask_kind::kYesNoCancel, kNoTitle, sToolText(messageId), 0);
  if (answer == IDCANCEL) return false;
  useChanged = answer == IDYES;
  return true;
}

bool oIsExecutableFile(const std::wstring& path, bool tellUser) {
  if (!oIsExecutable(path)) return false;
  if (tellUser) oErrorMsg(quillon_msg::kExecutableFilesCannotReadEdited);
  return true;
}

// The lists are refilled last, after the status is set, so that they are read again with the new
// status. A refusal or failure at an earlier step leaves them untouched.
bool oEndReview(IReviewEnd& review) {
  if (iErrorAsk(quillon_msg::kWantEndProcessReviewSelected) != IDYES) return false;
  std::int32_t tocId = 0;
  if (!review.oChooseToc(tocId)) return false;
  if (!review.oSetTocStatus(tocId, kStatusEndReview)) return false;
  review.RefillLists();
  return true;
}

std::wstring sGetViewerDeveloperFile() {
  const char* tree = std::getenv("ZERAN_DEV_TREE");
  if (!tree || !*tree) return {};
  return sUtf8ToUtf16(tree) + L"/dev/leafscope.cfg";
}

// Takes the rest of the line after the first PubBasePath, strips blanks and cuts a closing
// \PubBase: "PubBasePath D:\Zeran\PubBase" gives "D:\Zeran" if the full folder exists. The result
// is empty when the key, the value or the folder is missing.
std::wstring sViewerPathFromDeveloperFile(const std::string& content) {
  static const std::string kKey = "PubBasePath";
  const std::size_t at = content.find(kKey);
  if (content.size() <= 10 || at == std::string::npos) return {};
  const std::size_t start = at + kKey.size();
  const std::size_t end = content.find('\n', start);
  std::string value = content.substr(start, end == std::string::npos ? std::string::npos : end - start);
  // The set includes \r, so a file with Windows line ends does not leave one at the end of the
  // path.
  const std::size_t first = value.find_first_not_of(" \t\r\n");
  if (first == std::string::npos) return {};
  value = value.substr(first, value.find_last_not_of(" \t\r\n") - first + 1);
  std::wstring path = sToWString(value);
  if (!oDirExist(path)) return {};
  static const std::wstring kTail = L"\\PubBase";
  if (path.size() >= kTail.size() && path.compare(path.size() - kTail.size(), kTail.size(), kTail) == 0)
    path.erase(path.size() - kTail.size());
  return path;
}

bool oFindViewerDataPath(std::wstring& dataPath) {
  if (gbDeveloperMode) {
    const std::wstring file = sGetViewerDeveloperFile();
    if (!file.empty() && oFileExist(file)) {
      const std::wstring path = sViewerPathFromDeveloperFile(sReadFile(file.c_str()));
      if (!path.empty()) {
        dataPath = path;
        return true;
      }
    }
  }
  // The store has one view: the 64-bit try reads the same keys again.
  for (const wchar_t* product : {L"Leafscope", L"Leafscope EmptyPub"}) {
    // Both views of the first product are tried before the second product, so a full Leafscope
    // wins over Leafscope EmptyPub.
    const std::wstring key = sProductKey(product);
    for (DWORD view : {DWORD{0}, DWORD{KEY_WOW64_64KEY}}) {
      if (!oFindInView(key, view, dataPath)) continue;
      // The view is kept with the key because oGetPortHTTP must read the port from the same view.
      gViewerKey = {key, view};
      return true;
    }
  }
  return false;
}

bool oIsViewerInstalled() {
  std::wstring path;
  return oFindViewerDataPath(path);
}

bool oGetPortHTTP(std::wstring& port) {
  // Called for its side effect: a registry match fills gViewerKey. In developer mode the port is
  // fixed and does not depend on the outcome.
  if (gViewerKey.msKey.empty()) oIsViewerInstalled();
  if (gbDeveloperMode) {
    port = L"8080";
    return true;
  }
  if (gViewerKey.msKey.empty()) return false;
  return oGetRegValue(HKEY_LOCAL_MACHINE, gViewerKey.msKey.c_str(), L"PortHTTP", port, gViewerKey.muView);
}

std::wstring sGetPortHTTP() {
  std::wstring port;
  return oGetPortHTTP(port) ? port : std::wstring();
}

void ForgetViewerProductKey() { gViewerKey = {}; }

bool SCompareTool::oLoad() {
  msPath = sGetClientSetting(L"CompareToolPath");
  DWORD type = 0;
  // A missing registry value gives type 0, which counts as no compare tool. Both members are set
  // even when the result is false.
  miType = oGetRegValue(HKEY_CURRENT_USER, sGetRegKeyClientSettings().c_str(), L"CompareToolType", type)
               ? static_cast<int>(type)
               : 0;
  return miType != 0 && !msPath.empty();
}
