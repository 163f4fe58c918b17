// The server calls on the folder trees of documents (documents flag true)
// and graphics (false).
#pragma once

#include <vector>

#include "quillon/server/wrapper.h"

// Creates or renames a folder when a request is given (null: only read) and
// returns the folder list and a number.
bool oRpcSaveFolder(const SSessionContext& session, int number, bool documents, const SFolderRequest* request,
                    SFolderList*& folders, int& result);
// Moves (true) or copies (false) a folder under another.
bool oRpcMoveFolder(const SSessionContext& session, int sourceId, int targetId, bool move);
// Moves the files of DocListIDs into a folder.
bool oRpcMoveFilesToFolder(const SSessionContext& session, int folderId, const SIntList* docListIds);
bool oRpcMoveFilesToFolder(const SSessionContext& session, int folderId, const std::vector<int>& docListIds);
// The folder id that the list is to show for a folder id.
bool oRpcResolveFolder(const SSessionContext& session, bool documents, int folderId, int& shownId);
bool oRpcTransferFolderStructure(const SSessionContext& session, bool documents, int projectId);
