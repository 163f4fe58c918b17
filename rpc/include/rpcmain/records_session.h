// Records of sessions, administration, users, groups, projects, DTDs, labels, metadata and server
// messages.
#pragma once

#include "rpcmain/wire.h"
#include "rpcmain/records_basic.h"

#include <cstdint>

struct SFileDiscrepancy {
  wchar_t* mpwFile;
  wchar_t* mpwText2;
  std::int32_t miNumber;
};
template <>
struct TRpcRecord<SFileDiscrepancy> {
  static constexpr const char* kName = "SFileDiscrepancy";
  using Members = TRpcMembers<&SFileDiscrepancy::mpwFile, &SFileDiscrepancy::mpwText2, &SFileDiscrepancy::miNumber>;
};
using SFileDiscrepancyList = TRpcList<SFileDiscrepancy>;

struct SSessionInfo {
  std::int32_t miUserId;
  std::int32_t miNumber2;
  wchar_t* mpwName;
  double mdTime;
};
template <>
struct TRpcRecord<SSessionInfo> {
  static constexpr const char* kName = "SSessionInfo";
  using Members = TRpcMembers<&SSessionInfo::miUserId, &SSessionInfo::miNumber2, &SSessionInfo::mpwName, &SSessionInfo::mdTime>;
};
using SSessionInfoList = TRpcList<SSessionInfo>;

struct SGroup {
  std::int32_t miId;
  wchar_t* mpwName;
  wchar_t* mpwText2;
  wchar_t* mpwText3;
  wchar_t* mpwText4;
  std::int32_t miNumber1;
  std::int32_t miNumber2;
  wchar_t* mpwText5;
  bool mbFlag;
};
template <>
struct TRpcRecord<SGroup> {
  static constexpr const char* kName = "SGroup";
  using Members = TRpcMembers<&SGroup::miId, &SGroup::mpwName, &SGroup::mpwText2, &SGroup::mpwText3, &SGroup::mpwText4, &SGroup::miNumber1, &SGroup::miNumber2, &SGroup::mpwText5, &SGroup::mbFlag>;
};
using SGroupList = TRpcList<SGroup>;

// One project as the project administration keeps it.
struct SProject {
  std::int32_t miId;
  std::int32_t miAccessLevel;
  std::int32_t miDtdKind;
  wchar_t* mpwName;
  wchar_t* mpwDescription;
  wchar_t* mpwNote;
  std::int32_t miAssignedGroups;
  bool mbAdministrable;
};
template <>
struct TRpcRecord<SProject> {
  static constexpr const char* kName = "SProject";
  using Members = TRpcMembers<&SProject::miId, &SProject::miAccessLevel, &SProject::miDtdKind, &SProject::mpwName, &SProject::mpwDescription, &SProject::mpwNote, &SProject::miAssignedGroups, &SProject::mbAdministrable>;
};
using SProjectList = TRpcList<SProject>;

struct SProjectCopyRequest {
  std::int32_t miSourceProjectId;
  wchar_t* mpwNewName;
  wchar_t* mpwDescription;
  wchar_t* mpwNote;
};
template <>
struct TRpcRecord<SProjectCopyRequest> {
  static constexpr const char* kName = "SProjectCopyRequest";
  using Members = TRpcMembers<&SProjectCopyRequest::miSourceProjectId, &SProjectCopyRequest::mpwNewName, &SProjectCopyRequest::mpwDescription, &SProjectCopyRequest::mpwNote>;
};

struct SDtd {
  std::int32_t miId;
  wchar_t* mpwName;
  wchar_t* mpwText2;
  wchar_t* mpwText3;
  std::int32_t miNumber;
};
template <>
struct TRpcRecord<SDtd> {
  static constexpr const char* kName = "SDtd";
  using Members = TRpcMembers<&SDtd::miId, &SDtd::mpwName, &SDtd::mpwText2, &SDtd::mpwText3, &SDtd::miNumber>;
};
using SDtdList = TRpcList<SDtd>;

struct SLanguage {
  std::int32_t miId;
  wchar_t* mpwText1;
  wchar_t* mpwText2;
};
template <>
struct TRpcRecord<SLanguage> {
  static constexpr const char* kName = "SLanguage";
  using Members = TRpcMembers<&SLanguage::miId, &SLanguage::mpwText1, &SLanguage::mpwText2>;
};
using SLanguageList = TRpcList<SLanguage>;

struct SUserInput {
  std::int32_t miId;
  wchar_t* mpwUserId;
  wchar_t* mpwFullName;
  wchar_t* mpwEMail;
  char* mpcPassword;
  std::int32_t miNumber;
  wchar_t* mpwDescription;
};
template <>
struct TRpcRecord<SUserInput> {
  static constexpr const char* kName = "SUserInput";
  using Members = TRpcMembers<&SUserInput::miId, &SUserInput::mpwUserId, &SUserInput::mpwFullName, &SUserInput::mpwEMail, &SUserInput::mpcPassword, &SUserInput::miNumber, &SUserInput::mpwDescription>;
};

