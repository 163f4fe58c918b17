// The development server's answers to the procedures of RpcMain. One class,
// its members by family: src/session/ (connection, log-on, rights,
// projects), src/admin/ (sessions and the database lock), src/users/ (users
// and groups), src/files/ (transfers and server files), src/checks/ (the
// data checks), Every call runs in one transaction of the database.
#pragma once

#include "access/association_sessions.h"
#include "access/logon_delays.h"
#include "paths/server_paths.h"
#include "paths/temp_stores.h"
#include "rpcmain/server.h"
#include "server/contexts.h"
#include "store/database.h"

#include <filesystem>
#include <functional>
#include <optional>
#include <string>

namespace devserver {

using SessionRef = const SSessionContext*;

// The rights levels of a user in a project (a smaller level is more rights).
enum class ERightsLevel { eDocuments, eGraphics, eToc };
inline ERightsLevel eFileLevel(bool documents) {
  return documents ? ERightsLevel::eDocuments : ERightsLevel::eGraphics;
}

class CDevServerHandler : public CRpcMainHandler {
 public:
  // log: a line for the server's log (wrong passwords).
  CDevServerHandler(CServerDatabase& database, std::filesystem::path dataDir,
                    std::function<void(const std::string&)> log = {});
  // Wakes the calls that wait (log-on delays): the server stops.
  void Stopping() { mLogonDelays.Stop(); }
  // The association group's last connection closed: its temporary stores go.
  void GroupEnded(std::uint64_t association) { mTempStores.EndGroup(association); }
  using CRpcMainHandler::oHandle;

  // Connection and session (src/session/).
  bool oHandle(rpcmain::rows::ZERAN_Ping) override;
  bool oHandle(rpcmain::rows::ZERAN_CheckClientVersion, std::int32_t language, const char* version,
               SStringListA** list, char** update, char** error) override;
  bool oHandle(rpcmain::rows::ZERAN_CreateLoginContext, SContextHandle* handle) override;
  bool oHandle(rpcmain::rows::ZERAN_Login, SContextHandle handle, SessionRef session, const wchar_t* user,
               const char* password, std::int32_t* userId, wchar_t** error) override;
  void oHandle(rpcmain::rows::ZERAN_ReleaseLoginContext, SContextHandle* handle) override;
  bool oHandle(rpcmain::rows::ZERAN_UpdateSession, SContextHandle handle, SessionRef session) override;
  bool oHandle(rpcmain::rows::ZERAN_GetUserRights, SessionRef session, SUserRights* rights, wchar_t** error) override;
  bool oHandle(rpcmain::rows::ZERAN_GetDatabaseKind, SessionRef session, std::int32_t* kind) override;
  bool oHandle(rpcmain::rows::ZERAN_GetUsersAndGroups, SessionRef session, SIdNameList** users,
               SIdNameList** groups, wchar_t** error) override;
  bool oHandle(rpcmain::rows::ZERAN_GetUserName, SessionRef session, std::int32_t userId, wchar_t** name,
               wchar_t** error) override;
  bool oHandle(rpcmain::rows::ZERAN_ProjectList, SessionRef session, const SProject* project, SProjectList** list,
               wchar_t** error) override;
  bool oHandle(rpcmain::rows::ZERAN_GetLanguages, SessionRef session, bool flag, SLanguageList** list,
               wchar_t** error) override;
  bool oHandle(rpcmain::rows::ZERAN_GetProjectState, SessionRef session, std::int32_t* first, std::int32_t* second,
               wchar_t** error) override;
  bool oHandle(rpcmain::rows::ZERAN_GetProjectFlags, SessionRef session, std::int32_t* flags,
               wchar_t** error) override;
  bool oHandle(rpcmain::rows::ZERAN_GetProjectDtdFolder, SessionRef session, wchar_t** folder,
               wchar_t** error) override;
  bool oHandle(rpcmain::rows::ZERAN_GetServerDiagnostics, SStringList** texts) override;
  bool oHandle(rpcmain::rows::ZERAN_HeartBeat) override;

