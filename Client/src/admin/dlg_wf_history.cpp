// The workflow history dialog.
#include "quillon/admin/dlg_wf_history.h"

#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>

#include "fenestra/list_view.h"
#include "fenestra/messages.h"
#include "fenestra/shell_dialogs.h"
#include "fundel/date_formats.h"
#include "fundel/dates.h"
#include "fundel/messages.h"
#include "fundel/numbers.h"
#include "quillon/admin/wf_todo_core.h"
#include "quillon/admin/wf_types.h"
#include "quillon/base/globals.h"
#include "quillon/base/message_ids.h"
#include "quillon/base/session_snapshot.h"
#include "quillon/server/session_calls.h"
#include "quillon/server/workflow_calls.h"
#include "wf_widgets.h"

namespace {

constexpr int kHistoryListId = 1617, kAllUsersBoxId = 1702, kMoreId = 1620, kHistoryExportId = 1619;
constexpr int kSortKindId = 1622, kSortStepId = 1623, kDeleteId = 1624, kLoadedId = 1621;

}  // namespace

// The constructor creates the controls and wires their signals; texts that depend on rights and
// the column layout wait for OnInitDialog.
CDlgWfHistory::CDlgWfHistory(CWnd* parent) : CDialogVX(603, 157, 353, parent) {
  SetTemplateSize(430, 250);
  setWindowTitle(qWfText(eGetUserLanguage() == eLangGerman ? L"Workflow-Historie" : L"Workflow History"));
  auto button = [this](QAbstractButton* control, int id, QStyle::StandardPixmap icon, DWORD tip, int x, int y) {
    return pWfIconButton(*this, control, id, icon, tip, QRect(x, y, 24, 16));
  };
  auto* allUsers = button(new QCheckBox, kAllUsersBoxId, QStyle::SP_DirHomeIcon, 50864, 7, 7);
  connect(allUsers, &QAbstractButton::clicked, this, [this](bool checked) { OnAllUsers(checked); });
  int x = 40;
  for (const auto& [bit, id, icon, tip] : {std::tuple{1u, 1614, QStyle::SP_FileIcon, 50509u},
                                          std::tuple{2u, 1615, QStyle::SP_DriveCDIcon, 50651u},
                                          std::tuple{4u, 1616, QStyle::SP_FileDialogListView, 50810u}}) {
    auto* box = static_cast<QCheckBox*>(button(new QCheckBox, id, icon, tip, x, 7));
    // The init-capture copies the bit into the lambda, so a box still knows its own bit after the
    // loop has ended. The same bit is the key in mmapKindBoxes and the mask in guWfHistKinds.
    connect(box, &QAbstractButton::clicked, this, [this, bit = bit] { OnKindBox(bit); });
    mmapKindBoxes[bit] = box;
    x += 26;
  }
  connect(button(new QPushButton, kSortKindId, QStyle::SP_FileDialogDetailedView, 50796, 130, 226),
          &QAbstractButton::clicked, this, [this] { OnSortByKind(); });
  connect(button(new QPushButton, kSortStepId, QStyle::SP_ArrowDown, 50797, 156, 226), &QAbstractButton::clicked,
          this, [this] { OnSortByStep(); });
  connect(button(new QPushButton, kDeleteId, QStyle::SP_TrashIcon, 50842, 182, 226), &QAbstractButton::clicked, this,
          [this] { OnDelete(); });
  auto* loaded = new QLineEdit(this);
  SetDlgCtrlID(loaded, kLoadedId);
  loaded->setReadOnly(true);
  loaded->setGeometry(MapDialogRect(7, 227, 50, 14));
  connect(button(new QPushButton, kMoreId, QStyle::SP_ArrowForward, 50856, 60, 226), &QAbstractButton::clicked, this,
          [this] { oLoadPage(); });
  mpListView = pWfListWithButtons(*this, mList, kHistoryListId, QRect(7, 27, 416, 194), kHistoryExportId, 311, 227,
                                  msExportFile, muExportFormat);
  connect(mpListView->selectionModel(), &QItemSelectionModel::selectionChanged, this,
          [this] { pControl(kHistoryExportId)->setEnabled(mList.uGetSelectedCount() > 0); });
}

// The view is deleted in the body because mList, over which it was built, is a member and is
// destroyed right after the body ends.
CDlgWfHistory::~CDlgWfHistory() { delete mpListView; }

// Has to run before the dialog opens, since OnInitDialog hides the kind boxes and the delete
// button according to miObjKind. Kind 0 means no particular objects: the kind boxes then decide
// what is listed.
void CDlgWfHistory::SetObjects(const std::vector<std::uint32_t>& ids, int kind) {
  miObjKind = kind;
  mvuObjIds = ids;
}

