// Opening the marked files for reading and editing: which rows may be
// opened together, row by row which way, and the refusals and questions.
#include <optional>

#include "doc_list_cmd_steps.h"
#include "fenestra/toolbars.h"
#include "fenestra/wnd.h"
#include "fundel/messages.h"
#include "junctor/message_ids.h"
#include "quillon/base/message_ids.h"
#include "quillon/base/session_snapshot.h"
#include "quillon/operations/open_with.h"
#include "quillon/server/file_calls.h"
#include "quillon/base/globals.h"
#include "quillon/base/dont_ask_again.h"
#include "quillon/base/profile_store.h"
#include "quillon/operations/tool_functions.h"

namespace {

constexpr DWORD kIconOpenMany = 1057;
constexpr std::int32_t kTranslationCheckOut = 4;

// Own and foreign check-out are not opposites: for a file that is not checked out both tests are
// false. Code below relies on this third case.
bool oOwnCheckOut(const CDocum& row) { return row.miCheckedOut != 0 && row.miCheckOutUser == rSession().miUserId; }
bool oForeignCheckOut(const CDocum& row) { return row.miCheckedOut != 0 && row.miCheckOutUser != rSession().miUserId; }

// The lists whose Edit command does nothing and whose double click opens
// only the user's own check-outs.
bool oIsSideList(std::int32_t kind) {
  return kind == eDocListVersions || kind == eDocListReferences || kind == eDocListUnreferenced ||
         kind == eDocListReferencedDocs || kind == eDocListReferencingDocs || kind == eDocListOldGraphicRefs;
}

CDocumAction RowAction(const CDocum& row, IDocCommandList* list, const std::wstring* program) {
  CDocumAction action(row);
  action.mpList = list;
  action.mpActionList = list;
  // Only the character pointer is stored, so the program string must outlive the action. The
  // callers keep it in a variable that lasts through their whole loop.
  action.mpszProgram = program != nullptr ? program->c_str() : nullptr;
  return action;
}

std::wstring sLanguageShortName(std::int32_t language) {
  // The bounds match the languages 0 to 6; any other value gives an empty name instead of a read
  // past the table.
  return language >= 0 && language < 7 ? gppcLangShortW[language] : L"";
}

}  // namespace

CReadEditWith& rGetReadEditWith() {
  // Created on the first call and shared from then on, so the programs that ReadWith and EditWith
  // look up come from one object. The ids of both blocks fix which ranges it accepts.
  static CReadEditWith programs(kReadWithBlock.uFirst(), kReadWithBlock.uLast(), kEditWithBlock.uFirst(),
                                kEditWithBlock.uLast());
  return programs;
}

// The checks run from refusal to question. With automatic check-in two files are already too many.
// Otherwise 21 or more are refused, differing extensions are refused, up to 5 open without a
// question, and 6 to 20 need an OK unless the user has switched that question off.
bool CDocumListCmd::oConfirmOpenMany(const std::vector<CDocum*>& rows) {
  IDocListCmdUI& ui = rDocListCmdUI();
  const std::size_t count = rows.size();
  if (rOptions().mbAutoCheckIn && count >= 2) {
    ui.Error(quillon_msg::kCannotOpenMoreThanOne);
    return false;
  }
  if (count >= 21) {
    ui.Error(quillon_msg::kOpeningTooManyFilesApplication);
    return false;
  }
  std::wstring extension;
  if (!oSameExtension(rows, extension)) {
    ui.Error(quillon_msg::kFilesWantOpenCannotDifferent);
    return false;
  }
  if (count < 6 || gsetDontAskAgain.count(quillon_msg::kJustOpeningManyFilesApplication) != 0) return true;
  bool dontAskAgain = false;
  const bool ok = ui.oAskOKCancelOnce(quillon_msg::kVeltronaZeran, quillon_msg::kJustOpeningManyFilesApplication, kIconOpenMany, dontAskAgain);
  // A tick counts only together with OK. Stored after Cancel, it would let later openings of many
  // files through without asking.
  if (ok && dontAskAgain) {
    gsetDontAskAgain.insert(quillon_msg::kJustOpeningManyFilesApplication);
    oWriteProfileString(L"Settings", L"DontAskAgain", sJoinDontAskAgain(gsetDontAskAgain));
  }
  return ok;
}

