// The open-activities dialog without widgets: a row's check-out status, the
// enable rules of the step buttons and the choice of the object kind.
#pragma once

#include <cstdint>
#include <vector>

#include "rpcmain/records_basic.h"
#include "rpcmain/records_toc.h"

// The fields of a to-do record (STodo) the dialog reads.
struct SWfTodoView {
  std::int32_t iEntryId, iObjectId;
  std::uint32_t uLanguage, uCheckedOut;
  std::int32_t iCheckOutUser, iCheckOutFlags, iVersion;
  double dDate;
  const wchar_t* pcObjectName;
  const wchar_t* pcActivity;
  std::uint32_t uColor;
  std::int32_t iState;
  const wchar_t* pcEditor;
  std::int32_t iOwner;
  const wchar_t* pcGroup;
  std::int32_t iGroupId, iFurtherFlags;
  const wchar_t* pcFolder;
};
SWfTodoView WfTodoView(const STodo& record);

// 0 free, 1 checked out by another user, 2 to 5 by the session user.
int iWfCheckOutStatus(const SWfTodoView& todo, std::int32_t sessionUser);

// The buttons' enable states.
struct SWfTodoButtons {
  bool oAccept = false, oReturn = false, oFinish = false, oAbort = false, oSuspend = false, oResume = false;
  bool oExport = false, oCancelWorkflow = false, oSortBySelection = false, oMarkInList = false, oMarkAnyState = false;
};
struct SWfTodoSelected {
  int iCheckOutStatus;
  std::int32_t iOwner;
  std::int32_t iState;
  bool oHasGroup;
};
SWfTodoButtons WfTodoButtons(const std::vector<SWfTodoSelected>& selected, std::int32_t sessionUser, bool allUsers,
                             bool administration, std::uint32_t kind);

// Whether a listed entry is shown: all users, or its owner is the session
// user or nobody.
bool oWfTodoListed(std::int32_t owner, std::int32_t sessionUser, bool allUsers);

// The kind at opening: the preset one, else the remembered one when its
// rights level is at most 5, else the first allowed of 1, 2, 4; unchanged
// when none is allowed.
std::uint32_t uWfTodoKindAtOpening(std::uint32_t remembered, bool preset, std::uint32_t presetKind,
                                   const SUserRights& rights);
int iWfRightsLevel(const SUserRights& rights, std::uint32_t kind);

// The process-wide kind of the open activities (initially 1).
extern std::uint32_t guWfTodoKind;

// The project administration flag: the second flag byte of the rights.
inline bool oHasProjectAdministration(const SUserRights& rights) { return rights.mbReviewWorkflowStatus; }
