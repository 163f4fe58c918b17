/*
 * Shows the rows of a configurable SELECT in a sortable list and collects inserts, updates and
 * deletes until they are saved in one transaction. The set-up calls fill mvSelect, mvCols and the
 * list's columns, and their order decides which SELECT position lands in which list column.
 * ShowData builds the query, and Fill turns the records into rows with the id as item data. The
 * button handlers change the list at once and queue a statement with AddPending; oFillDB runs the
 * queue and empties it after the commit. CDlgDBEntry is the form that supplies the values for new
 * and edited rows.
 */
#include "dbdialogs/db_dialog.h"

#include <QApplication>
#include <QCursor>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QItemSelectionModel>
#include <QPushButton>
#include <QSignalBlocker>

#include <memory>
#include <optional>

#include "dbdialogs/db_entry.h"
#include "fenestra/list_export.h"
#include "fenestra/list_view.h"
#include "fenestra/message_ids.h"
#include "fenestra/messages.h"
#include "fenestra/trees.h"
#include "fundel/convert.h"
#include "fundel/date_formats.h"
#include "fundel/exception.h"
#include "fundel/messages.h"
#include "fundel/numbers.h"
#include "fundel/strings.h"
#include "shell_dialogs/startup.h"
#include "startup/qt_text.h"

namespace fenestra_db_dialog {

// Stands for "no id", "no row" or "no column", depending on the variable. Converted to int it is
// -1, which Fill relies on when nothing is selected.
constexpr DWORD kNone = 0xFFFFFFFF;
constexpr const char* kSource = "libs\\fenestra\\DialogDB";
constexpr int kApply = 2008;

// Shows the wait cursor for a scope.
struct SWaitCursor {
  SWaitCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
  // Qt keeps override cursors on a stack, so each set needs exactly one restore. The destructor
  // gives it also when an exception leaves the scope, and a copy would restore twice.
  ~SWaitCursor() { QApplication::restoreOverrideCursor(); }
  SWaitCursor(const SWaitCursor&) = delete;
  SWaitCursor& operator=(const SWaitCursor&) = delete;
};

// Hidden on purpose (a child that was never shown counts as visible).
bool oHiddenOnPurpose(const QWidget& control) {
  // isHidden() alone is also true for a widget before its first show; Qt sets the second attribute
  // only when show or hide was called.
  return control.isHidden() && control.testAttribute(Qt::WA_WState_ExplicitShowHide);
}

// A COM error of the delivery as the dialog's exception.
[[noreturn]] void ThrowAsVX(const _com_error& error, unsigned long line) {
  // Handlers such as the one for F5 then need to catch only CVXExceptionW.
  throw CVXExceptionW(fenestra_msg::kComErrorText, sComErrorText(error, kSource, line));
}

}  // namespace fenestra_db_dialog

// --- Statements -----------------------------------------------------------------

CStatementBuilder& CStatementBuilder::Raw(const std::wstring& text) {
  // Goes unquoted into both the readable and the bound form, so it is meant for syntax, names and
  // numbers. Values belong in Value.
  msText += text;
  mBound.sSQL += text;
  return *this;
}

CStatementBuilder& CStatementBuilder::Value(const std::wstring& value) {
  // NULL is written as text in both forms and adds no parameter, so an empty input is stored as
  // NULL and not as an empty string.
  if (value.empty()) return Raw(L"NULL");
  msText += sQuotStrNull(value);
  // The question marks and vValues grow together; their order is what ties a value to its place.
  // The value itself is bound unquoted, only the readable text holds the quoted form.
  mBound.sSQL += L"?";
  mBound.vValues.push_back(value);
  return *this;
}

// --- Construction ------------------------------------------------------------------

CDialogDB::CDialogDB(unsigned long templateId, unsigned long iconId, CDataDeliveryBase& delivery, CWnd* parent)
    : CDialogVX(templateId, static_cast<DWORD>(-1), iconId, parent), mpDelivery(&delivery),
      mSearch(mList, iconId) {
  SetTemplateSize(318, 189);
  mList.ModifyStyle(0, LVS_REPORT | LVS_SINGLESEL | LVS_SHOWSELALWAYS);
  mpListView = new CSortListView(mList, this);
  SetDlgCtrlID(mpListView, 2001);
  mpListView->setGeometry(MapDialogRect(7, 23, 304, 135));
  // Lets eventFilter see the list's keys before the view handles them itself.
  mpListView->installEventFilter(this);
  struct SIconButton {
    CMFCButtonVX* button;
    int id, x;
  };
  for (const SIconButton& b : {SIconButton{&mBtnDetails, 2002, 231}, SIconButton{&mBtnNew, 2003, 258},
                               SIconButton{&mBtnEdit, 2004, 276}, SIconButton{&mBtnDelete, 2005, 294}}) {
    b.button->setParent(this);
    SetDlgCtrlID(b.button, b.id);
    b.button->setGeometry(MapDialogRect(b.x, 5, 17, 16));
    // Disabled until there is something to act on: New is set in OnInitDialog, the others in
    // ItemChanged.
    b.button->setEnabled(false);
    // Auto-default buttons of a dialog become the default when focused, and Return would then
    // press them. OK is to stay the only default.
    b.button->setAutoDefault(false);
  }
  connect(&mBtnNew, &QPushButton::clicked, this, [this] { OnBtnNew(); });
  connect(&mBtnEdit, &QPushButton::clicked, this, [this] { OnBtnEdt(); });
  connect(&mBtnDelete, &QPushButton::clicked, this, [this] { OnBtnDel(); });
  connect(&mBtnDetails, &QPushButton::clicked, this, [this] { OnBtnDetails(); });
  struct STextButton {
    int id, x;
    const char* text;
  };
  for (const STextButton& b : {STextButton{IDOK, 151, "OK"}, STextButton{IDCANCEL, 206, "Abbrechen"},
                               STextButton{fenestra_db_dialog::kApply, 261, "\xC3\x9C" "bernehmen"}}) {
    auto* button = new QPushButton(QString::fromUtf8(b.text), this);
    SetDlgCtrlID(button, b.id);
    button->setGeometry(MapDialogRect(b.x, 168, 50, 14));
    button->setAutoDefault(false);
    // OK and Apply wait for pending statements, see EnableOK; in select mode OK waits for a
    // selection instead.
    button->setEnabled(b.id == IDCANCEL);
    if (b.id == IDOK) button->setDefault(true);
  }
  connect(pButton(IDOK), &QPushButton::clicked, this, [this] { OnOK(); });
  connect(pButton(IDCANCEL), &QPushButton::clicked, this, [this] { OnCancel(); });
  connect(pButton(fenestra_db_dialog::kApply), &QPushButton::clicked, this, [this] { OnApply(); });
  auto* label = new QLabel(QStringLiteral("Text"), this);
  SetDlgCtrlID(label, 2006);
  label->setGeometry(MapDialogRect(8, 11, 20, 8));
  label->hide();
  auto* edit = new QLineEdit(this);
  SetDlgCtrlID(edit, 2007);
  edit->setReadOnly(true);
  edit->setGeometry(MapDialogRect(27, 9, 119, 12));
  edit->hide();
  // The view passes every selection change of the list, the user's and the core's.
  connect(mpListView->selectionModel(), &QItemSelectionModel::selectionChanged, this, [this] {
    ItemChanged();
    // In select mode OK follows the selection: exactly one row has to be marked. EnableOK leaves
    // the button alone then.
    if (moSelectOnly)
      if (QPushButton* ok = pButton(IDOK)) ok->setEnabled(mList.uGetSelectedCount() == 1);
  });
  connect(mpListView, &QAbstractItemView::doubleClicked, this, [this](const QModelIndex&) {
    if (mList.uGetSelectedCount() != 1) return;
    // With Edit hidden, a double click in select mode means "take this row". If Edit was shown
    // again after SetSelectOnly, the double click edits.
    if (moSelectOnly && fenestra_db_dialog::oHiddenOnPurpose(mBtnEdit))
      OnOK();
    else
      OnBtnEdt();
  });
}

