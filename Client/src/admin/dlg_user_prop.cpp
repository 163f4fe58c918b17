// The user properties dialog and its three pages.
#include "quillon/admin/dlg_user_prop.h"

#include <QKeyEvent>
#include <QPushButton>

#include <openssl/crypto.h>

#include "dlg_server_admin_widgets.h"
#include "fenestra/list_view.h"
#include "fenestra/messages.h"
#include "fundel/messages.h"
#include "fenestra/panes.h"
#include "quillon/base/message_ids.h"
#include "quillon/base/session_snapshot.h"
#include "quillon/server/session_calls.h"
#include "quillon/base/globals.h"
#include "rpcmain/free_value.h"

namespace {

constexpr std::int32_t kProjectHasWorkflow = 0x10;

bool oUserPropKey(QKeyEvent* event, const SUserPropKeys& keys) {
  if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
    if (keys.fnEnter) keys.fnEnter();
    return true;
  }
  if (event->key() == Qt::Key_Escape) {
    if (keys.fnEscape) keys.fnEscape();
    return true;
  }
  return false;
}

std::wstring sTyped(const QLineEdit* edit) { return edit->text().toStdWString(); }

// The session record with the edited user in place of the logged-on one.
SSessionContext EditedUserSession(std::int32_t userId) {
  SSessionContext session = rSession();
  session.miUserId = userId;
  return session;
}

}  // namespace

CDlgUserPropEdit::CDlgUserPropEdit(QWidget* parent, SUserPropKeys keys)
    : CDialogEmbedded(598, 0, nullptr), mKeys(std::move(keys)) {
  setParent(parent);
  setWindowFlags(Qt::Widget);
  SetTemplateSize(250, 150);
  const bool german = eGetUserLanguage() == eLangGerman;
  mpNameShown = new QLabel(this);
  mpNameShown->setGeometry(MapDialogRect(30, 6, 210, 10));
  int y = 20;
  auto row = [&](int id, int labelId, const wchar_t* caption, int limit, bool masked, QLabel** label) {
    auto* text = new QLabel(qAdminText(caption), this);
    SetDlgCtrlID(text, labelId);
    text->setGeometry(MapDialogRect(7, y + 2, 80, 10));
    auto* edit = new QLineEdit(this);
    SetDlgCtrlID(edit, id);
    edit->setMaxLength(limit);
    if (masked) edit->setEchoMode(QLineEdit::Password);
    edit->setGeometry(MapDialogRect(90, y, 150, 12));
    connect(edit, &QLineEdit::textEdited, this, [this] {
      if (mfnChanged) mfnChanged();
    });
    if (label) *label = text;
    y += 15;
    return edit;
  };
  mpFullName = row(1321, 0, german ? L"Vollst\u00e4ndiger Name*" : L"Full Name*", 255, false, nullptr);
  mpLogin = row(1320, 0, L"Login*", 255, false, nullptr);
  mpEMail = row(1143, 1363, L"E-Mail", 255, false, nullptr);
  mpDescription = row(1137, 1463, german ? L"Beschreibung" : L"Description", 255, false, &mpDescriptionLabel);
  mpOldPassword = row(1327, 1368, german ? L"Altes Passwort*" : L"Old password*", 128, true, &mpOldLabel);
  mpPassword = row(1325, 1367, german ? L"Passwort*" : L"Password*", 128, true, &mpPasswordLabel);
  mpRepetition = row(1326, 0, german ? L"Passwort wiederholen*" : L"Repeat password*", 128, true, nullptr);
  mpActive = new QCheckBox(qAdminText(german ? L"aktiv" : L"active"), this);
  SetDlgCtrlID(mpActive, 1625);
  mpActive->setGeometry(MapDialogRect(90, y, 80, 10));
  connect(mpActive, &QAbstractButton::clicked, this, [this] {
    mValues.iFlags ^= kUserInactive;
    if (mfnChanged) mfnChanged();
  });
  mpHint = new QLabel(qAdminText(german ? L"Das Passwort nur zum \u00c4ndern eingeben, sonst leer lassen."
                                        : L"Fill in the password field only to change it. Keep empty if no change required."),
                      this);
  SetDlgCtrlID(mpHint, 1361);
  mpHint->setWordWrap(true);
  mpHint->setGeometry(MapDialogRect(7, y + 13, 236, 18));
  mpOldPassword->hide();
  mpOldLabel->hide();
  mpHint->hide();
}

