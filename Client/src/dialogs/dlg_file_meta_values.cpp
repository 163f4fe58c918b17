// The metadata values dialog of the marked files and of the check-in.
#include "quillon/dialogs/dlg_file_meta_values.h"

#include <QAbstractItemDelegate>
#include <QApplication>
#include <QCheckBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <QTableWidget>
#include <QTimer>
#include <QVBoxLayout>

#include "fenestra/buttons.h"
#include "fenestra/input_dialogs.h"
#include "fenestra/list_export.h"
#include "fenestra/messages.h"
#include "fundel/messages.h"
#include "quillon/base/dialog_done_event.h"
#include "quillon/base/globals.h"
#include "quillon/base/message_ids.h"
#include "quillon/base/session_snapshot.h"
#include "quillon/server/server_calls.h"
#include "quillon/base/tool_texts.h"
#include "rpcmain/codec.h"

namespace {

// Shows and edits the metadata values of one file, or of several marked files, as described by a
// request. mCore holds the values and rules; Fill copies its rows into the table, and an edit goes
// back through SetValue. Values change in place by EditRow and EndEdit, or by OnEdit in a small
// input dialog. OK and All Files close the dialog after telling the core which of the two it was.
// The destructor signals the request's event, so a waiting caller goes on however the dialog
// ended.
constexpr UINT kValuesTemplate = 526;
constexpr DWORD kValuesHelp = 66;
// Holds for the editor in the table and for the input dialog alike.
constexpr int kValuesValueLimit = 250;
constexpr int kValuesNameColumn = 0, kValuesValueColumn = 1;


// Maps 0 to the file, 1 to the warning and 2 to the info picture; any other number gives an empty
// icon.
QIcon RowIcon(int image) {
  static const QStyle::StandardPixmap kPixmaps[] = {QStyle::SP_FileIcon, QStyle::SP_MessageBoxWarning,
                                                    QStyle::SP_FileDialogInfoView};
  if (image < 0 || image > 2) return {};
  return QApplication::style()->standardIcon(kPixmaps[image]);
}

}  // namespace