BOOL CDlgWfHistory::OnInitDialog() {
  CDialogVX::OnInitDialog();
  const eLanguage language = eGetUserLanguage();
  pControl(kHistoryExportId)->setEnabled(false);
  moAllUsers = false;
  pControl(kDeleteId)->setVisible(oHasProjectAdministration(rUserRights()) && miObjKind == 0);
  if (miObjKind != 0) {
    for (const auto& [bit, box] : mmapKindBoxes) box->hide();
    pControl(kSortKindId)->setEnabled(false);
  } else {
    // guWfHistKinds is global and outlives the dialog, so the earlier choice comes back on
    // opening. It is passed through the rights before the boxes and the first request use it.
    guWfHistKinds = uWfHistoryKindsAllowed(guWfHistKinds, rUserRights());
    for (const auto& [bit, box] : mmapKindBoxes) {
      box->setChecked(guWfHistKinds & bit);
      // The cast to unsigned turns a negative level into a huge number: -1 becomes 4294967295,
      // fails the test below 6, and the box stays disabled.
      box->setEnabled(static_cast<std::uint32_t>(iWfRightsLevel(rUserRights(), bit)) < 6);
    }
    // With a single kind bit set the rows share one kind, so sorting by kind would have nothing to
    // separate. A mask of 3 or more bits, such as 1 and 2 together, keeps the button usable.
    if (guWfHistKinds == 1 || guWfHistKinds == 2 || guWfHistKinds == 4) pControl(kSortKindId)->setEnabled(false);
  }
  mList.DeleteAllColumns();
  // The five hidden cells follow the five shown columns and are filled in oLoadPage: numeric date,
  // step sort number, step text, kind number, kind text.
  mList.SetHiddenCols(5);
  mList.iAddColumn(sGetErrorTextW(language, quillon_msg::kActivity), 200, eSortText);
  mList.iAddColumn(sGetErrorTextW(language, quillon_msg::kDate), 90, eSortDouble);
  mList.iAddColumn(sGetErrorTextW(language, quillon_msg::kEditor), 100, eSortText);
  mList.iAddColumn(sGetErrorTextW(language, quillon_msg::kName50716), 200, eSortText);
  mList.iAddColumn(sGetErrorTextW(language, quillon_msg::kLanguage), 30, eSortText);
  // Column 1 shows a date formatted for the user, which would not sort in time order as text;
  // sorting it therefore reads the number in miDateCell.
  mList.SetSortPos(1, miDateCell);
  mList.SetSortColumn(1, false);
  CSizeableHelp& sizeable = rGetSizeable();
  sizeable.Init(this);
  sizeable.SetMinWindowSize(this, 0, 0);
  sizeable.AddControl(mpListView, 12);
  sizeable.AddControl(pControl(IDOK), 3);
  sizeable.AddControl(pControl(kHistoryExportId), 2);
  for (int id : {kSortKindId, kSortStepId, kDeleteId, kLoadedId, kMoreId}) sizeable.AddControl(pControl(id), 1);
  // oLoadPage also returns true for a page with no records, so the message needs a failed call as
  // well as an empty list.
  if (!oLoadPage() && mPaging.muLoaded == 0) oErrorMsg(quillon_msg::kNoWorkflowHistoryFound);
  // Step and kind appear in the rows as images in columns 0 and 3. These two hidden cells hold
  // their words, and keyPressEvent hands the vector to WfListKey.
  mvExportHidden = {SExportHidden(static_cast<DWORD>(miStepTextCell), sGetErrorTextW(language, quillon_msg::kWorkflowEvent), 100),
                    SExportHidden(static_cast<DWORD>(miKindTextCell), sGetErrorTextW(language, quillon_msg::kDocGrphTOC), 60)};
  return TRUE;
}

void CDlgWfHistory::ShowLoaded() {
  static_cast<QLineEdit*>(pControl(kLoadedId))->setText(QString::number(mPaging.muLoaded));
  pControl(kMoreId)->setEnabled(mPaging.moMorePages);
}

