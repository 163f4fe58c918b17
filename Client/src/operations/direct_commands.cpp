// The server calls of the direct commands on marked rows.
#include "fundel/message_ids.h"
#include "quillon/base/message_ids.h"
#include "quillon/operations/direct_commands.h"

#include <fcntl.h>
#include <stdlib.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <map>

#include "fenestra/messages.h"
#include "fundel/paths.h"
#include "quillon/base/globals.h"
#include "quillon/base/session_snapshot.h"
#include "quillon/base/worker_reports.h"
#include "quillon/operations/doc_list_kinds.h"
#include "quillon/server/file_calls.h"
#include "quillon/server/workflow_calls.h"
#include "rpcmain/free.h"
#include "win/utf8.h"

namespace {

constexpr std::int32_t kStateStart = 1;
constexpr std::uint32_t kDocumentsBits = list_update::kDocumentRefs | list_update::kDocFolderTree;
constexpr std::uint32_t kGraphicsBits = list_update::kGraphicRefs | list_update::kGraphicFolderTree;

}  // namespace

std::uint32_t uPurgeRows(const std::vector<CDocumAction>& rows, bool documents, const SPurgeChoice& choice,
                         std::size_t& purged) {
  std::uint32_t bits = 0;
  purged = 0;
  for (const CDocumAction& row : rows) {
    ReportToFrame(kReportNextStep, row.msFileName);
    const SPurgeRequest request{choice.miLabelId, row.miFileID, documents, choice.mbSummarize};
    if (!oRpcPurgeFile(rSession(), request)) break;
    ++purged;
    bits |= list_update::kVersions;
    if (choice.mbSummarize) bits |= documents ? kDocumentsBits : kGraphicsBits;
  }
  return bits;
}

std::uint32_t uWorkflowStep(const std::vector<CDocumAction>& rows, bool documents, std::int32_t activity,
                            std::int32_t state) {
  for (const CDocumAction& row : rows) {
    const bool inWorkflow = !row.msActivity.empty();
    if ((state == kStateStart) == inWorkflow) continue;
    oRpcAssignActivity(rSession(), rSession().miUserId, documents ? 1 : 2, row.miFileID, activity, state);
  }
  std::uint32_t bits = documents ? kDocumentsBits : kGraphicsBits;
  if (rows.size() == 1 && activity == -1) bits |= list_update::kClearNote;
  return bits;
}

std::vector<std::int32_t> vLaggingFiles(const std::vector<CDocumAction>& rows, bool documents) {
  std::vector<std::int32_t> lagging;
  std::set<std::int32_t> asked;
  for (const CDocumAction& row : rows) {
    if (!asked.insert(row.miOriginalID).second) continue;
    SFileStatusList* languages = nullptr;
    if (!oRpcGetFileLanguages(rSession(), SFileKey{documents, row.miOriginalID}, languages)) continue;
    std::vector<std::int32_t> versions;
    for (std::int32_t i = 0; languages != nullptr && i < languages->miCount; ++i)
      versions.push_back(CDocum(languages->pItems()[i]).miVersion);
    const bool behind =
        !versions.empty() && *std::min_element(versions.begin(), versions.end()) <
                                 *std::max_element(versions.begin(), versions.end());
    RpcFreeValue(languages);
    if (behind) lagging.push_back(row.miOriginalID);
  }
  return lagging;
}

bool oCollectPublishIds(const std::vector<CDocumAction>& rows, std::vector<std::int32_t>& ids) {
  ids.clear();
  std::int32_t language = 0;
  std::set<std::int32_t> seen;
  // A second version of one file names that file, before its language is compared.
  for (const CDocumAction& row : rows) {
    if (!seen.insert(row.miOriginalID).second) {
      oErrorMsg(quillon_msg::kCannotExportDocumentMultipleLanguages, row.msFileName);
      return false;
    }
    if (row.miLanguage != 0) {
      if (language != 0 && row.miLanguage != language) {
        oErrorMsg(quillon_msg::kCannotExportMultipleLanguagesSimultaneously);
        return false;
      }
      language = row.miLanguage;
    }
    ids.push_back(row.miFileID);
  }
  return true;
}

void ChooseSyncTarget(const CDocumAction& first, const CDocumAction& second, bool documents, SFileKey& key,
                      std::int32_t& number) {
  const CDocumAction& lower = first.miVersion < second.miVersion ? first : second;
  key = SFileKey{documents, lower.miFileID};
  number = std::max(first.miVersion, second.miVersion);
}

bool oImportEmptyGraphic(const std::wstring& name, const FnImportGraphic& import) {
  std::string pattern = sUtf16ToUtf8(sGetTempPathW()) + "/zeran-icn-XXXXXX";
  const char* folder = mkdtemp(pattern.data());
  const std::wstring path = (folder ? sUtf8ToUtf16(folder) : sGetTempPathW()) + L"/" + name;
  const int fd = folder && CDocumAction::oIsPathComponent(name)
                     ? open(sUtf16ToUtf8(path).c_str(), O_CREAT | O_EXCL | O_WRONLY | O_NOFOLLOW, 0600)
                     : -1;
  if (fd < 0) {
    if (folder) std::filesystem::remove_all(folder);
    oErrorMsg(fundel_msg::kFileCannotSaved, path);
    return false;
  }
  close(fd);
  // The import deletes the file once it is in the project; a refused one goes here.
  if (import(sUtf8ToUtf16(folder), name)) return true;
  std::error_code ignored;
  std::filesystem::remove_all(folder, ignored);
  return false;
}