CDlgUserPropEdit::~CDlgUserPropEdit() {
  if (!msStoredDigest.empty()) OPENSSL_cleanse(msStoredDigest.data(), msStoredDigest.size() * sizeof(wchar_t));
}

void CDlgUserPropEdit::SetUserData(const SUserPropValues& values) {
  mValues = values;
  SetHelpID(values.oOwnAccount ? 5 : values.iUserId == 0 ? 75 : 7);
}

BOOL CDlgUserPropEdit::OnInitDialog() {
  CDialogEmbedded::OnInitDialog();
  mpFullName->setText(qAdminText(mValues.sFullName));
  mpLogin->setText(qAdminText(mValues.sLogin));
  mpEMail->setText(qAdminText(mValues.sEMail));
  mpDescription->setText(qAdminText(mValues.sDescription));
  if (mValues.iUserId != 0 || mValues.oOwnAccount) {
    mpNameShown->setText(qAdminText(mValues.sFullName));
    mpHint->setText(QStringLiteral(" \u2139  ") + mpHint->text());
    mpHint->show();
  }
  if (mValues.oOwnAccount) {
    mpFullName->setEnabled(false);
    mpLogin->setEnabled(false);
    mpDescription->hide();
    mpDescriptionLabel->hide();
    mpOldPassword->show();
    mpOldLabel->show();
    mpPasswordLabel->setText(qAdminText(sAdminMessage(quillon_msg::kNewPassword)));
    wchar_t* digest = nullptr;
    if (oRpcGetUserPassword(rSession(), digest) && digest) msStoredDigest = digest;
    if (digest) OPENSSL_cleanse(digest, std::char_traits<wchar_t>::length(digest) * sizeof(wchar_t));
    RpcFreeValue(digest);
  }
  mpActive->setEnabled(rUserRights().mbAdministration && mValues.iUserId != rSession().miUserId && !mValues.oOwnAccount);
  mpActive->setChecked((mValues.iFlags & kUserInactive) == 0);
  return TRUE;
}

SUserPropValues CDlgUserPropEdit::Values() const {
  SUserPropValues values = mValues;
  values.sFullName = sTyped(mpFullName);
  values.sLogin = sTyped(mpLogin);
  values.sEMail = sTyped(mpEMail);
  values.sDescription = sTyped(mpDescription);
  values.sPassword = sTyped(mpPassword);
  values.sRepetition = sTyped(mpRepetition);
  values.sOldPassword = sTyped(mpOldPassword);
  return values;
}

void CDlgUserPropEdit::ShowTrimmed(const SUserPropValues& values) {
  mpFullName->setText(qAdminText(values.sFullName));
  mpLogin->setText(qAdminText(values.sLogin));
  mpEMail->setText(qAdminText(values.sEMail));
  mpDescription->setText(qAdminText(values.sDescription));
}

void CDlgUserPropEdit::keyPressEvent(QKeyEvent* event) {
  if (!oUserPropKey(event, mKeys)) CDialogEmbedded::keyPressEvent(event);
}

CDlgUserPropMember::CDlgUserPropMember(QWidget* parent, std::int32_t userId, SUserPropKeys keys)
    : CDialogEmbedded(599, 95, nullptr), miUserId(userId), mKeys(std::move(keys)) {
  setParent(parent);
  setWindowFlags(Qt::Widget);
  SetTemplateSize(250, 150);
  auto* label = new QLabel(qAdminText(eGetUserLanguage() == eLangGerman ? L"Mitglied der Gruppe:" : L"Member of group:"), this);
  label->setGeometry(MapDialogRect(7, 6, 200, 10));
  mpGroups = new QListWidget(this);
  SetDlgCtrlID(mpGroups, 1298);
  mpGroups->setGeometry(MapDialogRect(7, 18, 236, 125));
}