struct SUser {
  std::int32_t miId;
  wchar_t* mpwText1;
  wchar_t* mpwText2;
  wchar_t* mpwText3;
  std::int32_t miNumber1;
  wchar_t* mpwText4;
  std::int32_t miNumber2;
  std::int32_t miNumber3;
  std::int64_t mllNumber4;
};
template <>
struct TRpcRecord<SUser> {
  static constexpr const char* kName = "SUser";
  using Members = TRpcMembers<&SUser::miId, &SUser::mpwText1, &SUser::mpwText2, &SUser::mpwText3, &SUser::miNumber1, &SUser::mpwText4, &SUser::miNumber2, &SUser::miNumber3, &SUser::mllNumber4>;
};
using SUserList = TRpcList<SUser>;

struct SGroupInput {
  std::int32_t miId;
  wchar_t* mpwName;
  wchar_t* mpwText2;
  SUserRights mRights;
  SIntList* mpMemberIds;
};
template <>
struct TRpcRecord<SGroupInput> {
  static constexpr const char* kName = "SGroupInput";
  using Members = TRpcMembers<&SGroupInput::miId, &SGroupInput::mpwName, &SGroupInput::mpwText2, &SGroupInput::mRights, &SGroupInput::mpMemberIds>;
};

struct SGroupDetails {
  bool mbFlag;
  SUserRights mRights;
  SIdNameList* mpList1;
  SIdNameList* mpList2;
  SIntList* mpIds;
};
template <>
struct TRpcRecord<SGroupDetails> {
  static constexpr const char* kName = "SGroupDetails";
  using Members = TRpcMembers<&SGroupDetails::mbFlag, &SGroupDetails::mRights, &SGroupDetails::mpList1, &SGroupDetails::mpList2, &SGroupDetails::mpIds>;
};

struct SLabelInput {
  std::int32_t miId;
  wchar_t* mpwName;
  wchar_t* mpwText2;
  std::int32_t miNumber;
  SIntList* mpFileIds;
  bool mbFlag;
};
template <>
struct TRpcRecord<SLabelInput> {
  static constexpr const char* kName = "SLabelInput";
  using Members = TRpcMembers<&SLabelInput::miId, &SLabelInput::mpwName, &SLabelInput::mpwText2, &SLabelInput::miNumber, &SLabelInput::mpFileIds, &SLabelInput::mbFlag>;
};

struct SLabel {
  std::int32_t miId;
  wchar_t* mpwName;
  wchar_t* mpwText2;
  double mdTime;
  std::int32_t miNumber;
};
template <>
struct TRpcRecord<SLabel> {
  static constexpr const char* kName = "SLabel";
  using Members = TRpcMembers<&SLabel::miId, &SLabel::mpwName, &SLabel::mpwText2, &SLabel::mdTime, &SLabel::miNumber>;
};
using SLabelList = TRpcList<SLabel>;

struct SMetaDef {
  std::int32_t miId;
  wchar_t* mpwName;
  bool mbFlag1;
  bool mbFlag2;
  SStringList* mpValues;
};
template <>
struct TRpcRecord<SMetaDef> {
  static constexpr const char* kName = "SMetaDef";
  using Members = TRpcMembers<&SMetaDef::miId, &SMetaDef::mpwName, &SMetaDef::mbFlag1, &SMetaDef::mbFlag2, &SMetaDef::mpValues>;
};
using SMetaDefList = TRpcList<SMetaDef>;

struct SProjectGroups {
  SIdTwoTextsList* mpGroups;
  SIntList* mpAssignedGroupIds;
};
template <>
struct TRpcRecord<SProjectGroups> {
  static constexpr const char* kName = "SProjectGroups";
  using Members = TRpcMembers<&SProjectGroups::mpGroups, &SProjectGroups::mpAssignedGroupIds>;
};

struct SMasterSlaveRule {
  std::int32_t miId;
  wchar_t* mpwText1;
  wchar_t* mpwText2;
  bool mbFlag1;
  bool mbFlag2;
  std::int32_t miNumber;
};
template <>
struct TRpcRecord<SMasterSlaveRule> {
  static constexpr const char* kName = "SMasterSlaveRule";
  using Members = TRpcMembers<&SMasterSlaveRule::miId, &SMasterSlaveRule::mpwText1, &SMasterSlaveRule::mpwText2, &SMasterSlaveRule::mbFlag1, &SMasterSlaveRule::mbFlag2, &SMasterSlaveRule::miNumber>;
};
using SMasterSlaveRuleList = TRpcList<SMasterSlaveRule>;

struct SExportDef {
  std::int32_t miNumber1;
  std::int32_t miNumber2;
  std::int32_t miNumber3;
  wchar_t* mpwText;
};
template <>
struct TRpcRecord<SExportDef> {
  static constexpr const char* kName = "SExportDef";
  using Members = TRpcMembers<&SExportDef::miNumber1, &SExportDef::miNumber2, &SExportDef::miNumber3, &SExportDef::mpwText>;
};
using SExportDefList = TRpcList<SExportDef>;

struct SServerMessage {
  std::int32_t miNumber1;
  std::int32_t miNumber2;
  std::int32_t miNumber3;
  wchar_t* mpwText1;
  wchar_t* mpwText2;
  double mdTime;
};
template <>
struct TRpcRecord<SServerMessage> {
  static constexpr const char* kName = "SServerMessage";
  using Members = TRpcMembers<&SServerMessage::miNumber1, &SServerMessage::miNumber2, &SServerMessage::miNumber3, &SServerMessage::mpwText1, &SServerMessage::mpwText2, &SServerMessage::mdTime>;
};
using SServerMessageList = TRpcList<SServerMessage>;
