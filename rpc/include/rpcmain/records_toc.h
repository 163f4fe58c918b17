// Records of tables of contents, publications and the workflow.
#pragma once

#include "rpcmain/wire.h"
#include "rpcmain/records_basic.h"

#include <cstdint>

struct STocSaveItem {
  std::int32_t miNumber1;
  std::int32_t miNumber2;
  std::int32_t miNumber3;
  wchar_t* mpwText;
};
template <>
struct TRpcRecord<STocSaveItem> {
  static constexpr const char* kName = "STocSaveItem";
  using Members = TRpcMembers<&STocSaveItem::miNumber1, &STocSaveItem::miNumber2, &STocSaveItem::miNumber3, &STocSaveItem::mpwText>;
};
using STocSaveItemList = TRpcList<STocSaveItem>;

struct STocSaveRequest {
  STocSaveItemList* mpItems;
  SIntList* mpIds1;
  SIntList* mpIds2;
  SIntList* mpIds3;
};
template <>
struct TRpcRecord<STocSaveRequest> {
  static constexpr const char* kName = "STocSaveRequest";
  using Members = TRpcMembers<&STocSaveRequest::mpItems, &STocSaveRequest::mpIds1, &STocSaveRequest::mpIds2, &STocSaveRequest::mpIds3>;
};

struct STocHeader {
  wchar_t* mpwName;
  double mdTimeStamp;
  bool mbFlag;
};
template <>
struct TRpcRecord<STocHeader> {
  static constexpr const char* kName = "STocHeader";
  using Members = TRpcMembers<&STocHeader::mpwName, &STocHeader::mdTimeStamp, &STocHeader::mbFlag>;
};

struct STocTreeItem {
  wchar_t* mpwText1;
  std::int32_t miNumber1;
  std::int32_t miNumber2;
  std::int32_t miNumber3;
  std::int32_t miNumber4;
  std::int32_t miNumber5;
  wchar_t* mpwText2;
  bool mbFlag;
};
template <>
struct TRpcRecord<STocTreeItem> {
  static constexpr const char* kName = "STocTreeItem";
  using Members = TRpcMembers<&STocTreeItem::mpwText1, &STocTreeItem::miNumber1, &STocTreeItem::miNumber2, &STocTreeItem::miNumber3, &STocTreeItem::miNumber4, &STocTreeItem::miNumber5, &STocTreeItem::mpwText2, &STocTreeItem::mbFlag>;
};
using STocTreeItemList = TRpcList<STocTreeItem>;

// What the collection of a TOC's files (or of a list of files when the TOC id is 0) works on.
struct STocCollectRequest {
  std::int32_t miTocId;
  std::int32_t miInstructionId;
  std::int32_t miDocLanguage;
  std::int32_t miLabelId;
  std::int32_t miRunFlags;
  std::int32_t miFolderOptions;
  SIntList* mpFileIds;
  std::int32_t miUtcOffset;
};
template <>
struct TRpcRecord<STocCollectRequest> {
  static constexpr const char* kName = "STocCollectRequest";
  using Members = TRpcMembers<&STocCollectRequest::miTocId, &STocCollectRequest::miInstructionId, &STocCollectRequest::miDocLanguage, &STocCollectRequest::miLabelId, &STocCollectRequest::miRunFlags, &STocCollectRequest::miFolderOptions, &STocCollectRequest::mpFileIds, &STocCollectRequest::miUtcOffset>;
};

struct SParentToc {
  std::int32_t miNumber1;
  std::int32_t miNumber2;
  wchar_t* mpwText1;
  wchar_t* mpwText2;
  bool mbFlag;
  std::int32_t miNumber3;
};
template <>
struct TRpcRecord<SParentToc> {
  static constexpr const char* kName = "SParentToc";
  using Members = TRpcMembers<&SParentToc::miNumber1, &SParentToc::miNumber2, &SParentToc::mpwText1, &SParentToc::mpwText2, &SParentToc::mbFlag, &SParentToc::miNumber3>;
};
using SParentTocList = TRpcList<SParentToc>;

