// The review list windows: the latest reviews of marked files, the history
// of one file and the review imports.
#include <QCheckBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>
#include <tuple>

#include "dialogs/dialog_widgets.h"
#include "fenestra/messages.h"
#include "fundel/message_ids.h"
#include "fundel/messages.h"
#include "fundel/numbers.h"
#include "quillon/base/globals.h"
#include "quillon/base/message_ids.h"
#include "quillon/base/session_snapshot.h"
#include "quillon/dialogs/dlg_iprf.h"
#include "quillon/list/doc_list_ctrl.h"
#include "quillon/list/list_panes.h"
#include "quillon/server/review_calls.h"
#include "quillon/base/tool_texts.h"
#include "rpcmain/codec.h"
#include "rpcmain/free.h"

namespace quillon {

namespace {

// Three modal windows fetch review data from the server and show it in sortable lists with buttons
// for reading, editing, deleting or exporting. The constructors build the widgets, while
// OnInitDialog adds the columns and runs the first fill. A list row carries the index of its
// record in the server's array, so the fill methods free the old array and clear the rows together
// before loading again. Button handlers turn the selection back into records through that index,
// and selection changes lead to UpdateButtons. The first window can open the second for one file.
constexpr int kRequests = 1668, kInterims = 1669, kFinals = 1670, kIprfMark = 1693, kReadLatest = 1662, kIprfHistory = 1667,
              kExportLatest = 1659;
constexpr int kIprfNew = 1664, kIprfRead = 1663, kIprfEdit = 1666, kIprfDelete = 1665, kExportHistory = 1661, kIprfHide = 1754;
constexpr int kImportDelete = 1699, kImportImport = 1700, kImportExport = 1701;

// Created on the first call and kept until the program ends, so the choice outlasts the dialog
// that hands it to ExportList. The two functions below do the same with objects of their own,
// which keeps the choices of the three lists apart.
SListExportChoice& rLatestExport() {
  static SListExportChoice choice;
  return choice;
}
SListExportChoice& rHistoryExport() {
  static SListExportChoice choice;
  return choice;
}
SListExportChoice& rImportExport() {
  static SListExportChoice choice;
  return choice;
}


// The review cells from "Code" on, the hidden date number after them.
std::vector<std::wstring> vReviewCells(const SIprfRecord& r) {
  // The order must match the columns both review lists add from "Code" on, and it is not the
  // numeric order of the text fields: mpwText6 is the state and mpwText3 the title. The date cell
  // sits at position 4 here. The latest list puts three cells in front, so its date is column 7;
  // the history puts one in front, so its date is column 5.
  return {rpcmain::sTextOf(r.mpwText1), rpcmain::sTextOf(r.mpwText2), rpcmain::sTextOf(r.mpwText4), rpcmain::sTextOf(r.mpwText5), sIprfDateCell(r.mdTime),
          rpcmain::sTextOf(r.mpwText6), rpcmain::sTextOf(r.mpwText3), sIprfContentCell(r)};
}

// The layout is returned without a parent, so the caller must add it to another layout, which then
// takes ownership. The stretch at the end keeps the buttons at the top when the window grows.
QBoxLayout* pButtonColumn(std::initializer_list<QWidget*> buttons) {
  auto* column = new QVBoxLayout;
  for (QWidget* button : buttons) column->addWidget(button);
  column->addStretch();
  return column;
}

QBoxLayout* pBottomRow(QWidget* exportButton, QWidget* close) {
  auto* row = new QHBoxLayout;
  row->addWidget(exportButton);
  row->addStretch();
  row->addWidget(close);
  return row;
}

}  // namespace

// --- latest reviews ------------------------------------------------------

CDlgFileIPRF::CDlgFileIPRF(const std::vector<int>* fileIds, CWnd* parent)
    : CDialogVX(516, 161, kDocDialogIcon, parent), mpFileIds(fileIds) {
  // The id vector is kept as a pointer and read again at each filter change, so it must outlive
  // the dialog.
  setWindowTitle(qsTemplateText(L"Letzte In-Process Reviews", L"Latest In-Process Reviews"));
  auto* layout = new QVBoxLayout(this);
  auto* filters = new QHBoxLayout;
  auto* label = new QLabel(qsTemplateText(L"In-Process Reviews vom Typ:", L"In-Process Reviews of type:"), this);
  SetDlgCtrlID(label, 1672);
  filters->addWidget(label);
  const std::tuple<int, DWORD, DWORD> filterButtons[] = {{kRequests, 231, 50422}, {kInterims, 230, 50421}, {kFinals, 232, 50423}};
  for (const auto& [id, icon, tip] : filterButtons) {
    QPushButton* button = pClientIconButton(*this, id, icon, tip, mTips);
    // A checkable button flips its own state before clicked is emitted. SetFilter then sets the
    // three states afresh, so a click on the filter already active leaves it pressed and just
    // loads the list again.
    button->setCheckable(true);
    filters->addWidget(button);
    mButtons[id] = button;
  }
  filters->addStretch();
  layout->addLayout(filters);
  auto* middle = new QHBoxLayout;
  mpView = pReportList(*this, mList, 1658, false);
  middle->addWidget(mpView, 1);
  mButtons[kIprfMark] = pToolButton(*this, kIprfMark, eButDocuments2, quillon_msg::kMarkDocuments, mTips);
  mButtons[kReadLatest] = pToolButton(*this, kReadLatest, eButRead, 0, mTips);
  mButtons[kIprfHistory] = pToolButton(*this, kIprfHistory, eButHistory, quillon_msg::kIPRHistory, mTips);
  middle->addLayout(pButtonColumn({mButtons[kIprfMark], mButtons[kReadLatest], mButtons[kIprfHistory]}));
  layout->addLayout(middle, 1);
  mButtons[kExportLatest] = pTextButton(*this, kExportLatest, qsTemplateText(L"Export...", L"Export..."));
  layout->addLayout(pBottomRow(mButtons[kExportLatest], pTextButton(*this, IDOK, qsToolText(fundel_msg::kClose))));
  connect(mButtons[kRequests], &QPushButton::clicked, this, [this] { SetFilter(kReviewRequest); });
  connect(mButtons[kInterims], &QPushButton::clicked, this, [this] { SetFilter(kReviewInterim); });
  connect(mButtons[kFinals], &QPushButton::clicked, this, [this] { SetFilter(kReviewFinal); });
  connect(mButtons[kIprfMark], &QPushButton::clicked, this, [this] { MarkDocuments(); });
  // pSelected gives null unless exactly one row is selected, so the handler checks for itself and
  // does not rely on the button being disabled.
  connect(mButtons[kReadLatest], &QPushButton::clicked, this, [this] {
    if (const SIprfRecord* record = pSelected()) oReadIprfForm(*record);
  });
  connect(mButtons[kIprfHistory], &QPushButton::clicked, this, [this] {
    const SIprfRecord* record = pSelected();
    if (record == nullptr) return;
    // The history window keeps only the address of this vector. It stays valid because DoModal
    // returns before the vector and the window go out of scope.
    const std::vector<int> id{record->miNumber3};
    CDlgFileIPRFVers history(&id, sIprfFileName(*record), record->miValue2, this);
    history.DoModal();
  });
  connect(mButtons[kExportLatest], &QPushButton::clicked, this, [this] { ExportList(*this, mList, rLatestExport()); });
  // The string form of connect looks up signal and slot at run time, so the pointer from
  // GetDlgItem needs no cast to a button type.
  connect(GetDlgItem(IDOK), SIGNAL(clicked()), this, SLOT(accept()));
  resize(900, 420);
}

CDlgFileIPRF::~CDlgFileIPRF() {
  // The view shows mList, a member. Left to Qt, the view would be deleted as a child in the base
  // class destructor, after mList is already gone.
  delete mpView;
  FreeRpcIprfList(mpRecords);
}

QPushButton* CDlgFileIPRF::pGetButton(int id) const {
  return pButtonIn(mButtons, id);
}

// Columns, sort settings and the selection handler must be in place before SetFilter, since that
// call does the first load. Afterwards mpRecords tells the outcome: null for a failed call, a
// count of 0 for an answer without reviews. Both cases close the window again.
BOOL CDlgFileIPRF::OnInitDialog() {
  CDialogVX::OnInitDialog();
  const std::tuple<const wchar_t*, const wchar_t*, DWORD, eSortType> columns[] = {
      {L"Name", L"Name", 220, eSortText},      {L"Sprache", L"Language", 30, eSortText},
      {L"Version", L"Version", 30, eSortInt},  {L"Code", L"Code", 120, eSortText},
      {L"Typ", L"Type", 25, eSortText},        {L"Von", L"From", 100, eSortText},
      {L"An", L"To", 100, eSortText},          {L"Datum", L"Date", 90, eSortDouble},
      {L"Status", L"State", 25, eSortText},    {L"Titel", L"Title", 10, eSortText},
      {L"Inhalt", L"Content", 170, eSortText}};
  for (const auto& [german, english, width, sort] : columns)
    mList.iAddColumn(qsTemplateText(german, english).toStdWString(), width, sort,
                     sort == eSortInt ? LVCFMT_RIGHT : LVCFMT_LEFT);
  // Links the shown date to the number it sorts by. There are 11 visible columns, 0 to 10, with
  // the date text in column 7. oFill pushes the raw date number right after the visible cells, as
  // cell 11. A column added or removed before the end shifts both values.
  mList.SetSortPos(7, 11);
  mList.SetHiddenCols(2);
  mList.SetSortColumn(7, false);
  connect(mpView->selectionModel(), &QItemSelectionModel::selectionChanged, this, [this] { UpdateButtons(); });
  // The filter lives outside the dialog and SetFilter writes it, so the window opens with the type
  // chosen last.
  SetFilter(riIprfFilter());
  if (mpRecords == nullptr) {
    // A failed call closes without a text of its own; an empty answer says so.
    OnCancel();
  } else if (mpRecords->miCount == 0) {
    oErrorMsg(quillon_msg::kNoProcessReviewsFound50218);
    OnCancel();
  }
  return TRUE;
}

// Stores the type first because oFill reads it from riIprfFilter and not from a parameter. Setting
// the check marks raises no clicked signal, so the handlers do not call back into this method.
void CDlgFileIPRF::SetFilter(int filter) {
  riIprfFilter() = filter;
  mButtons[kRequests]->setChecked(filter == kReviewRequest);
  mButtons[kInterims]->setChecked(filter == kReviewInterim);
  mButtons[kFinals]->setChecked(filter == kReviewFinal);
  oFill();
}

// Reloads the list for the current filter. The rows go together with the records because they hold
// indexes into them. On a failed call the list stays empty and the result is false; sorting and
// button states are still brought up to date.
bool CDlgFileIPRF::oFill() {
  FreeRpcIprfList(mpRecords);
  mList.DeleteAllItems();
  // Without an id vector the server is not asked. The loop tests filled before it touches
  // mpRecords, which may be null after a failure.
  const bool filled = mpFileIds != nullptr && oRpcGetIprfList(rSession(), *mpFileIds, riIprfFilter(), mpRecords);
  for (int i = 0; filled && i < mpRecords->miCount; ++i) {
    const SIprfRecord& r = mpRecords->pItems()[i];
    // A language number outside 0 to 6 falls back to entry 0, so a record with 9 shows the first
    // short name and does not read past the known entries.
    std::vector<std::wstring> cells = {sIprfFileName(r), gppcLangShortW[r.miValue2 >= 0 && r.miValue2 < 7 ? r.miValue2 : 0],
                                       std::to_wstring(r.miValue1)};
    for (std::wstring& cell : vReviewCells(r)) cells.push_back(std::move(cell));
    cells.push_back(sGetStrDblW(r.mdTime));
    // The index i refers to the record array, not to the row position, so it still finds the right
    // record after sorting.
    AddIndexedRow(mList, std::move(cells), static_cast<std::size_t>(i));
  }
  SortAndShow(mList, *mpView);
  // Called directly because Qt raises no selectionChanged when a selection model is reset, and the
  // buttons would otherwise keep the state of the old rows.
  UpdateButtons();
  return filled;
}

// Returns the record only for a single selected row, otherwise null. The pointer leads into
// mpRecords and dies with the next oFill, so it must not be kept across a reload.
const SIprfRecord* CDlgFileIPRF::pSelected() const {
  const auto rows = vSelectedData(mList);
  return rows.size() == 1 && mpRecords != nullptr ? &mpRecords->pItems()[rows.front()] : nullptr;
}

// Marking and export work on one or more rows. Reading and history need exactly one, the same
// condition under which pSelected finds a record.
void CDlgFileIPRF::UpdateButtons() {
  const DWORD selected = mList.uGetSelectedCount();
  mButtons[kIprfMark]->setEnabled(selected >= 1);
  mButtons[kExportLatest]->setEnabled(selected >= 1);
  mButtons[kReadLatest]->setEnabled(selected == 1);
  mButtons[kIprfHistory]->setEnabled(selected == 1);
}

// Selects the documents of the chosen reviews in the main list. iIprfMarkId picks the id for a
// record under the active label, and a result of 0 leaves that record out. With no rows selected
// the loop does not run, so mpRecords is not touched.
void CDlgFileIPRF::MarkDocuments() {
  std::vector<std::int32_t> ids;
  for (const std::size_t index : vSelectedData(mList))
    if (const int id = iIprfMarkId(mpRecords->pItems()[index], rActiveLabel().miId); id != 0) ids.push_back(id);
  if (CDocumListCtrl* list = rGetListPanes().pMainList(true)) {
    // The old ids are cleared first so that only the documents collected here end up selected, and
    // SelectIDs applies them after the last one is added. If no id was found, the list gets an
    // empty set.
    list->ClearSelectIDs();
    for (const int id : ids) list->AddSelectID(id);
    list->SelectIDs(true);
  }
}

// The list keys come first, with UpdateButtons handed along as a callback. Only keys oListKey does
// not take reach the base class.
void CDlgFileIPRF::keyPressEvent(QKeyEvent* event) {
  if (!oListKey(event, mList, mpView, [this] { UpdateButtons(); })) CDialogVX::keyPressEvent(event);
}

// --- history ---------------------------------------------------------------

CDlgFileIPRFVers::CDlgFileIPRFVers(const std::vector<int>* fileId, const std::wstring& fileName, int language,
                                   CWnd* parent)
    : CDialogVX(517, 162, kDocDialogIcon, parent), mpFileId(fileId), msFileName(fileName), miLanguage(language) {
  // The file id vector is again held by address and must outlive the window. The title is left to
  // OnInitDialog, where the language number is checked before it serves as an index.
  auto* layout = new QVBoxLayout(this);
  auto* top = new QHBoxLayout;
  auto* label = new QLabel(qsTemplateText(L"Versionsliste mit In-Process Reviews:", L"Version list with In-Process Reviews:"), this);
  SetDlgCtrlID(label, 1671);
  top->addWidget(label);
  top->addStretch();
  mpHide = new QCheckBox(qsTemplateText(L"Versionen ohne Review ausblenden", L"hide versions without a review"), this);
  SetDlgCtrlID(mpHide, kIprfHide);
  top->addWidget(mpHide);
  layout->addLayout(top);
  auto* middle = new QHBoxLayout;
  mpView = pReportList(*this, mList, 1660, false);
  middle->addWidget(mpView, 1);
  mButtons[kIprfNew] = pToolButton(*this, kIprfNew, eButNew, quillon_msg::kNewResponse, mTips);
  mButtons[kIprfRead] = pToolButton(*this, kIprfRead, eButRead, 0, mTips);
  mButtons[kIprfEdit] = pToolButton(*this, kIprfEdit, eButEdit, 0, mTips);
  mButtons[kIprfDelete] = pToolButton(*this, kIprfDelete, eButDelete, 0, mTips);
  middle->addLayout(pButtonColumn({mButtons[kIprfNew], mButtons[kIprfRead], mButtons[kIprfEdit], mButtons[kIprfDelete]}));
  layout->addLayout(middle, 1);
  mButtons[kExportHistory] = pTextButton(*this, kExportHistory, qsTemplateText(L"Export...", L"Export..."));
  layout->addLayout(pBottomRow(mButtons[kExportHistory], pTextButton(*this, IDOK, qsToolText(fundel_msg::kClose))));
  // Hiding versions works through a full Fill, so it also asks the server again and drops the
  // selection along with the old rows.
  connect(mpHide, &QCheckBox::toggled, this, [this] { Fill(); });
  connect(mButtons[kIprfNew], &QPushButton::clicked, this, [this] { OpenForm(true); });
  connect(mButtons[kIprfEdit], &QPushButton::clicked, this, [this] { OpenForm(false); });
  connect(mButtons[kIprfRead], &QPushButton::clicked, this, [this] {
    if (const SIprfRecord* record = pSelected()) oReadIprfForm(*record);
  });
  connect(mButtons[kIprfDelete], &QPushButton::clicked, this, [this] { DeleteSelected(); });
  connect(mButtons[kExportHistory], &QPushButton::clicked, this, [this] { ExportList(*this, mList, rHistoryExport()); });
  connect(GetDlgItem(IDOK), SIGNAL(clicked()), this, SLOT(accept()));
  resize(820, 400);
}

CDlgFileIPRFVers::~CDlgFileIPRFVers() {
  // Same order as in the latest list: the view has to go while mList still exists.
  delete mpView;
  FreeRpcIprfList(mpRecords);
}

QPushButton* CDlgFileIPRFVers::pGetButton(int id) const {
  return pButtonIn(mButtons, id);
}

BOOL CDlgFileIPRFVers::OnInitDialog() {
  CDialogVX::OnInitDialog();
  // Kept within 0 to 6 because it indexes the short language names; a negative or larger number
  // uses entry 0.
  const int language = miLanguage >= 0 && miLanguage < 7 ? miLanguage : 0;
  setWindowTitle(QString::fromStdWString(sGetErrorTextW(eGetUserLanguage(), MsgId{quillon_msg::kHistoryProcessReview}, msFileName.c_str(),
                                                        gppcLangShortW[language])));
  const std::tuple<const wchar_t*, const wchar_t*, DWORD, eSortType> columns[] = {
      {L"Version", L"Version", 40, eSortInt}, {L"Code", L"Code", 120, eSortText},  {L"Typ", L"Type", 25, eSortText},
      {L"Von", L"From", 100, eSortText},      {L"An", L"To", 100, eSortText},      {L"Datum", L"Date", 90, eSortDouble},
      {L"Status", L"State", 40, eSortText},   {L"Titel", L"Title", 10, eSortText}, {L"Inhalt", L"Content", 210, eSortText}};
  for (const auto& [german, english, width, sort] : columns)
    mList.iAddColumn(qsTemplateText(german, english).toStdWString(), width, sort,
                     sort == eSortInt ? LVCFMT_RIGHT : LVCFMT_LEFT);
  // One version cell and eight review cells fill columns 0 to 8. The date text is column 5 and its
  // number follows as cell 9. Fill adds the review class as cell 10, which is why one more column
  // is hidden here than in the latest list.
  mList.SetSortPos(5, 9);
  mList.SetHiddenCols(3);
  mList.SetSortColumn(5, false);
  connect(mpView->selectionModel(), &QItemSelectionModel::selectionChanged, this, [this] { UpdateButtons(); });
  Fill();
  // Unlike the latest list, the window stays open after this message.
  if (!mHistory.oAnyReview()) oErrorMsg(quillon_msg::kNoProcessReviewsFound);
  // Export starts disabled; the next selection change sets it through UpdateButtons.
  mButtons[kExportHistory]->setEnabled(false);
  return TRUE;
}

// Reloads the versions of the one file and lets mHistory choose which of them become rows. It
// passes 0 where the latest list passes its filter. It runs after opening, after the check box
// changes, and after a form or a deletion.
void CDlgFileIPRFVers::Fill() {
  FreeRpcIprfList(mpRecords);
  mList.DeleteAllItems();
  if (mpFileId == nullptr || !oRpcGetIprfList(rSession(), *mpFileId, 0, mpRecords)) {
    // mHistory hands out record pointers through pCurrent, and the array behind them has just been
    // freed. Filling it with nothing stops OpenForm from working on old records.
    mHistory.Fill(nullptr, 0, false);
    UpdateButtons();
    return;
  }
  mHistory.Fill(mpRecords->pItems(), mpRecords->miCount, mpHide->isChecked());
  // rvRows holds indexes into the full record array, and that index is what the row stores. If the
  // rows are 0 and 2, the second row carries 2, so pSelected still finds the right record when
  // versions are hidden.
  for (const int index : mHistory.rvRows()) {
    const SIprfRecord& r = mpRecords->pItems()[index];
    std::vector<std::wstring> cells = {std::to_wstring(r.miValue1)};
    for (std::wstring& cell : vReviewCells(r)) cells.push_back(std::move(cell));
    cells.push_back(sGetStrDblW(r.mdTime));
    cells.push_back(std::to_wstring(iReviewClass(r)));
    AddIndexedRow(mList, std::move(cells), static_cast<std::size_t>(index));
  }
  SortAndShow(mList, *mpView);
  UpdateButtons();
}

const SIprfRecord* CDlgFileIPRFVers::pSelected() const {
  const auto rows = vSelectedData(mList);
  return rows.size() == 1 && mpRecords != nullptr ? &mpRecords->pItems()[rows.front()] : nullptr;
}

void CDlgFileIPRFVers::UpdateButtons() {
  // With no row or several rows selected, mHistory gets null and decides the four record buttons
  // from that. Export depends on the selection count alone, so it also works for several rows.
  const CIprfHistory::SButtons buttons = mHistory.Buttons(pSelected());
  mButtons[kIprfNew]->setEnabled(buttons.moNewResponse);
  mButtons[kIprfRead]->setEnabled(buttons.moRead);
  mButtons[kIprfEdit]->setEnabled(buttons.moEdit);
  mButtons[kIprfDelete]->setEnabled(buttons.moDelete);
  mButtons[kExportHistory]->setEnabled(mList.uGetSelectedCount() >= 1);
}

// Opens the form for the selected record together with the current one from mHistory; if either is
// missing, nothing happens.
void CDlgFileIPRFVers::OpenForm(bool newResponse) {
  const SIprfRecord* selected = pSelected();
  const SIprfRecord* current = mHistory.pCurrent();
  if (selected == nullptr || current == nullptr) return;
  // A new response passes the highest entry number, an edit passes 0. Both records are read from
  // mpRecords, so Fill, which frees them, may only follow once DoModal has returned. The list is
  // reloaded whatever the user chose in the form.
  CDlgIPRF form(*selected, *current, newResponse ? mHistory.iHighestEntry() : 0, this);
  form.DoModal();
  Fill();
}

void CDlgFileIPRFVers::DeleteSelected() {
  const SIprfRecord* selected = pSelected();
  // The selection is tested first, so the question does not appear without a record.
  if (selected == nullptr || iErrorAsk(quillon_msg::kReallyWantDeteleSelectedIPRF) != IDYES) return;
  // Deletion goes through the save call and names the record by its three numbers and its time.
  // The values are taken before Fill frees the record. The reload then shows what the server
  // holds, whether or not the call succeeded.
  oRpcSaveIprf(rSession(), 1, selected->miNumber1, selected->miNumber2, selected->miNumber3, L"", selected->mdTime);
  Fill();
}

void CDlgFileIPRFVers::keyPressEvent(QKeyEvent* event) {
  if (!oListKey(event, mList, mpView, [this] { UpdateButtons(); })) CDialogVX::keyPressEvent(event);
}

// --- imports ---------------------------------------------------------------

CDlgIPRFImport::CDlgIPRFImport(CWnd* parent) : CDialogVX(540, 164, kDocDialogIcon, parent) {
  setWindowTitle(qsTemplateText(L"Importe von In-Process Reviews", L"Imports of In-Process Reviews"));
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(new QLabel(qsTemplateText(L"Liste aller IPRF-Importe:", L"List of all IPRF imports:"), this));
  auto* middle = new QHBoxLayout;
  mpView = pReportList(*this, mList, 1697, false);
  middle->addWidget(mpView, 1);
  QPushButton* import = pToolButton(*this, kImportImport, eButImport, quillon_msg::kImportIPRFs, mTips);
  import->hide();
  mpDelete = pToolButton(*this, kImportDelete, eButDelete, 0, mTips);
  middle->addLayout(pButtonColumn({import, mpDelete}));
  layout->addLayout(middle, 1);
  mpExport = pTextButton(*this, kImportExport, qsTemplateText(L"Export...", L"Export..."));
  layout->addLayout(pBottomRow(mpExport, pTextButton(*this, IDOK, qsToolText(fundel_msg::kClose))));
  // The Delete key calls the same method, so button and key share its checks and its question.
  connect(mpDelete, &QPushButton::clicked, this, [this] { DeleteSelected(); });
  connect(mpExport, &QPushButton::clicked, this, [this] { ExportList(*this, mList, rImportExport()); });
  connect(GetDlgItem(IDOK), SIGNAL(clicked()), this, SLOT(accept()));
  resize(520, 360);
}

CDlgIPRFImport::~CDlgIPRFImport() {
  // The view is deleted before mList, as in the two windows above, and the import array is freed
  // after it.
  delete mpView;
  FreeRpcIprfImports(mpImports);
}

BOOL CDlgIPRFImport::OnInitDialog() {
  CDialogVX::OnInitDialog();
  const std::tuple<const wchar_t*, const wchar_t*, DWORD, eSortType> columns[] = {
      {L"Code", L"Code", 150, eSortText}, {L"Datum", L"Date", 90, eSortDouble},
      {L"Bearbeiter", L"Editor", 140, eSortText}, {L"Anzahl", L"Count", 50, eSortInt}};
  for (const auto& [german, english, width, sort] : columns)
    mList.iAddColumn(qsTemplateText(german, english).toStdWString(), width, sort,
                     sort == eSortInt ? LVCFMT_RIGHT : LVCFMT_LEFT);
  // Four visible columns, 0 to 3, with the date text in column 1. Its raw number is the fifth cell
  // that Fill passes, cell 4.
  mList.SetSortPos(1, 4);
  mList.SetHiddenCols(2);
  mList.SetSortColumn(1, false);
  connect(mpView->selectionModel(), &QItemSelectionModel::selectionChanged, this, [this] { UpdateButtons(); });
  Fill();
  return TRUE;
}

// Replaces the import array and the rows together. A failed call shows no message and leaves the
// list empty; the buttons are updated in either case.
void CDlgIPRFImport::Fill() {
  FreeRpcIprfImports(mpImports);
  mList.DeleteAllItems();
  if (oRpcIprfImportList(rSession(), 0, mpImports)) {
    for (int i = 0; i < mpImports->miCount; ++i) {
      const SIprfImport& import = mpImports->pItems()[i];
      AddIndexedRow(mList,
                    {rpcmain::sTextOf(import.mpwText1), sIprfDateCell(import.mdTime), rpcmain::sTextOf(import.mpwText2),
                     std::to_wstring(import.miNumber), sGetStrDblW(import.mdTime)},
                    static_cast<std::size_t>(i));
    }
  }
  SortAndShow(mList, *mpView);
  UpdateButtons();
}

// Can be reached by key while the button is disabled, so it checks the selection itself before
// asking. Several imports can go at once.
void CDlgIPRFImport::DeleteSelected() {
  const auto rows = vSelectedData(mList);
  if (rows.empty() || mpImports == nullptr || iErrorAsk(quillon_msg::kReallyWantDeleteSelectedImports) != IDYES) return;
  std::vector<int> ids;
  // The rows give array indexes, which are turned into import ids while mpImports is still valid.
  // Fill replaces the array afterwards.
  for (const std::size_t index : rows) ids.push_back(mpImports->pItems()[index].miId);
  oDeleteIprfImports(ids, mpImports);
  Fill();
}

void CDlgIPRFImport::UpdateButtons() {
  const bool any = mList.uGetSelectedCount() >= 1;
  mpDelete->setEnabled(any);
  // Export needs the mbReviewWorkflowStatus right as well as a selected row.
  mpExport->setEnabled(any && rUserRights().mbReviewWorkflowStatus);
}

void CDlgIPRFImport::keyPressEvent(QKeyEvent* event) {
  // Only Delete without a modifier is taken here. Combined with one, the key goes on to oListKey
  // like any other.
  if (event->key() == Qt::Key_Delete && event->modifiers() == Qt::NoModifier) {
    DeleteSelected();
    return;
  }
  if (!oListKey(event, mList, mpView, [this] { UpdateButtons(); })) CDialogVX::keyPressEvent(event);
}

}  // namespace quillon
