// The server calls of projects and what belongs to them: the DTD upload, the
// project copy, languages, labels, metadata and export definitions, group
// assignment, state and settings. Store-and-list calls store the record or
// list when one is given (null: only read) and return the list as the server
// holds it afterwards; the caller frees what they return.
#pragma once

#include <string>

#include "quillon/server/wrapper.h"

// The DTD upload: begin with the DTD's name, ask for the server path of
// each file, end with commit true or false.
bool oRpcDtdUploadBegin(SContextHandle& handle, const SSessionContext& session, const wchar_t* dtdName);
bool oRpcDtdUploadFile(SContextHandle handle, const wchar_t* fileName, std::wstring& path);
bool oRpcDtdUploadEnd(SContextHandle& handle, bool commit);

bool oRpcGetProjectsByDtd(const SSessionContext& session, int groupId, SProjectList*& projects);
bool oRpcCopyProject(const SSessionContext& session, const SProjectCopyRequest* request);
bool oRpcGetLanguages(const SSessionContext& session, bool flag, SLanguageList*& languages);
bool oRpcLabelList(const SSessionContext& session, const SLabelInput* change, SLabelList*& labels);
bool oRpcMetaDefList(const SSessionContext& session, bool documents, const SMetaDefList* change,
                     SMetaDefList*& definitions);
bool oRpcProjectGroups(const SSessionContext& session, const SProjectGroups* change, SProjectGroups& groups);
// The two flag words of the session's project.
bool oRpcGetProjectState(const SSessionContext& session, int& first, int& second);
// Reads and writes the project's three settings numbers; the list is returned.
bool oRpcProjectSettings(const SSessionContext& session, int& flags, int& number2, int& number3,
                         SIdKindTextList*& list);
// The name of the DTD folder of the session's project.
bool oRpcGetProjectDtdFolder(const SSessionContext& session, std::wstring& folder);
bool oRpcHasParsedFiles(const SSessionContext& session, int projectId, bool& parsed);
bool oRpcMasterSlaveRules(const SSessionContext& session, const SMasterSlaveRuleList* change,
                          SMasterSlaveRuleList*& rules);
bool oRpcExportDefList(const SSessionContext& session, bool documents, const SExportDefList* change,
                       SExportDefList*& definitions);
bool oRpcPrepareTranslation(const SSessionContext& session);
