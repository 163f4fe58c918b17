// Records of documents, folders, document lists, check-in, languages, notes, attachments, DMRL rows
// and review forms.
#pragma once

#include "rpcmain/wire.h"
#include "rpcmain/records_basic.h"

#include <cstdint>

// A file in server calls: documents flag (true a document) and file id.
struct SFileKey {
  bool mbDocuments;
  std::int32_t miFileId;
};
template <>
struct TRpcRecord<SFileKey> {
  static constexpr const char* kName = "SFileKey";
  using Members = TRpcMembers<&SFileKey::mbDocuments, &SFileKey::miFileId>;
};

struct SFileLangKey {
  bool mbDocuments;
  std::int32_t miFileId;
  std::int32_t miLanguage;
};
template <>
struct TRpcRecord<SFileLangKey> {
  static constexpr const char* kName = "SFileLangKey";
  using Members = TRpcMembers<&SFileLangKey::mbDocuments, &SFileLangKey::miFileId, &SFileLangKey::miLanguage>;
};

struct SFileRef {
  wchar_t* mpwServerPath;
  wchar_t* mpwName;
  wchar_t* mpwText3;
  wchar_t* mpwText4;
  std::int32_t miSize;
  std::int32_t miFileId;
  std::int32_t miNumber;
  std::int32_t miLanguage;
};
template <>
struct TRpcRecord<SFileRef> {
  static constexpr const char* kName = "SFileRef";
  using Members = TRpcMembers<&SFileRef::mpwServerPath, &SFileRef::mpwName, &SFileRef::mpwText3, &SFileRef::mpwText4, &SFileRef::miSize, &SFileRef::miFileId, &SFileRef::miNumber, &SFileRef::miLanguage>;
};
using SFileRefList = TRpcList<SFileRef>;

struct SIdIntList {
  std::int32_t miId;
  SIntList* mpIds;
};
template <>
struct TRpcRecord<SIdIntList> {
  static constexpr const char* kName = "SIdIntList";
  using Members = TRpcMembers<&SIdIntList::miId, &SIdIntList::mpIds>;
};
using SIdIntListList = TRpcList<SIdIntList>;

struct SFolderRequest {
  std::int32_t miFolderId;
  std::int32_t miParentFolderId;
  wchar_t* mpwName;
};
template <>
struct TRpcRecord<SFolderRequest> {
  static constexpr const char* kName = "SFolderRequest";
  using Members = TRpcMembers<&SFolderRequest::miFolderId, &SFolderRequest::miParentFolderId, &SFolderRequest::mpwName>;
};

struct SFolder {
  wchar_t* mpwName;
  std::int32_t miLevel;
  std::int32_t miFolderId;
};
template <>
struct TRpcRecord<SFolder> {
  static constexpr const char* kName = "SFolder";
  using Members = TRpcMembers<&SFolder::mpwName, &SFolder::miLevel, &SFolder::miFolderId>;
};
using SFolderList = TRpcList<SFolder>;

// The document list query; the first member is the active label id (0 outside a label view).
struct SDocListQuery {
  std::int32_t miActiveLabelId;
  std::int32_t miListKind;
  std::int32_t miOwnerId;
  std::int32_t miFolderId;
  bool mbDocuments;
  std::int32_t miOptions;
  std::int32_t miUtcOffset;
  SStringList* mpFilters;
};
template <>
struct TRpcRecord<SDocListQuery> {
  static constexpr const char* kName = "SDocListQuery";
  using Members = TRpcMembers<&SDocListQuery::miActiveLabelId, &SDocListQuery::miListKind, &SDocListQuery::miOwnerId, &SDocListQuery::miFolderId, &SDocListQuery::mbDocuments, &SDocListQuery::miOptions, &SDocListQuery::miUtcOffset, &SDocListQuery::mpFilters>;
};

struct SDocListChoice {
  std::int32_t miColumnSelector;
  std::int32_t miSelectedId;
  SIdNameList* mpChoices;
};
template <>
struct TRpcRecord<SDocListChoice> {
  static constexpr const char* kName = "SDocListChoice";
  using Members = TRpcMembers<&SDocListChoice::miColumnSelector, &SDocListChoice::miSelectedId, &SDocListChoice::mpChoices>;
};
using SDocListChoiceList = TRpcList<SDocListChoice>;