CDialogDB::~CDialogDB() {
  // The view holds the list, which goes before the dialog's children.
  delete mpListView;
}

QPushButton* CDialogDB::pButton(int id) const { return qobject_cast<QPushButton*>(GetDlgItem(id)); }

int CDialogDB::DoModal() {
  SetThreadLang(eGetUserLanguage());
  // Lives until the modal loop has ended; in Create it ends as soon as the window has been made.
  CResHandle resources(gpcDllNameFenestra);
  return CDialogVX::DoModal();
}

BOOL CDialogDB::Create(UINT templateId, CWnd* parent) {
  SetThreadLang(eGetUserLanguage());
  CResHandle resources(gpcDllNameFenestra);
  return CDialogVX::Create(templateId, parent);
}

BOOL CDialogDB::OnInitDialog() {
  CDialogVX::OnInitDialog();
  mSizeable.Init(this);
  mSizeable.SetMinWindowSize(this, 0, 0);
  mSizeable.AddControl(mpListView, 12);
  for (int id : {IDCANCEL, IDOK, fenestra_db_dialog::kApply}) mSizeable.AddControl(GetDlgItem(id), 3);
  for (QWidget* button : {static_cast<QWidget*>(&mBtnDetails), static_cast<QWidget*>(&mBtnNew),
                          static_cast<QWidget*>(&mBtnEdit), static_cast<QWidget*>(&mBtnDelete)})
    mSizeable.AddControl(button, 1);
  const eLanguage language = eGetUserLanguage();
  oAddButtonITT(&mBtnNew, eButNew, mpToolTip, language);
  oAddButtonITT(&mBtnEdit, eButEdit2, mpToolTip, language);
  oAddButtonITT(&mBtnDelete, eButDelete, mpToolTip, language);
  oAddButtonITT(&mBtnDetails, 1027, fenestra_msg::kDetails, mpToolTip, language);
  // The constructor gave the buttons their German texts, so only English needs a change here. OK
  // is the same in both.
  if (language == eLangEnglish) {
    pButton(IDCANCEL)->setText(QStringLiteral("Cancel"));
    pButton(fenestra_db_dialog::kApply)->setText(QStringLiteral("Apply"));
  }
  // Combined with the styles already set, which would otherwise be lost.
  mList.SetExtendedStyle(mList.uGetExtendedStyle() | LVS_EX_LABELTIP | LVS_EX_FULLROWSELECT);
  // Set once here, because it does not depend on the selection and ItemChanged leaves it alone.
  mBtnNew.EnableWindow(oCanNew());
  return TRUE;
}

// --- Configuration --------------------------------------------------------------------

void CDialogDB::SetTableName(const std::wstring& table) {
  msTable = table;
  // Table ITEMS gives ID_ITEMS. A name already set is kept, whether it came from AddIDColumn or
  // from an earlier call; AddIDColumn in turn overwrites the derived one.
  if (msIDCol.empty()) msIDCol = L"ID_" + table;
}

void CDialogDB::AddIDColumn(const std::wstring& name) {
  // Taken before the push, so it is the position of the id in the SELECT. The id gets no element
  // in mvCols and no list column, which shifts everything behind it by one.
  muIDPos = static_cast<DWORD>(mvSelect.size());
  msIDCol = name;
  mvSelect.push_back(name);
}

void CDialogDB::AddColumn(const std::wstring& select, bool editable, const std::wstring& header,
                          unsigned long width, eSortType sortType, int format, int sortColumn) {
  std::vector<std::wstring> parts;
  SplitString(parts, select, L'\t');
  // A tab in the argument separates what is read from what is written: an expression before it
  // goes into the SELECT, the column name after it into INSERT and UPDATE. Without a tab the same
  // text serves both.
  mvSelect.push_back(parts.empty() ? select : parts[0]);
  SGridColW column;
  column.muFlags = guGridNullable | (editable ? guGridEditable : 0);
  column.msColumn = parts.size() >= 2 ? parts[1] : select;
  // mvCols and the list's columns grow together, so one index fits both; the SetCol functions,
  // Fill and the entry form count on it.
  mvCols.push_back(column);
  mList.iAddColumn(header, width, sortType, format, sortColumn);
}