// The request is dereferenced here and used until the destructor, so it must not be null and has
// to outlive the dialog.
CDlgFileMetaValues::CDlgFileMetaValues(SMetaValuesRequest* request, CWnd* parent)
    : CDialogVX(kValuesTemplate, kValuesHelp, 0, parent), mpRequest(request), mCore(*request) {
  auto* layout = new QVBoxLayout(this);
  auto* fileRow = new QHBoxLayout;
  fileRow->addWidget(new QLabel(qsTemplateText(L"Datei", L"File"), this));
  mpFile = new QLineEdit(this);
  mpFile->setReadOnly(true);
  SetDlgCtrlID(mpFile, 1757);
  fileRow->addWidget(mpFile, 1);
  mpLanguage = new QLabel(this);
  SetDlgCtrlID(mpLanguage, 1158);
  fileRow->addWidget(mpLanguage);
  layout->addLayout(fileRow);
  mpNeutral = new QCheckBox(qsToolText(quillon_msg::kLanguageNeutral), this);
  SetDlgCtrlID(mpNeutral, 1766);
  layout->addWidget(mpNeutral);
  auto* valuesRow = new QHBoxLayout;
  valuesRow->addWidget(new QLabel(qsTemplateText(L"Metadaten-Werte", L"Metadata Values"), this));
  mpExtra = new QCheckBox(qsTemplateText(L"extrahierte Metadaten zus\u00e4tzlich anzeigen",
                                         L"show extracted metadata additionally"), this);
  SetDlgCtrlID(mpExtra, 1760);
  valuesRow->addWidget(mpExtra);
  mpEdit = new QPushButton(this), mpDelete = new QPushButton(this), mpClear = new QPushButton(this);
  SetDlgCtrlID(mpEdit, 1761), SetDlgCtrlID(mpDelete, 1764), SetDlgCtrlID(mpClear, 1767);
  oAddButtonITT(mpEdit, eButEdit, &mToolTip, eGetUserLanguage());
  oAddButtonITT(mpDelete, eButDelete, &mToolTip, eGetUserLanguage());
  oAddButtonITT(mpClear, eButClear, &mToolTip, eGetUserLanguage());
  const std::pair<QPushButton*, QStyle::StandardPixmap> pictures[] = {
      {mpEdit, QStyle::SP_FileDialogDetailedView}, {mpDelete, QStyle::SP_TrashIcon}, {mpClear, QStyle::SP_DialogResetButton}};
  // The library's pictures of these kinds are blank here: the style's stand in.
  for (const auto& [button, picture] : pictures) button->setIcon(QApplication::style()->standardIcon(picture));
  valuesRow->addStretch();
  for (QPushButton* button : {mpEdit, mpDelete, mpClear}) valuesRow->addWidget(button);
  layout->addLayout(valuesRow);
  mpList = new QTableWidget(0, 2, this);
  SetDlgCtrlID(mpList, 1758);
  mpList->setHorizontalHeaderLabels({qsToolText(quillon_msg::kName50716), qsToolText(quillon_msg::kValue50833)});
  mpList->setColumnWidth(kValuesNameColumn, 150);
  mpList->setColumnWidth(kValuesValueColumn, 320);
  mpList->horizontalHeader()->setStretchLastSection(true);
  mpList->verticalHeader()->hide();
  mpList->setSelectionBehavior(QAbstractItemView::SelectRows);
  mpList->setSelectionMode(QAbstractItemView::SingleSelection);
  // Leaves the opening of an editor to EditRow, which sets mbEditing first; the closeEditor
  // handler ignores any edit begun without it.
  mpList->setEditTriggers(QAbstractItemView::NoEditTriggers);
  layout->addWidget(mpList, 1);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  mpOk = new QPushButton(qsTemplateText(L"OK", L"OK"), this);
  mpAllFiles = new QPushButton(qsTemplateText(L"Alle Dateien", L"All Files"), this);
  auto* cancel = new QPushButton(qsTemplateText(L"Abbrechen", L"Cancel"), this);
  SetDlgCtrlID(mpOk, IDOK), SetDlgCtrlID(mpAllFiles, 1765), SetDlgCtrlID(cancel, IDCANCEL);
  mpOk->setDefault(true);
  for (QPushButton* button : {mpOk, mpAllFiles, cancel}) buttons->addWidget(button);
  layout->addLayout(buttons);
  connect(mpOk, &QPushButton::clicked, this, [this] { OnOK(); });
  connect(mpAllFiles, &QPushButton::clicked, this, [this] { OnAllFiles(); });
  connect(cancel, &QPushButton::clicked, this, [this] { OnCancel(); });
  connect(mpEdit, &QPushButton::clicked, this, [this] { OnEdit(); });
  connect(mpDelete, &QPushButton::clicked, this, [this] { OnDelete(); });
  connect(mpClear, &QPushButton::clicked, this, [this] { OnClear(); });
  connect(mpExtra, &QCheckBox::clicked, this, [this](bool checked) {
    mCore.SetExtraChecked(checked);
    Fill();
    mpList->setFocus();
  });
  connect(mpNeutral, &QCheckBox::clicked, this, [this](bool checked) { mCore.SetNeutral(checked); });
  // A single click edits in the table, while a double click opens the input dialog.
  connect(mpList, &QTableWidget::cellClicked, this, [this](int row, int) { EditRow(row); });
  connect(mpList, &QTableWidget::cellDoubleClicked, this, [this] {
    if (mCore.rRequest().mbEditable) OnEdit();
  });
  connect(mpList, &QTableWidget::itemSelectionChanged, this, [this] { UpdateButtons(); });
  // Return ends an edit with the "submit" hint; focus loss without one.
  connect(mpList->itemDelegate(), &QAbstractItemDelegate::closeEditor, this,
          [this](QWidget* editor, QAbstractItemDelegate::EndEditHint hint) {
            // An edit already dealt with must not be stored a second time when its editor closes.
            if (!mbEditing) return;
            auto* line = qobject_cast<QLineEdit*>(editor);
            // Escape arrives with the revert hint: the text is dropped and Fill restores the
            // core's rows once the editor is gone.
            if (line == nullptr || hint == QAbstractItemDelegate::RevertModelCache) {
              mbEditing = false;
              QTimer::singleShot(0, this, [this] { Fill(); });
              return;
            }
            EndEdit(mpList->currentRow(), line->text(), hint == QAbstractItemDelegate::SubmitModelCache);
          });
  SetTemplateSize(330, 220);
}

