// The bulk-import dialog's window: three rows of box, edit and chooser.
#include "quillon/base/message_ids.h"
#include "quillon/dialogs/dlg_file_bulk_import.h"

#include <QCheckBox>
#include <QFileDialog>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>
#include <QVBoxLayout>

#include "fenestra/buttons.h"
#include "fenestra/messages.h"
#include "fenestra/shell_dialogs.h"
#include "fundel/files.h"
#include "fundel/messages.h"
#include "quillon/base/globals.h"
#include "quillon/base/session_snapshot.h"
#include "quillon/dialogs/language_choice.h"
#include "quillon/tools/client_resources.h"
#include "quillon/tools/dialog_buttons.h"
#include "quillon/base/tool_texts.h"

namespace quillon {

namespace {

// A dialog that collects an Excel table, a document folder and a graphics folder for a bulk
// import, each with a tick box, an edit and a chooser button. mState holds the values and the
// rules; the window only moves data to and from it. TakeValues copies the edits into mState, and
// EnableRows shows the ticks and permissions of mState in the widgets. A handler therefore updates
// mState first and refreshes the widgets afterwards. Callers set the paths before the dialog runs
// and fetch them with GetPaths.
constexpr UINT kTemplateBulkImport = 508;
constexpr DWORD kHelpBulkImport = 59;
constexpr int kMaxText = 255;
constexpr DWORD kIconDocumentsChooser = 1048, kIconGraphicsChooser = 1049;
constexpr DWORD kIconTableButton = 56, kIconFolderButton = 58;
// These numbers are grid rows and also indexes into mpBoxes, mpEdits, mpChoose and the local
// arrays, so the order must be the same in all of them.
constexpr int kExcelRow = 0, kDocumentsRow = 1, kGraphicsRow = 2;

}  // namespace

CDlgFileBulkImport::CDlgFileBulkImport(CWnd* parent)
    : CDialogVX(kTemplateBulkImport, kHelpBulkImport, kIdiDialog, parent) {
  setWindowTitle(qsTemplateText(L"Massenimport", L"Bulk Import"));
  auto* layout = new QVBoxLayout(this);
  auto* grid = new QGridLayout;
  const QString labels[3] = {qsTemplateText(L"Excel-Tabelle:", L"Excel table:"),
                             qsTemplateText(L"Dokumente:", L"Documents:"), qsTemplateText(L"Grafiken:", L"Graphics:")};
  const int boxIds[3] = {1120, 1118, 1119}, editIds[3] = {1142, 1140, 1141}, buttonIds[3] = {1127, 1125, 1126};
  for (int row = 0; row < 3; ++row) {
    mpBoxes[row] = new QCheckBox(labels[row], this);
    mpEdits[row] = new QLineEdit(this);
    mpEdits[row]->setMaxLength(kMaxText);
    mpChoose[row] = new QToolButton(this);
    SetDlgCtrlID(mpBoxes[row], boxIds[row]);
    SetDlgCtrlID(mpEdits[row], editIds[row]);
    SetDlgCtrlID(mpChoose[row], buttonIds[row]);
    grid->addWidget(mpBoxes[row], row, 0);
    grid->addWidget(mpEdits[row], row, 1);
    grid->addWidget(mpChoose[row], row, 2);
    // textEdited fires for typing but not for setText, so paths filled in by OnInitDialog or a
    // chooser do not count as edited by the user.
    connect(mpEdits[row], &QLineEdit::textEdited, this, [this, row] {
      TakeValues();
      if (row == kDocumentsRow) mState.mbDocumentsEdited = true;
      if (row == kGraphicsRow) mState.mbGraphicsEdited = true;
    });
    // The Excel row is left out: it has its own chooser handler below, and its path is checked
    // when that chooser is opened, not on leaving the field.
    if (row != kExcelRow) {
      connect(mpEdits[row], &QLineEdit::editingFinished, this, [this, row] { OnLeaveFolder(row); });
      connect(mpChoose[row], &QToolButton::clicked, this, [this, row] { OnChooseFolder(row); });
    }
  }
  grid->setColumnStretch(1, 1);
  // The group titles with their lines, the language row below the folders.
  const auto title = [this](const QString& text, int titleId, int lineId) {
    auto* row = new QHBoxLayout;
    auto* label = new QLabel(text, this);
    auto* line = new QFrame(this);
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Sunken);
    SetDlgCtrlID(label, titleId);
    SetDlgCtrlID(line, lineId);
    row->addWidget(label);
    row->addWidget(line, 1);
    return row;
  };
  auto* languageRow = new QHBoxLayout;
  auto* languageLabel = new QLabel(qsTemplateText(L"Dokumentsprache:", L"Document language:"), this);
  SetDlgCtrlID(languageLabel, 1279);
  mpLanguage = new QToolButton(this);
  mpLanguage->setCheckable(true);
  mpLanguage->setCursor(Qt::PointingHandCursor);
  SetDlgCtrlID(mpLanguage, 1098);
  languageRow->addWidget(languageLabel);
  languageRow->addWidget(mpLanguage);
  languageRow->addStretch(1);
  connect(mpLanguage, &QToolButton::clicked, this, [this] { OnDocumentLanguage(); });
  connect(mpChoose[kExcelRow], &QToolButton::clicked, this, [this] { OnChooseTable(); });
  // The boxes use clicked and not toggled, because EnableRows calls setChecked on them. With
  // toggled, each refresh would run these handlers again.
  connect(mpBoxes[kExcelRow], &QCheckBox::clicked, this, [this](bool ticked) {
    mState.miExcel = ticked ? 1 : 0;
    EnableRows();
  });
  // For the two folder boxes mState works out the resulting ticks. EnableRows then writes them
  // back, so a box may end up different from what the click alone would show.
  connect(mpBoxes[kDocumentsRow], &QCheckBox::clicked, this, [this](bool ticked) {
    mState.ClickDocuments(ticked);
    EnableRows();
  });
  connect(mpBoxes[kGraphicsRow], &QCheckBox::clicked, this, [this] {
    mState.ClickGraphics();
    EnableRows();
  });
  layout->addLayout(title(qsTemplateText(L"Verzeichnisse", L"Directories"), 1172, 1173));
  layout->addLayout(grid);
  layout->addLayout(title(qsTemplateText(L"Sprache", L"Language"), 1170, 1171));
  layout->addLayout(languageRow);
  pAddOkCancelRow(this, layout);
  SetTemplateSize(300, 125);
}