void CDialogDB::AddHiddenColumn(const std::wstring& select) {
  // Hidden values have no element in mvCols. Add them after the visible columns, because Fill
  // hands out the texts in SELECT order and the list expects the hidden ones last.
  mvSelect.push_back(select);
  mList.SetHiddenCols(mList.uGetHiddenCols() + 1);
}

void CDialogDB::AddDateCol(DWORD position, DWORD kind) {
  // The raw date gets an extra hidden text behind all others, so that sorting uses it and not the
  // localized text. With ID, NAME and DATE in the SELECT and no hidden column, DATE is position 2,
  // its raw text gets index 2 and its list column is 1. Call this after the other columns have
  // been added, since later ones would shift the index.
  const DWORD textIndex = mList.uGetCols() + mList.uGetHiddenCols();
  mmDateCols[position] = SDateCol{position, textIndex, kind};
  DWORD listColumn = position;
  // The id has no list column, so a position behind it counts one less in the list.
  if (muIDPos != fenestra_db_dialog::kNone && muIDPos < position) --listColumn;
  mList.SetSortPos(listColumn, static_cast<int>(textIndex));
  mList.SetHiddenCols(mList.uGetHiddenCols() + 1);
}

// The column number in these setters counts the visible columns without the id. The column must
// already have been added, otherwise at() throws.
void CDialogDB::SetColLimit(DWORD column, DWORD length) { mvCols.at(column).muMaxLen = length; }
void CDialogDB::SetColNotNull(DWORD column) { mvCols.at(column).muFlags &= ~guGridNullable; }
void CDialogDB::SetColUnique(DWORD column) { mvCols.at(column).muFlags |= guGridUnique; }
void CDialogDB::SetColUpperCase(DWORD column) { mvCols.at(column).muFlags |= guGridUpper; }
void CDialogDB::SetColYesNo(DWORD column) { mvCols.at(column).muFlags |= guGridYesNo; }
void CDialogDB::SetColNumberOnly(DWORD column, DWORD bits) { mvCols.at(column).muFlags |= bits; }

void CDialogDB::SetColCbx(DWORD column, const std::wstring& query, bool withIds) {
  SGridColW& col = mvCols.at(column);
  // Only stored here; the choices are read by RefreshCombos with each ShowData, so a change in the
  // database shows after a reload.
  col.msListQuery = query;
  col.muFlags |= guGridList | (withIds ? guGridWithIds : 0);
}

void CDialogDB::SetColDefault(DWORD column, const std::wstring& text) { mvCols.at(column).msDefault = text; }
void CDialogDB::SetColFormat(DWORD column, const std::wstring& format) { mvCols.at(column).msFormat = format; }
void CDialogDB::SetColTestFunc(DWORD column, SGridColBaseW::ColumnFunc function) {
  mvCols.at(column).mpfCheck = function;
}
void CDialogDB::SetColActionFunc(DWORD column, SGridColBaseW::ColumnFunc function) {
  mvCols.at(column).mpfAction = function;
}

void CDialogDB::SetInsertValues(const std::wstring& columns, const std::wstring& values) {
  // Both go unchanged into the INSERT, one into the column list and one into VALUES, so they need
  // the same number of items in the same order.
  msInsertCols = columns;
  msInsertValues = values;
}

void CDialogDB::SetNewCol(DWORD column, const std::wstring& text) {
  // This text marks the rows made by OnBtnNew, and oCanDelete recognizes them by it.
  muNewCol = column;
  msNewColText = text;
}

void CDialogDB::SetMultiSelect() {
  moMultiSelect = true;
  // Search, list and view each have their own idea of the selection mode, so all three are changed
  // together.
  mSearch.SetMultiSelect();
  mList.ModifyStyle(LVS_SINGLESEL, 0);
  mpListView->setSelectionMode(QAbstractItemView::ExtendedSelection);
}

void CDialogDB::HideAllButtons() {
  for (QWidget* button : {static_cast<QWidget*>(&mBtnDetails), static_cast<QWidget*>(&mBtnNew),
                          static_cast<QWidget*>(&mBtnEdit), static_cast<QWidget*>(&mBtnDelete)})
    button->hide();
}

void CDialogDB::SetSelectOnly() {
  moSelectOnly = true;
  HideAllButtons();
  QWidget* ok = GetDlgItem(IDOK);
  QWidget* cancel = GetDlgItem(IDCANCEL);
  QWidget* apply = GetDlgItem(fenestra_db_dialog::kApply);
  apply->hide();
  // Both places are read before anything moves: OK takes the place of Cancel, and Cancel that of
  // Apply.
  const QPoint cancelPlace = cancel->pos(), applyPlace = apply->pos();
  // The window and its anchor distance move together.
  mSizeable.MoveControl(ok, cancelPlace.x() - ok->x(), cancelPlace.y() - ok->y());
  ok->move(cancelPlace);
  mSizeable.MoveControl(cancel, applyPlace.x() - cancel->x(), applyPlace.y() - cancel->y());
  cancel->move(applyPlace);
  // Set once by hand, because the signal handler runs only at the next change of the selection.
  ok->setEnabled(mList.uGetSelectedCount() == 1);
}

void CDialogDB::SetCloseOnly() {
  GetDlgItem(IDOK)->hide();
  QWidget* apply = GetDlgItem(fenestra_db_dialog::kApply);
  apply->hide();
  QPushButton* cancel = pButton(IDCANCEL);
  cancel->setText(eGetUserLanguage() == eLangEnglish ? QStringLiteral("Close")
                                                     : QString::fromUtf8("Schlie\xC3\x9F" "en"));
  // The offset is taken from the current places, so this has to come before the move.
  mSizeable.MoveControl(cancel, apply->x() - cancel->x(), apply->y() - cancel->y());
  cancel->move(apply->pos());
}