CDlgFileMetaValues::~CDlgFileMetaValues() {
  // Runs after OK, All Files and cancel alike. A request without an event has nobody to wake.
  if (mpRequest->mpDone != nullptr) mpRequest->mpDone->Set();
}

BOOL CDlgFileMetaValues::OnInitDialog() {
  CDialogVX::OnInitDialog();
  const SMetaValuesRequest& request = mCore.rRequest();
  setWindowTitle(qsToolText(request.mbDocument ? quillon_msg::kMetadataValuesDocuments : quillon_msg::kMetadataValuesGraphics));
  int projectFlags = 0;
  // The server is asked only for several editable documents; in all other cases Init gets 0.
  if (mCore.oSeveralMode() && request.mbEditable && request.mbDocument) oRpcGetProjectFlags(rSession(), projectFlags);
  mCore.Init(projectFlags);
  mpFile->setText(QString::fromStdWString(request.msFileName));
  mpLanguage->setToolTip(QString::number(request.miLanguage));
  mpLanguage->setPixmap(QApplication::style()->standardIcon(QStyle::SP_ComputerIcon).pixmap(16, 16));
  mpNeutral->setVisible(mCore.oNeutralShown());
  // Language 0 means language neutral.
  mpNeutral->setChecked(request.miLanguage == 0);
  mpExtra->setVisible(mCore.oExtraCheckShown());
  // One checkbox serves two purposes: with several files it adds the extracted metadata to the
  // rows, otherwise it offers to keep the values. SetExtraChecked receives its state in both
  // cases.
  if (!mCore.oSeveralMode()) {
    mpExtra->setText(qsToolText(quillon_msg::kKeepMetaValues));
    if (mCore.oExtraCheckShown()) mpExtra->setToolTip(qsToolText(quillon_msg::kAllFilesNewCommentAll));
  }
  mpExtra->setChecked(mCore.oExtraChecked());
  // OnOK and OnAllFiles test these button states, so setting them here also decides whether the
  // dialog can be confirmed.
  mpOk->setEnabled(mCore.oOkEnabled());
  mpAllFiles->setEnabled(mCore.oAllFilesEnabled());
  Fill();
  mpList->setFocus();
  return TRUE;
}

void CDlgFileMetaValues::Fill() {
  const std::vector<SMetaValueRow> rows = mCore.vRows();
  mpList->setRowCount(static_cast<int>(rows.size()));
  for (int n = 0; n < static_cast<int>(rows.size()); ++n) {
    const SMetaValueRow& row = rows[static_cast<std::size_t>(n)];
    auto* name = new QTableWidgetItem(RowIcon(row.miImage), QString::fromStdWString(row.msName));
    // The field number is kept with the row because a row's position need not equal it. All access
    // to a value goes through this number.
    name->setData(Qt::UserRole, row.miField);
    name->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
    auto* value = new QTableWidgetItem(QString::fromStdWString(row.msShown));
    // This flag carries the edit rule for the whole dialog: EditRow and iSelectedField look at it
    // instead of asking the core again.
    value->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable |
                    (mCore.oRowEditable(row) ? Qt::ItemIsEditable : Qt::NoItemFlags));
    mpList->setItem(n, kValuesNameColumn, name);
    mpList->setItem(n, kValuesValueColumn, value);
  }
  const int comment = mCore.iCommentRow();
  // Puts the user on the comment row after each filling; a negative number means there is none.
  if (comment >= 0) mpList->setCurrentCell(comment, kValuesValueColumn);
  UpdateButtons();
}

