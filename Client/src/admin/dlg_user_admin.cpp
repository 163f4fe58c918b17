// The user administration dialog.
#include "quillon/admin/dlg_user_admin.h"

#include <QLabel>
#include <QPushButton>

#include "dlg_server_admin_widgets.h"
#include "fenestra/list_view.h"
#include "fenestra/messages.h"
#include "fundel/messages.h"
#include "fundel/clipboard.h"
#include "quillon/admin/dlg_user_prop.h"
#include "quillon/base/message_ids.h"
#include "quillon/base/session_snapshot.h"
#include "quillon/server/session_calls.h"
#include "quillon/base/globals.h"
#include "rpcmain/free_value.h"

namespace {

constexpr int kUserListId = 1298, kUserDeleteId = 1136, kUserEditId = 1061, kUserNewId = 1004;
constexpr int kUserMailId = 1842, kUserExportId = 1006, kUserInactiveBoxId = 1814;
constexpr int kUserNameCell = 0, kUserMailCell = 2, kUserIdCell = 7, kUserActiveCell = 8;
constexpr COLORREF kUserGrey = RGB(234, 234, 234);

QAbstractButton* pUserButton(CDialogVX& dialog, QAbstractButton* button, int id, QStyle::StandardPixmap icon,
                             DWORD tip, int y) {
  button->setParent(&dialog);
  CWnd::SetDlgCtrlID(button, id);
  button->setIcon(dialog.style()->standardIcon(icon));
  button->setToolTip(qAdminText(sAdminMessage(tip)));
  button->setGeometry(dialog.MapDialogRect(436, y, 24, 16));
  if (auto* push = qobject_cast<QPushButton*>(button)) push->setAutoDefault(false);
  return button;
}

}  // namespace

CDlgUserAdmin::CDlgUserAdmin(CWnd* parent) : CDialogVX(596, 94, 353, parent) {
  SetTemplateSize(467, 230);
  setWindowTitle(qAdminText(eGetUserLanguage() == eLangGerman ? L"Benutzerverwaltung" : L"User Management"));
  auto* label = new QLabel(qAdminText(eGetUserLanguage() == eLangGerman ? L"Benutzer:" : L"Users:"), this);
  label->setGeometry(MapDialogRect(7, 5, 100, 10));
  mpListView = pAdminListView(*this, mList, kUserListId, QRect(7, 16, 423, 188));
  auto click = [this](QAbstractButton* button, auto slot) { connect(button, &QAbstractButton::clicked, this, slot); };
  click(pUserButton(*this, new QPushButton, kUserNewId, QStyle::SP_FileDialogNewFolder, 39065, 16), [this] { OnNew(); });
  click(pUserButton(*this, new QPushButton, kUserEditId, QStyle::SP_FileDialogDetailedView, 39072, 36),
        [this] { EditUserProperties(false); });
  click(pUserButton(*this, new QPushButton, kUserDeleteId, QStyle::SP_TrashIcon, 39071, 56), [this] { OnDelete(); });
  mpShowInactive = static_cast<QCheckBox*>(
      pUserButton(*this, new QCheckBox, kUserInactiveBoxId, QStyle::SP_DialogNoButton, 50443, 84));
  click(mpShowInactive, [this] { OnShowInactive(); });
  click(pUserButton(*this, new QPushButton, kUserMailId, QStyle::SP_DialogSaveButton, 50920, 104),
        [this] { OnCopyMailAddresses(); });
  click(pUserButton(*this, new QPushButton, kUserExportId, QStyle::SP_FileDialogListView, 38071, 124),
        [this] { OnExcelExport(); });
  pAdminCloseButton(*this, QRect(405, 210, 55, 14));
  connect(mpListView, &QAbstractItemView::doubleClicked, this, [this] { EditUserProperties(false); });
  connect(mpListView->selectionModel(), &QItemSelectionModel::selectionChanged, this, [this] { EnableRowButtons(); });
}

CDlgUserAdmin::~CDlgUserAdmin() {
  delete mpListView;
  FreeUsers();
}

void CDlgUserAdmin::FreeUsers() {
  RpcFreeValue(mpUsers);
  mpUsers = nullptr;
}

