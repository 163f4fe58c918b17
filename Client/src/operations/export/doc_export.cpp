// The export request: what the server names for the marked rows or a TOC,
// the target folders and options, and the start of the worker.
#include <algorithm>

#include "fenestra/messages.h"
#include "fundel/exception.h"
#include "fundel/files.h"
#include "quillon/base/globals.h"
#include "quillon/base/message_ids.h"
#include "quillon/base/session_snapshot.h"
#include "quillon/base/worker_reports.h"
#include "quillon/cache/local_cache.h"
#include "quillon/operations/doc_export.h"
#include "quillon/operations/docum.h"
#include "quillon/operations/operation_reports.h"
#include "quillon/server/export_calls.h"
#include "quillon/base/profile_store.h"
#include "quillon/operations/tool_functions.h"
#include "rpcmain/free.h"
#include "rpcmain/rpcmain.h"

namespace {

void InsertRefIds(const SFileRefList* refs, std::set<std::int32_t>& ids) {
  for (std::int32_t i = 0; refs != nullptr && i < refs->miCount; ++i) ids.insert(refs->pItems()[i].miFileId);
}

bool oHasRefs(const SFileRefList* refs) { return refs != nullptr && refs->miCount > 0; }

// The name map of one kind: file names, then the server's prefix and suffix.
void FillNames(const FileItems& items, const SIdTwoTextsList* affixes, std::map<std::int32_t, std::wstring>& names) {
  for (const auto& item : items) names[item->miFileId] = item->msName;
  for (std::int32_t i = 0; affixes != nullptr && i < affixes->miCount; ++i) {
    const SIdTwoTexts& record = affixes->pItems()[i];
    const auto entry = names.find(record.miId);
    if (entry == names.end()) continue;
    entry->second = sExportName(entry->second, rpcmain::sTextOf(record.mpwText1), rpcmain::sTextOf(record.mpwText2));
  }
}

}  // namespace

SDocExport::FAskKind SDocExport::gmpAskKind = nullptr;
std::wstring SDocExport::gmsLastDocFolder, SDocExport::gmsLastGraphicFolder;
std::int32_t SDocExport::gmiLastFlags = 0;

bool oCollectExportRefs(const std::vector<CDocumAction>& rows, bool documents, std::int32_t mode, SFileRefList*& docRefs,
                        SFileRefList*& graphicRefs, SIdIntListList*& idNames, std::set<std::int32_t>* docIDs,
                        std::set<std::int32_t>* graphicIDs) {
  if (rows.empty()) return false;
  std::set<std::int32_t> seen;
  std::vector<int> fileIds;
  for (const CDocumAction& row : rows) {
    if (!seen.insert(row.miOriginalID).second) {
      oErrorMsg(quillon_msg::kCannotExportDocumentMultipleLanguages, row.msFileName);
      return false;
    }
    fileIds.push_back(row.miFileID);
  }
  if (!oRpcGetExportRefs(rSession(), documents, mode, fileIds, docRefs, graphicRefs, idNames)) return false;
  if (docIDs != nullptr) InsertRefIds(docRefs, *docIDs);
  if (graphicIDs != nullptr) InsertRefIds(graphicRefs, *graphicIDs);
  return true;
}

SDocExport::~SDocExport() {
  RpcFreeValue(mpDocRefs);
  RpcFreeValue(mpGraphicRefs);
  RpcFreeValue(mpIdLists);
}

bool SDocExport::oCollect(const std::vector<CDocumAction>& rows, bool documents) {
  if (!oCollectExportRefs(rows, documents, miPurpose, mpDocRefs, mpGraphicRefs, mpIdLists, &msetDocIDs,
                          &msetGraphicIDs))
    return false;
  return oAskUseCheckedOut(quillon_msg::kCheckedOutSomeSelectedFiles, vFileRefIds(mpDocRefs), vFileRefIds(mpGraphicRefs), moUseCheckedOut);
}

bool SDocExport::oAddToc(std::int32_t tocId) {
  const std::set<std::int32_t> toc{tocId};
  if (!oRpcGetExportRefs(rSession(), true, miPurpose, toc, mpDocRefs, mpGraphicRefs, mpIdLists)) return false;
  // Every document of the TOC gets its own prefix and suffix, not the TOC's id alone.
  msetDocIDs = toc;
  InsertRefIds(mpDocRefs, msetDocIDs);
  InsertRefIds(mpGraphicRefs, msetGraphicIDs);
  return true;
}

void SDocExport::FillFileNames() {
  mvDocPairs = vMasterSlavePairs(mpDocRefs);
  mvGraphicPairs = vMasterSlavePairs(mpGraphicRefs);
}

bool SDocExport::oAskKind(bool documents, std::wstring& folder, std::vector<std::wstring>& pairs) {
  try {
    if (!folder.empty()) {
      try {
        CreatePath(folder);
      } catch (const CVXExceptionW&) {
        folder = gsExportFolder;
        CreatePath(folder);
      }
    }
    const std::int32_t bit = documents ? kDocSubFolders : kGraphicSubFolders;
    bool sort = false;
    if (gmpAskKind == nullptr ||
        !gmpAskKind(documents, folder, !documents && oHasRefs(mpDocRefs), (gmiLastFlags & bit) != 0, pairs,
                    miNameOptions, sort))
      return false;
    if (sort) miFlags |= bit;
    return true;
  } catch (const CVXExceptionW& error) {
    oErrorMsg(error);
    return false;
  }
}