void CDialogDB::SetTextLabel(const wchar_t* text) {
  auto* label = qobject_cast<QLabel*>(GetDlgItem(2006));
  label->setText(qsFromW(text));
  label->show();
  AdjustLabel();
}

void CDialogDB::SetTextEdit(const wchar_t* text) {
  auto* edit = qobject_cast<QLineEdit*>(GetDlgItem(2007));
  edit->setText(qsFromW(text));
  edit->show();
}

void CDialogDB::AdjustLabel() {
  auto* label = qobject_cast<QLabel*>(GetDlgItem(2006));
  QWidget* edit = GetDlgItem(2007);
  const int width = QFontMetrics(label->font()).horizontalAdvance(label->text());
  // The edit field moves by as much as the label grows or shrinks: a label 40 wide with a text of
  // 55 pushes it 15 to the right.
  const int dx = width - label->width();
  label->resize(width, label->height());
  edit->move(edit->x() + dx, edit->y());
  label->update();
}

void CDialogDB::EnlargeWindow(int dx, int dy, bool asMinimum) {
  resize(width() + dx, height() + dy);
  if (asMinimum) mSizeable.SetMinWindowSize(this, 0, 0);
}

void CDialogDB::ClearAll() {
  muIDPos = fenestra_db_dialog::kNone;
  msIDCol.clear();
  msTable.clear();
  msJoin.clear();
  msWhere.clear();
  msGroupBy.clear();
  msUnion.clear();
  msInsertCols.clear();
  msInsertValues.clear();
  muNewCol = fenestra_db_dialog::kNone;
  msNewColText.clear();
  mvSelect.clear();
  mmDateCols.clear();
  mvCols.clear();
  mList.DeleteAllItems();
  mList.DeleteAllColumns();
  mList.SetHiddenCols(0);
  // The pending statements name the old table and columns, so they go with the set-up.
  DiscardChanges();
}

// --- Reading ---------------------------------------------------------------------------

void CDialogDB::RefreshCombos() {
  for (SGridColW& column : mvCols) {
    if (column.msListQuery.empty()) continue;
    // The flag passed here must match the query: with ids, it delivers an id along with the text.
    mpDelivery->FillIDArrayW(column.msListQuery, column.mvList, (column.muFlags & guGridWithIds) != 0);
  }
}

std::wstring CDialogDB::sBuildQuery(DWORD id) const {
  std::wstring query = L"SELECT ";
  for (std::size_t i = 0; i < mvSelect.size(); ++i) {
    if (i) query += L", ";
    query += mvSelect[i];
  }
  // The condition that holds for each row lets every further one start with AND, whether or not
  // msWhere is set.
  query += L" FROM " + msTable + L" " + msJoin + L" WHERE 1 = 1";
  // The brackets keep an OR inside msWhere from reaching past the id condition that follows.
  if (!msWhere.empty()) query += L" AND (" + msWhere + L")";
  const std::wstring condition = L" AND " + msIDCol + L" = " + std::to_wstring(id);
  if (id != fenestra_db_dialog::kNone) query += condition;
  query += msUnion;
  // The second SELECT of a union needs its own filter for the id, so msUnion has to end where an
  // AND can follow. It and msGroupBy are appended without a blank and must bring their own.
  if (id != fenestra_db_dialog::kNone && !msUnion.empty()) query += condition;
  query += msGroupBy;
  return query;
}

void CDialogDB::ShowData() {
  mList.DeleteAllItems();
  ShowData(fenestra_db_dialog::kNone, fenestra_db_dialog::kNone);
  if (!msAddShowQuery.empty()) {
    const DWORD idPos = muIDPos;
    // The rows of the additional query carry no id. Without an id position, Fill treats every
    // value as a text and sets no item data for the row.
    muIDPos = fenestra_db_dialog::kNone;
    try {
      Fill(msAddShowQuery, fenestra_db_dialog::kNone, fenestra_db_dialog::kNone);
    } catch (...) {
      // Put back on this path too; otherwise a failed query would leave the dialog without its id
      // column.
      muIDPos = idPos;
      throw;
    }
    muIDPos = idPos;
  }
  ShowDataEx();
}

void CDialogDB::ShowData(DWORD id, DWORD row) {
  fenestra_db_dialog::SWaitCursor wait;
  std::wstring query;
  try {
    // The choices come first, so that columns and entry form work with current lists, even when a
    // single row is read again.
    RefreshCombos();
    query = sBuildQuery(id);
  } catch (const _com_error& error) {
    fenestra_db_dialog::ThrowAsVX(error, 528);
  }
  Fill(query, id, row);
}

