#include "quillon/tools/plugin_update.h"

#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <vector>

#include "fenestra/messages.h"
#include "fundel/exception.h"
#include "fundel/files.h"
#include "fundel/message_ids.h"
#include "fundel/paths.h"
#include "fundel/registry.h"
#include "fundel/versions.h"
#include "junctor/names.h"
#include "quillon/server/file_transfer.h"
#include "quillon/server/server_calls.h"
#include "quillon/server/write_access.h"
#include "win/utf8.h"

namespace {

std::wstring sFileVersion(const std::wstring& path) {
  wchar_t version[64] = {};
  return oGetFileVersion(path.c_str(), version) ? std::wstring(version) : std::wstring();
}

// A fresh file beside the target, created exclusively; empty when none can be made.
std::wstring sCreateDownloadName(const std::wstring& target) {
  std::string name = sUtf16ToUtf8(target) + ".XXXXXX";
  const int fd = mkstemp(name.data());
  if (fd < 0) return {};
  close(fd);
  return sUtf8ToUtf16(name);
}

// Downloads the server copy beside the plug-in and puts it in place only when
// it is complete and carries the announced version; the old file stays otherwise.
void ReplacePlugin(const SPluginServer& connection, const std::wstring& local, const std::wstring& server,
                   const std::wstring& serverVersion) {
  const std::wstring download = sCreateDownloadName(local);
  if (download.empty()) throw CVXExceptionW(MsgId{fundel_msg::kNewVersionFileAvailableBut}, kPluginFileName, local);
  const std::string narrow = sUtf16ToUtf8(download);
  if (!connection.fnDownload(download, server)) {
    unlink(narrow.c_str());
    return;
  }
  if (iVersionCompare(sFileVersion(download), serverVersion) != 0) {
    unlink(narrow.c_str());
    oErrorMsg(fundel_msg::kGeneralError, L"The downloaded file '" + server + L"' does not carry the version " +
                                    serverVersion + L" that the server announced.");
    return;
  }
  chmod(narrow.c_str(), 0755);
  if (rename(narrow.c_str(), sUtf16ToUtf8(local).c_str()) != 0) {
    unlink(narrow.c_str());
    oErrorMsg(fundel_msg::kGeneralError, L"The file '" + local + L"' cannot be replaced.");
  }
}

}  // namespace

bool oFindFrameMakerHome(std::wstring& home) {
  std::vector<std::wstring> versions;
  if (!oRegEnumKeys(HKEY_LOCAL_MACHINE, kFrameMakerKey, versions) || versions.empty()) return false;
  const std::wstring& newest = versions[static_cast<std::size_t>(iGetMaxVersion(versions))];
  if (iVersionCompare(newest, std::wstring(kFrameMakerLowest)) < 0) return false;
  const std::wstring key = std::wstring(kFrameMakerKey) + L"\\" + newest;
  return oGetRegValue(HKEY_LOCAL_MACHINE, key.c_str(), L"FMHome", home);
}

void CheckFileWritable(const std::wstring& path) { CheckWriteAccess(path); }

SPluginServer GetClientPluginServer() {
  return {[](const std::wstring& serverPath, std::wstring& version) {
            return oRpcGetServerFileVersion(serverPath.c_str(), version);
          },
          [](const std::wstring& localPath, const std::wstring& serverPath) {
            return oRpcDownloadFile(localPath.c_str(), serverPath.c_str(), 0, true);
          }};
}

void UpdateFrameMakerPlugin() { UpdateFrameMakerPlugin(GetClientPluginServer()); }

void UpdateFrameMakerPlugin(const SPluginServer& connection) {
  std::wstring home;
  if (!oFindFrameMakerHome(home)) return;
  const std::wstring local = home + kPluginFolder + kPluginFileName;
  const std::wstring server = sGetModulesPath() + kPluginFileName;
  const std::wstring localVersion = sFileVersion(local);
  std::wstring serverVersion;
  if (!connection.fnVersion(server, serverVersion)) return;
  if (iVersionCompare(localVersion, serverVersion) >= 0) return;
  try {
    CheckFileWritable(local);
    ReplacePlugin(connection, local, server, serverVersion);
  } catch (const CVXExceptionW& error) {
    oErrorMsg(error);
  }
}
