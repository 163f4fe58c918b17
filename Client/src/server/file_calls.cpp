#include "quillon/server/file_calls.h"

#include "rpcmain/free.h"

bool oRpcGetOriginalId(const SSessionContext& session, const SFileKey& key, int& originalId) {
  return oRpcCall(ZERAN_GetOriginalId, session, key, &originalId);
}

bool oRpcCheckNewFile(const SSessionContext& session, bool documents, const wchar_t* fileName, int language,
                      int checkInNumber) {
  return oRpcCall(ZERAN_CheckNewFile, session, documents, fileName, language, checkInNumber);
}

bool oRpcGetFileRefs(const SSessionContext& session, int fileId, SFileRefList*& refs) {
  return oRpcCall(ZERAN_GetFileRefs, session, fileId, &refs);
}

bool oRpcDeactivateFile(const SSessionContext& session, const SFileLangKey& key, bool& flag) {
  return oRpcCall(ZERAN_DeactivateFile, session, &key, &flag);
}

bool oRpcReserved61(const SSessionContext& session, const SFileKey& key, int& number) {
  return oRpcCall(ZERAN_Reserved61, session, key, &number);
}

bool oRpcGetReferences(const SSessionContext& session, int number, bool flag, const SIntList* ids,
                       SReferenceList*& references) {
  return oRpcCall(ZERAN_GetReferences, session, number, flag, pListOrNone(ids), &references);
}

bool oRpcDocumentAction(const SSessionContext& session, const SDocActionRequest& request, SIntPairList*& pairs,
                        SDocActionResult& result) {
  const SSessionContext copy = session;
  wchar_t* error = nullptr;
  bool ok = false;
  try {
    ok = ZERAN_DocumentAction(&copy, &request, &pairs, &result, &error);
    ClearServerConnectionLost();
  } catch (const CRpcException& failure) {
    std::free(error);
    return ReportRpcStatus(failure.iStatus());
  }
  if (error != nullptr || !ok) return oReportServerError(error);
  return true;
}

bool oRpcDocumentAction(const SSessionContext& session, const SDocActionRequest& request,
                        std::map<int, int>& pairs, SDocActionResult& result) {
  SIntPairList* list = MakeRpcPairArray(pairs);
  DeleteRpcPlainList<SIntPair> freeList(list);
  const bool done = oRpcDocumentAction(session, request, list, result);
  // A refusal comes back with the answers given during the call as well:
  // the caller ends its run on a Cancel among them.
  pairs.clear();
  if (list != nullptr)
    for (std::int32_t i = 0; i < list->miCount; ++i) pairs[list->pItems()[i].miKey] = list->pItems()[i].miValue;
  return done;
}

bool oRpcFindFileId(const SSessionContext& session, const SFileLangKey& key, int labelId, int& fileId) {
  return oRpcCall(ZERAN_FindFileId, session, &key, labelId, &fileId);
}

bool oRpcResolveLink(const SSessionContext& session, const SFileLangKey& key, SLinkTarget& target) {
  return oRpcCall(ZERAN_ResolveLink, session, &key, &target);
}

bool oRpcResolvePreviewLink(const SSessionContext& session, int number, const wchar_t* text1,
                            const wchar_t* text2, SLinkTarget& target) {
  return oRpcCall(ZERAN_ResolvePreviewLink, session, number, text1, text2, &target);
}

bool oRpcGetFileLanguages(const SSessionContext& session, const SFileKey& key, SFileStatusList*& languages) {
  return oRpcCall(ZERAN_GetFileLanguages, session, key, &languages);
}

bool oRpcBeginEdit(const SSessionContext& session, const SFileKey& key, const wchar_t* text, int& number,
                   bool& inTranslation) {
  return oRpcCall(ZERAN_BeginEdit, session, key, text, &number, &inTranslation);
}

bool oRpcGetLanguageIds(const SSessionContext& session, SIntList*& ids) {
  return oRpcCall(ZERAN_GetLanguageIds, session, &ids);
}

bool oRpcPurgeFile(const SSessionContext& session, const SPurgeRequest& request) {
  return oRpcCall(ZERAN_PurgeFile, session, &request);
}

bool oRpcSyncLanguages(const SSessionContext& session, const SFileKey& key, int number) {
  return oRpcCall(ZERAN_SyncLanguages, session, key, number);
}

bool oRpcGetPrecedingIssue(const SSessionContext& session, const SFileKey& key, int& id, int& number) {
  return oRpcCall(ZERAN_GetPrecedingIssue, session, key, &id, &number);
}

bool oRpcFileExists(const SSessionContext& session, const SFileKey& key, bool& exists) {
  return oRpcCall(ZERAN_FileExists, session, key, &exists);
}

bool oRpcHasCheckedOutFiles(const SSessionContext& session, bool flag, bool& hasFiles) {
  return oRpcCall(ZERAN_HasCheckedOutFiles, session, flag, &hasFiles);
}