// With id kNone every record is appended as a new row; otherwise the texts of one existing row are
// replaced, the selected one if row is kNone. i counts SELECT positions and j list texts: the id
// skips ++j, so with ID, NAME, DATE the date has i = 2 and j = 1.
void CDialogDB::Fill(const std::wstring& query, DWORD id, DWORD row) {
  constexpr DWORD none = fenestra_db_dialog::kNone;
  const DWORD n = static_cast<DWORD>(mvSelect.size());
  const DWORD c = mList.uGetCols();
  const DWORD h = mList.uGetHiddenCols();
  std::unique_ptr<CDataDelivRecSetBase> rows;
  {
  // The view hears of the appended rows once, at the end.
  std::optional<QSignalBlocker> quiet;
  // Needed only when appending; the change of a single row should reach the view at once.
  if (id == none) quiet.emplace(mpListView->model());
  try {
    rows.reset(mpDelivery->pCCreateRS(n));
    mpDelivery->SelectW(query, rows.get());
    const eLanguage language = eGetUserLanguage();
    while (!rows->oEOF()) {
      // Visible texts first, then the hidden ones, including the raw dates reserved by AddDateCol.
      std::vector<std::wstring> texts(c + h);
      DWORD rowId = 0;
      DWORD j = 0;
      for (DWORD i = 0; i < n; ++i) {
        if (i == muIDPos) {
          rowId = rows->uGetValue(i);
          continue;
        }
        std::wstring raw = rows->sGetValueW(i);
        if (auto date = mmDateCols.find(i); date != mmDateCols.end()) {
          // The raw text goes to the hidden place used for sorting, the localized one to the
          // column on screen.
          if (date->second.uTextIndex < texts.size()) texts[date->second.uTextIndex] = raw;
          if (j < texts.size()) texts[j] = sGetDateLocW(raw, date->second.uKind);
        } else if (j < c && j < mvCols.size()) {
          const SGridColW& column = mvCols[j];
          if (column.muFlags & guGridYesNo)
            texts[j] = sGetYesNoW(language, raw != L"0");
          else if ((column.muFlags & guGridDecimal) && raw.empty())
            texts[j] = std::wstring();
          else if (!column.msFormat.empty())
            texts[j] = sGetStrDblW(rows->dGetValue(i), column.msFormat.c_str());
          else
            texts[j] = raw;
        } else if (j < texts.size()) {
          texts[j] = raw;
        }
        ++j;
      }
      if (id == none) {
        const int added = mList.AddItem(texts);
        if (muIDPos != none) {
          mList.SetItemData(added, rowId);
          // Remembers the highest loaded id, against which oIsNewItem compares.
          if (rowId > muMaxStoredID) muMaxStoredID = rowId;
        }
      } else {
        // Without a selection this becomes -1 and the check below skips the update.
        const int target = row == none ? static_cast<int>(uGetSelectedItem()) : static_cast<int>(row);
        if (target >= 0 && target < mList.GetItemCount())
          for (DWORD t = 0; t < texts.size(); ++t) mList.SetItemText(target, static_cast<int>(t), texts[t]);
        // The new texts can change what is allowed for the row, such as deleting it.
        ItemChanged();
      }
      rows->MoveNext();
    }
  } catch (const _com_error& error) {
    // The blocker has to go first, or it would swallow the reset that RefreshView sends. Rows read
    // before the error stay visible.
    quiet.reset();
    RefreshView();
    fenestra_db_dialog::ThrowAsVX(error, 459);
  } catch (...) {
    quiet.reset();
    RefreshView();
    throw;
  }
  }
  if (id == none) RefreshView();
  // A single row is selected at once, so the user can act on it without a click.
  if (id == none && mList.GetItemCount() == 1) {
    mList.SelectItem(0);
    mList.SetFocusedItem(0);
  }
}

void CDialogDB::RefreshView() {
  // The reset tells the view about rows appended while signals were blocked; only then can
  // selection and focus be taken over from the list.
  if (auto* model = qobject_cast<CSortListModel*>(mpListView->model())) model->Changed(eListChange::Reset, -1);
  mpListView->SyncFromList();
}

// --- Queries -----------------------------------------------------------------------------

DWORD CDialogDB::uGetSelectedItem() const {
  std::vector<DWORD> rows;
  mList.GetSelectedItems(rows);
  // With several rows selected, this is the first one the list reports.
  return rows.empty() ? fenestra_db_dialog::kNone : rows.front();
}

DWORD CDialogDB::uGetSelectedID() const {
  const DWORD row = uGetSelectedItem();
  // Without an id column the item data means nothing, so it is not given out as an id.
  if (row == fenestra_db_dialog::kNone || muIDPos == fenestra_db_dialog::kNone) return fenestra_db_dialog::kNone;
  return static_cast<DWORD>(mList.GetItemData(static_cast<int>(row)));
}

DWORD CDialogDB::uFindID(DWORD id) const {
  for (int row = 0; row < mList.GetItemCount(); ++row)
    if (mList.GetItemData(row) == id) return static_cast<DWORD>(row);
  return fenestra_db_dialog::kNone;
}

DWORD CDialogDB::uSelectID(DWORD id) {
  const DWORD row = uFindID(id);
  // An unknown id leaves the present selection as it is.
  if (row == fenestra_db_dialog::kNone) return row;
  mList.UnmarkAll();
  mList.SelectItem(static_cast<int>(row));
  mList.SetFocusedItem(static_cast<int>(row));
  mpListView->scrollTo(mpListView->model()->index(static_cast<int>(row), 0));
  return row;
}

std::wstring CDialogDB::sGetSelectedValue(DWORD column) const {
  const DWORD row = uGetSelectedItem();
  if (row == fenestra_db_dialog::kNone) return std::wstring();
  return mList.GetItemText(static_cast<int>(row), static_cast<int>(column));
}

std::wstring CDialogDB::sReplaceByID(DWORD column, const std::wstring& text) const {
  return mvCols.at(column).sReplaceByID(text);
}

// --- Permissions and buttons ----------------------------------------------------------------

bool CDialogDB::oCanEdit(DWORD) const { return true; }

bool CDialogDB::oCanDelete(DWORD row) const {
  // Without SetNewCol no row may be deleted by this rule; with it, only rows bearing the new mark.
  if (muNewCol == fenestra_db_dialog::kNone) return false;
  return mList.GetItemText(static_cast<int>(row), static_cast<int>(muNewCol)) == msNewColText;
}

bool CDialogDB::oCanDeleteAll() const {
  std::vector<DWORD> rows;
  mList.GetSelectedItems(rows);
  // An empty selection is refused here, since the loop below would let it pass.
  if (rows.empty()) return false;
  for (DWORD row : rows)
    if (!oCanDelete(row)) return false;
  return true;
}

bool CDialogDB::oCanDetails(DWORD) const { return false; }
// Counts on new keys being higher than the loaded ones: if 40 is the highest stored id, row 41 is
// new until oFillDB raises the limit to 41.
bool CDialogDB::oIsNewItem(DWORD row) const { return mList.GetItemData(static_cast<int>(row)) > muMaxStoredID; }
// Called after the INSERT is queued, so statements added by an override run behind it.
// BeforeUpdate and BeforeDelete come ahead of their statement, AfterDelete behind it.
void CDialogDB::AfterInsert(const std::wstring&) {}
void CDialogDB::BeforeUpdate(const std::wstring&) {}
void CDialogDB::BeforeDelete(const std::wstring&) {}
void CDialogDB::AfterDelete(const std::wstring&) {}
bool CDialogDB::oShowDetails(DWORD) { return false; }

