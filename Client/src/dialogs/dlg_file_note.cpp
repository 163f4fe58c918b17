// The note dialog.
#include "fundel/message_ids.h"
#include "quillon/base/message_ids.h"
#include "quillon/dialogs/dlg_file_note.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QVBoxLayout>

#include "fenestra/buttons.h"
#include "fenestra/edits.h"
#include "fenestra/messages.h"
#include "fundel/convert.h"
#include "fundel/messages.h"
#include "quillon/base/globals.h"
#include "quillon/tools/dialog_buttons.h"
#include "quillon/base/tool_texts.h"

namespace quillon {

namespace {

// Shows a file's note with its author and date, and lets the user edit or delete it unless the
// dialog is read-only. The constructor builds the controls, and OnInitDialog sets the length
// limit, hides what does not apply and fills in the text. OnOK and OnDelete both end the dialog as
// accepted and store their outcome in members, which the caller reads through GetNote.
constexpr UINT kNoteTemplate = 528;
constexpr DWORD kNoteHelp = 132;

}  // namespace

// Kinds 3 and 4 have their own limits; every other value, unknown ones included, falls back to the
// smallest, 1950.
int iNoteLengthLimit(int databaseKind) {
  if (databaseKind == 3) return 4000;
  if (databaseKind == 4) return 2000;
  return 1950;
}

CDlgFileNote::CDlgFileNote(const std::wstring& fileName, const std::wstring& dateText, const std::wstring& userName,
                           const std::wstring& noteText, bool readOnly, CWnd* parent)
    : CDialogVX(kNoteTemplate, kNoteHelp, kIdiDialog, parent), msNote(noteText), mbReadOnly(readOnly) {
  setWindowTitle(QString::fromStdWString(sGetErrorTextW(nullptr, eGetUserLanguage(), MsgId{quillon_msg::kNote50727}, fileName)));
  auto* layout = new QVBoxLayout(this);
  auto* form = new QFormLayout;
  mpUser = new QLabel(QString::fromStdWString(sEscapeMfc(userName)), this);
  // Without this, Qt could take a user name that contains tags for rich text.
  mpUser->setTextFormat(Qt::PlainText);
  SetDlgCtrlID(mpUser, 1207);
  auto* date = new QLabel(QString::fromStdWString(dateText), this);
  SetDlgCtrlID(date, 1204);
  form->addRow(qsTemplateText(L"Erstellt von:", L"Created by:"), mpUser);
  form->addRow(qsTemplateText(L"Datum:", L"Date:"), date);
  layout->addLayout(form);
  mpEdit = new CEditHScroll(this);
  SetDlgCtrlID(mpEdit, 1379);
  layout->addWidget(mpEdit, 1);
  mpNotify = new QCheckBox(
      qsTemplateText(L"Eine Nachricht an alle Benutzer dieses Projekts senden", L"Send a message to all users of this project"),
      this);
  SetDlgCtrlID(mpNotify, 1066);
  auto* row = new QHBoxLayout;
  row->addWidget(mpNotify, 1);
  mpDelete = new QPushButton(this);
  SetDlgCtrlID(mpDelete, 1028);
  mpDelete->setAutoDefault(false);
  row->addWidget(mpDelete);
  layout->addLayout(row);
  mpOk = pAddOkCancelRow(this, layout);
  // pAddOkCancelRow hands back just the OK button, so Cancel is looked up by its control id.
  // mpCancel is therefore tested for null before use.
  for (QPushButton* button : findChildren<QPushButton*>())
    if (GetDlgCtrlID(button) == IDCANCEL) mpCancel = button;
  connect(mpDelete, &QPushButton::clicked, this, [this] { OnDelete(); });
  // Cuts typed or pasted text at the end: with a limit of 1950, a text of 2000 characters keeps
  // its first 1950. setPlainText fires textChanged again, but the nested call finds the text
  // within the limit and stops.
  connect(mpEdit, &QPlainTextEdit::textChanged, this, [this] {
    const QString text = mpEdit->toPlainText();
    if (text.size() > miLimit) mpEdit->setPlainText(text.left(miLimit));
  });
  SetTemplateSize(260, 180);
}

BOOL CDlgFileNote::OnInitDialog() {
  CDialogVX::OnInitDialog();
  oChangeButton(mpDelete, eButDelete);
  // Must come before setPlainText below, whose textChanged handler already compares against
  // miLimit.
  miLimit = iNoteLengthLimit(giDatabaseKind);
  if (mbReadOnly) {
    mpEdit->setReadOnly(true);
    mpDelete->hide();
    mpNotify->setEnabled(false);
    mpOk->hide();
    if (mpCancel != nullptr) mpCancel->setText(qsToolText(fundel_msg::kClose));
  }
  // An empty note leaves nothing to delete, even when the dialog is editable.
  if (msNote.empty()) mpDelete->hide();
  mpEdit->setPlainText(QString::fromStdWString(msNote));
  mpEdit->setFocus();
  mpEdit->selectAll();
  mpEdit->ensureCursorVisible();
  return TRUE;
}

// Calls the base OnOK directly, so the edited text is not taken over and msNote keeps the text
// given to the constructor. The caller has to test the deleted flag before using the note. Any
// answer but yes leaves the dialog open.
void CDlgFileNote::OnDelete() {
  mbNotify = mpNotify->isChecked();
  if (iErrorAsk(quillon_msg::kReallyWantDeleteNote) != IDYES) return;
  mbDeleted = true;
  CDialogVX::OnOK();
}

void CDlgFileNote::OnOK() {
  if (mbReadOnly) return;
  mbNotify = mpNotify->isChecked();
  msNote = mpEdit->toPlainText().toStdWString();
  CDialogVX::OnOK();
}

// Reads members rather than controls. After Cancel, noteText is the text that was passed in.
void CDlgFileNote::GetNote(std::wstring& noteText, bool& deleted, bool& notify) const {
  noteText = msNote, deleted = mbDeleted, notify = mbNotify;
}

}  // namespace quillon
