// The open-activities dialog.
#include "quillon/admin/dlg_wf_todo.h"

#include <QKeyEvent>

#include <algorithm>
#include <set>

#include "fenestra/list_view.h"
#include "wf_widgets.h"
#include "fenestra/messages.h"
#include "fundel/date_formats.h"
#include "fundel/messages.h"
#include "fundel/numbers.h"
#include "quillon/admin/wf_types.h"
#include "quillon/base/session_snapshot.h"
#include "quillon/list/doc_list_ctrl.h"
#include "quillon/list/list_panes.h"

#include "fenestra/message_ids.h"
#include "quillon/base/globals.h"
#include "quillon/base/message_ids.h"
#include "quillon/base/not_built.h"
#include "quillon/server/call_context.h"
#include "quillon/server/session_calls.h"
#include "quillon/server/workflow_calls.h"
#include "quillon/tools/dlg_selection.h"

namespace {

constexpr int kTodoListId = 1318, kAllUsersId = 1117, kRefreshId = 1050, kExportId = 1324;
constexpr int kSortSelectionId = 1053, kSortCheckOutId = 1052, kMarkListId = 1051, kMarkAnyId = 1047;

// Ties a button to the workflow step it sends, so that the constructor can create and connect the
// step buttons in one loop.
struct SStepButton {
  int iId, iStep;
  DWORD uTip;
  QStyle::StandardPixmap eIcon;
};
constexpr SStepButton kStepButtons[] = {
    {1044, eWfStepAccept, 50848, QStyle::SP_DialogYesButton},
    {1048, eWfStepReturn, 50857, QStyle::SP_ArrowBack},
    {1049, eWfStepFinish, 50859, QStyle::SP_DialogApplyButton},
    {1043, eWfStepAbort, 50847, QStyle::SP_DialogDiscardButton},
    {1054, eWfStepSuspend, 50862, QStyle::SP_MediaPause},
    {1045, eWfStepResume, 50849, QStyle::SP_MediaPlay},
    {1046, eWfStepCancel, 50850, QStyle::SP_BrowserStop},
};


// The client's selection dialog over the users; the title is its message 50830.
bool oChooseInSelectionDialog(const std::wstring&, const std::wstring& prompt,
                              const std::vector<std::pair<int, std::wstring>>& users, int preset, int& chosen) {
  std::vector<SClientIdName> items;
  for (const auto& [id, name] : users) items.push_back({id, name});
  SIdNameList* list = MakeRpcIdNameArray(items);
  // The guard is declared before the dialog and so is destroyed after it: the list the dialog was
  // given stays valid for the dialog's whole life and is freed on both returns.
  DeleteRpcIdNameList guard(list);
  CDlgSelection dialog(quillon_msg::kAssignActivity, prompt, 0, list, preset);
  // On cancel, chosen is left untouched and the caller sees false.
  if (dialog.DoModal() != IDOK) return false;
  chosen = dialog.iGetSelection();
  return true;
}

// The static is created on first use, so the chooser can be read or replaced at any time without
// depending on the order in which globals are initialized.
WfUserChooser& rChooser() {
  static WfUserChooser chooser = oChooseInSelectionDialog;
  return chooser;
}

}  // namespace

// Replaces the way OnAccept asks for a user. With an empty chooser OnAccept returns before sending
// anything.
void SetWfUserChooser(WfUserChooser chooser) { rChooser() = std::move(chooser); }