void CDialogDB::ItemChanged() {
  const bool one = mList.uGetSelectedCount() == 1;
  const DWORD row = one ? uGetSelectedItem() : fenestra_db_dialog::kNone;
  // A row without a known id (item data 0) cannot be written back.
  mBtnEdit.EnableWindow(one && mList.GetItemData(static_cast<int>(row)) != 0 && oCanEdit(row));
  // Several rows can be deleted only in multi-select mode, and only if each of them may be.
  mBtnDelete.EnableWindow((one && oCanDelete(row)) || (moMultiSelect && oCanDeleteAll()));
  mBtnDetails.EnableWindow(one && oCanDetails(row));
  EnableOK();
}

void CDialogDB::EnableOK() {
  const bool pending = !mvSQL.empty();
  // The focus-safe call matters here, because the button just pressed is often the one that
  // becomes disabled.
  if (!moSelectOnly) EnableWindowFocusSafe(GetDlgItem(IDOK), pending);
  EnableWindowFocusSafe(GetDlgItem(fenestra_db_dialog::kApply), pending);
}

void CDialogDB::DiscardChanges() {
  // Drops the statements but leaves the rows in the list as edited; callers clear or reload the
  // list as well.
  mvSQL.clear();
  mvBound.clear();
  EnableOK();
}

// --- Keys ------------------------------------------------------------------------------------

bool CDialogDB::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::KeyPress) {
    auto* key = static_cast<QKeyEvent*>(event);
    const Qt::KeyboardModifiers mods = key->modifiers();
    // True means that the key is used up and does not reach the view.
    if (oPreTranslateKey(key->key(), mods & Qt::ShiftModifier, mods & Qt::ControlModifier, mods & Qt::AltModifier))
      return true;
  }
  return CDialogVX::eventFilter(watched, event);
}

// A key counts as handled even if there was nothing to do: Return without a selected row must not
// go on to the dialog's OK button. Combinations with Alt are left to others.
bool CDialogDB::oPreTranslateKey(int key, bool shift, bool ctrl, bool alt) {
  if (alt) return false;
  const bool none = !shift && !ctrl;
  const bool one = mList.uGetSelectedCount() == 1;
  if ((key == Qt::Key_Return || key == Qt::Key_Enter) && none) {
    if (one) OnBtnEdt();
    return true;
  }
  if (key == Qt::Key_Delete && none) {
    // Needs no check of its own, as OnBtnDel tests whether its button is shown and enabled.
    OnBtnDel();
    return true;
  }
  if (key == Qt::Key_D && ctrl && !shift) {
    if (one) OnBtnDetails();
    return true;
  }
  if (key == Qt::Key_F && ctrl && !shift) {
    mSearch.Start();
    return true;
  }
  if (key == Qt::Key_I && ctrl && shift) {
    oErrorInfo(fenestra_msg::kTableCurrentlyContainsEntries, std::to_wstring(mList.GetItemCount()));
    return true;
  }
  if (key == Qt::Key_P && ctrl && !shift) {
    // Caught on the spot, because Qt does not support exceptions passing through its event
    // handling.
    try {
      SortListExcelExport(mList, false, nullptr, nullptr);
    } catch (const CVXExceptionW& error) {
      oErrorMsg(error);
    }
    return true;
  }
  if (key == Qt::Key_F3 && !ctrl) {
    mSearch.GoOn(!shift);
    return true;
  }
  if (key == Qt::Key_F5 && none) {
    if (!oAskSaveChanges()) return true;
    // The reload builds all rows anew, so the selection is remembered by id and not by row number.
    const DWORD id = uGetSelectedID();
    try {
      ShowData();
    } catch (const CVXExceptionW& error) {
      oErrorMsg(error);
      return true;
    }
    // The fresh rows stand in the order of the query. Sorting comes before uSelectID, so that it
    // scrolls to the row's final place.
    mList.SortAgain(0, true);
    if (id != fenestra_db_dialog::kNone) uSelectID(id);
    return true;
  }
  return false;
}

// --- Editing and saving ------------------------------------------------------------------------

std::wstring CDialogDB::sValueOf(DWORD column, const std::wstring& text) const {
  return mvCols.at(column).sReplaceByID(text);
}

void CDialogDB::AddPending(const CStatementBuilder& statement) {
  // Both lists describe the same statements in the same order: mvSQL shows whether something is
  // pending, mvBound is what gets executed. They must be filled and cleared together.
  mvSQL.push_back(statement.sGetText());
  mvBound.push_back(statement.rGetBound());
}