BOOL CDlgUserAdmin::OnInitDialog() {
  CDialogVX::OnInitDialog();
  mList.SetHasSmallImages(true);
  mList.DeleteAllColumns();
  mList.SetHiddenCols(2);
  mList.iAddColumn(sAdminMessage(quillon_msg::kName50716), 180, eSortText);
  mList.iAddColumn(sAdminMessage(quillon_msg::kLogin), 100, eSortText);
  mList.iAddColumn(sAdminMessage(quillon_msg::kEMail), 200, eSortText);
  mList.iAddColumn(sAdminMessage(quillon_msg::kDescription), 200, eSortText);
  mList.iAddColumn(sAdminMessage(quillon_msg::kLastLogin), 80, eSortText, LVCFMT_CENTER);  // 70 cuts "yyyy-MM-dd" off
  mList.iAddColumn(sAdminMessage(quillon_msg::kUsergroups), 40, eSortInt, LVCFMT_RIGHT);
  mList.iAddColumn(sAdminMessage(quillon_msg::kProjects), 40, eSortInt, LVCFMT_RIGHT);
  for (int column : {4, 5, 6}) mList.SetColumnColor(column, kUserGrey);
  mpShowInactive->setChecked(false);
  oRefresh(nullptr, true);
  CSizeableHelp& sizeable = rGetSizeable();
  sizeable.Init(this);
  sizeable.SetMinWindowSize(this, 0, 0);
  for (int id : {kUserNewId, kUserEditId, kUserDeleteId, kUserInactiveBoxId, kUserMailId, kUserExportId})
    sizeable.AddControl(pControl(id), 1);
  sizeable.AddControl(mpListView, 12);
  sizeable.AddControl(pControl(IDCANCEL), 3);
  return TRUE;
}

bool CDlgUserAdmin::oRefresh(CUserStoreRecord* record, bool fill) {
  SAdminWaitCursor wait;
  if (fill) mList.DeleteAllItems();
  FreeUsers();
  bool read = oRpcUserList(rSession(), record ? &record->rInput() : nullptr, mpUsers);
  if (!read && record) {
    FreeUsers();
    read = oRpcUserList(rSession(), nullptr, mpUsers);
  }
  if (fill) {
    for (std::int32_t i = 0; read && mpUsers && i < mpUsers->miCount; ++i) {
      const SUser& user = mpUsers->pItems()[i];
      const bool inactive = (user.miNumber1 & kUserInactive) != 0;
      if (inactive && !mpShowInactive->isChecked()) continue;
      const int row = mList.AddItem(std::vector<std::wstring>{
          sAdminText(user.mpwText1), sAdminText(user.mpwText2), sAdminText(user.mpwText3), sAdminText(user.mpwText4),
          sUserLastLoginText(user.mllNumber4), std::to_wstring(user.miNumber2), std::to_wstring(user.miNumber3),
          std::to_wstring(user.miId), inactive ? L"-" : L"+"});
      mList.SetItemData(row, static_cast<std::uint64_t>(i));
      mList.SetItemImage(row, 0, inactive ? 0 : 1);
    }
    mList.SortAgain(0, true);
    mpListView->SyncFromList();
    pControl(kUserDeleteId)->setEnabled(false);
    pControl(kUserEditId)->setEnabled(false);
  }
  return read;
}

void CDlgUserAdmin::EnableRowButtons() {
  const bool selected = mList.uGetSelectedCount() > 0;
  pControl(kUserDeleteId)->setEnabled(selected);
  pControl(kUserEditId)->setEnabled(selected);
}

int CDlgUserAdmin::iRunProperties(CDlgUserProp& dialog) {
  return mfnRunProperties ? mfnRunProperties(dialog) : dialog.DoModal();
}