CDlgWfTodo::CDlgWfTodo(CWnd* parent) : CDialogVX(604, 126, 353, parent) {
  SetTemplateSize(430, 250);
  const eLanguage language = eGetUserLanguage();
  setWindowTitle(qWfText(language == eLangGerman ? L"Offene Aktivit\u00e4ten" : L"Open Activities"));
  auto iconButton = [this](int id, QStyle::StandardPixmap icon, DWORD tip, int x, int y, QAbstractButton* button) {
    return pWfIconButton(*this, button, id, icon, tip, QRect(x, y, 18, 16));
  };
  // The kinds are the values 1, 2 and 4 that guWfTodoKind holds. Unlike the boxes of the history
  // dialog they are radio buttons, as one kind is listed at a time.
  int x = 7;
  for (const auto& [kind, icon, tip] : {std::tuple{1u, QStyle::SP_FileIcon, 50509u},
                                       std::tuple{2u, QStyle::SP_DriveCDIcon, 50651u},
                                       std::tuple{4u, QStyle::SP_FileDialogListView, 50810u}}) {
    auto* radio = new QRadioButton;
    iconButton(kind == 1 ? 1352 : kind == 2 ? 1353 : 1354, icon, tip, x, 7, radio);
    radio->setGeometry(MapDialogRect(x, 7, 24, 16));
    connect(radio, &QRadioButton::clicked, this, [this, kind = kind] { OnKind(kind); });
    mmapKindButtons[kind] = radio;
    x += 26;
  }
  mpAllUsers = new QCheckBox;
  iconButton(kAllUsersId, QStyle::SP_DirHomeIcon, 50864, x + 4, 7, mpAllUsers);
  mpAllUsers->setGeometry(MapDialogRect(x + 4, 7, 26, 16));
  connect(mpAllUsers, &QCheckBox::clicked, this, [this](bool checked) { OnAllUsers(checked); });
  // The tip number is 0 because this tooltip comes from another message table and is set
  // separately on the next line.
  auto* refresh = iconButton(kRefreshId, QStyle::SP_BrowserReload, 0, x + 34, 7, new QPushButton);
  refresh->setToolTip(qWfText(sGetErrorTextW(language, fenestra_msg::kRefreshF5)));
  connect(refresh, &QAbstractButton::clicked, this, [this] { OnRefresh(); });
  x = 7;
  for (const SStepButton& step : kStepButtons) {
    auto* button = iconButton(step.iId, step.eIcon, step.uTip, x, 226, new QPushButton);
    x += 20;
    // Accepting has a handler of its own because it may first have to ask which user gets the
    // activity. The other steps share OnStep and differ in the captured step number.
    if (step.iStep == eWfStepAccept)
      connect(button, &QAbstractButton::clicked, this, [this] { OnAccept(); });
    else
      connect(button, &QAbstractButton::clicked, this, [this, s = step.iStep] { OnStep(s); });
  }
  x += 8;
  for (const auto& [id, icon, tip] : {std::tuple{kSortSelectionId, QStyle::SP_ArrowDown, 50795u},
                                     std::tuple{kSortCheckOutId, QStyle::SP_ArrowUp, 50793u},
                                     std::tuple{kMarkListId, QStyle::SP_FileLinkIcon, 50788u},
                                     std::tuple{kMarkAnyId, QStyle::SP_DialogResetButton, 50705u}}) {
    auto* button = iconButton(id, icon, tip, x, 226, new QPushButton);
    x += 20;
    connect(button, &QAbstractButton::clicked, this, [this, id = id] {
      if (id == kSortSelectionId) OnSortBySelection();
      if (id == kSortCheckOutId) OnSortByCheckOut();
      if (id == kMarkAnyId) OnMarkAnyState();
      if (id == kMarkListId) MarkInMainList();
    });
  }
  mpListView = pWfListWithButtons(*this, mList, kTodoListId, QRect(7, 27, 416, 194), kExportId, 311, 227, msExportFile,
                                  muExportFormat);
  // Changes of the selection made in the view end up here; code that changes the selection through
  // mList calls UpdateButtons itself.
  connect(mpListView->selectionModel(), &QItemSelectionModel::selectionChanged, this, [this] { UpdateButtons(); });
}

// The view goes first: a selection change from it would run UpdateButtons, which reads the records
// in mpTodos.
CDlgWfTodo::~CDlgWfTodo() {
  delete mpListView;
  FreeRpcTodoList(mpTodos);
}

// Gives null if the control does not exist or is not a QPushButton, so it cannot be used for the
// radio buttons or the all-users box.
QPushButton* CDlgWfTodo::pButton(int id) const { return qobject_cast<QPushButton*>(GetDlgItem(id)); }

// Call it before the dialog opens. OnInitDialog uses the kind to decide which list to show and the
// ids to select the matching rows once they are loaded.
void CDlgWfTodo::SetObjects(const std::vector<std::uint32_t>& ids, int kind) {
  mvuReselEntries.clear();
  miObjKind = kind;
  mvuReselObjects = ids;
  moPreset = true;
}