struct SToc {
  std::int32_t miId;
  wchar_t* mpwName;
  wchar_t* mpwText2;
};
template <>
struct TRpcRecord<SToc> {
  static constexpr const char* kName = "SToc";
  using Members = TRpcMembers<&SToc::miId, &SToc::mpwName, &SToc::mpwText2>;
};

struct STocListItem {
  std::int32_t miNumber1;
  std::int32_t miNumber2;
  wchar_t* mpwText1;
  wchar_t* mpwText2;
  wchar_t* mpwText3;
  wchar_t* mpwText4;
  double mdTime;
  wchar_t* mpwText5;
  std::int32_t miNumber3;
  std::int32_t miNumber4;
};
template <>
struct TRpcRecord<STocListItem> {
  static constexpr const char* kName = "STocListItem";
  using Members = TRpcMembers<&STocListItem::miNumber1, &STocListItem::miNumber2, &STocListItem::mpwText1, &STocListItem::mpwText2, &STocListItem::mpwText3, &STocListItem::mpwText4, &STocListItem::mdTime, &STocListItem::mpwText5, &STocListItem::miNumber3, &STocListItem::miNumber4>;
};
using STocList = TRpcList<STocListItem>;

struct STocItem {
  std::int32_t miNumber1;
  std::int32_t miNumber2;
  double mdTime;
  wchar_t* mpwText1;
  std::int32_t miNumber3;
  wchar_t* mpwText2;
  std::int32_t miNumber4;
  bool mbFlag;
};
template <>
struct TRpcRecord<STocItem> {
  static constexpr const char* kName = "STocItem";
  using Members = TRpcMembers<&STocItem::miNumber1, &STocItem::miNumber2, &STocItem::mdTime, &STocItem::mpwText1, &STocItem::miNumber3, &STocItem::mpwText2, &STocItem::miNumber4, &STocItem::mbFlag>;
};
using STocItemList = TRpcList<STocItem>;

struct STocOfFile {
  wchar_t* mpwText;
  STocItem mItem;
};
template <>
struct TRpcRecord<STocOfFile> {
  static constexpr const char* kName = "STocOfFile";
  using Members = TRpcMembers<&STocOfFile::mpwText, &STocOfFile::mItem>;
};
using STocOfFileList = TRpcList<STocOfFile>;

struct STocCopyRequest {
  std::int32_t miSourceTocId;
  wchar_t* mpwNewName;
  wchar_t* mpwText2;
  std::int32_t miNumber;
  bool mbOption1;
  bool mbOption2;
  bool mbOption3;
};
template <>
struct TRpcRecord<STocCopyRequest> {
  static constexpr const char* kName = "STocCopyRequest";
  using Members = TRpcMembers<&STocCopyRequest::miSourceTocId, &STocCopyRequest::mpwNewName, &STocCopyRequest::mpwText2, &STocCopyRequest::miNumber, &STocCopyRequest::mbOption1, &STocCopyRequest::mbOption2, &STocCopyRequest::mbOption3>;
};

struct STocVar {
  std::int32_t miId;
  wchar_t* mpwName;
  std::int32_t miNumber;
  wchar_t* mpwValue;
};
template <>
struct TRpcRecord<STocVar> {
  static constexpr const char* kName = "STocVar";
  using Members = TRpcMembers<&STocVar::miId, &STocVar::mpwName, &STocVar::miNumber, &STocVar::mpwValue>;
};
using STocVarList = TRpcList<STocVar>;

