// The export worker: brings the files into the local cache, then copies them
// into the target folders under their export names.
#include <sys/stat.h>

#include <filesystem>
#include <system_error>

#include "fundel/exception.h"
#include "fundel/files.h"
#include "fundel/message_ids.h"
#include "fundel/paths.h"
#include "fundel/strings.h"
#include "fenestra/messages.h"
#include "quillon/base/message_ids.h"
#include "quillon/base/session_snapshot.h"
#include "quillon/cache/local_cache.h"
#include "quillon/operations/doc_export.h"
#include "quillon/operations/docum.h"
#include "quillon/operations/operation_reports.h"
#include "quillon/base/globals.h"
#include "quillon/base/worker_questions.h"
#include "quillon/base/worker_reports.h"
#include "win/utf8.h"

namespace {

constexpr std::int32_t kIconQuestion = 996;
constexpr std::int32_t kCopyVersion = 0, kCopyWorking = 3;
constexpr const wchar_t* kModuleName = L"Client\\DocExport";

std::filesystem::path Native(const std::wstring& path) { return std::filesystem::path(sUtf16ToUtf8(path)); }

void MakeWritable(const std::wstring& path) { chmod(sUtf16ToUtf8(path).c_str(), 0644); }

}  // namespace

DWORD CThreadExportDocs::uRun() {
  std::unique_ptr<CThreadExportDocs> self(this);
  ReportStepCount(2 * (mFileSet.mvDocuments.size() + mFileSet.mvGraphics.size()));
  ReportToFrame(kReportRestartBar, nullptr);
  mOverwrite = CExportOverwrite();
  ReportToFrame(kReportMainText, sOperationText(quillon_msg::kExportGraphic));
  try {
    CLocalCache& cache = mpCache != nullptr ? *mpCache : gLocalCache;
    if (cache.oReserveFileSet(mFileSet, eCacheTest) && !gbCancelRequested &&
        oWriteFiles(msGraphicFolder, mFileSet.mvGraphics, false) && !gbCancelRequested) {
      ReportToFrame(kReportMainText, sOperationText(quillon_msg::kExportDocument));
      oWriteFiles(msDocFolder, mFileSet.mvDocuments, true);
    }
    oReportCancelled();
  } catch (const CVXExceptionW& error) {
    oErrorMsg(error);
  } catch (const std::exception&) {
    oErrorMsg(quillon_msg::kGeneralErrorModule, kModuleName);
  }
  if (mpPaths != nullptr) {
    mpPaths->insert(mpPaths->end(), mvWrittenDocs.begin(), mvWrittenDocs.end());
    mpPaths->insert(mpPaths->end(), mvWrittenGraphics.begin(), mvWrittenGraphics.end());
  }
  ReportToFrame(kReportCloseProgress, nullptr);
  return 0;
}

bool CThreadExportDocs::oWriteFiles(const std::wstring& folder, FileItems& items, bool documents) {
  for (const auto& item : items) {
    try {
      if (!oWriteOne(folder, *item, documents)) return false;
    } catch (const CVXExceptionW& error) {
      ReportToFrame(kReportIndentedError, error.sGetMsg(static_cast<DWORD>(rSession().miLanguage)));
      return false;
    }
    if (gbCancelRequested) return true;
  }
  return true;
}

bool CThreadExportDocs::oWriteOne(const std::wstring& folder, const SFileItem& item, bool documents) {
  ReportToFrame(kReportNextStep, item.msName);
  const auto& names = documents ? mmapDocNames : mmapGraphicNames;
  const auto entry = names.find(item.miFileId);
  const std::wstring name = entry != names.end() ? entry->second : std::wstring();
  // A name from the server that is not one file name never becomes a path.
  if (!CDocumAction::oIsPathComponent(name)) {
    ReportToFrame(kReportIndentedWarning, sOperationText(kMsgUnsafeName, name.empty() ? item.msName : name));
    return true;
  }
  std::wstring targetFolder = folder;
  if ((miFlags & (documents ? SDocExport::kDocSubFolders : SDocExport::kGraphicSubFolders)) != 0) {
    std::wstring ext;
    SplitPath(name, nullptr, nullptr, &ext);
    if (!ext.empty()) targetFolder += L"/" + sToLower(ext);
  }
  const std::wstring target = targetFolder + L"/" + name;
  if (!moPathsReturned && oFileExist(target)) {
    CExportOverwrite::eDecision decision = mOverwrite.eCurrent();
    if (mOverwrite.oMustAsk())
      decision = mOverwrite.eAnswer(
          iAskFromWorker(ask_kind::kYesAllNoAllCancel, quillon_msg::kExport, sOperationText(fundel_msg::kFileAlreadyExistsDoWant, target), kIconQuestion));
    if (decision == CExportOverwrite::eStop) return false;
    if (decision == CExportOverwrite::eSkip) {
      ReportToFrame(kReportIndentedWarning, sOperationText(quillon_msg::kFileExistsAlreadyItNot));
      return true;
    }
    ReportToFrame(kReportIndentedWarning, sOperationText(quillon_msg::kFileExistsAlreadyItOverwritten));
  }
  // Each target folder is made once per run.
  if (msetFolders.insert(targetFolder).second) CreatePath(targetFolder);
  MakeWritable(target);
  CLocalCache& cache = mpCache != nullptr ? *mpCache : gLocalCache;
  const bool working = moUseCheckedOut && cache.oIsCheckedOut(documents, static_cast<DWORD>(item.miFileId));
  const std::wstring source = cache.sGetCachePath(documents, item.msName, static_cast<DWORD>(item.miFileId),
                                                  static_cast<DWORD>(item.miLanguage),
                                                  working ? kCopyWorking : kCopyVersion);
  std::error_code error;
  const bool copied = !source.empty() &&
                      std::filesystem::copy_file(Native(source), Native(target),
                                                 std::filesystem::copy_options::overwrite_existing, error);
  if (!copied) {
    ReportToFrame(kReportIndentedError, sOperationText(fundel_msg::kFileCannotSaved, target));
    return false;
  }
  MakeWritable(target);
  if (moPathsReturned) (documents ? mvWrittenDocs : mvWrittenGraphics).push_back(target);
  return true;
}