void CDocumListCmd::Read(bool bFromDoubleClick) {
  std::vector<CDocum*> marked;
  if (mpList == nullptr || !mpList->oGetSelected(marked)) return;
  const std::int32_t kind = iListKind();
  // The list of checked-out files has no read command, and in the versions list only a single row
  // can be read.
  if (kind == eDocListCheckedOut || (kind == eDocListVersions && marked.size() > 1)) return;
  // The question and the openings may refill the list: copies go on.
  const std::vector<CDocum> rows = vRecordCopies(marked);
  if (!oConfirmOpenMany(marked)) return;
  IDocListCmdUI& ui = rDocListCmdUI();
  std::optional<bool> editOwn;  // the first answer to 50101 holds for the command
  for (const CDocum& row : rows) {
    CDocumAction action = RowAction(row, mpList, nullptr);
    if (oIsExecutableFile(action.msFileName, false)) {
      ui.Error(quillon_msg::kExecutableFilesCannotReadEdited);
      continue;
    }
    // Files that are free or checked out by someone else are simply opened for reading. Everything
    // after this branch concerns the user's own check-outs.
    if (!oOwnCheckOut(action)) {
      action.Open(false);
      continue;
    }
    const bool tempOnServer = action.muCheckOutFlags == CDocum::kTempOnServer;
    if (!bFromDoubleClick) {
      // From the menu, an own check-out is opened for reading only if its flags equal
      // kTempOnServer; other own check-outs are passed over without a message.
      if (tempOnServer) action.Open(false);
      continue;
    }
    // The question appears at the first own check-out and not before, so a selection without one
    // never asks. With No, these rows stay closed while the remaining rows are still opened for
    // reading.
    if (!editOwn) editOwn = ui.iAsk(quillon_msg::kWantEditTheseFileS) == IDYES;
    if (*editOwn) action.Open(true);
  }
}

void CDocumListCmd::ReadWith(std::uint32_t id) {
  std::vector<CDocum*> marked;
  if (mpList == nullptr || !mpList->oGetSelected(marked)) return;
  // The question, the choice and the openings may refill the list: copies go on.
  const std::vector<CDocum> rows = vRecordCopies(marked);
  std::wstring extension;
  // The result is not needed here, since oConfirmOpenMany makes the same test and reports it. This
  // call only fetches the extension for the program choice.
  oSameExtension(marked, extension);
  if (!oConfirmOpenMany(marked)) return;
  std::wstring program;
  if (id == 0) {
    if (!rOpenWithChooser().oChooseProgram(extension, program)) return;
  } else if (rGetReadEditWith().oIsReadIDInRange(id)) {
    program = rGetReadEditWith().rsGetReadAppl(id);
  } else {
    return;
  }
  for (const CDocum& row : rows) RowAction(row, mpList, &program).Open(false);
}

void CDocumListCmd::Edit(bool bFromDoubleClick) {
  if (mpList == nullptr || (oIsSideList(iListKind()) && !bFromDoubleClick)) return;
  std::vector<std::int32_t> ids;
  if (!mpList->oGetSelectedIDs(ids)) return;
  const SUserRights* rights = mpList->pGetUserRights(rSession().miProjectId);
  const std::int32_t level = rights == nullptr ? 0 : (oIsDocuments() ? rights->miDocuments : rights->miGraphics);
  // Level 4 still passes and 5 is refused. An active label also rules out editing, whatever the
  // level.
  if (level > 4 || rActiveLabel().miId != 0) {
    rDocListCmdUI().Warning(quillon_msg::kNotAllowedEditFileMoment);
    return;
  }
  OpenForEdit(nullptr, bFromDoubleClick);
}