bool SDocExport::oAskFolders() {
  if (gmsLastDocFolder.empty()) gmsLastDocFolder = gsExportFolder;
  if (gmsLastGraphicFolder.empty()) gmsLastGraphicFolder = gsExportFolder;
  if (oHasRefs(mpDocRefs)) {
    msDocFolder = gmsLastDocFolder;
    if (!oAskKind(true, msDocFolder, mvDocPairs)) return false;
    gmsLastDocFolder = msDocFolder;
  }
  if (oHasRefs(mpGraphicRefs)) {
    msGraphicFolder = gmsLastGraphicFolder;
    if (!oAskKind(false, msGraphicFolder, mvGraphicPairs)) return false;
    gmsLastGraphicFolder = msGraphicFolder;
  }
  gmiLastFlags = miFlags;
  return true;
}

bool SDocExport::oAddRelated(CThreadExportDocs& worker, std::int32_t) {
  for (const bool documents : {true, false}) {
    const std::vector<SClientIdName> keys =
        vRelatedKeys(documents ? mpDocRefs : mpGraphicRefs, documents ? mvDocPairs : mvGraphicPairs);
    if (keys.empty()) continue;
    SFileRefList* related = nullptr;
    if (!oRpcGetFileRefsByKeys(rSession(), documents, keys, related)) return false;
    std::set<std::int32_t>& ids = documents ? msetDocIDs : msetGraphicIDs;
    FileItems& items = documents ? worker.mFileSet.mvDocuments : worker.mFileSet.mvGraphics;
    for (std::int32_t i = 0; related != nullptr && i < related->miCount; ++i)
      if (ids.insert(related->pItems()[i].miFileId).second)
        items.push_back(std::make_unique<SFileItem>(related->pItems()[i]));
    RpcFreeValue(related);
  }
  return true;
}

bool SDocExport::Start(bool pathsReturned, std::vector<std::wstring>* paths) {
  if (!oHasRefs(mpDocRefs) && !oHasRefs(mpGraphicRefs)) return false;
  std::int32_t bits = pathsReturned ? iGetProfileInt(L"Path", L"ExportUsePreSuffix", 0) : miNameOptions;
  // Graphics keep their names when documents go with them.
  if (!msetDocIDs.empty()) bits &= ~(kGraphicPrefix | kGraphicSuffix);
  auto worker = std::make_unique<CThreadExportDocs>(mpDocRefs, mpGraphicRefs, mpIdLists);
  worker->msDocFolder = msDocFolder;
  worker->msGraphicFolder = msGraphicFolder;
  worker->moUseCheckedOut = moUseCheckedOut;
  worker->moPathsReturned = pathsReturned;
  worker->miFlags = pathsReturned ? 0 : miFlags;
  worker->mpCache = mpCache != nullptr ? mpCache : &gLocalCache;
  worker->mpPaths = paths;
  if (!oAddRelated(*worker, bits)) return false;
  SIdTwoTextsList* docAffixes = nullptr;
  SIdTwoTextsList* graphicAffixes = nullptr;
  const std::int32_t docBits = bits & (kDocPrefix | kDocSuffix);
  const std::int32_t graphicBits = bits & (kGraphicPrefix | kGraphicSuffix);
  const bool ok = (docBits == 0 || msetDocIDs.empty() ||
                   oRpcGetExportList(rSession(), true, msetDocIDs, docBits, docAffixes)) &&
                  (graphicBits == 0 || msetGraphicIDs.empty() ||
                   oRpcGetExportList(rSession(), false, msetGraphicIDs, graphicBits, graphicAffixes));
  if (ok) {
    FillNames(worker->mFileSet.mvDocuments, docAffixes, worker->mmapDocNames);
    FillNames(worker->mFileSet.mvGraphics, graphicAffixes, worker->mmapGraphicNames);
  }
  RpcFreeValue(docAffixes);
  RpcFreeValue(graphicAffixes);
  if (!ok) return false;
  SProgressOpen open;
  open.msTitle = sOperationText(quillon_msg::kExport);
  open.miKind = 1;
  ReportToFrame(kReportOpenProgress, &open);
  if (oHasRefs(mpDocRefs)) ReportToFrame(kReportInfoLine, sOperationText(quillon_msg::kPathExportDocuments, msDocFolder));
  if (oHasRefs(mpGraphicRefs)) ReportToFrame(kReportInfoLine, sOperationText(quillon_msg::kPathExportGraphics, msGraphicFolder));
  if (pathsReturned) {
    worker.release()->uRun();
    return true;
  }
  StartWorkerThread(worker.release());
  return true;
}

bool oExportToFolder(const std::vector<CDocumAction>& rows, bool documents, const std::wstring& folder,
                     std::vector<std::wstring>& paths) {
  paths.clear();
  SDocExport request(SDocExport::kPurposeDrag);
  if (!request.oCollect(rows, documents)) return false;
  request.msDocFolder = request.msGraphicFolder = folder;
  return request.Start(true, &paths);
}