BOOL CDlgUserPropMember::OnInitDialog() {
  CDialogEmbedded::OnInitDialog();
  SStringList* groups = nullptr;
  if (oRpcGetMemberList(EditedUserSession(miUserId), groups) && groups)
    for (std::int32_t i = 0; i < groups->miCount; ++i) mpGroups->addItem(qAdminText(sAdminText(groups->pItems()[i])));
  RpcFreeValue(groups);
  return TRUE;
}

void CDlgUserPropMember::keyPressEvent(QKeyEvent* event) {
  if (!oUserPropKey(event, mKeys)) CDialogEmbedded::keyPressEvent(event);
}

CDlgUserPropRights::CDlgUserPropRights(QWidget* parent, std::int32_t userId, SUserPropKeys keys)
    : CDialogEmbedded(600, 96, nullptr), miUserId(userId), mKeys(std::move(keys)) {
  setParent(parent);
  setWindowFlags(Qt::Widget);
  SetTemplateSize(250, 150);
  auto* label = new QLabel(qAdminText(eGetUserLanguage() == eLangGerman ? L"Rechte in Projekten:" : L"Rights in projects:"), this);
  label->setGeometry(MapDialogRect(7, 6, 200, 10));
  mList.ModifyStyle(0, LVS_REPORT | LVS_SHOWSELALWAYS);
  mList.SetExtendedStyle(mList.uGetExtendedStyle() | LVS_EX_LABELTIP | LVS_EX_FULLROWSELECT);
  mpListView = new CSortListView(mList, this);
  SetDlgCtrlID(mpListView, 1298);
  mpListView->setGeometry(MapDialogRect(7, 18, 236, 125));
}

CDlgUserPropRights::~CDlgUserPropRights() { delete mpListView; }

BOOL CDlgUserPropRights::OnInitDialog() {
  CDialogEmbedded::OnInitDialog();
  mList.DeleteAllColumns();
  for (auto [id, width] : {std::pair{50737u, 190}, {50509u, 72}, {50651u, 72}, {50810u, 72}})
    mList.iAddColumn(sAdminMessage(id), width, eSortText);
  SGroupList* rights = nullptr;
  if (oRpcGetUserGroupRights(EditedUserSession(miUserId), rights) && rights) {
    for (std::int32_t i = 0; i < rights->miCount; ++i) {
      const SGroup& record = rights->pItems()[i];
      const int row = mList.AddItem(std::vector<std::wstring>{sAdminText(record.mpwName), sAdminText(record.mpwText2),
                                                              sAdminText(record.mpwText3), sAdminText(record.mpwText4)});
      if (record.mbFlag)
        for (int cell = 0; cell < 4; ++cell) mList.SetCellColor(row, cell, RGB(212, 233, 249));
    }
  }
  RpcFreeValue(rights);
  mList.SortAgain(0, true);
  mpListView->SyncFromList();
  return TRUE;
}

void CDlgUserPropRights::keyPressEvent(QKeyEvent* event) {
  if (event->key() == Qt::Key_P && event->modifiers() == Qt::ControlModifier) {
    mList.ExcelExport(true, nullptr, nullptr);
    return;
  }
  if (!oUserPropKey(event, mKeys)) CDialogEmbedded::keyPressEvent(event);
}

CDlgUserProp::CDlgUserProp(bool withPages) : CDialogVX(597, 7, 128, nullptr), moWithPages(withPages) {
  SetTemplateSize(264, 200);
  setWindowTitle(qAdminText(eGetUserLanguage() == eLangGerman ? L"Neuer Benutzer" : L"New User"));
  const SUserPropKeys keys{[this] { OnOK(); }, [this] { OnCancel(); }};
  mpTabs = new CTabCtrlEx(this);
  SetDlgCtrlID(mpTabs, 1370);
  mpTabs->setGeometry(MapDialogRect(4, 4, 256, 172));
  mpGeneral = new CDlgUserPropEdit(mpTabs, keys);
  mpGeneral->mfnChanged = [this] { GetDlgItem(IDOK)->setEnabled(true); };
  auto* ok = new QPushButton(QStringLiteral("OK"), this);
  SetDlgCtrlID(ok, IDOK);
  ok->setGeometry(MapDialogRect(148, 181, 55, 14));
  ok->setEnabled(false);
  connect(ok, &QAbstractButton::clicked, this, [this] { OnOK(); });
  auto* cancel = new QPushButton(qAdminText(eGetUserLanguage() == eLangGerman ? L"Abbrechen" : L"Cancel"), this);
  SetDlgCtrlID(cancel, IDCANCEL);
  cancel->setGeometry(MapDialogRect(205, 181, 55, 14));
  connect(cancel, &QAbstractButton::clicked, this, [this] { OnCancel(); });
}

