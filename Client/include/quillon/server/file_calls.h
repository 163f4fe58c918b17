// The server calls on the documents and graphics of the open project: ids,
// references, links, language versions, editing, purging, the document
// actions and the questions before a check-in or a close.
#pragma once

#include <map>

#include "quillon/server/wrapper.h"

bool oRpcGetOriginalId(const SSessionContext& session, const SFileKey& key, int& originalId);
// False stops the import of that file with the server's text.
bool oRpcCheckNewFile(const SSessionContext& session, bool documents, const wchar_t* fileName, int language,
                      int checkInNumber);
bool oRpcGetFileRefs(const SSessionContext& session, int fileId, SFileRefList*& refs);
bool oRpcDeactivateFile(const SSessionContext& session, const SFileLangKey& key, bool& flag);
bool oRpcReserved61(const SSessionContext& session, const SFileKey& key, int& number);
// The files referenced by, or referencing, the files of ids (null: none).
bool oRpcGetReferences(const SSessionContext& session, int number, bool flag, const SIntList* ids,
                       SReferenceList*& references);
// A document action on marked files. A text of the server is shown and
// makes the result false even when the server reported success.
bool oRpcDocumentAction(const SSessionContext& session, const SDocActionRequest& request, SIntPairList*& pairs,
                        SDocActionResult& result);
// The same with the pairs of a map, which is cleared and refilled from the
// returned pairs, also when the server refused the action (the answers the
// user gave during the call come back with a refusal too).
bool oRpcDocumentAction(const SSessionContext& session, const SDocActionRequest& request,
                        std::map<int, int>& pairs, SDocActionResult& result);
bool oRpcFindFileId(const SSessionContext& session, const SFileLangKey& key, int labelId, int& fileId);
bool oRpcResolveLink(const SSessionContext& session, const SFileLangKey& key, SLinkTarget& target);
bool oRpcResolvePreviewLink(const SSessionContext& session, int number, const wchar_t* text1,
                            const wchar_t* text2, SLinkTarget& target);
bool oRpcGetFileLanguages(const SSessionContext& session, const SFileKey& key, SFileStatusList*& languages);
bool oRpcBeginEdit(const SSessionContext& session, const SFileKey& key, const wchar_t* text, int& number,
                   bool& inTranslation);
bool oRpcGetLanguageIds(const SSessionContext& session, SIntList*& ids);
bool oRpcPurgeFile(const SSessionContext& session, const SPurgeRequest& request);
bool oRpcSyncLanguages(const SSessionContext& session, const SFileKey& key, int number);
// The id and number of the preceding issue; id 0: none.
bool oRpcGetPrecedingIssue(const SSessionContext& session, const SFileKey& key, int& id, int& number);
bool oRpcFileExists(const SSessionContext& session, const SFileKey& key, bool& exists);
bool oRpcHasCheckedOutFiles(const SSessionContext& session, bool flag, bool& hasFiles);