  // Server administration (src/admin/).
  bool oHandle(rpcmain::rows::ZERAN_GetSessions, SessionRef session, SSessionInfoList** sessions,
               wchar_t** error) override;
  bool oHandle(rpcmain::rows::ZERAN_EndSession, SessionRef session, std::int32_t userId, wchar_t** error) override;
  bool oHandle(rpcmain::rows::ZERAN_LockDatabase, SessionRef session, bool set, bool* locked,
               wchar_t** error) override;

  // Users, groups and their rights as stored (src/users/).
  bool oHandle(rpcmain::rows::ZERAN_GetUserGroupRights, SessionRef session, SGroupList** rights,
               wchar_t** error) override;
  bool oHandle(rpcmain::rows::ZERAN_GetEffectiveRights, SessionRef session, const SIntList* groupIds,
               SGroupList** groups, wchar_t** error) override;
  bool oHandle(rpcmain::rows::ZERAN_GetMemberList, SessionRef session, SStringList** groupNames,
               wchar_t** error) override;
  bool oHandle(rpcmain::rows::ZERAN_UserList, SessionRef session, const SUserInput* change, SUserList** users,
               wchar_t** error) override;
  bool oHandle(rpcmain::rows::ZERAN_GroupList, SessionRef session, const SGroupInput* change, SGroupList** groups,
               wchar_t** error) override;
  bool oHandle(rpcmain::rows::ZERAN_GetGroup, SessionRef session, std::int32_t groupId, SGroupDetails* group,
               wchar_t** error) override;
  bool oHandle(rpcmain::rows::ZERAN_GetGroupUsers, SessionRef session, std::int32_t groupId, SIdNameList** users,
               wchar_t** error) override;
  bool oHandle(rpcmain::rows::ZERAN_GetUserPassword, SessionRef session, wchar_t** password, wchar_t** error) override;
  // The DTDs (src/dtds/) and the file store's findings (src/files/).
  bool oHandle(rpcmain::rows::ZERAN_DtdList, SessionRef session, const SDtd* change, SDtdList** dtds,
               wchar_t** error) override;
  bool oHandle(rpcmain::rows::ZERAN_GetFileDiscrepancies, SessionRef session, SFileDiscrepancyList** findings,
               wchar_t** error) override;

  // Files (src/files/).
  bool oHandle(rpcmain::rows::ZERAN_FileOpen, SContextHandle* handle, const STransferContext* context,
               const wchar_t* path, std::int32_t mode, wchar_t** error) override;
  bool oHandle(rpcmain::rows::ZERAN_FileRead, SContextHandle handle, SByteBlock** block, wchar_t** error) override;
  bool oHandle(rpcmain::rows::ZERAN_FileWrite, SContextHandle handle, const SByteBlock* block,
               wchar_t** error) override;
  bool oHandle(rpcmain::rows::ZERAN_FileClose, SContextHandle* handle) override;
  bool oHandle(rpcmain::rows::ZERAN_GetFileTime, const wchar_t* path, std::int32_t* time) override;
  bool oHandle(rpcmain::rows::ZERAN_ListServerFiles, std::int32_t language, const wchar_t* folder,
               SStringList** names, wchar_t** error) override;
  bool oHandle(rpcmain::rows::ZERAN_GetServerFileVersion, const wchar_t* file, wchar_t** version) override;
  bool oHandle(rpcmain::rows::ZERAN_DeleteServerFile, SessionRef session, const wchar_t* path, bool flag,
               wchar_t** error) override;
  bool oHandle(rpcmain::rows::ZERAN_PreparePreview, const wchar_t* path) override;
  bool oHandle(rpcmain::rows::ZERAN_FileExists, SessionRef session, SFileKey key, bool* exists,
               wchar_t** error) override;
  bool oHandle(rpcmain::rows::ZERAN_HasCheckedOutFiles, SessionRef session, bool flag, bool* hasFiles,
               wchar_t** error) override;
  // The document action on one file (src/docactions/).
  bool oHandle(rpcmain::rows::ZERAN_DocumentAction, SessionRef session, const SDocActionRequest* request,
               SIntPairList** pairs, SDocActionResult* result, wchar_t** error) override;

