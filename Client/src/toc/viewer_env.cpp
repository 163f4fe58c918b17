// The viewer publishing environment: archive, install marker, configuration,
// style sheets and DTDs.
#include "fundel/message_ids.h"
#include "quillon/base/message_ids.h"
#include "quillon/base/session_snapshot.h"
#include "quillon/toc/viewer_env.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <system_error>

#include "fenestra/messages.h"
#include "fundel/convert.h"
#include "fundel/file_edit.h"
#include "fundel/files.h"
#include "fundel/strings.h"
#include "packrat/unzipper.h"
#include "quillon/server/file_transfer.h"
#include "quillon/server/project_calls.h"
#include "quillon/server/server_calls.h"
#include "quillon/base/globals.h"
#include "quillon/toc/pub_info.h"
#include "quillon/tools/link_server.h"
#include "quillon/operations/tool_functions.h"
#include "quillon/tools/dtd_transfer.h"
#include "quillon/base/tool_texts.h"

namespace fs = std::filesystem;

namespace {

constexpr int kOk = 1;  // IDOK

const wchar_t* const kArchiveName = L"ZERAN_PublishIETD.zip";
const wchar_t* const kMarkerName = L"ZERAN_PubIETD_Install.txt";

// A function-local static is built on first use, so the updater can be read at any time. It starts
// empty, which makes oSynchroniseDtd fall back to oUpdateLocalDtd.
FnUpdateLocalDtd& rDtdUpdater() {
  static FnUpdateLocalDtd updater;
  return updater;
}

// The local copy of a server DTD brought up to date; tests put their own
// updater in place.
bool oSynchroniseDtd(const std::wstring& name, bool attlist) {
  return rDtdUpdater() ? rDtdUpdater()(name, attlist) : oUpdateLocalDtd(name, attlist);
}

// The file of the folder whose name matches, ignoring case; empty for none.
std::wstring sFindNoCase(const std::wstring& folder, const std::wstring& name) {
  // With the error code passed in, a folder that cannot be opened gives an empty range instead of
  // an exception, so the result is the same as for no match.
  std::error_code error;
  for (const fs::directory_entry& entry : fs::directory_iterator(fs::path(folder), error)) {
    const std::wstring found = entry.path().filename().wstring();
    if (sToLower(found) == sToLower(name)) return entry.path().wstring();
  }
  return {};
}

void RemoveFolder(const std::wstring& folder) {
  std::error_code error;
  fs::remove_all(fs::path(folder), error);
}

// The parent folders are created first because fopen does not create them. "wb" cuts an existing
// file to zero length, and a failed close also counts as a failure.
bool oWriteEmptyFile(const std::wstring& path) {
  std::error_code error;
  fs::create_directories(fs::path(path).parent_path(), error);
  std::FILE* file = std::fopen(fs::path(path).string().c_str(), "wb");
  return file != nullptr && std::fclose(file) == 0;
}

// fs::remove returns false for a file that does not exist, so a missing file is reported as a
// failure, too.
bool oDeleteFile(const std::wstring& path) {
  std::error_code error;
  return fs::remove(fs::path(path), error) && !error;
}

// Keeps the folder itself and removes what is in it; errors are ignored and a missing folder
// counts as empty.
void EmptyFolder(const std::wstring& folder) {
  std::error_code error;
  for (const fs::directory_entry& entry : fs::directory_iterator(fs::path(folder), error))
    fs::remove_all(entry.path(), error);
}

// Developer mode: the note on the database in use; false for Cancel.
bool oConfirmDeveloperDatabase() {
  // The question appears only if the setting names an existing file of more than 12 bytes that
  // contains the connection entry. In all other cases the run goes on without asking.
  const std::wstring file = sGetClientSetting(kSettingDevDatabaseNote);
  if (file.empty() || !oFileExist(file)) return true;
  const std::string content = sReadFile(file.c_str());
  if (content.size() <= 12 || content.find("DB2Connection") == std::string::npos) return true;
  const std::wstring note =
      L"--- Hinweis ---\nDerzeit wird die DB2-Datenbank zum Publizieren verwendet.\n"
      L"Dies ist keine offiziell unterst\u00fctzte Datenbank im Zusammenhang mit ZERAN\nSiehe: " + file;
  return iErrorOKCancel(fundel_msg::kFreeText, note) == kOk;
}

bool oUnpackEnvironment() {
  const std::string archive = sToString(sEnvironmentArchive());
  CUnzipper unzipper;
  if (!unzipper.OpenZip(archive.c_str())) {
    oErrorMsg(quillon_msg::kPublisherFileCouldNotOpened, sEnvironmentArchive());
    return false;
  }
  // The target is the publish root, the parent of both the work folder and the viewer folder, and
  // not the folder the archive lies in.
  if (!unzipper.UnzipTo(sToString(sPublishRoot()).c_str(), false, nullptr)) {
    oErrorMsg(quillon_msg::kPublisherFilesCouldNotUnzipped, sEnvironmentArchive());
    return false;
  }
  return true;
}

// Publish.xml from the template, or the present one checked.
bool oConfigure(bool needInstallation, const std::wstring& installFolder) {
  const std::wstring work = sPublisherWorkFolder();
  const std::wstring templ = sFindNoCase(work, L"Publish_ZERAN.xml");
  const std::wstring config = sFindNoCase(work, L"publish.xml");
  // The template wins over a present configuration. It is renamed once it is filled in, so it is
  // normally found just after unpacking, and later runs take the branch for the present
  // publish.xml.
  if (!templ.empty()) {
    if (!oPreparePublisherConfig(templ, installFolder)) {
      oErrorMsg(quillon_msg::kErrorPreparingConfigurationFile);
      return false;
    }
    std::error_code error;
    // The old file was found ignoring case, so it may be spelled differently from the new name.
    // Where file names are case-sensitive it would otherwise stay beside the new one. The rename
    // sets the error code anew, so its result alone decides.
    if (!config.empty()) fs::remove(fs::path(config), error);
    fs::rename(fs::path(templ), fs::path(work + L"/publish.xml"), error);
    return !error;
  }
  if (config.empty()) {
    oErrorMsg(fundel_msg::kFileNotFound, work + L"/Publish_ZERAN.xml");
    return false;
  }
  // Without needInstallation no viewer path was looked up and installFolder is empty, so a present
  // configuration is accepted without the check.
  return !needInstallation || oCheckPublisherConfig(config, installFolder);
}

// Fills the placeholders in the German and English sheets in place. They are gone afterwards, so
// this belongs to freshly unpacked sheets, and oPrepareViewerPublishing calls it just when
// installing.
bool oAdaptStyleSheets() {
  const std::wstring styles = sPublisherWorkFolder() + L"/__VXStyles/xslt";
  const std::wstring sheets[] = {styles + L"/de-prvwHTML-inc.xsl", styles + L"/en-prvwHTML-inc.xsl"};
  const std::string port = std::to_string(uZeranLinkPort());
  for (const std::wstring& sheet : sheets)
    if (!oFindReplFile(sheet.c_str(), std::string("$$StyleDir$$"), sEncodeUTF8(styles))) return false;
  for (const std::wstring& sheet : sheets)
    if (!oFindReplFile(sheet.c_str(), std::string("$$ZeranLinkPort$$"), port)) return false;
  return true;
}

bool oSynchroniseDtds() {
  std::wstring dtd;
  // A failed call or an empty folder name means there is no project DTD to update, and counts as
  // success.
  if (!oRpcGetProjectDtdFolder(rSession(), dtd) || dtd.empty()) return true;
  bool ok = oSynchroniseDtd(L"BREX", true) && oSynchroniseDtd(dtd, true);
  // Skipped when the project's own DTD is this schema, which the line above has already brought up
  // to date. The first failure ends the sequence.
  if (ok && dtd != L"S1000D-Schema") ok = oSynchroniseDtd(L"S1000D-Schema", true);
  return ok;
}

}  // namespace

