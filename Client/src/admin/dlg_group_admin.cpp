// The user group administration dialog.
#include "quillon/admin/dlg_group_admin.h"

#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>

#include "dlg_server_admin_widgets.h"
#include "fenestra/list_view.h"
#include "fenestra/messages.h"
#include "quillon/admin/dlg_group_edit.h"
#include "quillon/admin/dlg_proj_open.h"
#include "quillon/admin/group_rules.h"
#include "quillon/base/globals.h"
#include "quillon/base/message_ids.h"
#include "quillon/base/session_snapshot.h"
#include "quillon/server/session_calls.h"
#include "rpcmain/free.h"

namespace {

constexpr int kGroupListId = 1298, kGroupNewId = 1004, kGroupEditId = 1061, kGroupDeleteId = 1136;
constexpr int kGroupProjectsId = 1007;
// Cell 7 is the hidden id behind the seven visible columns 0 to 6.
constexpr int kGroupNameCell = 0, kGroupDescriptionCell = 1, kGroupIdCell = 7;
constexpr COLORREF kGroupRightsColour = RGB(232, 240, 247), kGroupCountColour = RGB(234, 234, 234);
constexpr COLORREF kGroupMarkedColour = RGB(212, 233, 249);

// Makes an icon button that belongs to the dialog and is deleted with it. Its id is what pControl
// later finds it by.
QPushButton* pGroupButton(CDialogVX& dialog, int id, QStyle::StandardPixmap icon, const QRect& place) {
  auto* button = new QPushButton(&dialog);
  CWnd::SetDlgCtrlID(button, id);
  button->setIcon(dialog.style()->standardIcon(icon));
  button->setGeometry(dialog.MapDialogRect(place.x(), place.y(), place.width(), place.height()));
  button->setAutoDefault(false);
  return button;
}

}  // namespace

CDlgGroupAdmin::CDlgGroupAdmin(CWnd* parent) : CDialogVX(536, 41, 353, parent) {
  SetTemplateSize(467, 230);
  setWindowTitle(qAdminText(eGetUserLanguage() == eLangGerman ? L"Verwaltung der Benutzergruppen"
                                                                : L"Administration of Usergroups"));
  auto* label = new QLabel(qAdminText(eGetUserLanguage() == eLangGerman ? L"Benutzergruppen:" : L"Usergroups:"), this);
  label->setGeometry(MapDialogRect(7, 5, 100, 10));
  mpListView = pAdminListView(*this, mList, kGroupListId, QRect(7, 16, 423, 188));
  QPushButton* add = pGroupButton(*this, kGroupNewId, QStyle::SP_FileDialogNewFolder, QRect(436, 16, 24, 16));
  QPushButton* edit = pGroupButton(*this, kGroupEditId, QStyle::SP_FileDialogDetailedView, QRect(436, 36, 24, 16));
  QPushButton* remove = pGroupButton(*this, kGroupDeleteId, QStyle::SP_TrashIcon, QRect(436, 56, 24, 16));
  oInitStandardButtonITT(add, edit, remove, this, &mToolTip);
  auto* projects = new QPushButton(qAdminText(eGetUserLanguage() == eLangGerman ? L"Projekte..." : L"Projects..."), this);
  SetDlgCtrlID(projects, kGroupProjectsId);
  projects->setGeometry(MapDialogRect(7, 210, 60, 14));
  projects->setAutoDefault(false);
  pAdminCloseButton(*this, QRect(405, 210, 55, 14));
  connect(add, &QPushButton::clicked, this, [this] { OnNew(); });
  connect(edit, &QPushButton::clicked, this, [this] { OnEdit(); });
  connect(remove, &QPushButton::clicked, this, [this] { OnDelete(); });
  connect(projects, &QPushButton::clicked, this, [this] { OnProjects(); });
  // A double click and the button share OnEdit, which checks for a selection itself.
  connect(mpListView, &QAbstractItemView::doubleClicked, this, [this] { OnEdit(); });
  // The row buttons follow the selection of the view; code that rebuilds the rows sets them
  // itself.
  connect(mpListView->selectionModel(), &QItemSelectionModel::selectionChanged, this, [this] { EnableRowButtons(); });
}

// The view is deleted before the list it shows, which as a member would otherwise be gone before
// Qt deletes its child widgets.
CDlgGroupAdmin::~CDlgGroupAdmin() {
  delete mpListView;
  FreeGroups();
}