  // Link targets (src/links/).
  bool oHandle(rpcmain::rows::ZERAN_ResolveLink, SessionRef session, const SFileLangKey* key, SLinkTarget* target,
               wchar_t** error) override;
  bool oHandle(rpcmain::rows::ZERAN_ResolvePreviewLink, SessionRef session, std::int32_t viewId, const wchar_t* dmc,
               const wchar_t* refDm, SLinkTarget* target, wchar_t** error) override;

  // Project administration (src/projects/).
  bool oHandle(rpcmain::rows::ZERAN_GetProjectsByDtd, SessionRef session, std::int32_t groupId, SProjectList** list,
               wchar_t** error) override;
  bool oHandle(rpcmain::rows::ZERAN_CopyProject, SessionRef session, const SProjectCopyRequest* request,
               wchar_t** error) override;
  bool oHandle(rpcmain::rows::ZERAN_ProjectSettings, SessionRef session, std::int32_t* flags, std::int32_t* dtdId,
               std::int32_t* responsible, SIdKindTextList** dtds, wchar_t** error) override;
  bool oHandle(rpcmain::rows::ZERAN_HasParsedFiles, SessionRef session, std::int32_t dtdId, bool* parsed,
               wchar_t** error) override;
  bool oHandle(rpcmain::rows::ZERAN_CreateMissingPreviews, SessionRef session, std::int32_t number, bool flag,
               wchar_t** error) override;
  bool oHandle(rpcmain::rows::ZERAN_PrepareTranslation, SessionRef session, wchar_t** error) override;
  bool oHandle(rpcmain::rows::ZERAN_AttachTypeList, SessionRef session, const SAttachTypeList* change,
               SAttachTypeList** types, wchar_t** error) override;
  // The project's user groups, metadata definitions, master/slave rules and
  // export naming rules (src/projects/project_groups.cpp, project_definitions.cpp).
  bool oHandle(rpcmain::rows::ZERAN_ProjectGroups, SessionRef session, const SProjectGroups* change,
               SProjectGroups* groups, wchar_t** error) override;
  bool oHandle(rpcmain::rows::ZERAN_MetaDefList, SessionRef session, bool documents, const SMetaDefList* change,
               SMetaDefList** definitions, wchar_t** error) override;
  bool oHandle(rpcmain::rows::ZERAN_MasterSlaveRules, SessionRef session, const SMasterSlaveRuleList* change,
               SMasterSlaveRuleList** rules, wchar_t** error) override;
  bool oHandle(rpcmain::rows::ZERAN_ExportDefList, SessionRef session, bool documents, const SExportDefList* change,
               SExportDefList** definitions, wchar_t** error) override;

  // Metadata and check-in (src/checkin/).
  bool oHandle(rpcmain::rows::ZERAN_GetOriginalId, SessionRef session, SFileKey key, std::int32_t* id,
               wchar_t** error) override;
  bool oHandle(rpcmain::rows::ZERAN_CheckNewFile, SessionRef session, bool documents, const wchar_t* name,
               std::int32_t language, std::int32_t number, wchar_t** error) override;
  bool oHandle(rpcmain::rows::ZERAN_GetMetaFields, SessionRef session, bool documents, bool flag,
               SIdKindTextList** fields, wchar_t** error) override;
  bool oHandle(rpcmain::rows::ZERAN_GetMetaValues, SessionRef session, bool documents, bool flag, const SIntList* ids,
               SIdNameList** values, wchar_t** error) override;
  bool oHandle(rpcmain::rows::ZERAN_BeginEdit, SessionRef session, SFileKey key, const wchar_t* text,
               std::int32_t* number, bool* refused, wchar_t** error) override;
  bool oHandle(rpcmain::rows::ZERAN_GetFileRefs, SessionRef session, std::int32_t fileId, SFileRefList** refs,
               wchar_t** error) override;
  bool oHandle(rpcmain::rows::ZERAN_DeactivateFile, SessionRef session, const SFileLangKey* key, bool* referenced,
               wchar_t** error) override;
  bool oHandle(rpcmain::rows::ZERAN_GetMissingRefs, SessionRef session, const SIntList* ids,
               SMissingRefList** missing, wchar_t** error) override;
  bool oHandle(rpcmain::rows::ZERAN_CheckInBegin, SContextHandle* handle, const SCheckInFile* file,
               std::int32_t language, wchar_t** path, wchar_t** error) override;
  bool oHandle(rpcmain::rows::ZERAN_CheckInCompare, SContextHandle handle, bool compare, bool* unchanged,
               wchar_t** error) override;
  bool oHandle(rpcmain::rows::ZERAN_CheckInParse, SContextHandle handle, SIdNameList** graphics, bool option,
               SCheckInParseState* state, wchar_t** error) override;
  bool oHandle(rpcmain::rows::ZERAN_CheckInNext, SContextHandle handle, const SCheckInFile* file,
               std::int32_t language, wchar_t** path, wchar_t** error) override;
  bool oHandle(rpcmain::rows::ZERAN_CheckInDummy, SContextHandle handle, const SCheckInFile* file,
               std::int32_t language, wchar_t** error) override;
  bool oHandle(rpcmain::rows::ZERAN_CheckInEnd, SContextHandle* handle, bool commit, bool synchronise,
               SCheckInResult* result, wchar_t** error) override;
  bool oHandle(rpcmain::rows::ZERAN_CheckInTempVersion, SessionRef session, SFileKey key, std::int32_t number,
               wchar_t** error) override;

