#include "quillon/operations/marked_metadata.h"

#include "quillon/base/message_ids.h"
#include "quillon/base/tool_texts.h"
#include "quillon/server/export_calls.h"
#include "rpcmain/codec.h"
#include "rpcmain/free.h"
#include "rpcmain/free_value.h"

namespace {
}  // namespace

SMarkedMetadata::~SMarkedMetadata() { RpcFreeValue(mpFields); }

bool oReadMarkedMetadata(const SSessionContext& session, bool documents, const std::vector<int>& ids,
                         SMarkedMetadata& metadata) {
  if (!oRpcGetMetaFields(session, documents, documents, metadata.mpFields) || metadata.mpFields == nullptr) return false;
  SIdNameList* values = nullptr;
  const bool read = oRpcGetMetaValues(session, documents, documents, ids, values);
  DeleteRpcIdNameList freeValues(values);
  return read && oTakeMarkedValues(values, metadata);
}

bool oTakeMarkedValues(const SIdNameList* values, SMarkedMetadata& metadata) {
  metadata.mvShown.clear();
  metadata.mvDiffers.clear();
  if (values == nullptr || metadata.mpFields == nullptr || values->miCount != metadata.mpFields->miCount) return false;
  const std::wstring differ = sToolText(quillon_msg::kMetadataContentsDifferent);
  for (std::int32_t i = 0; i < values->miCount; ++i) {
    const std::wstring text = rpcmain::sTextOf(values->pItems()[i].mpwName);
    const bool differs = text == kMetaValuesDiffer;
    metadata.mvShown.push_back(differs ? differ : text);
    metadata.mvDiffers.push_back(differs);
  }
  return true;
}

std::vector<SClientIdName> vMetaChanges(const SMarkedMetadata& metadata, const std::vector<std::wstring>& values) {
  std::vector<SClientIdName> changes;
  for (std::int32_t i = 0; metadata.mpFields != nullptr && i < metadata.mpFields->miCount; ++i) {
    const SIdKindText& field = metadata.mpFields->pItems()[i];
    const auto n = static_cast<std::size_t>(i);
    if (field.miKind != 0 || n >= values.size() || n >= metadata.mvShown.size()) continue;
    if (values[n] != metadata.mvShown[n]) changes.push_back({field.miId, values[n]});
  }
  return changes;
}