void CDialogDB::OnBtnNew() {
  try {
    CDlgDBEntry entry(*this, msTitleEdit, muIconID, true);
    for (DWORD j = 0; j < mvCols.size(); ++j)
      if (!mvCols[j].msDefault.empty()) entry.AddDefault(j, mvCols[j].msDefault);
    // Points to a local object, so it is reset as soon as the form closes, and in the catch branch
    // as well.
    mpDlgEntry = &entry;
    const int result = entry.DoModal();
    mpDlgEntry = nullptr;
    if (result != IDOK) return;
    mList.UnmarkAll();
    const auto& entries = entry.rvSGetEntries();
    std::vector<std::wstring> texts(mList.uGetCols() + mList.uGetHiddenCols());
    for (std::size_t j = 0; j < entries.size() && j < texts.size(); ++j) texts[j] = entries[j].sValue;
    std::vector<DWORD> written;
    // Only editable columns with a database name are written. If none is left, the function ends
    // before a key is drawn or a row added.
    for (DWORD j = 0; j < mvCols.size() && j < entries.size(); ++j)
      if ((mvCols[j].muFlags & guGridEditable) && !mvCols[j].msColumn.empty()) written.push_back(j);
    if (written.empty()) return;
    // The key is needed before the save, as item data of the row and in the statement. Drawn
    // before AddItem, so a failure here leaves the list unchanged.
    const DWORD id = mpDelivery->uGetNextPrimKey(sToString(msTable), sToString(msIDCol), 1);
    muLastNewID = id;
    const int row = mList.AddItem(texts);
    mList.SetItemData(row, id);
    mList.SelectItem(row);
    mList.SetFocusedItem(row);
    mpListView->scrollTo(mpListView->model()->index(row, 0));
    // Has to precede ItemChanged, which asks oCanDelete, and that looks for this very mark.
    if (muNewCol != fenestra_db_dialog::kNone) mList.SetItemText(row, static_cast<int>(muNewCol), msNewColText);
    ItemChanged();
    CStatementBuilder insert;
    insert.Raw(L"INSERT INTO " + msTable + L" (" + msIDCol);
    // Names and values both follow the order of written. For table ITEMS with NAME and PRICE and
    // key 41 the bound text becomes INSERT INTO ITEMS (ID_ITEMS, NAME, PRICE) VALUES (41, ?, ?).
    for (DWORD j : written) insert.Raw(L", " + mvCols[j].msColumn);
    if (!msInsertCols.empty()) insert.Raw(L", " + msInsertCols);
    insert.Raw(L") VALUES (" + std::to_wstring(id));
    for (DWORD j : written) insert.Raw(L", ").Value(sValueOf(j, entries[j].sValue));
    if (!msInsertValues.empty()) insert.Raw(L", " + msInsertValues);
    AddPending(insert.Raw(L")"));
    AfterInsert(std::to_wstring(id));
    EnableOK();
  } catch (const CVXExceptionW& error) {
    mpDlgEntry = nullptr;
    oErrorMsg(error);
  }
}

void CDialogDB::OnBtnEdt() {
  // Return and double click also lead here, so the state of the button is tested as if it had been
  // pressed.
  if (fenestra_db_dialog::oHiddenOnPurpose(mBtnEdit) || !mBtnEdit.isEnabled()) return;
  if (const DWORD selected = uGetSelectedItem();
      selected == fenestra_db_dialog::kNone || mList.GetItemData(static_cast<int>(selected)) == 0)
    return;
  CDlgDBEntry entry(*this, msTitleEdit, muIconID, false);
  mpDlgEntry = &entry;
  const int result = entry.DoModal();
  mpDlgEntry = nullptr;
  if (result != IDOK) return;
  // Read again, because the form ran its own event loop in the meantime.
  const DWORD row = uGetSelectedItem();
  if (row == fenestra_db_dialog::kNone) return;
  const auto& entries = entry.rvSGetEntries();
  bool changed = false;
  bool anySet = false;
  CStatementBuilder update;
  update.Raw(L"UPDATE " + msTable + L" SET ");
  for (DWORD j = 0; j < entries.size() && j < mvCols.size(); ++j) {
    // Every text goes back to the list, but only changed ones get into the UPDATE. A change to
    // name and price of row 7 gives UPDATE ITEMS SET NAME = ?, PRICE = ? WHERE ID_ITEMS = 7.
    mList.SetItemText(static_cast<int>(row), static_cast<int>(j), entries[j].sValue);
    if (!entries[j].oModified) continue;
    changed = true;
    // Such a column counts as a change, so BeforeUpdate still runs, but it adds nothing to the SET
    // list. If no other column changed, anySet stays false and no statement is queued.
    if (mvCols[j].msColumn.empty()) continue;
    update.Raw((anySet ? L", " : L"") + mvCols[j].msColumn + L" = ").Value(sValueOf(j, entries[j].sValue));
    anySet = true;
  }
  if (!changed) return;
  const DWORD id = static_cast<DWORD>(mList.GetItemData(static_cast<int>(row)));
  BeforeUpdate(std::to_wstring(id));
  // A row without a known id is never written.
  if (anySet && id != 0) AddPending(update.Raw(L" WHERE " + msIDCol + L" = " + std::to_wstring(id)));
  EnableOK();
}

void CDialogDB::OnBtnDel() {
  if (fenestra_db_dialog::oHiddenOnPurpose(mBtnDelete) || !mBtnDelete.isEnabled()) return;
  std::vector<DWORD> rows;
  mList.GetSelectedItems(rows);
  if (iErrorAsk(fenestra_msg::kReallyWantDeleteAllSelected) != IDYES) return;
  // From the back, so that the remaining row numbers stay valid: with rows 2 and 5, removing 2
  // first would turn 5 into 4. This relies on ascending numbers from GetSelectedItems.
  for (auto it = rows.rbegin(); it != rows.rend(); ++it) {
    // Rows that may not be deleted are passed over, the rest of the selection still goes.
    if (!oCanDelete(*it)) continue;
    const DWORD id = static_cast<DWORD>(mList.GetItemData(static_cast<int>(*it)));
    // A row without a known id is never deleted.
    if (id == 0) continue;
    const std::wstring idText = std::to_wstring(id);
    BeforeDelete(idText);
    mList.DeleteItem(static_cast<int>(*it));
    AddPending(CStatementBuilder().Raw(L"DELETE FROM " + msTable + L" WHERE " + msIDCol + L" = " + idText));
    AfterDelete(idText);
  }
  mpListView->setFocus();
  EnableOK();
}

void CDialogDB::OnBtnDetails() {
  if (mList.uGetSelectedCount() != 1) return;
  const DWORD row = uGetSelectedItem();
  if (!oCanDetails(row)) return;
  const DWORD id = uGetSelectedID();
  // True asks for the row to be read again; kNone as row makes Fill use the selected one.
  if (oShowDetails(id)) {
    try {
      ShowData(id, fenestra_db_dialog::kNone);
    } catch (const CVXExceptionW& error) {
      oErrorMsg(error);
    }
  }
}

