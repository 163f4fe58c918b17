// The check-out for translation of the language dialogs.
#include "fundel/machine.h"
#include "quillon/cache/local_cache.h"
#include "quillon/operations/docum.h"
#include "quillon/server/checkin_calls.h"
#include "quillon/shell/frame_services.h"
#include "quillon/shell/globals.h"
#include "rpcmain/free_value.h"

namespace {

// The cache's action number of a check-out for translation.
constexpr DWORD kCacheActionTranslate = 3;

}  // namespace

bool CDocumAction::oCheckOutForTranslation(bool documents, std::vector<int>& ids) {
  if (!gLocalCache.oCheckOwner(kCacheActionTranslate)) {
    ids.clear();
    return false;
  }
  const std::wstring folder = sGetProjectFolder();
  SFileStatusList* records = nullptr;
  const bool ok = oRpcCheckOutFiles(gSession, documents, ids, sGetComputerNameW().c_str(), folder.c_str(), records);
  ids.clear();
  for (std::int32_t i = 0; ok && records != nullptr && i < records->miCount; ++i) {
    CDocumAction row;
    row.Assign(records->pItems()[i]);
    row.miProjectID = gSession.miProjectId;
    row.msCacheFolder = folder;
    row.mpCache = &gLocalCache;
    row.muSteps = kStepCheckOut;
    if (!row.oFetch(true)) break;
  }
  RpcFreeValue(records);
  return ok;
}