struct SDocListColumn {
  std::int32_t miId;
  bool mbFlag;
  wchar_t* mpwCaption;
};
template <>
struct TRpcRecord<SDocListColumn> {
  static constexpr const char* kName = "SDocListColumn";
  using Members = TRpcMembers<&SDocListColumn::miId, &SDocListColumn::mbFlag, &SDocListColumn::mpwCaption>;
};
using SDocListColumnList = TRpcList<SDocListColumn>;

// The server's record of one document or graphic row; the ten numbers are copied in order into the row record.
struct SFileStatus {
  std::int32_t miFileId;
  std::int32_t miNumber2;
  std::int32_t miNumber3;
  std::int32_t miNumber4;
  std::int32_t miNumber5;
  std::int32_t miNumber6;
  std::int32_t miNumber7;
  std::int32_t miNumber8;
  std::int32_t miNumber9;
  std::int32_t miNumber10;
  double mdDate1;
  double mdDate2;
  wchar_t* mpwFileName;
  std::int32_t miValue1;
  wchar_t* mpwText1;
  wchar_t* mpwText2;
  wchar_t* mpwText3;
  std::int32_t miKind;
  wchar_t* mpwText4;
  wchar_t* mpwText5;
  wchar_t* mpwText6;
  wchar_t* mpwText7;
  std::int32_t miProjectId;
  bool mbFlag1;
  bool mbFlag2;
  bool mbFlag3;
  bool mbFlag4;
  std::int32_t miValue2;
  SStringList* mpTexts;
};
template <>
struct TRpcRecord<SFileStatus> {
  static constexpr const char* kName = "SFileStatus";
  using Members = TRpcMembers<&SFileStatus::miFileId, &SFileStatus::miNumber2, &SFileStatus::miNumber3, &SFileStatus::miNumber4, &SFileStatus::miNumber5, &SFileStatus::miNumber6, &SFileStatus::miNumber7, &SFileStatus::miNumber8, &SFileStatus::miNumber9, &SFileStatus::miNumber10, &SFileStatus::mdDate1, &SFileStatus::mdDate2, &SFileStatus::mpwFileName, &SFileStatus::miValue1, &SFileStatus::mpwText1, &SFileStatus::mpwText2, &SFileStatus::mpwText3, &SFileStatus::miKind, &SFileStatus::mpwText4, &SFileStatus::mpwText5, &SFileStatus::mpwText6, &SFileStatus::mpwText7, &SFileStatus::miProjectId, &SFileStatus::mbFlag1, &SFileStatus::mbFlag2, &SFileStatus::mbFlag3, &SFileStatus::mbFlag4, &SFileStatus::miValue2, &SFileStatus::mpTexts>;
};
using SFileStatusList = TRpcList<SFileStatus>;

struct SDocListResult {
  SDocListChoiceList* mpChoices;
  SDocListColumnList* mpColumns;
  SFileStatusList* mpFiles;
};
template <>
struct TRpcRecord<SDocListResult> {
  static constexpr const char* kName = "SDocListResult";
  using Members = TRpcMembers<&SDocListResult::mpChoices, &SDocListResult::mpColumns, &SDocListResult::mpFiles>;
};

struct SReference {
  std::int32_t miNumber1;
  std::int32_t miNumber2;
  wchar_t* mpwText;
  std::int32_t miNumber3;
  bool mbFlag1;
  bool mbFlag2;
};
template <>
struct TRpcRecord<SReference> {
  static constexpr const char* kName = "SReference";
  using Members = TRpcMembers<&SReference::miNumber1, &SReference::miNumber2, &SReference::mpwText, &SReference::miNumber3, &SReference::mbFlag1, &SReference::mbFlag2>;
};
using SReferenceList = TRpcList<SReference>;

