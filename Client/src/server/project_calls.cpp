#include "quillon/server/project_calls.h"

bool oRpcDtdUploadBegin(SContextHandle& handle, const SSessionContext& session, const wchar_t* dtdName) {
  const SSessionContext copy = session;
  return oRpcCallOn(ZERAN_DtdUploadBegin, &handle, &copy, dtdName);
}

bool oRpcDtdUploadFile(SContextHandle handle, const wchar_t* fileName, std::wstring& path) {
  wchar_t* text = nullptr;
  return oTakeRpcText(oRpcCallOn(ZERAN_DtdUploadFile, handle, fileName, &text), text, path);
}

bool oRpcDtdUploadEnd(SContextHandle& handle, bool commit) { return oRpcCallOn(ZERAN_DtdUploadEnd, &handle, commit); }

bool oRpcGetProjectsByDtd(const SSessionContext& session, int groupId, SProjectList*& projects) {
  return oRpcCall(ZERAN_GetProjectsByDtd, session, groupId, &projects);
}

bool oRpcCopyProject(const SSessionContext& session, const SProjectCopyRequest* request) {
  return oRpcCall(ZERAN_CopyProject, session, request);
}

bool oRpcGetLanguages(const SSessionContext& session, bool flag, SLanguageList*& languages) {
  return oRpcCall(ZERAN_GetLanguages, session, flag, &languages);
}

bool oRpcLabelList(const SSessionContext& session, const SLabelInput* change, SLabelList*& labels) {
  return oRpcCall(ZERAN_LabelList, session, change, &labels);
}

bool oRpcMetaDefList(const SSessionContext& session, bool documents, const SMetaDefList* change,
                     SMetaDefList*& definitions) {
  return oRpcCall(ZERAN_MetaDefList, session, documents, change, &definitions);
}

bool oRpcProjectGroups(const SSessionContext& session, const SProjectGroups* change, SProjectGroups& groups) {
  return oRpcCall(ZERAN_ProjectGroups, session, change, &groups);
}

bool oRpcGetProjectState(const SSessionContext& session, int& first, int& second) {
  return oRpcCall(ZERAN_GetProjectState, session, &first, &second);
}

bool oRpcProjectSettings(const SSessionContext& session, int& flags, int& number2, int& number3,
                         SIdKindTextList*& list) {
  return oRpcCall(ZERAN_ProjectSettings, session, &flags, &number2, &number3, &list);
}

bool oRpcGetProjectDtdFolder(const SSessionContext& session, std::wstring& folder) {
  wchar_t* text = nullptr;
  return oTakeRpcText(oRpcCall(ZERAN_GetProjectDtdFolder, session, &text), text, folder);
}

bool oRpcHasParsedFiles(const SSessionContext& session, int projectId, bool& parsed) {
  return oRpcCall(ZERAN_HasParsedFiles, session, projectId, &parsed);
}

bool oRpcMasterSlaveRules(const SSessionContext& session, const SMasterSlaveRuleList* change,
                          SMasterSlaveRuleList*& rules) {
  return oRpcCall(ZERAN_MasterSlaveRules, session, change, &rules);
}

bool oRpcExportDefList(const SSessionContext& session, bool documents, const SExportDefList* change,
                       SExportDefList*& definitions) {
  return oRpcCall(ZERAN_ExportDefList, session, documents, change, &definitions);
}

bool oRpcPrepareTranslation(const SSessionContext& session) { return oRpcCall(ZERAN_PrepareTranslation, session); }