// Appends one page to the rows already listed. mPaging remembers where to go on, so a caller that
// wants the first page has to restart the paging and empty the list beforehand.
bool CDlgWfHistory::oLoadPage() {
  const SWfHistoryRequest request =
      mPaging.NextPage(moAllUsers, rSession().miUserId, static_cast<std::uint32_t>(miObjKind), mvuObjIds);
  SWfHistoryList* list = nullptr;
  // A call that succeeds but delivers no list is treated like a failed one, because the loop below
  // dereferences the pointer.
  if (!oRpcGetWfHistory(rSession(), request.iUserId, request.uKinds, request.vuObjectIds, request.iPageSize,
                        request.iKey, list) ||
      list == nullptr) {
    mPaging.PageFailed();
    ShowLoaded();
    return false;
  }
  const eLanguage language = eGetUserLanguage();
  for (std::int32_t i = 0; i < list->miCount; ++i) {
    const SWfHistory& record = list->pItems()[i];
    const SWfStepShown step = WfStepShown(record.miNumber5);
    const SWfKindShown kind = WfKindShown(record.miNumber2);
    // As an unsigned value a negative language number also fails the limit of 7, so the table is
    // indexed with 0 to 6 at most. Records of kind 4 show no language.
    const auto languageIndex = static_cast<std::uint32_t>(record.miNumber4);
    const std::wstring shortLanguage =
        record.miNumber2 == 4 || languageIndex >= 7 || !gppcLangShortW[languageIndex] ? L"" : gppcLangShortW[languageIndex];
    // The order of the cells has to match the columns set up in OnInitDialog: indexes 0 to 4 are
    // shown, 5 to 9 are the hidden ones.
    const int row = mList.AddItem(std::vector<std::wstring>{
        sWfText(record.mpwText1), sGetDateLocW(record.mdTime, 2), sWfText(record.mpwText2), sWfText(record.mpwText3),
        shortLanguage, sGetStrDblW(record.mdTime), std::to_wstring(step.iSortNumber), step.pcText,
        std::to_wstring(kind.iKindNumber), kind.uTextId ? sGetErrorTextW(language, MsgId{kind.uTextId}) : L""});
    mList.SetItemImage(row, 0, step.iImage);
    mList.SetItemImage(row, 3, kind.iImage);
  }
  // The number of the last record becomes the key from which paging continues, so it must be read
  // before the list is freed. An empty page passes 0.
  mPaging.PageLoaded(static_cast<std::uint32_t>(list->miCount),
                     list->miCount > 0 ? list->pItems()[list->miCount - 1].miNumber1 : 0);
  FreeRpcWfHistory(list);
  // New rows are added at the end, so the current sort is applied again across the pages loaded so
  // far. The view is brought in line only after that.
  mList.SortAgain(mList.uGetSortCol(), mList.oGetSortAscending());
  mpListView->SyncFromList();
  ShowLoaded();
  pControl(kHistoryExportId)->setEnabled(mList.uGetSelectedCount() > 0);
  return true;
}

// Starts over from the first page. If no objects are set and no kind box is checked, the server is
// not asked and the list stays empty.
void CDlgWfHistory::Reload() {
  mPaging.Restart();
  mList.DeleteAllItems();
  const std::uint32_t kinds = miObjKind != 0 ? static_cast<std::uint32_t>(miObjKind) : guWfHistKinds;
  if (kinds != 0) {
    oLoadPage();
    return;
  }
  // This path skips oLoadPage, which would otherwise refresh the view and the counter.
  mpListView->SyncFromList();
  ShowLoaded();
}

void CDlgWfHistory::OnAllUsers(bool checked) {
  moAllUsers = checked;
  // setChecked does not emit clicked, so setting the box here cannot call this method again.
  static_cast<QCheckBox*>(pControl(kAllUsersBoxId))->setChecked(checked);
  mPaging.Restart();
  mList.DeleteAllItems();
  oLoadPage();
}

void CDlgWfHistory::OnKindBox(std::uint32_t bit) {
  // Exclusive or flips just this kind: with mask 3, bit 2 gives 1, and the next click gives 3
  // again. The box is then set from the mask so that the two cannot drift apart.
  guWfHistKinds ^= bit;
  mmapKindBoxes[bit]->setChecked(guWfHistKinds & bit);
  Reload();
}

void CDlgWfHistory::OnSortByKind() {
  mList.Sort(static_cast<DWORD>(miKindCell), TRUE);
  mpListView->SyncFromList();
  mpListView->setFocus();
}

void CDlgWfHistory::OnSortByStep() {
  mList.Sort(static_cast<DWORD>(miStepSortCell), TRUE);
  mpListView->SyncFromList();
  mpListView->setFocus();
}

void CDlgWfHistory::OnDelete() {
  CDlgCalendar calendar(eGetUserLanguage(), 50466, 50465, 157, this);
  if (calendar.DoModal() == 1) oDeleteUpTo(calendar.dGetDate());
}

bool CDlgWfHistory::oDeleteUpTo(double oleDate) {
  // A date later than now covers the complete history, hence the extra question. Any answer but
  // yes returns before the server is called.
  if (oleDate > dGetNowUTC() && iErrorAsk(quillon_msg::kReallyWantDeleteWholeWorkflow) != IDYES) return false;
  const SWfHistoryRequest request = WfHistoryDeleteRequest(oleDate);
  SWfHistoryList* list = nullptr;
  // Deleting uses the same server call as reading; the request from WfHistoryDeleteRequest makes
  // the difference.
  const bool deleted = oRpcGetWfHistory(rSession(), request.iUserId, request.uKinds, request.vuObjectIds,
                                        request.iPageSize, request.iKey, list);
  FreeRpcWfHistory(list);
  // After a failed call the rows stay as they were.
  if (deleted) Reload();
  return deleted;
}

void CDlgWfHistory::keyPressEvent(QKeyEvent* event) {
  // The list's keys are tried first, and the base class sees just the events that WfListKey
  // reports as None.
  const eWfListKey key = WfListKey(event, mList, mpListView, &mvExportHidden);
  if (key == eWfListKey::SelectedAll) pControl(kHistoryExportId)->setEnabled(mList.GetItemCount() > 0);
  if (key == eWfListKey::None) CDialogVX::keyPressEvent(event);
}