void CDlgUserAdmin::EditUserProperties(bool ownAccount) {
  CDlgUserProp dialog(!ownAccount);
  if (ownAccount) {
    SUserList* users = nullptr;
    const SUser* own = nullptr;
    if (oRpcUserList(rSession(), nullptr, users) && users)
      for (std::int32_t i = 0; i < users->miCount; ++i)
        if (users->pItems()[i].miId == rSession().miUserId) own = &users->pItems()[i];
    if (own)
      dialog.SetUserData(sAdminText(own->mpwText1), sAdminText(own->mpwText2), sAdminText(own->mpwText3), own->miId,
                         true, own->miNumber1, sAdminText(own->mpwText4));
    RpcFreeValue(users);
    if (!own) return;
  } else {
    std::vector<DWORD> rows;
    mList.GetSelectedItems(rows);
    if (rows.empty() || !mpUsers) return;
    const SUser& user = mpUsers->pItems()[mList.GetItemData(static_cast<int>(rows.front()))];
    dialog.SetUserData(sAdminText(user.mpwText1), sAdminText(user.mpwText2), sAdminText(user.mpwText3), user.miId,
                       false, user.miNumber1, sAdminText(user.mpwText4));
    dialog.SetOwnerRecords(mpUsers);
  }
  if (iRunProperties(dialog) != IDOK) return;
  const SUserPropValues values = dialog.Values();
  CUserStoreRecord record = CUserStoreRecord::Edited(values);
  if (ownAccount) {
    SUserList* users = nullptr;
    const bool stored = oRpcUserList(rSession(), &record.rInput(), users);
    RpcFreeValue(users);
    if (stored) oErrorInfo(quillon_msg::kPasswordEMailChanged);
    return;
  }
  if (oRefresh(&record, true)) mList.uSelectListEntry(values.sFullName, kUserNameCell);
  mpListView->SyncFromList();
  EnableRowButtons();
}

void CDlgUserAdmin::OnNew() {
  CDlgUserProp dialog(false);
  dialog.SetOwnerRecords(mpUsers);
  if (iRunProperties(dialog) != IDOK) return;
  const SUserPropValues values = dialog.Values();
  CUserStoreRecord record = CUserStoreRecord::Created(values);
  if (oRefresh(&record, true)) mList.uSelectListEntry(values.sFullName, kUserNameCell);
  mpListView->SyncFromList();
  EnableRowButtons();
}

void CDlgUserAdmin::OnDelete() {
  std::vector<DWORD> rows;
  mList.GetSelectedItems(rows);
  if (!pControl(kUserDeleteId)->isEnabled() || rows.empty()) return;
  const int row = static_cast<int>(rows.front());
  if (iErrorAsk(quillon_msg::kReallyWantDeleteUser, mList.GetItemText(row, kUserNameCell)) != IDYES) return;
  CUserStoreRecord record = CUserStoreRecord::Deleted(std::stoi(mList.GetItemText(row, kUserIdCell)));
  oRefresh(&record, true);
}

void CDlgUserAdmin::OnShowInactive() { oRefresh(nullptr, true); }

void CDlgUserAdmin::OnCopyMailAddresses() {
  std::vector<std::pair<std::wstring, std::wstring>> rows;
  for (int row = 0; row < mList.GetItemCount(); ++row)
    rows.emplace_back(mList.GetItemText(row, kUserNameCell), mList.GetItemText(row, kUserMailCell));
  const std::wstring text = sUserMailClipboardText(rows);
  if (text.empty()) {
    oErrorWarn(quillon_msg::kNoEMailAddressesAvailable);
    return;
  }
  if (!oClipboardCopyTo(text)) {
    oErrorMsg(quillon_msg::kCouldNotCopyDataInto);
    return;
  }
  oErrorInfo(quillon_msg::kDataCopiedIntoClipboard);
}

void CDlgUserAdmin::OnExcelExport() {
  const std::vector<SExportHidden> extra{SExportHidden(kUserActiveCell, sAdminMessage(quillon_msg::kActive), 15)};
  mList.ExcelExport(true, &extra, L"ZERAN_UserList");
}

void CDlgUserAdmin::keyPressEvent(QKeyEvent* event) {
  if (event->modifiers() == Qt::NoModifier && event->key() == Qt::Key_Delete) {
    OnDelete();
    return;
  }
  if (oAdminListKey(event, mList)) return;
  CDialogVX::keyPressEvent(event);
}