BOOL CDlgWfTodo::OnInitDialog() {
  CDialogVX::OnInitDialog();
  // oLoad looks up state names in this vector, so it is filled before oBuildList runs.
  mvsStateNames = vWfStateNames(eGetUserLanguage());
  pButton(kExportId)->setEnabled(false);
  // A negative rights level becomes a huge unsigned number and disables the kind, just like a
  // level of 6 or more.
  for (const auto& [kind, radio] : mmapKindButtons)
    radio->setEnabled(static_cast<std::uint32_t>(iWfRightsLevel(rUserRights(), kind)) < 6);
  moAllUsers = false;
  // The kind must be settled before the radio button is checked and the list is built, since both
  // follow guWfTodoKind.
  guWfTodoKind = uWfTodoKindAtOpening(guWfTodoKind, moPreset, static_cast<std::uint32_t>(miObjKind), rUserRights());
  if (auto radio = mmapKindButtons.find(guWfTodoKind); radio != mmapKindButtons.end()) radio->second->setChecked(true);
  CSizeableHelp& sizeable = rGetSizeable();
  sizeable.Init(this);
  sizeable.SetMinWindowSize(this, 0, 0);
  sizeable.AddControl(mpListView, 12);
  sizeable.AddControl(pButton(IDOK), 3);
  sizeable.AddControl(pButton(kExportId), 3);
  for (int id : {kSortSelectionId, kSortCheckOutId, kMarkListId, kMarkAnyId, 1044, 1048, 1049, 1043, 1054, 1045, 1046})
    sizeable.AddControl(GetDlgItem(id), 2);
  // If the first load fails the dialog is cancelled at once instead of showing an empty list.
  if (!oBuildList()) {
    OnCancel();
    return TRUE;
  }
  // The ids are object numbers, so several rows are selected when an object has several
  // activities.
  if (!mvuReselObjects.empty()) SelectAgain(mvuReselObjects, true, false);
  return TRUE;
}

// The shown columns depend on the kind and on moAllUsers, so a change of either has to come
// through here and not just through oLoad. The positions of the hidden cells move along with the
// columns.
bool CDlgWfTodo::oBuildList() {
  const eLanguage language = eGetUserLanguage();
  mList.DeleteAllColumns();
  const bool tocs = guWfTodoKind == 4;
  struct SColumn {
    DWORD uText, uWidth;
    eSortType eType;
    int iFormat;
    bool oShown;
  };
  // oLoad pushes its cells under the same conditions and in this order; a column added or moved
  // here needs the same change there.
  const SColumn columns[] = {
      {50716, 200, eSortText, LVCFMT_LEFT, true},     {50658, 65, eSortText, LVCFMT_LEFT, !tocs},
      {50687, 30, eSortText, LVCFMT_LEFT, !tocs},     {50489, 90, eSortDouble, LVCFMT_LEFT, true},
      {50834, 40, eSortInt, LVCFMT_RIGHT, !tocs},     {50445, 100, eSortText, LVCFMT_LEFT, true},
      {50861, 80, eSortText, LVCFMT_LEFT, true},      {50534, 100, eSortText, LVCFMT_LEFT, moAllUsers},
      {50865, 100, eSortText, LVCFMT_LEFT, moAllUsers},
  };
  int dateColumn = 0;
  for (const SColumn& column : columns) {
    if (!column.oShown) continue;
    const int index = mList.iAddColumn(sGetErrorTextW(language, MsgId{column.uText}), column.uWidth, column.eType, column.iFormat);
    if (column.uText == 50489) dateColumn = index;
  }
  // Taken before the hidden columns are declared, this is the number of shown ones. Kind 1 without
  // all users shows 7, so the date is cell 7, the record index 8, the check-out status 9 and the
  // selection mark 10. Kind 4 shows 4, and the hidden cells start at 4.
  miDateCell = static_cast<int>(mList.uGetCols());
  miIndexCell = miDateCell + 1;
  miCheckOutCell = miDateCell + 2;
  miSelectionCell = miDateCell + 3;
  mList.SetHiddenCols(4);
  // The shown date is formatted text; sorting that column uses the number in miDateCell. The
  // column is index 3 normally and 1 for kind 4.
  mList.SetSortPos(static_cast<DWORD>(dateColumn), miDateCell);
  return oLoad();
}