struct SDocActionRequest {
  std::int32_t miNumber1;
  std::int32_t miNumber2;
  std::int32_t miNumber3;
  std::int32_t miNumber4;
  bool mbFlag1;
  bool mbFlag2;
  bool mbFlag3;
  wchar_t* mpwText1;
  wchar_t* mpwText2;
  wchar_t* mpwText3;
  double mdTime;
  wchar_t* mpwText4;
};
template <>
struct TRpcRecord<SDocActionRequest> {
  static constexpr const char* kName = "SDocActionRequest";
  using Members = TRpcMembers<&SDocActionRequest::miNumber1, &SDocActionRequest::miNumber2, &SDocActionRequest::miNumber3, &SDocActionRequest::miNumber4, &SDocActionRequest::mbFlag1, &SDocActionRequest::mbFlag2, &SDocActionRequest::mbFlag3, &SDocActionRequest::mpwText1, &SDocActionRequest::mpwText2, &SDocActionRequest::mpwText3, &SDocActionRequest::mdTime, &SDocActionRequest::mpwText4>;
};

struct SIntPair {
  std::int32_t miKey;
  std::int32_t miValue;
};
template <>
struct TRpcRecord<SIntPair> {
  static constexpr const char* kName = "SIntPair";
  using Members = TRpcMembers<&SIntPair::miKey, &SIntPair::miValue>;
};
using SIntPairList = TRpcList<SIntPair>;

struct SDocActionResult {
  std::int32_t miNumber1;
  SStringList* mpTexts;
  std::int32_t miNumber2;
};
template <>
struct TRpcRecord<SDocActionResult> {
  static constexpr const char* kName = "SDocActionResult";
  using Members = TRpcMembers<&SDocActionResult::miNumber1, &SDocActionResult::mpTexts, &SDocActionResult::miNumber2>;
};

struct SLinkTarget {
  std::int32_t miFileId;
  std::int32_t miFolderId;
  std::int32_t miProjectId;
  std::int32_t miStatus;
  wchar_t* mpwProjectName;
  wchar_t* mpwFileName;
};
template <>
struct TRpcRecord<SLinkTarget> {
  static constexpr const char* kName = "SLinkTarget";
  using Members = TRpcMembers<&SLinkTarget::miFileId, &SLinkTarget::miFolderId, &SLinkTarget::miProjectId, &SLinkTarget::miStatus, &SLinkTarget::mpwProjectName, &SLinkTarget::mpwFileName>;
};

// The note of a file (named with Rpc, as the PDF library has a note record of
// its own).
struct SRpcNote {
  std::int32_t miId;
  wchar_t* mpwText1;
  wchar_t* mpwText2;
  double mdTime;
};
template <>
struct TRpcRecord<SRpcNote> {
  static constexpr const char* kName = "SRpcNote";
  using Members = TRpcMembers<&SRpcNote::miId, &SRpcNote::mpwText1, &SRpcNote::mpwText2, &SRpcNote::mdTime>;
};

struct SPurgeRequest {
  std::int32_t miNumber1;
  std::int32_t miNumber2;
  bool mbFlag1;
  bool mbFlag2;
};
template <>
struct TRpcRecord<SPurgeRequest> {
  static constexpr const char* kName = "SPurgeRequest";
  using Members = TRpcMembers<&SPurgeRequest::miNumber1, &SPurgeRequest::miNumber2, &SPurgeRequest::mbFlag1, &SPurgeRequest::mbFlag2>;
};

// One file of a check-in transaction with the session record at the time it was made.
struct SCheckInFile {
  SSessionContext mSession;
  bool mbDocuments;
  std::int32_t miFlags;
  wchar_t* mpwLocalFileName;
  wchar_t* mpwComputerName;
  std::int32_t miFileSize;
  std::int32_t miTempVersion;
  std::int32_t miNumber;
  SIdNameList* mpIdNames;
};
template <>
struct TRpcRecord<SCheckInFile> {
  static constexpr const char* kName = "SCheckInFile";
  using Members = TRpcMembers<&SCheckInFile::mSession, &SCheckInFile::mbDocuments, &SCheckInFile::miFlags, &SCheckInFile::mpwLocalFileName, &SCheckInFile::mpwComputerName, &SCheckInFile::miFileSize, &SCheckInFile::miTempVersion, &SCheckInFile::miNumber, &SCheckInFile::mpIdNames>;
};

struct SIntFlag {
  std::int32_t miNumber;
  bool mbFlag;
};
template <>
struct TRpcRecord<SIntFlag> {
  static constexpr const char* kName = "SIntFlag";
  using Members = TRpcMembers<&SIntFlag::miNumber, &SIntFlag::mbFlag>;
};