  // The document lists (src/lists/).
  // Folder hierarchies (src/folders/).
  bool oHandle(rpcmain::rows::ZERAN_SaveFolder, SessionRef session, std::int32_t number, bool documents,
               const SFolderRequest* request, SFolderList** folders, std::int32_t* result, wchar_t** error) override;
  bool oHandle(rpcmain::rows::ZERAN_MoveFolder, SessionRef session, std::int32_t source, std::int32_t target,
               bool move, wchar_t** error) override;
  bool oHandle(rpcmain::rows::ZERAN_MoveFilesToFolder, SessionRef session, std::int32_t folder, const SIntList* ids,
               wchar_t** error) override;
  bool oHandle(rpcmain::rows::ZERAN_ResolveFolder, SessionRef session, bool documents, std::int32_t folder,
               std::int32_t* shown, wchar_t** error) override;
  bool oHandle(rpcmain::rows::ZERAN_TransferFolderStructure, SessionRef session, bool documents,
               std::int32_t project, wchar_t** error) override;
  // Notes of a file (src/notes/).
  bool oHandle(rpcmain::rows::ZERAN_Note, SessionRef session, const SFileLangKey* key, const SRpcNote* change,
               bool flag, SRpcNote* note, wchar_t** error) override;
  bool oHandle(rpcmain::rows::ZERAN_NoteExport, SessionRef session, bool documents, const SIntList* ids,
               std::int32_t number, wchar_t** path, wchar_t** error) override;
  // Metadata values stored by users and keyword attributes (src/metadata/).
  bool oHandle(rpcmain::rows::ZERAN_SetMetaValues, SessionRef session, bool documents, const SIntList* ids,
               const SIdNameList* values, wchar_t** error) override;
  bool oHandle(rpcmain::rows::ZERAN_GetPropertyValues, SessionRef session, bool documents, const wchar_t* attribute,
               const SIntList* ids, SStringList** values, wchar_t** error) override;
  bool oHandle(rpcmain::rows::ZERAN_GetDocList, SessionRef session, const SDocListQuery* query,
               SDocListResult* result, wchar_t** error) override;

  // Client updates (src/modules/).
  bool oHandle(rpcmain::rows::ZERAN_GetModuleUpdates, std::int32_t language, const wchar_t* version,
               const SStringList* reported, SStringList** updates, wchar_t** arguments, wchar_t** error) override;