// Gives -1 unless the current row is both selected and editable. Being current is not enough, as
// clearSelection leaves the current row in place.
int CDlgFileMetaValues::iSelectedField() const {
  const int row = mpList->currentRow();
  if (row < 0 || !mpList->item(row, kValuesValueColumn) || !mpList->item(row, kValuesValueColumn)->isSelected()) return -1;
  if (!(mpList->item(row, kValuesValueColumn)->flags() & Qt::ItemIsEditable)) return -1;
  return mpList->item(row, kValuesNameColumn)->data(Qt::UserRole).toInt();
}

void CDlgFileMetaValues::UpdateButtons() {
  const bool editable = mCore.rRequest().mbEditable;
  const bool one = editable && iSelectedField() >= 0;
  mpEdit->setEnabled(one);
  mpDelete->setEnabled(one);
  // Clearing works on all values and needs no selected row, unlike the other two buttons.
  mpClear->setEnabled(editable);
}

void CDlgFileMetaValues::EditRow(int row) {
  QTableWidgetItem* value = mpList->item(row, kValuesValueColumn);
  // Covers a row without an item, such as -1, and a value that may not be edited.
  if (value == nullptr || !(value->flags() & Qt::ItemIsEditable)) return;
  mbEditing = true;
  mpList->setCurrentCell(row, kValuesValueColumn);
  mpList->editItem(value);
  // Looks up the editor that editItem has just created; before that call there is none to limit.
  if (auto* line = qobject_cast<QLineEdit*>(mpList->indexWidget(mpList->currentIndex()))) line->setMaxLength(kValuesValueLimit);
}

// Reached by Return and by loss of focus. Both store the text, but only Return moves on to another
// row.
void CDlgFileMetaValues::EndEdit(int row, const QString& text, bool byReturn) {
  mbEditing = false;
  if (row < 0 || row >= mpList->rowCount()) return;
  const int field = mpList->item(row, kValuesNameColumn)->data(Qt::UserRole).toInt();
  // The core returns the text to display, which can differ from what was typed.
  const std::wstring shown = mCore.SetValue(field, text.toStdWString());
  // Asked after the value is stored, so the core can take it into account when it picks the next
  // step.
  const SMetaReturnStep step = byReturn ? mCore.NextAfterReturn(row) : SMetaReturnStep{};
  // The delegate writes the editor's text after this signal: the row is set afterwards.
  QTimer::singleShot(0, this, [this, row, shown, byReturn, step] {
    // The row may be gone by the time the timer fires, hence the check.
    if (QTableWidgetItem* value = mpList->item(row, kValuesValueColumn)) value->setText(QString::fromStdWString(shown));
    if (!byReturn) return;
    mpList->clearSelection();
    // With miRow at 3 and mbEdit set, row 3 is selected and its editor opens, so Return leads from
    // value to value. With a negative miRow and mbFocusOk set, the focus goes to OK and the next
    // Return can confirm.
    if (step.miRow >= 0) {
      mpList->setCurrentCell(step.miRow, kValuesValueColumn);
      mpList->setFocus();
      if (step.mbEdit) EditRow(step.miRow);
    } else if (step.mbFocusOk) {
      mpOk->setFocus();
    }
  });
}