// Replaces the records and the rows together, because the rows refer to the records by index.
// References obtained from rRecord are invalid afterwards.
bool CDlgWfTodo::oLoad() {
  FreeRpcTodoList(mpTodos);
  mList.DeleteAllItems();
  const bool loaded = oRpcGetTodoList(rSession(), guWfTodoKind, mpTodos);
  // The list has no rows at this point, so UpdateButtons sees an empty selection and touches no
  // record.
  UpdateButtons();
  if (!loaded) {
    // The rows are gone from mList already; the view has to show that even though the load failed.
    mpListView->SyncFromList();
    return false;
  }
  const bool tocs = guWfTodoKind == 4;
  for (std::int32_t i = 0; i < mpTodos->miCount; ++i) {
    const SWfTodoView todo = WfTodoView(mpTodos->pItems()[i]);
    // Skipped records make row numbers differ from record indexes. If records 0 and 1 are not
    // listed, record 2 lands in row 0, which is why its index is kept in a hidden cell.
    if (!oWfTodoListed(todo.iOwner, rSession().miUserId, moAllUsers)) continue;
    const int status = tocs ? 0 : iWfCheckOutStatus(todo, rSession().miUserId);
    std::vector<std::wstring> cells{sWfText(todo.pcObjectName)};
    if (!tocs) {
      cells.push_back(sWfText(todo.pcFolder));
      // The range test comes first, so the table is not read beyond index 6; a null entry gives an
      // empty cell.
      cells.push_back(todo.uLanguage < 7 && gppcLangShortW[todo.uLanguage] ? gppcLangShortW[todo.uLanguage] : L"");
    }
    cells.push_back(sGetDateLocW(todo.dDate, 2));
    if (!tocs) cells.push_back(std::to_wstring(todo.iVersion));
    cells.push_back(sWfText(todo.pcActivity));
    cells.push_back(sWfStateName(mvsStateNames, todo.iState));
    if (moAllUsers) {
      cells.push_back(sWfText(todo.pcEditor));
      cells.push_back(sWfText(todo.pcGroup));
    }
    cells.push_back(sGetStrDblW(todo.dDate));
    cells.push_back(std::to_wstring(i));
    cells.push_back(std::to_wstring(status));
    // A placeholder that OnSortBySelection overwrites before it sorts by this cell.
    cells.push_back(L"0");
    const int row = mList.AddItem(cells);
    // The status serves both as the image number and, through its hidden cell, as the key for
    // sorting by check-out. Kind 4 has 0 throughout.
    mList.SetItemImage(row, 0, status);
  }
  // Sorting moves whole rows, so the index cell stays with its record.
  mList.Sort(0, TRUE);
  mpListView->SyncFromList();
  return true;
}

// The row must exist. The index comes from the row's hidden cell and not from the row number,
// which keeps the lookup right after sorting and filtering. The reference lasts until the next
// oLoad.
const STodo& CDlgWfTodo::rRecord(int row) const {
  return mpTodos->pItems()[std::stoi(mList.GetItemText(row, miIndexCell))];
}

std::vector<int> CDlgWfTodo::vSelectedRows() const {
  std::vector<int> rows;
  for (int row = 0; row < mList.GetItemCount(); ++row)
    if (mList.oIsSelected(row)) rows.push_back(row);
  return rows;
}

// Works out the button states from the whole selection. Call it after any change to the rows or to
// the selection in mList.
void CDlgWfTodo::UpdateButtons() {
  std::vector<SWfTodoSelected> selected;
  for (int row : vSelectedRows()) {
    const SWfTodoView todo = WfTodoView(rRecord(row));
    // The check-out status is read back from the cell in which oLoad stored it; the group counts
    // as present when its name is not empty.
    selected.push_back({std::stoi(mList.GetItemText(row, miCheckOutCell)), todo.iOwner, todo.iState,
                        todo.pcGroup != nullptr && todo.pcGroup[0] != 0});
  }
  const SWfTodoButtons b =
      WfTodoButtons(selected, rSession().miUserId, moAllUsers, oHasProjectAdministration(rUserRights()), guWfTodoKind);
  const std::pair<int, bool> states[] = {
      {1044, b.oAccept},          {1048, b.oReturn},          {1049, b.oFinish},       {1043, b.oAbort},
      {1054, b.oSuspend},         {1045, b.oResume},          {kExportId, b.oExport},  {1046, b.oCancelWorkflow},
      {kSortSelectionId, b.oSortBySelection}, {kMarkListId, b.oMarkInList}, {kMarkAnyId, b.oMarkAnyState}};
  // The sort by check-out is not in this table, so its button keeps its state whatever is
  // selected.
  for (const auto& [id, enabled] : states)
    if (QWidget* button = GetDlgItem(id)) button->setEnabled(enabled);
}