  // Workflow (src/workflow/).
  bool oHandle(rpcmain::rows::ZERAN_GetActivities, SessionRef session, std::int32_t breakdown, SActivityList** list,
               wchar_t** error) override;
  bool oHandle(rpcmain::rows::ZERAN_SetActivityColor, SessionRef session, std::int32_t activityId,
               std::int32_t color, wchar_t** error) override;
  bool oHandle(rpcmain::rows::ZERAN_GetTodoList, SessionRef session, std::int32_t kind, STodoList** list,
               wchar_t** error) override;
  bool oHandle(rpcmain::rows::ZERAN_AssignActivity, SessionRef session, std::int32_t userId, std::int32_t kind,
               std::int32_t objectId, std::int32_t entryId, std::int32_t step, wchar_t** error) override;
  bool oHandle(rpcmain::rows::ZERAN_GetWfHistory, SessionRef session, std::int32_t userId, std::int32_t kinds,
               const SIntList* ids, std::int32_t pageSize, std::int32_t key, SWfHistoryList** list,
               wchar_t** error) override;
  // The workflow definition as XPDL text (src/workflow/workflow_exchange.cpp).
  bool oHandle(rpcmain::rows::ZERAN_ImportWorkflow, SessionRef session, const wchar_t* xpdl, bool newWorkflow,
               bool* missing, wchar_t** error) override;
  bool oHandle(rpcmain::rows::ZERAN_ExportWorkflow, SessionRef session, std::int32_t utcOffset, wchar_t** xpdl,
               wchar_t** error) override;
  bool oHandle(rpcmain::rows::ZERAN_RemoveWorkflow, SessionRef session, bool history, wchar_t** error) override;

  // Tables of contents: trees, the edit lock, saving, the choice lists (src/toc/).
  bool oHandle(rpcmain::rows::ZERAN_GetTocTree, SessionRef session, std::int32_t labelId, std::int32_t language,
               std::int32_t tocId, STocHeader* header, STocTreeItemList** items, wchar_t** error) override;
  bool oHandle(rpcmain::rows::ZERAN_TocEditBegin, SContextHandle* handle, SessionRef session, std::int32_t tocId,
               const wchar_t* computer, double stamp, std::int32_t* reason, wchar_t** error) override;
  bool oHandle(rpcmain::rows::ZERAN_TocEditEnd, SContextHandle* handle, wchar_t** error) override;
  bool oHandle(rpcmain::rows::ZERAN_TocSave, SContextHandle* handle, std::int32_t language,
               const STocSaveRequest* request, double* stamp, bool* reload, wchar_t** error) override;
  bool oHandle(rpcmain::rows::ZERAN_NewTocItemId, SessionRef session, std::int32_t* itemId, wchar_t** error) override;
  bool oHandle(rpcmain::rows::ZERAN_FindFileId, SessionRef session, const SFileLangKey* key, std::int32_t labelId,
               std::int32_t* fileId, wchar_t** error) override;
  bool oHandle(rpcmain::rows::ZERAN_GetParentTocs, SessionRef session, std::int32_t labelId, std::int32_t mode,
               std::int32_t tocId, SParentTocList** tocs, wchar_t** error) override;
  bool oHandle(rpcmain::rows::ZERAN_CheckSubToc, SessionRef session, std::int32_t editedTocId,
               std::int32_t chosenTocId, wchar_t** error) override;

  // Data checks (src/checks/).
  bool oHandle(rpcmain::rows::ZERAN_RunInternalChecks, SessionRef session, std::int32_t number1,
               std::int32_t number2, std::int32_t number3, const SIntList* ids, wchar_t** error) override;

  // The files of an export or of the client's cache (src/exports/).
  bool oHandle(rpcmain::rows::ZERAN_GetExportRefs, SessionRef session, bool documents, std::int32_t purpose,
               const SIntList* ids, SFileRefList** documentRefs, SFileRefList** graphicRefs, SIdIntListList** idLists,
               wchar_t** error) override;

  // Export names and related files by the master/slave rules (src/exports/export_names.cpp).
  bool oHandle(rpcmain::rows::ZERAN_GetExportList, SessionRef session, bool documents, const SIntList* ids,
               std::int32_t bits, SIdTwoTextsList** list, wchar_t** error) override;
  bool oHandle(rpcmain::rows::ZERAN_GetFileRefsByKeys, SessionRef session, bool documents, const SIdNameList* keys,
               SFileRefList** refs, wchar_t** error) override;

  // The DMRL rows of data modules (src/dmrl/).
  bool oHandle(rpcmain::rows::ZERAN_GetDmrlRows, SessionRef session, const SIntList* ids, SDmrlRowList** rows,
               wchar_t** error) override;

