// The procedures of the interface RpcMain {3fa489aa-f3d6-411e-94f7-46045dbe00c8}
// v1.0, one row each in opnum order: name, result and the parameters in wire
// order. This table is the only source of the wire form. Each row is also the
// client stub of its procedure (a function object named as the procedure,
// over the implicit binding ghBinding), and TRpcMainProcedureRow<opnum> names
// its type for the server skeleton.
//
// Parameter kinds (rpcmain/parameters.h): PSession the session record,
// PError the error text; PIn / PInText / PInText8 / PInRef / PInValue /
// PInUnique ("or null") / PInListRef (reference to a pointer); POut /
// POutRecord (caller-provided) / POutAlloc (allocated) / POutText /
// POutText8; PInOut, PInOutList and PInOutUnique (pointer, may be null);
// PNewContext, PContext and PInOutContext. Opnums 12 and 141 are reserved
// slots that nobody calls; opnum 19 returns nothing.
#pragma once

#include "rpcmain/procedure.h"
#include "rpcmain/records_documents.h"
#include "rpcmain/records_session.h"
#include "rpcmain/records_toc.h"

#include <cstdint>

inline constexpr std::uint16_t kRpcMainProcedureCount = 144;

template <std::uint16_t Opnum>
struct TRpcMainProcedureRow;

#define RPCMAIN_PROCEDURE(OPNUM, NAME, ...)                                    \
  namespace rpcmain::rows {                                                    \
  using NAME = TRpcProcedure<OPNUM, #NAME, __VA_ARGS__>;                       \
  }                                                                            \
  inline constexpr rpcmain::rows::NAME NAME{};                                 \
  template <>                                                                  \
  struct TRpcMainProcedureRow<OPNUM> {                                         \
    using Type = rpcmain::rows::NAME;                                          \
  };