void CDlgFileMetaValues::OnEdit() {
  const int field = iSelectedField();
  if (field < 0) return;
  // The field number is also the index into the request's field definitions, which supply the
  // label.
  const SIdKindText& definition = mCore.rRequest().mpFields->pItems()[field];
  CDlgInput1 input(eGetUserLanguage(), 0, quillon_msg::kChangeMetadataValue, rpcmain::sTextOf(definition.mpwText) + L":", kValuesHelp, kValuesValueLimit);
  // An empty text is a valid value here.
  input.SetEmptyAllowed();
  input.msText = mCore.rsValue(field);
  if (input.DoModal() != IDOK) return;
  mCore.SetValue(field, input.msText);
  Fill();
}

void CDlgFileMetaValues::OnDelete() {
  // Takes the field from the selection, so the Delete key does nothing on a read-only row.
  const int field = iSelectedField();
  if (field < 0) return;
  mCore.ClearValue(field);
  Fill();
}

void CDlgFileMetaValues::OnClear() {
  // Checked again here because the button state is no guard for other callers.
  if (!mCore.rRequest().mbEditable) return;
  mCore.ClearAll();
  Fill();
  mpList->setFocus();
}

// The rows as shown (Name, Value) into an Excel sheet.
void CDlgFileMetaValues::ExportList() const {
  // A temporary list serves as the source, since the export works on a CSortListCtrl and not on
  // the table widget.
  CSortListCtrl sheet;
  sheet.iAddColumn(sToolText(quillon_msg::kValue50833), 320, eSortText);
  sheet.iAddColumn(sToolText(quillon_msg::kName50716), 150, eSortText);
  // The value column is added first, so the display order is turned round to show the name in
  // front. The texts of each row still have to be passed as value, then name.
  sheet.SetColumnOrder({1, 0});
  const auto text = [this](int row, int column) {
    const QTableWidgetItem* item = mpList->item(row, column);
    // A cell without an item is exported as empty text.
    return item ? item->text().toStdWString() : std::wstring();
  };
  for (int row = 0; row < mpList->rowCount(); ++row)
    sheet.AddItem(std::vector<std::wstring>{text(row, kValuesValueColumn), text(row, kValuesNameColumn)});
  SortListExcelExport(sheet, false, nullptr, nullptr);
}

void CDlgFileMetaValues::keyPressEvent(QKeyEvent* event) {
  if (event->key() == Qt::Key_P && event->modifiers() == Qt::ControlModifier) {
    ExportList();
    return;
  }
  const bool editable = mCore.rRequest().mbEditable;
  // While an editor is open, Delete belongs to the text in it and must not clear the whole value.
  if (editable && event->key() == Qt::Key_Delete && !mbEditing) {
    OnDelete();
    return;
  }
  if (editable && event->key() == Qt::Key_F2 && !mbEditing && mpList->rowCount() > 0) {
    mpList->setFocus();
    // No current row counts as the first one; EditRow still refuses it if its value is read-only.
    EditRow(std::max(0, mpList->currentRow()));
    return;
  }
  CDialogVX::keyPressEvent(event);
}

void CDlgFileMetaValues::OnOK() {
  // OnOK can be reached without the button, so the button's state is tested as the rule.
  if (!mpOk->isEnabled()) return;
  mCore.OK();
  CDialogVX::OnOK();
}

void CDlgFileMetaValues::OnAllFiles() {
  if (!mpAllFiles->isEnabled()) return;
  // Hands over the checkbox state before the core acts for all files.
  mCore.SetExtraChecked(mpExtra->isChecked());
  mCore.AllFiles();
  // Calls the base class directly: the dialog's own OnOK would run mCore.OK as well. The modal
  // result is IDOK either way.
  CDialogVX::OnOK();
}

// Returns only when the dialog is closed and destroyed, so the request's event is already set by
// then. A null request is ignored and shows nothing.
void ShowMetaValuesDialog(SMetaValuesRequest* request) {
  if (request == nullptr) return;
  CDlgFileMetaValues dialog(request, nullptr);
  dialog.DoModal();
}