  // References, language versions, purging and preceding issues (src/files/file_versions.cpp).
  bool oHandle(rpcmain::rows::ZERAN_GetReferences, SessionRef session, std::int32_t labelId, bool documents,
               const SIntList* ids, SReferenceList** references, wchar_t** error) override;
  bool oHandle(rpcmain::rows::ZERAN_PurgeFile, SessionRef session, const SPurgeRequest* request,
               wchar_t** error) override;
  bool oHandle(rpcmain::rows::ZERAN_SyncLanguages, SessionRef session, SFileKey key, std::int32_t number,
               wchar_t** error) override;
  bool oHandle(rpcmain::rows::ZERAN_GetPrecedingIssue, SessionRef session, SFileKey key, std::int32_t* id,
               std::int32_t* number, wchar_t** error) override;

  // Server messages (src/messages/) and the TOC status (src/toc/).
  bool oHandle(rpcmain::rows::ZERAN_GetServerMessages, SessionRef session, const SIntList* ids, bool flag,
               SServerMessageList** list, wchar_t** error) override;
  bool oHandle(rpcmain::rows::ZERAN_SetTocStatus, SessionRef session, std::int32_t tocId, std::int32_t status,
               const wchar_t* labelName, const wchar_t* labelText, wchar_t** error) override;
  // Check-ins by others (src/checkin/).
  bool oHandle(rpcmain::rows::ZERAN_GetCheckedInByOthers, SessionRef session, const SIntList* ids,
               SIntList** checkedIn, wchar_t** error) override;

  // DTD folders: their stamps and the upload of a new content (src/dtds/).
  bool oHandle(rpcmain::rows::ZERAN_GetDtdStamp, const wchar_t* folder, char** stamp) override;
  bool oHandle(rpcmain::rows::ZERAN_DtdUploadBegin, SContextHandle* handle, SessionRef session, const wchar_t* name,
               wchar_t** error) override;
  bool oHandle(rpcmain::rows::ZERAN_DtdUploadFile, SContextHandle handle, const wchar_t* name, wchar_t** path,
               wchar_t** error) override;
  bool oHandle(rpcmain::rows::ZERAN_DtdUploadEnd, SContextHandle* handle, bool commit, wchar_t** error) override;

  // A new TOC from an uploaded Info Object or publication module (src/toc/).
  bool oHandle(rpcmain::rows::ZERAN_TocImportBegin, SContextHandle* handle, SessionRef session, std::int32_t language,
               std::int32_t importKind, std::int32_t sourceKind, const wchar_t* fileName, wchar_t** path,
               wchar_t** error) override;
  bool oHandle(rpcmain::rows::ZERAN_TocImportEnd, SContextHandle* handle, const wchar_t* computer, bool workflow,
               std::int32_t* tocId, std::int32_t* language, wchar_t** error) override;

  // The TOC list, properties, variables, sub-TOC ids and copies (src/toc/toc_lists.cpp).
  bool oHandle(rpcmain::rows::ZERAN_GetSubTocId, SessionRef session, std::int32_t objectId, std::int32_t* tocId,
               wchar_t** error) override;
  bool oHandle(rpcmain::rows::ZERAN_TocList, SessionRef session, const SToc* change, STocList** tocs,
               wchar_t** error) override;
  bool oHandle(rpcmain::rows::ZERAN_GetTocProps, SessionRef session, std::int32_t tocId, SToc* toc,
               STocItemList** versions, wchar_t** error) override;
  bool oHandle(rpcmain::rows::ZERAN_TocVarList, SessionRef session, std::int32_t language, std::int32_t labelId,
               std::int32_t tocId, const STocVar* change, STocVarList** variables, wchar_t** error) override;
  bool oHandle(rpcmain::rows::ZERAN_CopyToc, SessionRef session, const STocCopyRequest* request,
               wchar_t** error) override;

  // The export form of 73: a TOC written as a TocStruct file (src/toc/toc_export.cpp).
  bool oHandle(rpcmain::rows::ZERAN_CollectTocFiles, SessionRef session, const STocCollectRequest* request,
               const SStringList* documentEndings, const SStringList* graphicEndings, wchar_t** path,
               SStringList** transfers, SStringList** reviews, SFileRefList** documentRefs,
               SFileRefList** graphicRefs, SIdIntListList** idLists, wchar_t** error) override;

  // The publication instructions (src/publish/publications.cpp).
  bool oHandle(rpcmain::rows::ZERAN_PublicationList, SessionRef session, const SPublication* change,
               SPublicationList** list, wchar_t** error) override;

