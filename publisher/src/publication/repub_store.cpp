// The input store for re-publication.
#include <cstdio>
#include <filesystem>
#include <system_error>

#include "fundel/convert.h"
#include "fundel/exception.h"
#include "fundel/files.h"
#include "fundel/logging.h"
#include "fundel/message_ids.h"
#include "fundel/paths.h"
#include "library/message_ids.h"
#include "library/pub_text.h"
#include "messages/helpers.h"
#include "pressel/messages.h"
#include "pressel/engine.h"
#include "pressel/run_query.h"
#include "publication/pub_fs.h"
#include "publication/publication.h"
#include "toc/toc_file.h"

using pressel::sJoinPath;
namespace pubfs = pressel::pubfs;

namespace {
// The job file's name and extension (ExternIni, "PubInfo.xml" by default).
void SplitJobFileName(const CPubSettings& settings, std::wstring& name, std::wstring& ext) {
  const std::wstring& job = settings.rCGetIniMain().rsGetExternIni();
  SplitPath(job.empty() ? std::wstring(L"PubInfo.xml") : job, nullptr, &name, &ext);
}

std::wstring sSuspendMarkerName(const CPubSettings& settings) {
  std::wstring name, ext;
  SplitJobFileName(settings, name, ext);
  return name + L"_suspend" + (ext.empty() ? L"" : L"." + ext);
}

std::wstring sJobFileName(const CPubSettings& settings) {
  std::wstring name, ext;
  SplitJobFileName(settings, name, ext);
  return name + (ext.empty() ? L"" : L"." + ext);
}

bool oRenameStore(const std::wstring& from, const std::wstring& to) {
  std::error_code ec;
  std::filesystem::rename(pubfs::sSysPath(from), pubfs::sSysPath(to), ec);
  return !ec;
}

void AppendAdditions(const std::vector<std::wstring>& entries, const char* prefix, const std::string& stamp,
                     std::FILE* file) {
  for (const std::wstring& entry : entries) {
    std::string line = "[" + stamp + "] " + prefix + sToString(entry) + "\r\n";
    std::fwrite(line.data(), 1, line.size(), file);
  }
}

// Writes the store of a complete input into a new folder beside R and puts
// it in place of R only when every copy worked.
void SaveCompleteInput(CPubMainBase& run, const std::wstring& store) {
  const CPubSettings& settings = *run.pCGetPubSets();
  const CIniPath& paths = settings.rCGetIniPath();
  const std::wstring building = store + L".saving";
  const std::wstring previous = store + L".old";
  DeletePathComplete(building, false);
  DeletePathComplete(previous, false);
  CreatePathLogged(building);
  CopyOneFile(run.rsAddBasePath(paths.rsGetBaseIn(), ePubPathIn), sJobFileName(settings), building, MSG_CRITICAL);
  SaveRePubFolder(run, building, paths.rsGetInModul());
  const std::wstring module = run.rsGetPathInModule();
  if (module != run.rsGetPathInGraphic()) SaveRePubFolder(run, building, paths.rsGetInGraphic());
  const std::wstring& tocPath = settings.rCGetIniTOC().rsGetTocPath();
  const CTOCFile* toc = run.pCGetToc();
  const bool tocList = toc == nullptr || toc->oIsTocList();
  if (!tocList && module != run.rsAddBasePath(tocPath, ePubPathIn)) SaveRePubFolder(run, building, tocPath);
  if (oDirExist(store) && !oRenameStore(store, previous)) rCGetMsgInst().Write(MSG_CRITICAL, fundel_msg::kPathCannotCreated, store);
  if (!oRenameStore(building, store)) {
    oRenameStore(previous, store);
    rCGetMsgInst().Write(MSG_CRITICAL, fundel_msg::kPathCannotCreated, store);
  }
  DeletePathComplete(previous, false);
}
}  // namespace

void SaveRePubFolder(CPubMainBase& run, const std::wstring& store, const std::wstring& setting) {
  const std::wstring target = sJoinPath(store, setting);
  CreatePathLogged(target);
  CopyFolderTree(run.rsAddBasePath(setting, ePubPathIn), target, MSG_CRITICAL);
}

