// The note pane: reads the note of the marked row when the pane is shown.
#include "quillon/list/note_ctrl.h"

#include <QDockWidget>
#include <QKeyEvent>

#include "fundel/clipboard.h"
#include "quillon/base/globals.h"
#include "quillon/base/message_ids.h"
#include "quillon/base/session_snapshot.h"
#include "quillon/list/doc_list_columns.h"
#include "quillon/list/doc_list_ctrl.h"
#include "quillon/list/list_panes.h"
#include "quillon/operations/docum.h"
#include "quillon/server/list_calls.h"
#include "rpcmain/free.h"

namespace {
const std::wstring kNotePrefix = L"\U0001F5D2";
}  // namespace

CNoteCtrl::CNoteCtrl(QWidget* parent) : CRichEditCtrlEx(parent) { setReadOnly(true); }

void CNoteCtrl::InitCtrl() {
  Init(static_cast<eLanguage>(rSession().miLanguage));
  QPalette palette = this->palette();
  palette.setColor(QPalette::Base, QColor(232, 240, 247));
  setPalette(palette);
  QFont font(QStringLiteral("Tahoma"));
  font.setPointSize(8);
  font.setBold(false);
  setFont(font);
  setToolTip(QString::fromStdWString(L"\u2139 Info\n" + sListMessage(quillon_msg::kPressCtrlCCopyText)));
  setTextInteractionFlags(Qt::TextSelectableByKeyboard | Qt::TextSelectableByMouse);
  DisplayBand();
}

bool CNoteCtrl::oShowFileNote(const CDocum& row) {
  if (row.miFileID == miDocID && !mbCleared && miDocID != 0) return true;
  mbCleared = false;
  mbIsDocument = row.moIsDocument;
  msFileName = row.msFileName;
  miDocID = row.miFileID;
  miDocListID = row.miOriginalID;
  miLanguage = row.miLanguage;
  miNoteFlag = row.miNote;
  rGetListPanes().SetCaption(pCFindDockablePane(this), kNotePrefix + L" " + sListMessage(quillon_msg::kNote) + L" " + msFileName);
  return oShowNote(miNoteFlag);
}

bool CNoteCtrl::oShowNote(int noteFlag) {
  if (mbCleared || !oIsListPaneShown(pCFindDockablePane(this))) return true;
  int n = noteFlag == -1 ? miNoteFlag : noteFlag;
  if (n != 0) {
    const SFileLangKey key{mbIsDocument, miDocListID, miLanguage};
    SRpcNote note{};
    if (oRpcNote(rSession(), key, nullptr, false, note)) {
      ShowMessage(note.mpwText1 ? note.mpwText1 : L"");
    } else {
      n = note.miId;
      InitMessage();
    }
    FreeRpcNote(note);
  } else {
    InitMessage();
  }
  miNoteFlag = n;
  return true;
}

void CNoteCtrl::Clear() {
  if (mbCleared) return;
  mbCleared = true;
  rGetListPanes().SetCaption(pCFindDockablePane(this), kNotePrefix + L" " + sListMessage(quillon_msg::kNote));
  InitMessage();
}

void CNoteCtrl::keyPressEvent(QKeyEvent* event) {
  const auto mods = event->modifiers() & (Qt::ControlModifier | Qt::ShiftModifier | Qt::AltModifier);
  if (event->key() == Qt::Key_C && mods == Qt::ControlModifier) {
    oClipboardCopyTo(toPlainText().toStdWString());
    return;
  }
  CRichEditCtrlEx::keyPressEvent(event);
}

void CNoteCtrl::focusInEvent(QFocusEvent* event) {
  CRichEditCtrlEx::focusInEvent(event);
  if (isVisible()) rGetListPanes().SetStatusBarText(sListMessage(quillon_msg::kNote));
}
