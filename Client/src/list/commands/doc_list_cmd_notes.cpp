// The notes of the marked files: edit (one text for all), delete, export.
#include <QApplication>

#include "fenestra/messages.h"
#include "fundel/date_formats.h"
#include "fundel/dates.h"
#include "quillon/base/globals.h"
#include "quillon/base/message_ids.h"
#include "quillon/base/session_snapshot.h"
#include "quillon/list/frame_lists.h"
#include "quillon/list/note_ctrl.h"
#include "quillon/list/commands/doc_list_cmd.h"
#include "quillon/dialogs/file_dialog_steps.h"
#include "quillon/server/call_context.h"
#include "quillon/server/export_calls.h"
#include "quillon/server/file_transfer.h"
#include "quillon/server/list_calls.h"
#include "rpcmain/codec.h"
#include "rpcmain/free.h"

namespace {

constexpr DWORD kDateAndTime = 3;
constexpr std::int32_t kServerOpenProduced = 2;

SFileLangKey NoteKey(const CDocum& row, bool documents) { return {documents, row.miOriginalID, row.miLanguage}; }

bool oOtherUsersCheckOut(const CDocum& row) {
  return row.miCheckedOut != 0 && row.miCheckOutUser != rSession().miUserId;
}

// Writes the note of a row; the answer's id, or -1 when the call failed.
std::int32_t iWriteNote(const CDocum& row, bool documents, std::int32_t id, const std::wstring* text, double time, bool message) {
  SRpcNote change{id, text ? const_cast<wchar_t*>(text->c_str()) : nullptr, nullptr, time};
  SRpcNote answer{};
  const bool written = oRpcNote(rSession(), NoteKey(row, documents), &change, message, answer);
  const std::int32_t result = written ? answer.miId : -1;
  FreeRpcNote(answer);
  return result;
}

// The marked rows as copies (see vRecordCopies).
std::vector<CDocum> vMarkedCopies(const IDocCommandList& list) {
  std::vector<CDocum*> marked;
  list.oGetSelected(marked);
  return vRecordCopies(marked);
}

// The list's note mark follows the note id the server gave the file, on its
// row as the list holds it now (if it still does) and on the copy.
void SetRowNote(IDocCommandList& list, CDocum& copy, std::int32_t id) {
  copy.miNote = id;
  CDocum* row = list.pRowRecordOf(copy.miFileID);
  if (row == nullptr) return;
  list.SetNoteMark(*row, id != 0);
  row->miNote = id;
}

// The command flags of the rows marked now.
void UpdateMarkedFlags(IDocCommandList& list) {
  std::vector<CDocum*> marked;
  list.oGetSelected(marked);
  list.OnSelChange(marked);
}

void ShowSingleRowNote(IDocCommandList& list) {
  UpdateMarkedFlags(list);
  std::vector<CDocum*> marked;
  if (!list.oGetSelected(marked) || marked.size() != 1) return;
  if (CNoteCtrl* note = pFrameNote()) note->oShowNote(marked.front()->miNote);
}

}  // namespace

void CDocumListCmd::EditNote() {
  if (mpList == nullptr) return;
  std::vector<CDocum> rows = vMarkedCopies(*mpList);
  if (rows.empty()) return;
  CDocum& first = rows.front();
  SNoteDialogRequest request;
  request.mbReadOnly = oOtherUsersCheckOut(first);
  if (request.mbReadOnly && first.miNote == 0) return;
  double time = 0;
  std::int32_t noteId = 0;
  if (first.miNote != 0) {
    SRpcNote note{};
    const bool read = oRpcNote(rSession(), NoteKey(first, oIsDocuments()), nullptr, false, note);
    if (!read || note.miId == 0) {
      if (note.miId == 0) SetRowNote(*mpList, first, 0);  // the note is gone
      FreeRpcNote(note);
      return;
    }
    noteId = note.miId;
    time = note.mdTime;
    request.msTime = sGetDateLocW(note.mdTime, kDateAndTime);
    request.msAuthor = rpcmain::sTextOf(note.mpwText2);
    request.msText = rpcmain::sTextOf(note.mpwText1);
    FreeRpcNote(note);
  } else {
    request.msTime = sGetDateLocW(dGetNowUTC(), kDateAndTime);
    if (!oFetchUserName(rSession().miUserId, request.msAuthor)) return;
  }
  request.msName = first.msFileName + (rows.size() > 1 ? L", ..." : L"");
  const std::wstring shown = request.msText;
  if (!oRunNoteDialog(request) || request.mbReadOnly) return;
  if (!request.mbDelete && request.msText == shown) return;
  const std::wstring* text = request.mbDelete ? nullptr : &request.msText;
  for (CDocum& row : rows) {
    // Each row keeps the note the server holds for its own key.
    const std::int32_t written = iWriteNote(row, oIsDocuments(), &row == &first ? noteId : row.miNote, text, time, request.mbMessage);
    if (written >= 0 && written != row.miNote) SetRowNote(*mpList, row, written);
  }
  ShowSingleRowNote(*mpList);
}

void CDocumListCmd::DeleteNotes() {
  if (mpList == nullptr) return;
  std::vector<CDocum> rows = vMarkedCopies(*mpList);
  if (rows.empty()) return;
  if (iErrorAsk(quillon_msg::kReallyWantDeleteAllNotes) != IDYES) return;
  bool skipped = false;
  for (CDocum& row : rows) {
    if (row.miNote == 0) continue;
    if (oOtherUsersCheckOut(row)) {
      skipped = true;
      continue;
    }
    if (iWriteNote(row, oIsDocuments(), row.miNote, nullptr, 0, false) >= 0) SetRowNote(*mpList, row, 0);
  }
  UpdateMarkedFlags(*mpList);
  if (skipped) oErrorMsg(quillon_msg::kNotAllNotesMarkedFiled);
  ShowSingleRowNote(*mpList);
}

void CDocumListCmd::ExportNotes() {
  const int kind = iListKind();
  if (mpList == nullptr || (kind != 0 && kind != 1)) return;
  std::wstring target;
  if (!oChooseNotesExportPath(target)) return;
  std::vector<int> ids;
  if (!mpList->oGetSelectedIDs(ids) || ids.empty()) return;
  std::wstring serverPath;
  if (!oRpcNoteExport(rSession(), oIsDocuments(), CRpcIntArray(ids).pList(), 0, serverPath)) return;
  if (serverPath.empty())
    oErrorMsg(quillon_msg::kNoNotesExported);
  else
    oRpcDownloadFile(target.c_str(), serverPath.c_str(), kServerOpenProduced, false);
  if (ids.size() == 1)
    if (const CDocum* row = mpList->pRowRecordOf(ids.front()); row != nullptr)
      if (CNoteCtrl* note = pFrameNote()) note->oShowNote(row->miNote);
}