bool SaveRePubInput(CPubMainBase& run, SPubOutput& out, std::wstring& logFolder, DWORD lifeCycle) {
  CMessage& hub = rCGetMsgInst();
  hub.Write(MSG_SUBSTEP, pressel_msg::kSaveInputDataRePublish);
  logFolder = run.sGetPathRePub();
  if (logFolder.empty()) {
    hub.Write(MSG_ERROR, pressel_msg::kSaveDataRepublicationImpossible);
    return false;
  }
  logFolder = sJoinPath(logFolder, run.sGetProjInstPath());
  std::wstring store = logFolder;
  const CPubSettings& settings = *run.pCGetPubSets();
  const CIniPath& paths = settings.rCGetIniPath();
  const std::wstring module = run.rsGetPathInModule();
  try {
    if (lifeCycle == 22) {
      const std::wstring saved = sJoinPath(store, paths.rsGetInModul());
      std::uint64_t counter = 0;
      if (run.oIsCreaSUPPL()) {
        CopyFileList(module, out.vsSupplFiles, saved, counter, L"", false, false, MSG_CRITICAL);
        CopyFileList(sJoinPath(module, L"Attaches"), out.vsInAttaches, sJoinPath(saved, L"Attaches"), counter, L"",
                     true, false, MSG_CRITICAL);
      } else if (run.oIsCreaAPPLIC()) {
        CopyFileList(module, out.vsCfgFiles, saved, counter, L"", false, false, MSG_CRITICAL);
      }
      std::FILE* file = std::fopen(pubfs::sSysPath(sJoinPath(store, L"__Additions.txt")).c_str(), "ab");
      if (file != nullptr) {  // skipped without a message when it cannot be opened
        const std::string stamp = CLogging::sGetTimestamp();
        if (run.oIsCreaSUPPL()) {
          AppendAdditions(out.vsSupplFiles, "", stamp, file);
          AppendAdditions(out.vsInAttaches, "Attaches\\", stamp, file);
        } else if (run.oIsCreaAPPLIC()) {
          AppendAdditions(out.vsCfgFiles, "", stamp, file);
        }
        std::fclose(file);
      }
    } else if (lifeCycle == 30) {
      CreatePathLogged(store);
      const std::wstring from = sJoinPath(run.rsAddBasePath(paths.rsGetBaseIn(), ePubPathIn), sJobFileName(settings));
      const std::wstring to = sJoinPath(store, sSuspendMarkerName(settings));
      if (!pubfs::oCopyFileOver(from, to)) {
        hub.Write(MSG_ERROR, fundel_msg::kFileCannotCopied, from, to);
        return false;
      }
    } else if (lifeCycle == 40) {
      const std::wstring marker = sJoinPath(store, sSuspendMarkerName(settings));
      pubfs::MakeWritable(marker);
      DeleteFilesFilter(marker);
    } else if (lifeCycle != 32 && lifeCycle != 42) {
      if (lifeCycle == 10) {
        store = sJoinPath(store, L"Draft");
        logFolder = store;
      }
      SaveCompleteInput(run, store);
    }
  } catch (...) {
    // Saving failed; the run itself goes on.
    DeletePathComplete(store + L".saving", false);
    hub.Write(MSG_ERROR, fundel_msg::kPathCannotCreated, store);
    return false;
  }
  CheckPubDllStop();
  return true;
}

void CheckSuspendMarker(CPubMainBase& run, bool& renameRelease) {
  CMessage& hub = rCGetMsgInst();
  hub.Write(MSG_SUBSTEP, pressel_msg::kCopyInputDataRePublish);
  renameRelease = false;
  const CPubSettings& settings = *run.pCGetPubSets();
  const CIniPath& paths = settings.rCGetIniPath();
  const std::wstring baseOut = run.rsAddBasePath(paths.rsGetBaseOut(), ePubPathOut);
  try {
    DeletePathComplete(baseOut, true);
    if (run.oIsCreaNEW() &&
        oFileExist(sJoinPath(run.rsAddBasePath(paths.rsGetBaseIn(), ePubPathIn), sSuspendMarkerName(settings))))
      renameRelease = true;
  } catch (const CVXAbort&) {
    throw;
  } catch (...) {
    hub.Write(MSG_CRITICAL, fundel_msg::kPathCannotCreated, baseOut);
  }
  CheckPubDllStop();
}

void DeleteRePubData(const std::wstring& rePubFolder, const std::wstring& name) {
  CMessage& hub = rCGetMsgInst();
  std::wstring path = rePubFolder;
  if (path.empty()) return;
  // Only one folder of the store is ever deleted, never the store itself.
  if (!pubfs::oIsSingleFolderName(name)) {
    hub.Write(MSG_MAJOR, pressel_msg::kPathCouldNotDeleted, sJoinPath(path, name));
    return;
  }
  path = sJoinPath(path, name);
  if (!oDirExist(path)) return;
  hub.Write(MSG_SUBSTEP, pressel_msg::kDeleteRepublicationData);
  if (!DeletePathComplete(path, false)) {
    hub.Write(MSG_MAJOR, pressel_msg::kPathCouldNotDeleted, path);
    return;
  }
  CheckPubDllStop();
}