  // The import of uploaded notes files (src/notes/).
  bool oHandle(rpcmain::rows::ZERAN_NoteImportBegin, SContextHandle* handle, SessionRef session, wchar_t** path,
               wchar_t** error) override;
  bool oHandle(rpcmain::rows::ZERAN_NoteImportEnd, SContextHandle* handle, wchar_t** error) override;
  bool oHandle(rpcmain::rows::ZERAN_NoteImportFinish, SContextHandle* handle, std::int32_t language,
               wchar_t** error) override;

  // The labels of a project (src/labels/).
  bool oHandle(rpcmain::rows::ZERAN_LabelList, SessionRef session, const SLabelInput* change, SLabelList** labels,
               wchar_t** error) override;
  // The project's languages (src/languages/).
  bool oHandle(rpcmain::rows::ZERAN_GetLanguageIds, SessionRef session, SIntList** ids, wchar_t** error) override;
  bool oHandle(rpcmain::rows::ZERAN_GetFileLanguages, SessionRef session, SFileKey key, SFileStatusList** languages,
               wchar_t** error) override;
  bool oHandle(rpcmain::rows::ZERAN_CreateLanguageVersions, SessionRef session, bool documents,
               std::int32_t baseLanguage, bool graphics, SLanguageVersionRequestList** requests,
               SFileStatusList** created, SFileStatusList** further, wchar_t** error) override;
  bool oHandle(rpcmain::rows::ZERAN_CheckOutFiles, SessionRef session, bool documents, const SIntList* ids,
               const wchar_t* computer, const wchar_t* cacheFolder, SFileStatusList** files, wchar_t** error) override;

  // Attachments of files and their import (src/attachments/).
  bool oHandle(rpcmain::rows::ZERAN_GetAttachments, SessionRef session, std::int32_t labelId, std::int32_t fileId,
               std::int32_t objectKind, std::int32_t typeId, SAttachmentList** attachments, wchar_t** error) override;
  bool oHandle(rpcmain::rows::ZERAN_SetAttachmentFlags, SessionRef session, std::int32_t attachmentId,
               std::int32_t flags, wchar_t** error) override;
  bool oHandle(rpcmain::rows::ZERAN_AttachImportBegin, SContextHandle* handle, SessionRef session,
               const SAttachImportRequest* request, wchar_t** path, wchar_t** error) override;
  bool oHandle(rpcmain::rows::ZERAN_AttachImportEnd, SContextHandle* handle, wchar_t** error) override;
  // In-process reviews and the TOCs that reference a file (src/reviews/).
  bool oHandle(rpcmain::rows::ZERAN_GetIprfList, SessionRef session, const SIntList* fileIds, std::int32_t filter,
               SIprfList** forms, wchar_t** error) override;
  bool oHandle(rpcmain::rows::ZERAN_SaveIprf, SessionRef session, std::int32_t kind, std::int32_t number,
               std::int32_t formNumber, std::int32_t fileId, const wchar_t* xml, double time, wchar_t** error) override;
  bool oHandle(rpcmain::rows::ZERAN_IprfImportList, SessionRef session, std::int32_t importId,
               SIprfImportList** imports, wchar_t** error) override;
  bool oHandle(rpcmain::rows::ZERAN_GetTocsOfFile, SessionRef session, std::int32_t fileId, STocOfFileList** tocs,
               wchar_t** error) override;
 private:
  // Whether the session's user may take the action (src/docactions/).
  bool oMayAct(SessionRef session, const SDocActionRequest& request, wchar_t** error);
  // Delete and deactivate of a labelled version: the caller's answer to the
  // labels question (asked through its message box when the pairs hold none,
  // and added to them); false with a text unless it is Yes.
  bool oMayRemoveLabelled(SessionRef session, const SDocActionRequest& request, SIntPairList*& pairs,
                          wchar_t** error);
  // Runs body in one transaction, committed when it returns true; a
  // database failure becomes false with its text.
  bool oInTransaction(wchar_t** error, const std::function<bool(CTransaction&)>& body);