bool CDialogDB::oFillDB() {
  // Nothing pending counts as success, which lets OnOK close an unchanged dialog.
  if (mvSQL.empty()) return true;
  try {
    mpDelivery->BeginTrans();
    // Runs in the order of the user's actions, so a row added and then edited is inserted before
    // it is updated.
    for (const SBoundStatement& statement : mvBound) mpDelivery->ExecuteBoundW(statement.sSQL, statement.vValues);
    // The test runs inside the transaction and can see the written data. If it refuses, all is
    // rolled back and the statements stay pending for another try.
    if (mpfTest && !mpfTest(*mpDelivery, this)) {
      mpDelivery->Rollback();
      return false;
    }
    mpDelivery->Commit();
  } catch (const CVXExceptionW& error) {
    oErrorMsg(error);
    try {
      mpDelivery->Rollback();
    } catch (...) {
      // The error was shown and the save is reported failed; a failed rollback leaves no more to undo.
    }
    return false;
  } catch (_com_error& error) {
    ShowComError(error, fenestra_db_dialog::kSource, 918);
    try {
      mpDelivery->Rollback();
    } catch (...) {
      // The error was shown and the save is reported failed; a failed rollback leaves no more to undo.
    }
    return false;
  }
  // From here on the new rows count as stored for oIsNewItem.
  if (muLastNewID != 0) muMaxStoredID = muLastNewID;
  moDirty = true;
  // Emptied only after the commit; each failing path above returns with the queue intact.
  mvSQL.clear();
  mvBound.clear();
  EnableOK();
  return true;
}

void CDialogDB::OnApply() {
  oFillDB();
  // The save can change what is allowed for the selected row, so the buttons are worked out again.
  ItemChanged();
  mpListView->setFocus();
}

void CDialogDB::OnOK() {
  if (moSelectOnly) muSelection = uGetSelectedID();
  // A failed save keeps the dialog open with its pending statements.
  if (oFillDB()) CDialogVX::OnOK();
}

void CDialogDB::OnCancel() {
  if (mvSQL.empty()) {
    CDialogVX::OnCancel();
    return;
  }
  if (iErrorOKCancel(fenestra_msg::kChangesMadeDataDiscarded) == IDOK) CDialogVX::OnCancel();
}

bool CDialogDB::oAskSaveChanges() {
  if (mvSQL.empty()) return true;
  const int answer = iErrorAskCancel(fenestra_msg::kDataChangedShouldTheyStored);
  if (answer == IDCANCEL) return false;
  // A failed save gives false like Cancel, so the caller does not go on and reload over unsaved
  // changes.
  if (answer == IDYES) return oFillDB();
  DiscardChanges();
  return true;
}

// --- CDlgDBEntry -----------------------------------------------------------------------------

CDlgDBEntry::CDlgDBEntry(CDialogDB& parent, const std::wstring& title, DWORD iconId, bool isNew)
    : CDlgDBEntryBase(title, iconId), mpParent(&parent), moNew(isNew) {}

CDlgDBEntry::~CDlgDBEntry() = default;

SGridColBaseW::ColumnFunc CDlgDBEntry::pFGetActionForCol(unsigned long row) const {
  const auto& columns = mpParent->rvGetCols();
  // The form has one property per column in the same order, so its row number is also the index
  // into the columns.
  return row < columns.size() ? columns[row].mpfAction : nullptr;
}

BOOL CDlgDBEntry::OnInitDialog() {
  CDlgDBEntryBase::OnInitDialog();
  CSortListCtrl& list = mpParent->rGetList();
  auto& columns = mpParent->rvGetCols();
  std::vector<DWORD> selected;
  list.GetSelectedItems(selected);
  for (DWORD i = 0; i < list.uGetCols() && i < columns.size(); ++i) {
    SGridColW& column = columns[i];
    // The column is a reference into the parent, so the flag stays set there after the form
    // closes.
    if (!column.msListQuery.empty()) column.muFlags |= guGridList;
    std::wstring value;
    // A new row starts from the defaults given through AddDefault, an edited one from the texts of
    // the first selected row.
    if (moNew) {
      if (auto found = mmDefaults.find(i); found != mmDefaults.end()) value = found->second;
    } else if (!selected.empty()) {
      value = list.GetItemText(static_cast<int>(selected.front()), static_cast<int>(i));
    }
    AddProperty(list.sGetColumnText(static_cast<int>(i)), value, column);
  }
  return TRUE;
}

void CDlgDBEntry::SetValue(unsigned long row, const std::wstring& text) {
  CMFCPropertyGridProperty* property = mGrid.GetProperty(static_cast<int>(row));
  if (!property) return;
  // Follows the steps of an edit by hand: text into the field, then into the value, then the end
  // of editing.
  property->SetEditText(text);
  property->OnUpdateValue();
  property->OnEndEdit();
}

void CDlgDBEntry::OnOK() {
  // A failed check leaves the form open and OK can be pressed again, so the entries of the last
  // attempt are dropped first.
  mvEntries.clear();
  const CSortListCtrl& list = mpParent->rGetList();
  const auto& columns = mpParent->rvGetCols();
  std::vector<DWORD> selected;
  list.GetSelectedItems(selected);
  // The edited row is left out of the uniqueness test, or an unchanged value would clash with
  // itself. For a new row -1 matches no row, so all are compared.
  const int edited = (moNew || selected.empty()) ? -1 : static_cast<int>(selected.front());
  for (int i = 0; i < mGrid.GetPropertyCount() && static_cast<std::size_t>(i) < columns.size(); ++i) {
    CMFCPropertyGridProperty* row = mGrid.GetProperty(i);
    const SGridColW& column = columns[static_cast<std::size_t>(i)];
    std::wstring value = row->GetValue();
    const bool modified = row->IsModified();
    // What this check leaves in value is what gets compared and stored.
    if (!oDoChecks(value, row, column)) return;
    // Compares with the rows in the list, so rows not yet saved count too, while records outside
    // the query do not.
    if (column.muFlags & guGridUnique)
      for (int j = 0; j < list.GetItemCount(); ++j)
        if (j != edited && list.GetItemText(j, i) == value) {
          oErrorMsg(fenestra_msg::kDataFieldMustNotSame, row->GetName());
          return;
        }
    // One entry per property in column order; OnBtnNew and OnBtnEdt use the index as the column
    // number.
    mvEntries.push_back(SDBEntry{value, modified});
  }
  CDialogVX::OnOK();
}