// Fills mState only. The edits are set from it in OnInitDialog, so call this before DoModal;
// later, the next TakeValues would overwrite the paths with the text of the edits.
void CDlgFileBulkImport::SetPaths(const std::wstring& excel, const std::wstring& documents,
                                  const std::wstring& graphics) {
  mState.msExcel = excel, mState.msDocuments = documents, mState.msGraphics = graphics;
}

void CDlgFileBulkImport::GetPaths(std::wstring& excel, std::wstring& documents, std::wstring& graphics) const {
  mState.GetPaths(excel, documents, graphics);
}

BOOL CDlgFileBulkImport::OnInitDialog() {
  CDialogVX::OnInitDialog();
  // The user's rights must be in mState before EnableRows at the end of this method asks it which
  // boxes and rows are available.
  mState.Open(rUserRights().miDocuments, rUserRights().miGraphics);
  mpChoose[kExcelRow]->setIcon(hGetIconRes16(kIconTableButton));
  mpChoose[kExcelRow]->setToolTip(qsToolText(quillon_msg::kSelectExcelTable));
  for (int row : {kDocumentsRow, kGraphicsRow}) {
    mpChoose[row]->setIcon(hGetIconRes16(kIconFolderButton));
    mpChoose[row]->setToolTip(qsToolText(quillon_msg::kSelectDirectory));
  }
  for (QToolButton* button : mpChoose)
    if (button->icon().isNull()) button->setText(QStringLiteral("..."));  // no picture in the resources
  ShowDocumentLanguage();
  mpEdits[kExcelRow]->setText(QString::fromStdWString(mState.msExcel));
  mpEdits[kDocumentsRow]->setText(QString::fromStdWString(mState.msDocuments));
  mpEdits[kGraphicsRow]->setText(QString::fromStdWString(mState.msGraphics));
  EnableRows();
  // The opening size is the minimum and its height also the maximum, so the window can only be
  // made wider, which lengthens the edits.
  setMinimumSize(size());
  setMaximumHeight(height());
  return TRUE;
}

void CDlgFileBulkImport::ShowDocumentLanguage() {
  mpLanguage->setIcon(hGetTypeIcon(iDocLanguage()));
  // Without a picture the language's short name stands on the button.
  const int shortName = iDocLanguage() >= 0 && iDocLanguage() < 7 ? iDocLanguage() : 0;
  // Language numbers outside 0 to 6 use the name at index 0: 3 shows entry 3, while 7 or -1 shows
  // entry 0. The range check keeps the table access in bounds.
  if (mpLanguage->icon().isNull()) mpLanguage->setText(QString::fromWCharArray(gppcLangShortW[shortName]));
}