// Setting null afterwards allows repeated calls, as in the refresh and then the destructor.
void CDlgGroupAdmin::FreeGroups() {
  FreeRpcGroupList(mpGroups);
  mpGroups = nullptr;
}

BOOL CDlgGroupAdmin::OnInitDialog() {
  CDialogVX::OnInitDialog();
  mList.DeleteAllColumns();
  // Seven columns are added, while rows have eight texts; the last is the group id.
  mList.SetHiddenCols(1);
  mList.iAddColumn(sAdminMessage(quillon_msg::kName50716), 150, eSortText);
  mList.iAddColumn(sAdminMessage(quillon_msg::kDescription), 300, eSortText);
  mList.iAddColumn(sAdminMessage(quillon_msg::kRightsDocuments), 80, eSortText);
  mList.iAddColumn(sAdminMessage(quillon_msg::kRightsGraphics), 80, eSortText);
  mList.iAddColumn(sAdminMessage(quillon_msg::kRightsTOCs), 80, eSortText);
  // The two counts are sorted as numbers: as text, 10 would come before 9.
  mList.iAddColumn(sAdminMessage(quillon_msg::kUser), 45, eSortInt, LVCFMT_RIGHT);
  mList.iAddColumn(sAdminMessage(quillon_msg::kProjects), 55, eSortInt, LVCFMT_RIGHT);
  for (int column : {2, 3, 4}) mList.SetColumnColor(column, kGroupRightsColour);
  for (int column : {5, 6}) mList.SetColumnColor(column, kGroupCountColour);
  // Fills the rows and also disables the buttons that need a selected group.
  oRefreshGroupList(nullptr);
  CSizeableHelp& sizeable = rGetSizeable();
  sizeable.Init(this);
  sizeable.SetMinWindowSize(this, 0, 0);
  for (int id : {kGroupNewId, kGroupEditId, kGroupDeleteId}) sizeable.AddControl(pControl(id), 1);
  sizeable.AddControl(mpListView, 12);
  sizeable.AddControl(pControl(IDCANCEL), 3);
  sizeable.AddControl(pControl(kGroupProjectsId), 2);
  return TRUE;
}

// Stores the record, if there is one, and rebuilds the rows from the list that the same call
// returns. mpGroups is freed before the call, so the record must not point into it. The result
// tells whether a list could be read: it is also true when the store failed but the second call
// succeeded, so it is no proof that the record was stored.
bool CDlgGroupAdmin::oRefreshGroupList(const SGroupInput* record) {
  SAdminWaitCursor wait;
  mList.DeleteAllItems();
  FreeGroups();
  bool read = oRpcGroupList(rSession(), record, mpGroups);
  // After a failed store the list is read once more without the record, so that the cleared table
  // fills again. A failed plain read is not repeated.
  if (!read && record) {
    FreeGroups();
    read = oRpcGroupList(rSession(), nullptr, mpGroups);
  }
  for (std::int32_t i = 0; read && mpGroups && i < mpGroups->miCount; ++i) {
    const SGroup& group = mpGroups->pItems()[i];
    const int row = mList.AddItem(std::vector<std::wstring>{
        // The server's row: description, then the documents, graphics and TOCs levels.
        sAdminText(group.mpwName), sAdminText(group.mpwText2), sAdminText(group.mpwText3), sAdminText(group.mpwText4),
        sAdminText(group.mpwText5), std::to_wstring(group.miNumber1), std::to_wstring(group.miNumber2),
        std::to_wstring(group.miId)});
    // Marks the name, the description and the three rights; the two counts keep their column
    // colour.
    if (group.mbFlag)
      for (int column = 0; column <= 4; ++column) mList.SetCellColor(row, column, kGroupMarkedColour);
  }
  // From here on a row number says nothing about the index in mpGroups, which is why the other
  // methods read the id from the hidden cell.
  mList.SortAgain(0, true);
  mpListView->SyncFromList();
  // The rows are new and none is selected, so the buttons must not keep the state of the old
  // selection.
  for (int id : {kGroupDeleteId, kGroupEditId, kGroupProjectsId}) pControl(id)->setEnabled(false);
  return read;
}