  // Who may do what: the guard every handler calls (src/access/access_checks.cpp).
  // Each check is false with a text in the session's language when it fails.
  // The session's user has logged on over the caller's association group.
  bool oLoggedOn(SessionRef session, wchar_t** error);
  // ... and administers the server.
  bool oAdministers(SessionRef session, wchar_t** error);
  // ... and administers the server or, through a group, the project.
  bool oAdministersProject(SessionRef session, std::int32_t projectId, wchar_t** error);
  // ... and his level of that kind in the session's project is at most
  // `most` (a server administrator's counts as 0).
  bool oHasLevel(SessionRef session, ERightsLevel level, std::int32_t most, wchar_t** error);
  // ... and his documents or his graphics level there is at most `most`
  // (before the kind of the object is known).
  bool oHasAnyFileLevel(SessionRef session, std::int32_t most, wchar_t** error);
  // The user may read in the project: level 5 ("Read") or better of the
  // kind, or of any kind when none is given.
  bool oMayReadIn(std::int32_t userId, std::int32_t projectId, std::optional<ERightsLevel> level);
  // One of the users may read the local path: a path into a project's
  // store folder needs a read right there (documents for "Docs", graphics
  // for "Imgs" and "Prvw", any kind elsewhere in it); other paths pass.
  bool oMayReadPath(const std::vector<std::int32_t>& users, const std::filesystem::path& local);
  // The users of the caller's open sessions.
  std::vector<std::int32_t> vCallerUsers();
  // ... and holds the second rights flag there (reviews, workflow, status),
  // or administers the server.
  bool oHasReviewRight(SessionRef session, wchar_t** error);
  // For the procedures without a session record: some user has logged on
  // over the caller's association group (with `administrator`, a server
  // administrator).
  bool oCallerLoggedOn(std::int32_t language, bool administrator, wchar_t** error);
  // 22 and 24: the caller may read the record's user (src/users/).
  bool oMayReadUser(SessionRef session, wchar_t** error);
  // The sessions of the caller's association group that are still open.
  std::vector<SAssociationSession> vCallerSessions();
  // The user's rights in the project as 21 answers them.
  SUserRights RightsIn(std::int32_t userId, std::int32_t projectId);
  // The user's level of that kind in the project, 0 for a server
  // administrator, 6 without a group there.
  std::int32_t iLevelIn(std::int32_t userId, std::int32_t projectId, ERightsLevel level);
  bool oIsAdministrator(std::int32_t userId);
  // The group list: every group, or those of ids (src/users/).
  SGroupList* pGroupRows(SessionRef session, const SIntList* ids);
  void EndSession(std::int64_t sessionId);
  // A new temporary store of a transaction, owned by the caller's group.
  STempStore NewTempStore(const char* kind, const std::string& extension = {});
  // A server path from the caller resolved as oResolveServerPath does; a path
  // into a temporary store that is not the caller group's is refused alike.
  bool oResolveCallerPath(const wchar_t* path, EPathBase base, std::filesystem::path& local, std::wstring& error);
  // The project rows of the list procedures as the session's user sees
  // them: every project, or those assigned to the group (src/projects/).
  SProjectList* pProjectRows(SessionRef session, std::int32_t groupId);

  // The levels a label change needs (src/labels/).
  bool oMayStoreLabel(SessionRef session, const SLabelInput& change, wchar_t** error);
  // Writes or (without text) deletes the note of the key's file (src/notes/).
  bool oWriteNote(SessionRef session, const SFileLangKey& key, const SRpcNote& change, bool message, wchar_t** error);
  // The publication form of 73 (src/publish/prepare_publication.cpp).
  bool oPreparePublication(SessionRef session, const STocCollectRequest& request, wchar_t** path,
                           SStringList** transfers, SStringList** reviews, SFileRefList** documentRefs,
                           SFileRefList** graphicRefs, SIdIntListList** idLists, wchar_t** error);

  // Releases a TOC edit lock that is still open (src/toc/).
  void ReleaseTocLock(STocEditState& edit);

  CServerDatabase& mDatabase;
  std::filesystem::path mDataDir;
  CTempStores mTempStores;  // after mDataDir
  CAssociationSessions mSessions;
  std::function<void(const std::string&)> mLog;  // a line for the server's log
  CLogonDelays mLogonDelays;
};

}  // namespace devserver
