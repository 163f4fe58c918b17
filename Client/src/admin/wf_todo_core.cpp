// The open-activities dialog's rules.
#include "quillon/admin/wf_todo_core.h"

#include "quillon/admin/wf_types.h"

std::uint32_t guWfTodoKind = 1;

SWfTodoView WfTodoView(const STodo& r) {
  // The values are assigned by position, so their order has to follow the members of SWfTodoView
  // exactly.
  return {r.miNumber1, r.miNumber2, static_cast<std::uint32_t>(r.miNumber4), static_cast<std::uint32_t>(r.miNumber5),
          r.miNumber6, r.miNumber7, r.miNumber8, r.mdTime, r.mpwText1, r.mpwText2,
          static_cast<std::uint32_t>(r.miNumber9), r.miNumber10, r.mpwText3, r.miNumber11, r.mpwText4,
          r.miNumber12, r.miNumber13, r.mpwText5};
}

// The first matching test wins. Another user's check-out gives 1 whatever the flags say, and for
// one's own the flags 0x5 give 3, since 0x1 is tested before 0x4.
int iWfCheckOutStatus(const SWfTodoView& todo, std::int32_t sessionUser) {
  if (todo.uCheckedOut == 0) return 0;
  if (todo.iCheckOutUser != sessionUser) return 1;
  if (todo.iCheckOutFlags & 0x1) return 3;
  if (todo.iCheckOutFlags & 0x4) return 5;
  if (todo.iFurtherFlags & 0x2) return 4;
  return 2;
}

SWfTodoButtons WfTodoButtons(const std::vector<SWfTodoSelected>& selected, std::int32_t sessionUser, bool allUsers,
                             bool administration, std::uint32_t kind) {
  SWfTodoButtons buttons;
  if (selected.empty()) return buttons;
  // The six activity buttons start enabled and each row can only take some away, so a button stays
  // on only if all rows allow it. One group-active row and one active row together leave none: the
  // first keeps only Accept, which the second removes.
  buttons.oAccept = buttons.oReturn = buttons.oFinish = buttons.oAbort = buttons.oSuspend = buttons.oResume = true;
  for (const SWfTodoSelected& row : selected) {
    const bool otherOwner = row.iOwner != 0 && row.iOwner != sessionUser;
    // A checked-out row blocks these buttons for everybody. Another user's row blocks them unless
    // both the view of all users and administration are on; owner 0 is not another user.
    if (row.iCheckOutStatus != 0 || (otherOwner && !(allUsers && administration))) {
      buttons.oAccept = buttons.oReturn = buttons.oFinish = buttons.oAbort = buttons.oSuspend = buttons.oResume = false;
      // Nothing is left to switch off, but the buttons set after the loop still apply.
      break;
    }
    if (row.iState == eWfActGroupActive) {
      buttons.oReturn = buttons.oFinish = buttons.oAbort = buttons.oSuspend = buttons.oResume = false;
    } else {
      if (row.iState == eWfActActive) {
        buttons.oAccept = buttons.oResume = false;
        if (!row.oHasGroup) buttons.oReturn = false;
      } else if (row.iState == eWfActSuspended) {
        buttons.oAccept = buttons.oReturn = buttons.oSuspend = false;
      }
      // Even an administrator cannot suspend another user's activity.
      if (otherOwner) buttons.oSuspend = false;
    }
  }
  buttons.oExport = true;
  buttons.oCancelWorkflow = administration;
  buttons.oSortBySelection = buttons.oMarkAnyState = true;
  buttons.oMarkInList = kind != 4;
  return buttons;
}

bool oWfTodoListed(std::int32_t owner, std::int32_t sessionUser, bool allUsers) {
  return allUsers || owner == sessionUser || owner == 0;
}

int iWfRightsLevel(const SUserRights& rights, std::uint32_t kind) {
  switch (kind) {
    case 1: return rights.miDocuments;
    case 2: return rights.miGraphics;
    case 4: return rights.miToc;
    // An unknown kind gets a level above the limit of 5 and so counts as not allowed.
    default: return 6;
  }
}

std::uint32_t uWfTodoKindAtOpening(std::uint32_t remembered, bool preset, std::uint32_t presetKind,
                                   const SUserRights& rights) {
  // A preset kind is used without looking at the rights.
  if (preset) return presetKind;
  // Levels compare as unsigned numbers: a negative level is no right.
  auto allowed = [&](std::uint32_t kind) { return static_cast<std::uint32_t>(iWfRightsLevel(rights, kind)) <= 5; };
  if (allowed(remembered)) return remembered;
  for (std::uint32_t kind : {1u, 2u, 4u})
    if (kind != remembered && allowed(kind)) return kind;
  // With no kind allowed the remembered one is returned, so the result alone does not prove a
  // right.
  return remembered;
}