// Gives the first selected row, or -1 if there is none; callers must test for that before they
// read a cell.
int CDlgGroupAdmin::iSelectedRow() const {
  std::vector<DWORD> rows;
  mList.GetSelectedItems(rows);
  return rows.empty() ? -1 : static_cast<int>(rows.front());
}

// The buttons for editing and for projects need a selected group; deletion also depends on the id
// of the group.
void CDlgGroupAdmin::EnableRowButtons() {
  const int row = iSelectedRow();
  const bool selected = row >= 0;
  // The test for a selection comes first, so that no cell is read and converted for row -1.
  pControl(kGroupDeleteId)->setEnabled(selected &&
                                       oGroupDeletable(std::stoi(mList.GetItemText(row, kGroupIdCell))));
  pControl(kGroupEditId)->setEnabled(selected);
  pControl(kGroupProjectsId)->setEnabled(selected);
}

// Serves both new and existing groups; id 0 means a new one, for which the dialog starts without
// group data. The order matters: the dialog works with mpGroups, which the refresh below frees, so
// the record is taken from the dialog before that.
void CDlgGroupAdmin::EditGroup(const std::wstring& name, const std::wstring& description, int id) {
  CDlgGroupEdit dialog(false, mpGroups);
  if (id != 0) dialog.SetGroup(name, description, id);
  if ((mfnRunGroupEdit ? mfnRunGroupEdit(dialog) : dialog.DoModal()) != IDOK) return;
  SGroupInput record{};
  dialog.GetGroupRecord(record);
  // Copied ahead of the refresh to find the group again by its name, since sorting can put it in
  // another row.
  const std::wstring stored = sAdminText(record.mpwName);
  if (oRefreshGroupList(&record)) mList.uSelectListEntry(stored, kGroupNameCell);
  // The member ids that came with the record are released here, after the server call has used
  // them, whether or not it succeeded.
  FreeRpcIntArray(record.mpMemberIds);
  mpListView->SyncFromList();
  // The refresh has disabled the row buttons, so they are set again for the group just selected.
  EnableRowButtons();
}

void CDlgGroupAdmin::OnNew() { EditGroup(L"", L"", 0); }

// Reads the values from the cells of the row and not from mpGroups, as the sorted rows do not
// match its order.
void CDlgGroupAdmin::OnEdit() {
  const int row = iSelectedRow();
  if (row < 0) return;
  EditGroup(mList.GetItemText(row, kGroupNameCell), mList.GetItemText(row, kGroupDescriptionCell),
            std::stoi(mList.GetItemText(row, kGroupIdCell)));
}

// The Delete key gets here without the button, so its enabled state is tested too; this keeps
// groups that must not be deleted from getting through.
void CDlgGroupAdmin::OnDelete() {
  const int row = iSelectedRow();
  if (!pControl(kGroupDeleteId)->isEnabled() || row < 0) return;
  if (iErrorAsk(quillon_msg::kReallyWantDeleteUsergroup, mList.GetItemText(row, kGroupNameCell)) != IDYES) return;
  // A record with the id and null texts stands for deletion. The result is not needed, because the
  // refresh rebuilds the rows and disables the buttons in either case.
  const SGroupInput record{std::stoi(mList.GetItemText(row, kGroupIdCell)), nullptr, nullptr, SUserRights{}, nullptr};
  oRefreshGroupList(&record);
}

// Opens the project dialog for the selected group. The group list is not read again afterwards, so
// its counts stay as they were.
void CDlgGroupAdmin::OnProjects() {
  const int row = iSelectedRow();
  if (row < 0) return;
  CDlgProjOpen dialog(static_cast<unsigned>(std::stoi(mList.GetItemText(row, kGroupIdCell))), this);
  dialog.muCaptionID = 50742;
  // A function that has been set takes the place of the modal run, just as mfnRunGroupEdit does
  // for the edit dialog.
  if (mfnRunProjects)
    mfnRunProjects(dialog);
  else
    dialog.DoModal();
}

// Delete without a modifier is taken here, before the shared list keys and the dialog see the
// event.
void CDlgGroupAdmin::keyPressEvent(QKeyEvent* event) {
  if (event->modifiers() == Qt::NoModifier && event->key() == Qt::Key_Delete) {
    OnDelete();
    return;
  }
  if (oAdminListKey(event, mList)) return;
  CDialogVX::keyPressEvent(event);
}