void CDocumListCmd::EditWith(std::uint32_t id) {
  std::wstring program;
  if (id == 0) {
    std::vector<CDocum*> rows;
    std::wstring extension;
    if (mpList != nullptr && mpList->oGetSelected(rows)) oSameExtension(rows, extension);
    if (!rOpenWithChooser().oChooseProgram(extension, program)) return;
  } else if (rGetReadEditWith().oIsEditIDInRange(id)) {
    program = rGetReadEditWith().rsGetEditAppl(id);
  } else {
    return;
  }
  // The program string lives in this method and is passed by address, which holds because
  // OpenForEdit finishes its loop before it returns.
  OpenForEdit(&program, false);
}

void CDocumListCmd::OpenForEdit(const std::wstring* program, bool bFromDoubleClick) {
  std::vector<CDocum*> marked;
  if (mpList == nullptr || !mpList->oGetSelected(marked)) return;
  // The question and the openings may refill the list: copies go on.
  const std::vector<CDocum> rows = vRecordCopies(marked);
  if (!oConfirmOpenMany(marked)) return;
  IDocListCmdUI& ui = rDocListCmdUI();
  const std::int32_t kind = iListKind();
  bool checkedOut = false;
  // Two kinds of refusal: an executable file is skipped and the loop goes on, while the other
  // refusals end it. If the second of three rows is checked out by another user, the first is
  // already open, the third is not tried, and the refresh after the loop still runs if the first
  // row went through Edit().
  for (const CDocum& row : rows) {
    CDocumAction action = RowAction(row, mpList, program);
    if (oIsExecutableFile(action.msFileName, false)) {
      ui.Error(quillon_msg::kExecutableFilesCannotReadEdited);
      continue;
    }
    if (oForeignCheckOut(action)) {
      ui.Warning(quillon_msg::kNotAllowedEditFileMoment);
      break;
    }
    if (oIsSideList(kind) && bFromDoubleClick) {
      if (oOwnCheckOut(action)) {
        action.Open(true);
        continue;
      }
      ui.Warning(kind == eDocListVersions ? quillon_msg::kCannotEditFilesUsingListVersions : quillon_msg::kCannotEditFilesUsingList);
      break;
    }
    if (!oViewFlag(eViewFlag::kEdit)) {
      ui.Warning(quillon_msg::kNotAllowedEditFileMoment);
      break;
    }
    // Asked only if bit 4 of the project options is set and the flags are exactly
    // kTranslationCheckOut. Options 5 contain the bit, options 3 do not.
    if ((rOpenProject().miOptions1 & 4) != 0 && oOwnCheckOut(action) && action.muCheckOutFlags == kTranslationCheckOut) {
      int number = 0;
      // Starts as true, so a server call that leaves the value alone counts as a refusal. A failed
      // call and a refusal give the same message.
      bool refused = true;
      if (!oRpcBeginEdit(rSession(), SFileKey{action.moIsDocument, action.miFileID}, action.msFileName.c_str(), number,
                         refused) ||
          refused) {
        ui.Error(action.moIsDocument ? quillon_msg::kDocumentLanguageMayNotEdited : quillon_msg::kGraphicLanguageMayNotEdited, action.msFileName,
                 sLanguageShortName(action.miLanguage));
        break;
      }
    }
    // A file the user already holds is just opened. Only the rows that get past this point are
    // passed to Edit() and need the refresh at the end.
    if (oOwnCheckOut(action)) {
      action.Open(true);
      continue;
    }
    if (!action.moIsDocument && action.msFileName.find(L"..\\") != std::wstring::npos) {
      ui.Error(junctor_msg::kGraphicRelativePathNoLonger, action.msFileName);
      break;
    }
    action.Edit();
    checkedOut = true;
  }
  // One refresh for all rows, after the loop. Doing it in between could refill the list while
  // files are still being opened.
  if (checkedOut) {
    mpList->AddUpdate(list_update::kRowState | list_update::uRefs(oIsDocuments()) | list_update::kVersions);
    mpList->ProcessUpdates();
  }
}
