#include "quillon/server/folder_calls.h"

#include "rpcmain/free.h"

bool oRpcSaveFolder(const SSessionContext& session, int number, bool documents, const SFolderRequest* request,
                    SFolderList*& folders, int& result) {
  return oRpcCall(ZERAN_SaveFolder, session, number, documents, request, &folders, &result);
}

bool oRpcMoveFolder(const SSessionContext& session, int sourceId, int targetId, bool move) {
  return oRpcCall(ZERAN_MoveFolder, session, sourceId, targetId, move);
}

bool oRpcMoveFilesToFolder(const SSessionContext& session, int folderId, const SIntList* docListIds) {
  return oRpcCall(ZERAN_MoveFilesToFolder, session, folderId, pListOrNone(docListIds));
}

bool oRpcMoveFilesToFolder(const SSessionContext& session, int folderId, const std::vector<int>& docListIds) {
  return oRpcMoveFilesToFolder(session, folderId, CRpcIntArray(docListIds).pList());
}

bool oRpcResolveFolder(const SSessionContext& session, bool documents, int folderId, int& shownId) {
  return oRpcCall(ZERAN_ResolveFolder, session, documents, folderId, &shownId);
}

bool oRpcTransferFolderStructure(const SSessionContext& session, bool documents, int projectId) {
  return oRpcCall(ZERAN_TransferFolderStructure, session, documents, projectId);
}