// clang-format off
RPCMAIN_PROCEDURE(0, ZERAN_Ping, RBool)
RPCMAIN_PROCEDURE(1, ZERAN_CheckClientVersion, RBool, PIn<std::int32_t>, PInText8, POutAlloc<SStringListA>, POutText8, PError8)
RPCMAIN_PROCEDURE(2, ZERAN_FileOpen, RBool, PNewContext, PInRef<STransferContext>, PInText, PIn<std::int32_t>, PError)
RPCMAIN_PROCEDURE(3, ZERAN_FileRead, RBool, PContext, POutAlloc<SByteBlock>, PError)
RPCMAIN_PROCEDURE(4, ZERAN_FileWrite, RBool, PContext, PInRef<SByteBlock>, PError)
RPCMAIN_PROCEDURE(5, ZERAN_FileClose, RBool, PInOutContext)
RPCMAIN_PROCEDURE(6, ZERAN_GetModuleUpdates, RBool, PIn<std::int32_t>, PInText, PInRef<SStringList>, POutAlloc<SStringList>, POutText, PError)
RPCMAIN_PROCEDURE(7, ZERAN_GetFileTime, RBool, PInText, POut<std::int32_t>)
RPCMAIN_PROCEDURE(8, ZERAN_GetFileDiscrepancies, RBool, PSession, POutAlloc<SFileDiscrepancyList>, PError)
RPCMAIN_PROCEDURE(9, ZERAN_GetSessions, RBool, PSession, POutAlloc<SSessionInfoList>, PError)
RPCMAIN_PROCEDURE(10, ZERAN_EndSession, RBool, PSession, PIn<std::int32_t>, PError)
RPCMAIN_PROCEDURE(11, ZERAN_LockDatabase, RBool, PSession, PIn<bool>, PInOut<bool>, PError)
RPCMAIN_PROCEDURE(12, ZERAN_Reserved12, RBool)
RPCMAIN_PROCEDURE(13, ZERAN_Reserved13, RBool, PSession, PInText, PInText, PIn<std::int32_t>, PIn<std::int32_t>, PIn<bool>, POutText, PError)
RPCMAIN_PROCEDURE(14, ZERAN_ListServerFiles, RBool, PIn<std::int32_t>, PInText, POutAlloc<SStringList>, PError)
RPCMAIN_PROCEDURE(15, ZERAN_GetServerFileVersion, RBool, PInText, POutText)
RPCMAIN_PROCEDURE(16, ZERAN_DeleteServerFile, RBool, PSession, PInText, PIn<bool>, PError)
RPCMAIN_PROCEDURE(17, ZERAN_CreateLoginContext, RBool, PNewContext)
RPCMAIN_PROCEDURE(18, ZERAN_Login, RBool, PContext, PSession, PInText, PInText8, POut<std::int32_t>, PError)
RPCMAIN_PROCEDURE(19, ZERAN_ReleaseLoginContext, RNone, PInOutContext)
RPCMAIN_PROCEDURE(20, ZERAN_UpdateSession, RBool, PContext, PSession)
RPCMAIN_PROCEDURE(21, ZERAN_GetUserRights, RBool, PSession, POutRecord<SUserRights>, PError)
RPCMAIN_PROCEDURE(22, ZERAN_GetUserGroupRights, RBool, PSession, POutAlloc<SGroupList>, PError)
RPCMAIN_PROCEDURE(23, ZERAN_GetEffectiveRights, RBool, PSession, PInRef<SIntList>, POutAlloc<SGroupList>, PError)
RPCMAIN_PROCEDURE(24, ZERAN_GetMemberList, RBool, PSession, POutAlloc<SStringList>, PError)
RPCMAIN_PROCEDURE(25, ZERAN_PreparePreview, RBool, PInText)
RPCMAIN_PROCEDURE(26, ZERAN_GetDatabaseKind, RBool, PSession, POut<std::int32_t>)
RPCMAIN_PROCEDURE(27, ZERAN_Reserved27, RBool, PSession, PInText, PError)
RPCMAIN_PROCEDURE(28, ZERAN_GetOriginalId, RBool, PSession, PInValue<SFileKey>, POut<std::int32_t>, PError)
RPCMAIN_PROCEDURE(29, ZERAN_CheckNewFile, RBool, PSession, PIn<bool>, PInText, PIn<std::int32_t>, PIn<std::int32_t>, PError)
RPCMAIN_PROCEDURE(30, ZERAN_GetUsersAndGroups, RBool, PSession, POutAlloc<SIdNameList>, POutAlloc<SIdNameList>, PError)
RPCMAIN_PROCEDURE(31, ZERAN_GetFileRefs, RBool, PSession, PIn<std::int32_t>, POutAlloc<SFileRefList>, PError)
RPCMAIN_PROCEDURE(32, ZERAN_DeactivateFile, RBool, PSession, PInRef<SFileLangKey>, POut<bool>, PError)
RPCMAIN_PROCEDURE(33, ZERAN_GetExportRefs, RBool, PSession, PIn<bool>, PIn<std::int32_t>, PInRef<SIntList>, POutAlloc<SFileRefList>, POutAlloc<SFileRefList>, POutAlloc<SIdIntListList>, PError)
RPCMAIN_PROCEDURE(34, ZERAN_GetExportList, RBool, PSession, PIn<bool>, PInRef<SIntList>, PIn<std::int32_t>, POutAlloc<SIdTwoTextsList>, PError)
RPCMAIN_PROCEDURE(35, ZERAN_GetFileRefsByKeys, RBool, PSession, PIn<bool>, PInRef<SIdNameList>, POutAlloc<SFileRefList>, PError)
RPCMAIN_PROCEDURE(36, ZERAN_GetMetaFields, RBool, PSession, PIn<bool>, PIn<bool>, POutAlloc<SIdKindTextList>, PError)
RPCMAIN_PROCEDURE(37, ZERAN_GetMetaValues, RBool, PSession, PIn<bool>, PIn<bool>, PInRef<SIntList>, POutAlloc<SIdNameList>, PError)
RPCMAIN_PROCEDURE(38, ZERAN_GetPropertyValues, RBool, PSession, PIn<bool>, PInText, PInRef<SIntList>, POutAlloc<SStringList>, PError)
RPCMAIN_PROCEDURE(39, ZERAN_SetMetaValues, RBool, PSession, PIn<bool>, PInRef<SIntList>, PInRef<SIdNameList>, PError)
RPCMAIN_PROCEDURE(40, ZERAN_GetUserName, RBool, PSession, PIn<std::int32_t>, POutText, PError)
RPCMAIN_PROCEDURE(41, ZERAN_TocEditBegin, RBool, PNewContext, PSession, PIn<std::int32_t>, PInText, PIn<double>, POut<std::int32_t>, PError)
RPCMAIN_PROCEDURE(42, ZERAN_TocEditEnd, RBool, PInOutContext, PError)
RPCMAIN_PROCEDURE(43, ZERAN_SaveFolder, RBool, PSession, PIn<std::int32_t>, PIn<bool>, PInUnique<SFolderRequest>, POutAlloc<SFolderList>, POut<std::int32_t>, PError)
RPCMAIN_PROCEDURE(44, ZERAN_MoveFolder, RBool, PSession, PIn<std::int32_t>, PIn<std::int32_t>, PIn<bool>, PError)
RPCMAIN_PROCEDURE(45, ZERAN_MoveFilesToFolder, RBool, PSession, PIn<std::int32_t>, PInRef<SIntList>, PError)
RPCMAIN_PROCEDURE(46, ZERAN_ResolveFolder, RBool, PSession, PIn<bool>, PIn<std::int32_t>, POut<std::int32_t>, PError)
RPCMAIN_PROCEDURE(47, ZERAN_TransferFolderStructure, RBool, PSession, PIn<bool>, PIn<std::int32_t>, PError)
RPCMAIN_PROCEDURE(48, ZERAN_TocSave, RBool, PInOutContext, PIn<std::int32_t>, PInUnique<STocSaveRequest>, POut<double>, POut<bool>, PError)
RPCMAIN_PROCEDURE(49, ZERAN_NewTocItemId, RBool, PSession, POut<std::int32_t>, PError)
RPCMAIN_PROCEDURE(50, ZERAN_GetTocTree, RBool, PSession, PIn<std::int32_t>, PIn<std::int32_t>, PIn<std::int32_t>, POutRecord<STocHeader>, POutAlloc<STocTreeItemList>, PError)
RPCMAIN_PROCEDURE(51, ZERAN_GetSubTocId, RBool, PSession, PIn<std::int32_t>, POut<std::int32_t>, PError)
RPCMAIN_PROCEDURE(52, ZERAN_CheckSubToc, RBool, PSession, PIn<std::int32_t>, PIn<std::int32_t>, PError)
RPCMAIN_PROCEDURE(53, ZERAN_SetTocStatus, RBool, PSession, PIn<std::int32_t>, PIn<std::int32_t>, PInText, PInText, PError)
RPCMAIN_PROCEDURE(54, ZERAN_TocImportBegin, RBool, PNewContext, PSession, PIn<std::int32_t>, PIn<std::int32_t>, PIn<std::int32_t>, PInText, POutText, PError)
RPCMAIN_PROCEDURE(55, ZERAN_TocImportEnd, RBool, PInOutContext, PInText, PIn<bool>, POut<std::int32_t>, POut<std::int32_t>, PError)
RPCMAIN_PROCEDURE(56, ZERAN_NoteImportBegin, RBool, PNewContext, PSession, POutText, PError)
RPCMAIN_PROCEDURE(57, ZERAN_NoteImportEnd, RBool, PInOutContext, PError)
RPCMAIN_PROCEDURE(58, ZERAN_NoteImportFinish, RBool, PInOutContext, PIn<std::int32_t>, PError)
RPCMAIN_PROCEDURE(59, ZERAN_NoteExport, RBool, PSession, PIn<bool>, PInRef<SIntList>, PIn<std::int32_t>, POutText, PError)
RPCMAIN_PROCEDURE(60, ZERAN_GetDocList, RBool, PSession, PInRef<SDocListQuery>, POutRecord<SDocListResult>, PError)
RPCMAIN_PROCEDURE(61, ZERAN_Reserved61, RBool, PSession, PInValue<SFileKey>, POut<std::int32_t>, PError)
RPCMAIN_PROCEDURE(62, ZERAN_GetReferences, RBool, PSession, PIn<std::int32_t>, PIn<bool>, PInRef<SIntList>, POutAlloc<SReferenceList>, PError)
RPCMAIN_PROCEDURE(63, ZERAN_DocumentAction, RBool, PSession, PInRef<SDocActionRequest>, PInOutList<SIntPairList>, POutRecord<SDocActionResult>, PError)
RPCMAIN_PROCEDURE(64, ZERAN_FindFileId, RBool, PSession, PInRef<SFileLangKey>, PIn<std::int32_t>, POut<std::int32_t>, PError)
RPCMAIN_PROCEDURE(65, ZERAN_ResolveLink, RBool, PSession, PInRef<SFileLangKey>, POutRecord<SLinkTarget>, PError)
RPCMAIN_PROCEDURE(66, ZERAN_ResolvePreviewLink, RBool, PSession, PIn<std::int32_t>, PInText, PInText, POutRecord<SLinkTarget>, PError)
RPCMAIN_PROCEDURE(67, ZERAN_GetFileLanguages, RBool, PSession, PInValue<SFileKey>, POutAlloc<SFileStatusList>, PError)
RPCMAIN_PROCEDURE(68, ZERAN_BeginEdit, RBool, PSession, PInValue<SFileKey>, PInText, POut<std::int32_t>, POut<bool>, PError)
RPCMAIN_PROCEDURE(69, ZERAN_GetLanguageIds, RBool, PSession, POutAlloc<SIntList>, PError)
RPCMAIN_PROCEDURE(70, ZERAN_Note, RBool, PSession, PInRef<SFileLangKey>, PInUnique<SRpcNote>, PIn<bool>, POutRecord<SRpcNote>, PError)
RPCMAIN_PROCEDURE(71, ZERAN_PurgeFile, RBool, PSession, PInRef<SPurgeRequest>, PError)
RPCMAIN_PROCEDURE(72, ZERAN_SyncLanguages, RBool, PSession, PInValue<SFileKey>, PIn<std::int32_t>, PError)
// 73: the request's members are TOC id, instruction id, document language, label id, run flags,
// folder options, file ids and UTC offset.
RPCMAIN_PROCEDURE(73, ZERAN_CollectTocFiles, RBool, PSession, PInRef<STocCollectRequest>, PInUnique<SStringList>, PInUnique<SStringList>, POutText, POutAlloc<SStringList>, POutAlloc<SStringList>, POutAlloc<SFileRefList>, POutAlloc<SFileRefList>, POutAlloc<SIdIntListList>, PError)
RPCMAIN_PROCEDURE(74, ZERAN_GetPrecedingIssue, RBool, PSession, PInValue<SFileKey>, POut<std::int32_t>, POut<std::int32_t>, PError)
RPCMAIN_PROCEDURE(75, ZERAN_FileExists, RBool, PSession, PInValue<SFileKey>, POut<bool>, PError)
RPCMAIN_PROCEDURE(76, ZERAN_HasCheckedOutFiles, RBool, PSession, PIn<bool>, POut<bool>, PError)
RPCMAIN_PROCEDURE(77, ZERAN_CheckInBegin, RBool, PNewContext, PInRef<SCheckInFile>, PIn<std::int32_t>, POutText, PError)
RPCMAIN_PROCEDURE(78, ZERAN_CheckInCompare, RBool, PContext, PIn<bool>, POut<bool>, PError)
RPCMAIN_PROCEDURE(79, ZERAN_CheckInParse, RBool, PContext, POutAlloc<SIdNameList>, PIn<bool>, PInOutUnique<SCheckInParseState>, PError)
RPCMAIN_PROCEDURE(80, ZERAN_CheckInNext, RBool, PContext, PInRef<SCheckInFile>, PIn<std::int32_t>, POutText, PError)
RPCMAIN_PROCEDURE(81, ZERAN_CheckInDummy, RBool, PContext, PInRef<SCheckInFile>, PIn<std::int32_t>, PError)
RPCMAIN_PROCEDURE(82, ZERAN_CheckInEnd, RBool, PInOutContext, PIn<bool>, PIn<bool>, POutRecord<SCheckInResult>, PError)
RPCMAIN_PROCEDURE(83, ZERAN_CheckInTempVersion, RBool, PSession, PInValue<SFileKey>, PIn<std::int32_t>, PError)
RPCMAIN_PROCEDURE(84, ZERAN_DtdUploadBegin, RBool, PNewContext, PSession, PInText, PError)
RPCMAIN_PROCEDURE(85, ZERAN_DtdUploadFile, RBool, PContext, PInText, POutText, PError)
RPCMAIN_PROCEDURE(86, ZERAN_DtdUploadEnd, RBool, PInOutContext, PIn<bool>, PError)
RPCMAIN_PROCEDURE(87, ZERAN_ProjectList, RBool, PSession, PInUnique<SProject>, POutAlloc<SProjectList>, PError)
// 88: the int32 is a user group id.
RPCMAIN_PROCEDURE(88, ZERAN_GetProjectsByDtd, RBool, PSession, PIn<std::int32_t>, POutAlloc<SProjectList>, PError)
RPCMAIN_PROCEDURE(89, ZERAN_CopyProject, RBool, PSession, PInUnique<SProjectCopyRequest>, PError)
RPCMAIN_PROCEDURE(90, ZERAN_DtdList, RBool, PSession, PInUnique<SDtd>, POutAlloc<SDtdList>, PError)
RPCMAIN_PROCEDURE(91, ZERAN_GetDtdStamp, RBool, PInText, POutText8)
RPCMAIN_PROCEDURE(92, ZERAN_GetParentTocs, RBool, PSession, PIn<std::int32_t>, PIn<std::int32_t>, PIn<std::int32_t>, POutAlloc<SParentTocList>, PError)
RPCMAIN_PROCEDURE(93, ZERAN_GetLanguages, RBool, PSession, PIn<bool>, POutAlloc<SLanguageList>, PError)
RPCMAIN_PROCEDURE(94, ZERAN_GetUserPassword, RBool, PSession, POutText, PError)
RPCMAIN_PROCEDURE(95, ZERAN_UserList, RBool, PSession, PInUnique<SUserInput>, POutAlloc<SUserList>, PError)
RPCMAIN_PROCEDURE(96, ZERAN_GroupList, RBool, PSession, PInUnique<SGroupInput>, POutAlloc<SGroupList>, PError)
RPCMAIN_PROCEDURE(97, ZERAN_GetGroup, RBool, PSession, PIn<std::int32_t>, POutRecord<SGroupDetails>, PError)
RPCMAIN_PROCEDURE(98, ZERAN_GetGroupUsers, RBool, PSession, PIn<std::int32_t>, POutAlloc<SIdNameList>, PError)
RPCMAIN_PROCEDURE(99, ZERAN_TocList, RBool, PSession, PInUnique<SToc>, POutAlloc<STocList>, PError)
RPCMAIN_PROCEDURE(100, ZERAN_GetTocProps, RBool, PSession, PIn<std::int32_t>, POutRecord<SToc>, POutAlloc<STocItemList>, PError)
RPCMAIN_PROCEDURE(101, ZERAN_GetTocsOfFile, RBool, PSession, PIn<std::int32_t>, POutAlloc<STocOfFileList>, PError)
RPCMAIN_PROCEDURE(102, ZERAN_CopyToc, RBool, PSession, PInUnique<STocCopyRequest>, PError)
RPCMAIN_PROCEDURE(103, ZERAN_LabelList, RBool, PSession, PInUnique<SLabelInput>, POutAlloc<SLabelList>, PError)
RPCMAIN_PROCEDURE(104, ZERAN_TocVarList, RBool, PSession, PIn<std::int32_t>, PIn<std::int32_t>, PIn<std::int32_t>, PInUnique<STocVar>, POutAlloc<STocVarList>, PError)
RPCMAIN_PROCEDURE(105, ZERAN_PublicationList, RBool, PSession, PInUnique<SPublication>, POutAlloc<SPublicationList>, PError)
RPCMAIN_PROCEDURE(106, ZERAN_MetaDefList, RBool, PSession, PIn<bool>, PInUnique<SMetaDefList>, POutAlloc<SMetaDefList>, PError)
RPCMAIN_PROCEDURE(107, ZERAN_ProjectGroups, RBool, PSession, PInUnique<SProjectGroups>, POutRecord<SProjectGroups>, PError)
RPCMAIN_PROCEDURE(108, ZERAN_GetProjectState, RBool, PSession, POut<std::int32_t>, POut<std::int32_t>, PError)
RPCMAIN_PROCEDURE(109, ZERAN_CreateMissingPreviews, RBool, PSession, PIn<std::int32_t>, PIn<bool>, PError)
RPCMAIN_PROCEDURE(110, ZERAN_ProjectSettings, RBool, PSession, PInOut<std::int32_t>, PInOut<std::int32_t>, PInOut<std::int32_t>, POutAlloc<SIdKindTextList>, PError)
RPCMAIN_PROCEDURE(111, ZERAN_GetProjectFlags, RBool, PSession, POut<std::int32_t>, PError)
RPCMAIN_PROCEDURE(112, ZERAN_GetProjectDtdFolder, RBool, PSession, POutText, PError)
RPCMAIN_PROCEDURE(113, ZERAN_HasParsedFiles, RBool, PSession, PIn<std::int32_t>, POut<bool>, PError)
RPCMAIN_PROCEDURE(114, ZERAN_MasterSlaveRules, RBool, PSession, PInUnique<SMasterSlaveRuleList>, POutAlloc<SMasterSlaveRuleList>, PError)
RPCMAIN_PROCEDURE(115, ZERAN_ExportDefList, RBool, PSession, PIn<bool>, PInUnique<SExportDefList>, POutAlloc<SExportDefList>, PError)
RPCMAIN_PROCEDURE(116, ZERAN_GetServerMessages, RBool, PSession, PInUnique<SIntList>, PIn<bool>, POutAlloc<SServerMessageList>, PError)
RPCMAIN_PROCEDURE(117, ZERAN_GetCheckedInByOthers, RBool, PSession, PInRef<SIntList>, POutAlloc<SIntList>, PError)
RPCMAIN_PROCEDURE(118, ZERAN_CreateLanguageVersions, RBool, PSession, PIn<bool>, PIn<std::int32_t>, PIn<bool>, PInListRef<SLanguageVersionRequestList>, POutAlloc<SFileStatusList>, POutAlloc<SFileStatusList>, PError)
RPCMAIN_PROCEDURE(119, ZERAN_PrepareTranslation, RBool, PSession, PError)
RPCMAIN_PROCEDURE(120, ZERAN_CheckOutFiles, RBool, PSession, PIn<bool>, PInRef<SIntList>, PInText, PInText, POutAlloc<SFileStatusList>, PError)
RPCMAIN_PROCEDURE(121, ZERAN_GetMissingRefs, RBool, PSession, PInRef<SIntList>, POutAlloc<SMissingRefList>, PError)
RPCMAIN_PROCEDURE(122, ZERAN_ImportWorkflow, RBool, PSession, PInText, PIn<bool>, POut<bool>, PError)
RPCMAIN_PROCEDURE(123, ZERAN_ExportWorkflow, RBool, PSession, PIn<std::int32_t>, POutText, PError)
RPCMAIN_PROCEDURE(124, ZERAN_RemoveWorkflow, RBool, PSession, PIn<bool>, PError)
RPCMAIN_PROCEDURE(125, ZERAN_AssignActivity, RBool, PSession, PIn<std::int32_t>, PIn<std::int32_t>, PIn<std::int32_t>, PIn<std::int32_t>, PIn<std::int32_t>, PError)
RPCMAIN_PROCEDURE(126, ZERAN_GetTodoList, RBool, PSession, PIn<std::int32_t>, POutAlloc<STodoList>, PError)
RPCMAIN_PROCEDURE(127, ZERAN_GetActivities, RBool, PSession, PIn<std::int32_t>, POutAlloc<SActivityList>, PError)
RPCMAIN_PROCEDURE(128, ZERAN_SetActivityColor, RBool, PSession, PIn<std::int32_t>, PIn<std::int32_t>, PError)
RPCMAIN_PROCEDURE(129, ZERAN_GetWfHistory, RBool, PSession, PIn<std::int32_t>, PIn<std::int32_t>, PInUnique<SIntList>, PIn<std::int32_t>, PIn<std::int32_t>, POutAlloc<SWfHistoryList>, PError)
RPCMAIN_PROCEDURE(130, ZERAN_AttachTypeList, RBool, PSession, PInUnique<SAttachTypeList>, POutAlloc<SAttachTypeList>, PError)
RPCMAIN_PROCEDURE(131, ZERAN_AttachImportBegin, RBool, PNewContext, PSession, PInRef<SAttachImportRequest>, POutText, PError)
RPCMAIN_PROCEDURE(132, ZERAN_AttachImportEnd, RBool, PInOutContext, PError)
RPCMAIN_PROCEDURE(133, ZERAN_Reserved133, RBool, PSession, PIn<std::int32_t>, PError)
RPCMAIN_PROCEDURE(134, ZERAN_GetAttachments, RBool, PSession, PIn<std::int32_t>, PIn<std::int32_t>, PIn<std::int32_t>, PIn<std::int32_t>, POutAlloc<SAttachmentList>, PError)
RPCMAIN_PROCEDURE(135, ZERAN_SetAttachmentFlags, RBool, PSession, PIn<std::int32_t>, PIn<std::int32_t>, PError)
RPCMAIN_PROCEDURE(136, ZERAN_GetDmrlRows, RBool, PSession, PInRef<SIntList>, POutAlloc<SDmrlRowList>, PError)
RPCMAIN_PROCEDURE(137, ZERAN_RunInternalChecks, RBool, PSession, PIn<std::int32_t>, PIn<std::int32_t>, PIn<std::int32_t>, PInRef<SIntList>, PError)
RPCMAIN_PROCEDURE(138, ZERAN_GetIprfList, RBool, PSession, PInRef<SIntList>, PIn<std::int32_t>, POutAlloc<SIprfList>, PError)
RPCMAIN_PROCEDURE(139, ZERAN_IprfImportList, RBool, PSession, PIn<std::int32_t>, POutAlloc<SIprfImportList>, PError)
RPCMAIN_PROCEDURE(140, ZERAN_SaveIprf, RBool, PSession, PIn<std::int32_t>, PIn<std::int32_t>, PIn<std::int32_t>, PIn<std::int32_t>, PInText, PIn<double>, PError)
RPCMAIN_PROCEDURE(141, ZERAN_Reserved141, RBool)
RPCMAIN_PROCEDURE(142, ZERAN_GetServerDiagnostics, RBool, POutAlloc<SStringList>)
RPCMAIN_PROCEDURE(143, ZERAN_HeartBeat, RBool)
// clang-format on

#undef RPCMAIN_PROCEDURE