struct SPublication {
  std::int32_t miNumber1;
  std::int32_t miNumber2;
  std::int32_t miNumber3;
  wchar_t* mpwText1;
  std::int32_t miNumber4;
  wchar_t* mpwText2;
  wchar_t* mpwText3;
  wchar_t* mpwText4;
  wchar_t* mpwText5;
  wchar_t* mpwText6;
  wchar_t* mpwText7;
  wchar_t* mpwText8;
  wchar_t* mpwText9;
  wchar_t* mpwText10;
  std::int32_t miNumber5;
  wchar_t* mpwText11;
  wchar_t* mpwText12;
  wchar_t* mpwText13;
  wchar_t* mpwText14;
  wchar_t* mpwText15;
  wchar_t* mpwText16;
  wchar_t* mpwText17;
};
template <>
struct TRpcRecord<SPublication> {
  static constexpr const char* kName = "SPublication";
  using Members = TRpcMembers<&SPublication::miNumber1, &SPublication::miNumber2, &SPublication::miNumber3, &SPublication::mpwText1, &SPublication::miNumber4, &SPublication::mpwText2, &SPublication::mpwText3, &SPublication::mpwText4, &SPublication::mpwText5, &SPublication::mpwText6, &SPublication::mpwText7, &SPublication::mpwText8, &SPublication::mpwText9, &SPublication::mpwText10, &SPublication::miNumber5, &SPublication::mpwText11, &SPublication::mpwText12, &SPublication::mpwText13, &SPublication::mpwText14, &SPublication::mpwText15, &SPublication::mpwText16, &SPublication::mpwText17>;
};
using SPublicationList = TRpcList<SPublication>;

struct STodo {
  std::int32_t miNumber1;
  std::int32_t miNumber2;
  std::int32_t miNumber3;
  std::int32_t miNumber4;
  std::int32_t miNumber5;
  std::int32_t miNumber6;
  std::int32_t miNumber7;
  std::int32_t miNumber8;
  double mdTime;
  wchar_t* mpwText1;
  wchar_t* mpwText2;
  std::int32_t miNumber9;
  std::int32_t miNumber10;
  wchar_t* mpwText3;
  std::int32_t miNumber11;
  wchar_t* mpwText4;
  std::int32_t miNumber12;
  std::int32_t miNumber13;
  std::int32_t miNumber14;
  wchar_t* mpwText5;
};
template <>
struct TRpcRecord<STodo> {
  static constexpr const char* kName = "STodo";
  using Members = TRpcMembers<&STodo::miNumber1, &STodo::miNumber2, &STodo::miNumber3, &STodo::miNumber4, &STodo::miNumber5, &STodo::miNumber6, &STodo::miNumber7, &STodo::miNumber8, &STodo::mdTime, &STodo::mpwText1, &STodo::mpwText2, &STodo::miNumber9, &STodo::miNumber10, &STodo::mpwText3, &STodo::miNumber11, &STodo::mpwText4, &STodo::miNumber12, &STodo::miNumber13, &STodo::miNumber14, &STodo::mpwText5>;
};
using STodoList = TRpcList<STodo>;

struct SActivity {
  wchar_t* mpwText1;
  wchar_t* mpwText2;
  wchar_t* mpwText3;
  std::int32_t miNumber1;
  std::int32_t miNumber2;
  std::int32_t miNumber3;
  std::int32_t miNumber4;
  std::int32_t miNumber5;
  std::int32_t miNumber6;
};
template <>
struct TRpcRecord<SActivity> {
  static constexpr const char* kName = "SActivity";
  using Members = TRpcMembers<&SActivity::mpwText1, &SActivity::mpwText2, &SActivity::mpwText3, &SActivity::miNumber1, &SActivity::miNumber2, &SActivity::miNumber3, &SActivity::miNumber4, &SActivity::miNumber5, &SActivity::miNumber6>;
};
using SActivityList = TRpcList<SActivity>;

struct SWfHistory {
  wchar_t* mpwText1;
  wchar_t* mpwText2;
  wchar_t* mpwText3;
  std::int32_t miNumber1;
  std::int32_t miNumber2;
  std::int32_t miNumber3;
  std::int32_t miNumber4;
  std::int32_t miNumber5;
  double mdTime;
};
template <>
struct TRpcRecord<SWfHistory> {
  static constexpr const char* kName = "SWfHistory";
  using Members = TRpcMembers<&SWfHistory::mpwText1, &SWfHistory::mpwText2, &SWfHistory::mpwText3, &SWfHistory::miNumber1, &SWfHistory::miNumber2, &SWfHistory::miNumber3, &SWfHistory::miNumber4, &SWfHistory::miNumber5, &SWfHistory::mdTime>;
};
using SWfHistoryList = TRpcList<SWfHistory>;