CDlgUserProp::~CDlgUserProp() = default;  // the pages are children of the tab control

void CDlgUserProp::SetUserData(const std::wstring& fullName, const std::wstring& login, const std::wstring& email,
                               std::int32_t userId, bool ownAccount, std::int32_t flags,
                               const std::wstring& description) {
  moOwnAccount = ownAccount;
  miUserId = userId;
  msFullName = fullName;
  SUserPropValues values;
  values.sFullName = fullName;
  values.sLogin = login;
  values.sEMail = email;
  values.sDescription = description;
  values.iUserId = userId;
  values.oOwnAccount = ownAccount;
  values.iFlags = flags;
  mpGeneral->SetUserData(values);
}

BOOL CDlgUserProp::OnInitDialog() {
  CDialogVX::OnInitDialog();
  if (moOwnAccount)
    setWindowTitle(qAdminText(sAdminMessage(quillon_msg::kChangePassword)));
  else if (miUserId != 0)
    setWindowTitle(qAdminText(sGetErrorTextW(eGetUserLanguage(), quillon_msg::kProperties, msFullName.c_str())));
  mpTabs->AddPage(qAdminText(sAdminMessage(quillon_msg::kGeneral)), mpGeneral, 598);
  if (moWithPages) {
    const SUserPropKeys keys{[this] { OnOK(); }, [this] { OnCancel(); }};
    mpMember = new CDlgUserPropMember(mpTabs, miUserId, keys);
    mpRights = new CDlgUserPropRights(mpTabs, miUserId, keys);
    mpTabs->AddPage(qAdminText(sAdminMessage(quillon_msg::kMembership)), mpMember, 599);
    mpTabs->AddPage(qAdminText(sAdminMessage(quillon_msg::kRights)), mpRights, 600);
  }
  mpGeneral->OnInitDialog();
  if (mpMember) mpMember->OnInitDialog();
  if (mpRights) mpRights->OnInitDialog();
  CSizeableHelp& sizeable = rGetSizeable();
  sizeable.Init(this);
  sizeable.SetMinWindowSize(this, 0, 0);
  sizeable.AddControl(mpTabs, 8);
  sizeable.AddControl(GetDlgItem(IDOK), 3);
  sizeable.AddControl(GetDlgItem(IDCANCEL), 3);
  mpTabs->Init();
  mpTabs->ActivatePage(0ul);
  mpGeneral->mpFullName->setFocus();
  return TRUE;
}

bool CDlgUserProp::oOkEnabled() const { return GetDlgItem(IDOK)->isEnabled(); }

void CDlgUserProp::OnOK() {
  if (!oOkEnabled()) return;
  SUserPropValues values = mpGeneral->Values();
  bool warnNoMail = false;
  DWORD fault = uCheckUserGeneral(values, (rOpenProject().miFlags & kProjectHasWorkflow) != 0, warnNoMail);
  mpGeneral->ShowTrimmed(values);
  if (warnNoMail) oErrorWarn(quillon_msg::kPerformerNoAssignmentToolSendMail);
  if (fault == 0 && values.oOwnAccount && !oOldPasswordFits(values.sOldPassword, mpGeneral->rStoredDigest()))
    fault = 50253;
  if (fault == 0 && !moOwnAccount) fault = uCheckUserDuplicates(mpOwnerRecords, miUserId, values.sFullName, values.sLogin);
  if (fault != 0) {
    oErrorMsg(MsgId{fault});
    mpTabs->ActivatePage(0ul);
    return;
  }
  CDialogVX::OnOK();
}