// Sends one step for the selected rows, reloads if at least one call succeeded, and selects the
// affected rows again. A failed row does not stop the ones after it.
void CDlgWfTodo::OnStep(int step) {
  mvuReselEntries.clear();
  mvuReselObjects.clear();
  // Abort and finish remember the object's number, miNumber2; the other steps remember the entry's
  // own number, miNumber1. SelectAgain gets the same flag, so it compares like with like.
  const bool byObject = step == eWfStepAbort || step == eWfStepFinish;
  bool anySent = false;
  for (int row : vSelectedRows()) {
    const STodo& todo = rRecord(row);
    (byObject ? mvuReselObjects : mvuReselEntries).push_back(static_cast<std::uint32_t>(byObject ? todo.miNumber2 : todo.miNumber1));
    // The |= makes the call for every row; a short-circuiting || would stop sending after the
    // first success.
    anySent |= oRpcAssignActivity(rSession(), rSession().miUserId, guWfTodoKind, todo.miNumber2, todo.miNumber1, step);
  }
  if (anySent) {
    moChanged = true;
    // Reloading has to wait until the loop is done, because it frees the records that the loop
    // reads.
    oLoad();
  }
  // After cancelling, nothing is selected again.
  if (step != eWfStepCancel) SelectAgain(byObject ? mvuReselObjects : mvuReselEntries, byObject, false);
}

// Assigns the selected activities to the current user. An administrator who is viewing all users
// picks the receiver from the group's members instead.
void CDlgWfTodo::OnAccept() {
  const std::vector<int> rows = vSelectedRows();
  int user = rSession().miUserId;
  if (moAllUsers && oHasProjectAdministration(rUserRights()) && !rows.empty()) {
    const std::int32_t group = rRecord(rows.front()).miNumber12;
    // One user list is fetched for the whole selection, so the rows must share a group. Groups 5,
    // 5 and 7 end in the message, and nothing is sent.
    for (int row : rows)
      if (rRecord(row).miNumber12 != group) {
        oErrorMsg(quillon_msg::kSelectEntriesAssignedSameGroup);
        return;
      }
    SIdNameList* users = nullptr;
    if (!oRpcGetGroupUsers(rSession(), group, users)) return;
    std::vector<std::pair<int, std::wstring>> choices;
    for (std::int32_t i = 0; i < users->miCount; ++i)
      choices.emplace_back(users->pItems()[i].miId, sWfText(users->pItems()[i].mpwName));
    // The names were copied into choices above, so the server's list can go before the chooser
    // opens.
    FreeRpcIdNameList(users);
    const eLanguage language = eGetUserLanguage();
    const std::wstring prompt = sGetErrorTextW(language, quillon_msg::kUserGroup, sWfText(rRecord(rows.front()).mpwText4));
    if (!rChooser()) return;
    // If the chooser returns false the method ends with no activity sent and the selection
    // unchanged.
    if (!rChooser()(sGetErrorTextW(language, quillon_msg::kAssignActivity), prompt, choices, rSession().miUserId, user)) return;
  }
  mvuReselEntries.clear();
  mvuReselObjects.clear();
  bool anySent = false;
  for (int row : rows) {
    const STodo& todo = rRecord(row);
    mvuReselEntries.push_back(static_cast<std::uint32_t>(todo.miNumber1));
    anySent |= oRpcAssignActivity(rSession(), user, guWfTodoKind, todo.miNumber2, todo.miNumber1, eWfStepAccept);
  }
  if (anySent) {
    moChanged = true;
    // As in OnStep, the records are freed here, so this stands behind the loop.
    oLoad();
  }
  SelectAgain(mvuReselEntries, false, false);
}