struct SCheckInParseState {
  SIntFlag mFirst;
  SIntFlag mSecond;
};
template <>
struct TRpcRecord<SCheckInParseState> {
  static constexpr const char* kName = "SCheckInParseState";
  using Members = TRpcMembers<&SCheckInParseState::mFirst, &SCheckInParseState::mSecond>;
};

struct SCheckInResult {
  std::int32_t miNumber1;
  std::int32_t miNumber2;
  std::int32_t miNumber3;
  SIntList* mpIds;
  std::int32_t miNumber4;
};
template <>
struct TRpcRecord<SCheckInResult> {
  static constexpr const char* kName = "SCheckInResult";
  using Members = TRpcMembers<&SCheckInResult::miNumber1, &SCheckInResult::miNumber2, &SCheckInResult::miNumber3, &SCheckInResult::mpIds, &SCheckInResult::miNumber4>;
};

struct SLanguageVersionRequest {
  std::int32_t miNumber1;
  std::int32_t miNumber2;
  bool mbFlag;
};
template <>
struct TRpcRecord<SLanguageVersionRequest> {
  static constexpr const char* kName = "SLanguageVersionRequest";
  using Members = TRpcMembers<&SLanguageVersionRequest::miNumber1, &SLanguageVersionRequest::miNumber2, &SLanguageVersionRequest::mbFlag>;
};
using SLanguageVersionRequestList = TRpcList<SLanguageVersionRequest>;

struct SMissingRef {
  wchar_t* mpwDmc;
  SIntList* mpFileIds;
};
template <>
struct TRpcRecord<SMissingRef> {
  static constexpr const char* kName = "SMissingRef";
  using Members = TRpcMembers<&SMissingRef::mpwDmc, &SMissingRef::mpFileIds>;
};
using SMissingRefList = TRpcList<SMissingRef>;

struct SAttachType {
  std::int32_t miId;
  wchar_t* mpwText1;
  wchar_t* mpwText2;
};
template <>
struct TRpcRecord<SAttachType> {
  static constexpr const char* kName = "SAttachType";
  using Members = TRpcMembers<&SAttachType::miId, &SAttachType::mpwText1, &SAttachType::mpwText2>;
};
using SAttachTypeList = TRpcList<SAttachType>;

struct SAttachImportRequest {
  wchar_t* mpwFileName;
  wchar_t* mpwText2;
  std::int32_t miNumber1;
  std::int32_t miNumber2;
  std::int32_t miNumber3;
};
template <>
struct TRpcRecord<SAttachImportRequest> {
  static constexpr const char* kName = "SAttachImportRequest";
  using Members = TRpcMembers<&SAttachImportRequest::mpwFileName, &SAttachImportRequest::mpwText2, &SAttachImportRequest::miNumber1, &SAttachImportRequest::miNumber2, &SAttachImportRequest::miNumber3>;
};

struct SAttachment {
  std::int32_t miId;
  wchar_t* mpwText1;
  wchar_t* mpwText2;
  wchar_t* mpwText3;
  wchar_t* mpwText4;
  double mdTime;
  std::int32_t miNumber1;
  std::int32_t miNumber2;
  std::int32_t miNumber3;
  std::int32_t miNumber4;
  wchar_t* mpwText5;
};
template <>
struct TRpcRecord<SAttachment> {
  static constexpr const char* kName = "SAttachment";
  using Members = TRpcMembers<&SAttachment::miId, &SAttachment::mpwText1, &SAttachment::mpwText2, &SAttachment::mpwText3, &SAttachment::mpwText4, &SAttachment::mdTime, &SAttachment::miNumber1, &SAttachment::miNumber2, &SAttachment::miNumber3, &SAttachment::miNumber4, &SAttachment::mpwText5>;
};
using SAttachmentList = TRpcList<SAttachment>;

