// Records shared by every family of the interface: the call and transfer contexts, the rights, the
// basic counted lists and the id/text pairs.
#pragma once

#include "rpcmain/wire.h"

#include <cstdint>

using SStringListA = TRpcList<char*>;
using SByteBlock = TRpcList<std::uint8_t>;
using SStringList = TRpcList<wchar_t*>;
using SIntList = TRpcList<std::int32_t>;

struct STransferContext {
  std::int32_t miUserId;
  std::int32_t miProjectId;
  std::int32_t miLanguage;
};
template <>
struct TRpcRecord<STransferContext> {
  static constexpr const char* kName = "STransferContext";
  using Members = TRpcMembers<&STransferContext::miUserId, &STransferContext::miProjectId, &STransferContext::miLanguage>;
};

// The call context of every server call.
struct SSessionContext {
  std::int32_t miUserId;
  std::int32_t miProjectId;
  std::int32_t miLanguage;
  std::int32_t miClientVersionId;
};
template <>
struct TRpcRecord<SSessionContext> {
  static constexpr const char* kName = "SSessionContext";
  using Members = TRpcMembers<&SSessionContext::miUserId, &SSessionContext::miProjectId, &SSessionContext::miLanguage, &SSessionContext::miClientVersionId>;
};

// Two flag bytes and four rights levels (a smaller level is more rights, 6 none).
struct SUserRights {
  bool mbAdministration;
  bool mbReviewWorkflowStatus;
  std::int32_t miLevel1;
  std::int32_t miDocuments;
  std::int32_t miGraphics;
  std::int32_t miToc;
};
template <>
struct TRpcRecord<SUserRights> {
  static constexpr const char* kName = "SUserRights";
  using Members = TRpcMembers<&SUserRights::mbAdministration, &SUserRights::mbReviewWorkflowStatus, &SUserRights::miLevel1, &SUserRights::miDocuments, &SUserRights::miGraphics, &SUserRights::miToc>;
};

struct SIdName {
  std::int32_t miId;
  wchar_t* mpwName;
};
template <>
struct TRpcRecord<SIdName> {
  static constexpr const char* kName = "SIdName";
  using Members = TRpcMembers<&SIdName::miId, &SIdName::mpwName>;
};
using SIdNameList = TRpcList<SIdName>;

struct SIdTwoTexts {
  std::int32_t miId;
  wchar_t* mpwText1;
  wchar_t* mpwText2;
};
template <>
struct TRpcRecord<SIdTwoTexts> {
  static constexpr const char* kName = "SIdTwoTexts";
  using Members = TRpcMembers<&SIdTwoTexts::miId, &SIdTwoTexts::mpwText1, &SIdTwoTexts::mpwText2>;
};
using SIdTwoTextsList = TRpcList<SIdTwoTexts>;

struct SIdKindText {
  std::int32_t miId;
  std::int32_t miKind;
  wchar_t* mpwText;
};
template <>
struct TRpcRecord<SIdKindText> {
  static constexpr const char* kName = "SIdKindText";
  using Members = TRpcMembers<&SIdKindText::miId, &SIdKindText::miKind, &SIdKindText::mpwText>;
};
using SIdKindTextList = TRpcList<SIdKindText>;
