/*
 * Starts the user's external comparison program on two files. CompareWithTool loads the tool
 * setting, has the version copies fetched into the local cache, replaces both sides' paths with
 * local ones and launches the tool detached. File access goes through ICompareFiles, so the flow
 * does not depend on the client's cache; the implementation here is the one the client uses. The
 * tool type decides the shape of the command line.
 */
#include "quillon/operations/compare_tool.h"

#include "fenestra/messages.h"
#include "fundel/convert.h"
#include "fundel/message_ids.h"
#include "fundel/processes.h"
#include "fundel/registry.h"
#include "junctor/names.h"
#include "quillon/base/globals.h"
#include "quillon/base/message_ids.h"
#include "quillon/base/not_built.h"
#include "quillon/base/session_snapshot.h"
#include "quillon/base/tool_texts.h"
#include "quillon/base/wait_cursor.h"
#include "quillon/cache/file_set.h"
#include "quillon/cache/local_cache.h"
#include "quillon/operations/tool_functions.h"
#include "quillon/server/export_calls.h"
#include "rpcmain/free.h"

namespace {

constexpr int kTypeOther = 1;
constexpr int kTypeTwoTitles = 2;
constexpr int kTypeSwitches = 3;
constexpr int kVersionCopy = 0, kWorkingCopy = 3;

class CClientCompareFiles : public ICompareFiles {
 public:
  bool oFetch(bool documents, const std::vector<int>& ids) override {
    SFileRefList* documentRefs = nullptr;
    SFileRefList* graphicRefs = nullptr;
    SIdIntListList* idLists = nullptr;
    if (!oRpcGetExportRefs(rSession(), documents, 0, ids, documentRefs, graphicRefs, idLists)) return false;
    // Only the compared files themselves: a document's graphics are not fetched for it.
    SFileSet set(documents ? documentRefs : nullptr, documents ? nullptr : graphicRefs, nullptr);
    // The lists of the reply are released once the set is built. The id lists are not used, but
    // the call fills them, so they have to be freed as well.
    RpcFreeValue(documentRefs);
    RpcFreeValue(graphicRefs);
    RpcFreeValue(idLists);
    return gLocalCache.oReserveFileSet(set, eCacheTest);
  }
  // The user's working copy, else the version copy.
  std::wstring sLocalPath(const SCompareSide& side) override {
    return gLocalCache.sGetCachePath(side.moDocument, side.msPath, side.muFileID, side.muLang,
                                     side.moWorkingCopy ? 2 : 0);
  }
};

}  // namespace

ICompareFiles& rGetClientCompareFiles() {
  // Built on the first call and shared by all callers; it holds no state of its own.
  static CClientCompareFiles files;
  return files;
}

void SCompareTool::Save() const {
  oWriteClientSetting(L"CompareToolPath", msPath);
  oSetRegValue(HKEY_CURRENT_USER, sGetRegKeyClientSettings().c_str(), L"CompareToolType", static_cast<DWORD>(miType));
}

// Working copies are left out, as they are not fetched. A working copy on the left and version
// file 812 on the right give {812}; two working copies give an empty list.
std::vector<int> vCompareFileIds(const SCompareSide& left, const SCompareSide& right) {
  std::vector<int> ids;
  for (const SCompareSide* side : {&left, &right})
    if (!side->moWorkingCopy) ids.push_back(static_cast<int>(side->muFileID));
  return ids;
}

std::vector<std::wstring> vCompareArguments(int type, const SCompareSide& left, const SCompareSide& right) {
  switch (type) {
    case kTypeOther: return {left.msPath, right.msPath};
    case kTypeTwoTitles: return {left.msPath, right.msPath, left.msTitle, right.msTitle};
    case kTypeSwitches:
      return {L"/ub", L"/wl", L"/wr", L"/dl", left.msTitle, L"/dr", right.msTitle, left.msPath, right.msPath};
    // An unknown type gives no arguments, so the tool would start without files.
    default: return {};
  }
}

void CompareWithTool(SCompareSide& left, SCompareSide& right, ICompareFiles& files) {
  SCompareTool tool;
  if (!tool.oLoad()) {
    oErrorMsg(quillon_msg::kNotSelectedFileComparisonTool);
    return;
  }
  if (tool.miType == kTypeTwoTitles && (oContainsUnicode(left.msPath) || oContainsUnicode(right.msPath))) {
    oErrorMsg(quillon_msg::kSelectedComparisonToolDoesNot);
    return;
  }
  {
    CShellWaitCursor wait;
    const std::vector<int> ids = vCompareFileIds(left, right);
    // The left side's kind is used for both ids, so the two sides must be both documents or both
    // graphics. The fetch has to succeed before the local paths are taken.
    if (!ids.empty() && !files.oFetch(left.moDocument, ids)) return;
    left.msPath = files.sLocalPath(left);
    right.msPath = files.sLocalPath(right);
  }
  if (!oStartProcessDetached(tool.msPath, vCompareArguments(tool.miType, left, right)))
    oErrorMsg(fundel_msg::kApplicationCannotStarted, tool.msPath);
}