// A DMRL kind and the row's 31 cells in the column order of the export.
struct SDmrlRow {
  std::int32_t miKind;
  wchar_t* mpwCell1;
  wchar_t* mpwCell2;
  wchar_t* mpwCell3;
  wchar_t* mpwCell4;
  wchar_t* mpwCell5;
  wchar_t* mpwCell6;
  wchar_t* mpwCell7;
  wchar_t* mpwCell8;
  wchar_t* mpwCell9;
  wchar_t* mpwCell10;
  wchar_t* mpwCell11;
  wchar_t* mpwCell12;
  wchar_t* mpwCell13;
  wchar_t* mpwCell14;
  wchar_t* mpwCell15;
  wchar_t* mpwCell16;
  wchar_t* mpwCell17;
  wchar_t* mpwCell18;
  wchar_t* mpwCell19;
  wchar_t* mpwCell20;
  wchar_t* mpwCell21;
  wchar_t* mpwCell22;
  wchar_t* mpwCell23;
  wchar_t* mpwCell24;
  wchar_t* mpwCell25;
  wchar_t* mpwCell26;
  wchar_t* mpwCell27;
  wchar_t* mpwCell28;
  wchar_t* mpwCell29;
  wchar_t* mpwCell30;
  wchar_t* mpwCell31;
};
template <>
struct TRpcRecord<SDmrlRow> {
  static constexpr const char* kName = "SDmrlRow";
  using Members = TRpcMembers<&SDmrlRow::miKind, &SDmrlRow::mpwCell1, &SDmrlRow::mpwCell2, &SDmrlRow::mpwCell3, &SDmrlRow::mpwCell4, &SDmrlRow::mpwCell5, &SDmrlRow::mpwCell6, &SDmrlRow::mpwCell7, &SDmrlRow::mpwCell8, &SDmrlRow::mpwCell9, &SDmrlRow::mpwCell10, &SDmrlRow::mpwCell11, &SDmrlRow::mpwCell12, &SDmrlRow::mpwCell13, &SDmrlRow::mpwCell14, &SDmrlRow::mpwCell15, &SDmrlRow::mpwCell16, &SDmrlRow::mpwCell17, &SDmrlRow::mpwCell18, &SDmrlRow::mpwCell19, &SDmrlRow::mpwCell20, &SDmrlRow::mpwCell21, &SDmrlRow::mpwCell22, &SDmrlRow::mpwCell23, &SDmrlRow::mpwCell24, &SDmrlRow::mpwCell25, &SDmrlRow::mpwCell26, &SDmrlRow::mpwCell27, &SDmrlRow::mpwCell28, &SDmrlRow::mpwCell29, &SDmrlRow::mpwCell30, &SDmrlRow::mpwCell31>;
};
using SDmrlRowList = TRpcList<SDmrlRow>;

struct SIprf {
  std::int32_t miNumber1;
  std::int32_t miNumber2;
  std::int32_t miNumber3;
  std::int32_t miNumber4;
  double mdTime;
  wchar_t* mpwText1;
  wchar_t* mpwText2;
  wchar_t* mpwText3;
  wchar_t* mpwText4;
  wchar_t* mpwText5;
  wchar_t* mpwText6;
  wchar_t* mpwText7;
  wchar_t* mpwText8;
  wchar_t* mpwText9;
  wchar_t* mpwText10;
  std::int32_t miValue1;
  std::int32_t miValue2;
  std::int32_t miValue3;
  std::int32_t miValue4;
};
template <>
struct TRpcRecord<SIprf> {
  static constexpr const char* kName = "SIprf";
  using Members = TRpcMembers<&SIprf::miNumber1, &SIprf::miNumber2, &SIprf::miNumber3, &SIprf::miNumber4, &SIprf::mdTime, &SIprf::mpwText1, &SIprf::mpwText2, &SIprf::mpwText3, &SIprf::mpwText4, &SIprf::mpwText5, &SIprf::mpwText6, &SIprf::mpwText7, &SIprf::mpwText8, &SIprf::mpwText9, &SIprf::mpwText10, &SIprf::miValue1, &SIprf::miValue2, &SIprf::miValue3, &SIprf::miValue4>;
};
using SIprfList = TRpcList<SIprf>;

struct SIprfImport {
  std::int32_t miId;
  double mdTime;
  wchar_t* mpwText1;
  wchar_t* mpwText2;
  std::int32_t miNumber;
};
template <>
struct TRpcRecord<SIprfImport> {
  static constexpr const char* kName = "SIprfImport";
  using Members = TRpcMembers<&SIprfImport::miId, &SIprfImport::mdTime, &SIprfImport::mpwText1, &SIprfImport::mpwText2, &SIprfImport::miNumber>;
};
using SIprfImportList = TRpcList<SIprfImport>;