std::wstring sPublishRoot() { return rsCacheRoot() + L"/__Publish"; }
std::wstring sPublisherWorkFolder() { return sPublishRoot() + L"/__WorkPublish"; }
std::wstring sViewerFolder() { return sPublishRoot() + L"/Leafscope"; }
std::wstring sViewerJobFolder() { return sViewerFolder() + L"/Publisher_Tmp"; }
std::wstring sEnvironmentArchive() { return sViewerFolder() + L"/" + kArchiveName; }
// The marker lies in the viewer folder, so that it outlasts the emptying or removal of the work
// folder.
std::wstring sInstallMarker() { return sViewerFolder() + L"/" + kMarkerName; }

// Returns the former updater so that a caller can put it back; an empty one restores the default.
FnUpdateLocalDtd SetLocalDtdUpdater(FnUpdateLocalDtd updater) {
  FnUpdateLocalDtd previous = std::move(rDtdUpdater());
  rDtdUpdater() = std::move(updater);
  return previous;
}

// The marker exists from before unpacking until the whole preparation has succeeded. If a run
// breaks off in between, the next one finds the marker and installs again. With an unchanged
// archive, a present work folder and no marker, nothing is unpacked and just the configuration is
// looked at.
bool oPrepareViewerPublishing(bool needInstallation, bool leaveDtdsAlone) {
  bool ok = true;
  bool installing = false;
  std::wstring installFolder;
  if (needInstallation && !oFindViewerDataPath(installFolder)) {
    oErrorMsg(quillon_msg::kNoInstallationVeltronaLeafscopeFound);
    ok = false;
  }
  // Cancel ends the run before any file has been touched.
  if (ok && needInstallation && gbDeveloperMode && !oConfirmDeveloperDatabase()) return false;
  if (ok) {
    const std::wstring work = sPublisherWorkFolder();
    // Both states are read before the download and before the marker is written, so they describe
    // what the last run left behind.
    const bool marker = oFileExist(sInstallMarker());
    const bool workPresent = oDirExist(work);
    installing = marker;
    bool fetched = false;
    if (!oDownloadIfChanged(sEnvironmentArchive(), kEnvironmentArchiveServerPath, &fetched)) {
      oErrorMsg(fundel_msg::kFileNotFoundServer, std::wstring(kArchiveName));
      // Without the work folder the next run has to unpack again, even if the archive is then
      // found unchanged.
      RemoveFolder(work);
      ok = false;
    } else if (!fetched && workPresent && marker) {
      // The last installation was not completed: the archive is current, but the contents of the
      // work folder may be partial. The marker is already there and stays.
      EmptyFolder(work);
      installing = true;
    } else if (fetched || !workPresent) {
      RemoveFolder(work);
      installing = true;
      // Written before unpacking; written later, it would not reveal an unpacking that was
      // interrupted.
      if (!oWriteEmptyFile(sInstallMarker())) {
        oErrorMsg(fundel_msg::kFileCannotSaved, std::wstring(kMarkerName));
        ok = false;
      }
    }
    if (ok && installing && !oUnpackEnvironment()) ok = false;
    // This comes before oConfigure, so a failed configuration leaves the work folder in place. If
    // this was an installation, the marker also stays and the next run empties the folder.
    if (!ok) RemoveFolder(work);
    if (ok) ok = oConfigure(needInstallation, installFolder);
    if (ok && installing && !oAdaptStyleSheets()) {
      oErrorMsg(quillon_msg::kErrorPreparingStyleFiles);
      ok = false;
    }
  }
  if (installing) {
    if (!ok) {
      oErrorMsg(quillon_msg::kPreparationVeltronaQuirevoFailedTry);
    } else if (!oDeleteFile(sInstallMarker())) {
      oErrorMsg(quillon_msg::kFileCannotDeleted, std::wstring(kMarkerName));
      ok = false;
    }
  }
  if (gbDeveloperMode) {
    const std::wstring devConfig = sGetClientSetting(kSettingDevWorkConfig);
    std::error_code error;
    // Copied last so that it replaces the publish.xml prepared above. A failed copy does not
    // change the result.
    if (!devConfig.empty())
      fs::copy_file(fs::path(devConfig), fs::path(sPublisherWorkFolder() + L"/publish.xml"),
                    fs::copy_options::overwrite_existing, error);
  }
  if (!ok) return false;
  return leaveDtdsAlone || oSynchroniseDtds();
}

bool oCheckViewerProjectName(const std::wstring& name) {
  static const std::wstring kFirst = L"abcdefghijklmnopqrstuvwxyz_";
  static const std::wstring kAll = L"0123456789abcdefghijklmnopqrstuvwxyz_";
  // Lower-casing first lets capitals pass. An empty name or a leading digit fails: "A1" is valid,
  // "1a" is not.
  const std::wstring lower = sToLower(name);
  const bool valid = !lower.empty() && kFirst.find(lower.front()) != std::wstring::npos &&
                     std::all_of(lower.begin(), lower.end(), [](wchar_t c) { return kAll.find(c) != std::wstring::npos; });
  if (!valid) oErrorMsg(quillon_msg::kLeafscopeProjectNameConsistsOnly);
  return valid;
}