// Selects the rows whose object or entry number is among the ids. Ids that are no longer listed
// are ignored. Without deselectOthers the rows already selected stay selected, so the hits are
// added to them.
void CDlgWfTodo::SelectAgain(const std::vector<std::uint32_t>& ids, bool byObject, bool deselectOthers) {
  const std::set<std::uint32_t> wanted(ids.begin(), ids.end());
  int first = -1;
  for (int row = 0; row < mList.GetItemCount(); ++row) {
    const STodo& todo = rRecord(row);
    const bool hit = wanted.count(static_cast<std::uint32_t>(byObject ? todo.miNumber2 : todo.miNumber1)) != 0;
    if (hit || deselectOthers) mList.SetItemSelected(row, hit);
    if (hit && first < 0) first = row;
  }
  // The focus goes to the topmost hit; without a hit it is left where it was.
  if (first >= 0) mList.SetFocusedItem(first);
  mpListView->SyncFromList();
  UpdateButtons();
  mpListView->setFocus();
}

void CDlgWfTodo::OnAllUsers(bool checked) {
  moAllUsers = checked;
  mpAllUsers->setChecked(checked);
  std::vector<std::uint32_t> entries;
  // The numbers are collected before oBuildList, which frees the records and empties the rows they
  // are read from.
  for (int row : vSelectedRows()) entries.push_back(static_cast<std::uint32_t>(rRecord(row).miNumber1));
  oBuildList();
  SelectAgain(entries, false, false);
}

void CDlgWfTodo::OnKind(std::uint32_t kind) {
  // Kind 4 has fewer columns than kinds 1 and 2, so a remembered sort column could mean a
  // different column or none. Going from 1 to 2 keeps the sorting.
  if ((kind == 4) != (guWfTodoKind == 4)) mList.ResetSortColumn();
  guWfTodoKind = kind;
  if (auto radio = mmapKindButtons.find(kind); radio != mmapKindButtons.end()) radio->second->setChecked(true);
  mvuReselEntries.clear();
  mvuReselObjects.clear();
  oBuildList();
}

// Remembers objects instead of entries, so an object stays selected even if its activity has
// another entry number after the reload.
void CDlgWfTodo::OnRefresh() {
  std::vector<std::uint32_t> objects;
  for (int row : vSelectedRows()) objects.push_back(static_cast<std::uint32_t>(rRecord(row).miNumber2));
  oBuildList();
  SelectAgain(objects, true, false);
}

// Extends the selection to the other listed activities of the same objects, whatever their state.
// It works on the loaded rows and does not ask the server.
void CDlgWfTodo::OnMarkAnyState() {
  std::vector<std::uint32_t> objects;
  for (int row : vSelectedRows()) objects.push_back(static_cast<std::uint32_t>(rRecord(row).miNumber2));
  SelectAgain(objects, true, true);
}

void CDlgWfTodo::MarkInMainList() {
  // The argument is true for kind 1 and false for kinds 2 and 4; if there is no such list, nothing
  // happens.
  CDocumListCtrl* list = rGetListPanes().pMainList(guWfTodoKind == 1);
  if (!list) return;
  // Numbers left from an earlier marking would otherwise be selected as well.
  list->ClearSelectIDs();
  for (int row : vSelectedRows()) list->AddSelectID(rRecord(row).miNumber2);
  list->SelectIDs(true);
  mpListView->setFocus();
}

void CDlgWfTodo::OnSortByCheckOut() {
  mList.Sort(static_cast<DWORD>(miCheckOutCell), FALSE);
  mpListView->SyncFromList();
}

void CDlgWfTodo::OnSortBySelection() {
  // Sorting works on cell texts, so the current selection is first written as 1 or 0 into the
  // hidden cell. The marks are not kept up to date afterwards; they are rewritten on the next
  // call.
  for (int row = 0; row < mList.GetItemCount(); ++row)
    mList.SetItemText(row, miSelectionCell, mList.oIsSelected(row) ? L"1" : L"0");
  mList.Sort(static_cast<DWORD>(miSelectionCell), FALSE);
  mList.SetTopItem(0);
  mpListView->SyncFromList();
  mpListView->setFocus();
}

void CDlgWfTodo::keyPressEvent(QKeyEvent* event) {
  const eWfListKey key = WfListKey(event, mList, mpListView);
  if (key == eWfListKey::SelectedAll) UpdateButtons();
  if (key != eWfListKey::None) return;
  // F5 is tested after the list's own keys, and it refreshes without reaching the base class.
  if (event->key() == Qt::Key_F5) {
    OnRefresh();
    return;
  }
  CDialogVX::keyPressEvent(event);
}