void CDlgFileBulkImport::OnDocumentLanguage() {
  // The chooser is supplied from outside and may be unset; the click then only refreshes the
  // button. The icon is read again afterwards because the language may have changed.
  if (mfnChooseLanguage) mfnChooseLanguage();
  ShowDocumentLanguage();
  TakeValues();
  // The button is checkable, so the click has left it pressed. It is released by hand once the
  // chooser is done.
  mpLanguage->setChecked(false);
}

// Copies all three edits at once, whichever of them changed. Call it before any mState method that
// judges a path, or that method sees the old text.
void CDlgFileBulkImport::TakeValues() {
  mState.msExcel = mpEdits[kExcelRow]->text().toStdWString();
  mState.msDocuments = mpEdits[kDocumentsRow]->text().toStdWString();
  mState.msGraphics = mpEdits[kGraphicsRow]->text().toStdWString();
}

// The way back from mState to the widgets. Ticks and row states are set for all three rows, but
// only the two folder boxes can be disabled here; the Excel box stays as it is.
void CDlgFileBulkImport::EnableRows() {
  const int ticks[3] = {mState.miExcel, mState.miDocuments, mState.miGraphics};
  const bool rows[3] = {mState.oExcelRowEnabled(), mState.oDocumentsRowEnabled(), mState.oGraphicsRowEnabled()};
  for (int row = 0; row < 3; ++row) {
    mpBoxes[row]->setChecked(ticks[row] != 0);
    mpEdits[row]->setEnabled(rows[row]);
    mpChoose[row]->setEnabled(rows[row]);
  }
  mpBoxes[kDocumentsRow]->setEnabled(mState.oDocumentsBoxEnabled());
  mpBoxes[kGraphicsRow]->setEnabled(mState.oGraphicsBoxEnabled());
}

void CDlgFileBulkImport::OnLeaveFolder(int which) {
  TakeValues();
  // Zero means the folder is accepted; any other value is the id of the message to show. The
  // edited marks are cleared only after this check, so it still sees whether the user typed in the
  // field.
  const DWORD error = which == kDocumentsRow ? mState.uLeaveDocuments() : mState.uLeaveGraphics();
  if (which == kDocumentsRow) mState.mbDocumentsEdited = false;
  if (which == kGraphicsRow) mState.mbGraphicsEdited = false;
  if (!error) return;
  oErrorMsg(MsgId{error});
  // After the message the user goes straight to the folder chooser. Cancelling it leaves the typed
  // text in place.
  OnChooseFolder(which);
}

void CDlgFileBulkImport::OnChooseFolder(int which) {
  const bool documents = which == kDocumentsRow;
  // The chooser starts from the text now in the edit, which may be empty or a folder that was just
  // rejected.
  const std::wstring start = mpEdits[which]->text().toStdWString();
  CDlgFolder chooser(sToolText(documents ? quillon_msg::kSelectDirectoryImportDocuments : quillon_msg::kSelectDirectoryImportGraphics),
                     static_cast<eLanguage>(rSession().miLanguage), sSelectPath(start.c_str()),
                     hGetIconRes(documents ? kIconDocumentsChooser : kIconGraphicsChooser), true, nullptr, false);
  chooser.SetHelpTopic(kHelpBulkImport);
  if (chooser.DoModal() == IDOK) {
    // setText does not trigger textEdited, so TakeValues has to be called here. A folder picked
    // this way also clears the row's invalid mark, while Cancel leaves text and mark unchanged.
    mpEdits[which]->setText(QString::fromStdWString(chooser.sGetPathName()));
    TakeValues();
    (documents ? mState.mbDocumentsInvalid : mState.mbGraphicsInvalid) = false;
  }
  mpChoose[which]->setDown(false);
}

void CDlgFileBulkImport::OnChooseTable() {
  TakeValues();
  // The path already in the field is checked first. On an error the user gets the message with
  // that path and no file dialog opens; only a result of zero leads on to the selection.
  if (const DWORD error = mState.uCheckExcel()) {
    oErrorMsg(MsgId{error}, mState.msExcel);
  } else {
    QFileDialog dialog(this, qsToolText(quillon_msg::kOpenExcelTableBulkImport), QString::fromStdWString(mState.msExcel),
                       qsNameFilter(sToolText(quillon_msg::kExcelTablesXlsxXlsx50581)));
    dialog.setFileMode(QFileDialog::ExistingFile);
    // Only an accepted dialog with a file in it changes the path, so cancelling keeps the earlier
    // table.
    if (dialog.exec() == QDialog::Accepted && !dialog.selectedFiles().isEmpty()) {
      mpEdits[kExcelRow]->setText(dialog.selectedFiles().front());
      TakeValues();
    }
  }
  mpChoose[kExcelRow]->setDown(false);
}

}  // namespace quillon
