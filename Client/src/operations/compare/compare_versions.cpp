// The two sides of a comparison of file versions.
#include "fundel/message_ids.h"
#include "quillon/base/message_ids.h"
#include "quillon/operations/compare_versions.h"

#include <vector>

#include "fenestra/messages.h"
#include "fenestra/wnd.h"
#include "fundel/files.h"
#include "quillon/base/globals.h"
#include "quillon/base/session_snapshot.h"
#include "quillon/cache/project_folders.h"
#include "quillon/operations/docum.h"
#include "quillon/operations/operation_reports.h"
#include "quillon/server/file_calls.h"
#include "quillon/operations/tool_functions.h"

namespace {

SCompareSide Side(const CDocumAction& row, std::int32_t id, std::int32_t number, bool documents) {
  SCompareSide side;
  side.msPath = row.msFileName;
  side.msTitle = sOperationText(quillon_msg::kVersion50834) + L" " + std::to_wstring(number);
  side.muFileID = static_cast<DWORD>(id);
  side.muLang = static_cast<DWORD>(row.miLanguage);
  side.moDocument = documents;
  return side;
}

class CClientVersionCompare : public IVersionCompare {
 public:
  bool oHasTool() override { return SCompareTool().oLoad(); }
  bool oPrecedingIssue(const SFileKey& key, std::int32_t& id, std::int32_t& number) override {
    int i = 0, n = 0;
    const bool ok = oRpcGetPrecedingIssue(rSession(), key, i, n);
    id = i;
    number = n;
    return ok;
  }
  bool oOriginalId(const SFileKey& key, std::int32_t& id) override {
    int original = 0;
    const bool ok = oRpcGetOriginalId(rSession(), key, original);
    id = original;
    return ok;
  }
  bool oCompareWithTemporary() override { return iErrorAsk(quillon_msg::kWouldLikeCompareFileOriginal) == IDYES; }
  std::wstring sWorkingCopyPath(const CDocumAction& row) override {
    return row.sGetCachePath(eCacheCopy::kWorking, sGetProjectFolder());
  }
  void Compare(SCompareSide& older, SCompareSide& newer) override { CompareWithTool(older, newer); }
};

}  // namespace

IVersionCompare& rGetClientVersionCompare() {
  static CClientVersionCompare compare;
  return compare;
}

void CompareVersions(const std::vector<CDocumAction>& rows, std::int32_t listKind, bool documents,
                     std::int32_t currentUser, IVersionCompare& compare) {
  if (!compare.oHasTool()) {
    oErrorMsg(quillon_msg::kNotSelectedFileComparisonTool);
    return;
  }
  if (rows.empty()) return;
  const bool versions = listKind == eDocListVersions;
  if (rows.size() > (versions ? 2u : 1u)) return;
  SCompareSide older, newer;
  const CDocumAction& row = rows.front();
  if (rows.size() == 2) {
    newer = Side(row, row.miFileID, row.miVersion, documents);
    older = Side(rows.back(), rows.back().miFileID, rows.back().miVersion, documents);
  } else if (versions || row.miCheckOutUser != currentUser) {
    newer = Side(row, row.miFileID, row.miVersion, documents);
    std::int32_t id = 0, number = 0;
    if (!compare.oPrecedingIssue(SFileKey{row.moIsDocument, row.miFileID}, id, number)) return;
    if (id == 0) {
      oErrorMsg(quillon_msg::kFileNoPrecedingIssue);
      return;
    }
    older = Side(row, id, number, documents);
  } else {
    older = Side(row, row.miFileID, row.miVersion, documents);
    if (row.muCheckOutFlags == CDocum::kTempOnServer && !compare.oCompareWithTemporary()) {
      std::int32_t temporary = 0;
      if (compare.oOriginalId(SFileKey{row.moIsDocument, row.miFileID}, temporary))
        older = Side(row, temporary, row.miVersion + 1, documents);
    }
    const std::wstring path = compare.sWorkingCopyPath(row);
    if (path.empty() || !oFileExist(path)) {
      oErrorMsg(fundel_msg::kFileNotFound, path);
      return;
    }
    newer = Side(row, row.miFileID, row.miVersion, documents);
    newer.moWorkingCopy = true;
    newer.msTitle = sOperationText(quillon_msg::kVersionCheckedOut);
  }
  older.msTitle += L" - " + older.msPath;
  newer.msTitle += L" - " + newer.msPath;
  compare.Compare(older, newer);
}
