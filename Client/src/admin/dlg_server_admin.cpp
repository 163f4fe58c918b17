// The server administration dialog.
#include "quillon/admin/dlg_server_admin.h"

#include <QFrame>
#include <QLabel>

#include "dlg_server_admin_widgets.h"
#include "fenestra/list_view.h"
#include "fenestra/messages.h"
#include "fundel/messages.h"
#include "fundel/date_formats.h"
#include "quillon/admin/diagnostic_collector.h"
#include "quillon/admin/dlg_db_admin_files.h"
#include "quillon/admin/dlg_server_admin_core.h"
#include "quillon/base/message_ids.h"
#include "quillon/base/session_snapshot.h"
#include "quillon/server/session_calls.h"
#include "quillon/base/globals.h"
#include "rpcmain/free_value.h"

namespace {

constexpr int kSessionListId = 1315, kSessionLockSwitchId = 1319, kSessionOrphanFilesId = 1035, kSessionRefreshId = 1355;
constexpr int kSessionDiagnosticsId = 1016, kSessionHintId = 1010, kSessionUpperLineId = 1276, kSessionLowerLineId = 1277, kSessionIndexCell = 2;

QPushButton* pSessionIconButton(CDialogVX& dialog, int id, QStyle::StandardPixmap icon, DWORD tip, int y) {
  auto* button = new QPushButton(&dialog);
  CWnd::SetDlgCtrlID(button, id);
  button->setIcon(dialog.style()->standardIcon(icon));
  button->setToolTip(qAdminText(sAdminMessage(tip)));
  button->setGeometry(dialog.MapDialogRect(276, y, 24, 16));
  button->setAutoDefault(false);
  return button;
}

QFrame* pSessionLine(CDialogVX& dialog, int id, int y) {
  auto* line = new QFrame(&dialog);
  CWnd::SetDlgCtrlID(line, id);
  line->setFrameShape(QFrame::HLine);
  line->setGeometry(dialog.MapDialogRect(7, y, 293, 2));
  return line;
}

}  // namespace

CDlgServerAdmin::CDlgServerAdmin(CWnd* parent) : CDialogVX(503, 135, 353, parent) {
  SetTemplateSize(307, 212);
  setWindowTitle(qAdminText(eGetUserLanguage() == eLangGerman ? L"Serveradministration" : L"Server Administration"));
  mpListView = pAdminListView(*this, mList, kSessionListId, QRect(7, 7, 263, 160));
  mpLockSwitch = pSessionIconButton(*this, kSessionLockSwitchId, QStyle::SP_VistaShield, 50949, 7);
  mpLockSwitch->setCheckable(true);
  connect(mpLockSwitch, &QAbstractButton::clicked, this, [this] { OnLockSwitch(); });
  connect(pSessionIconButton(*this, kSessionOrphanFilesId, QStyle::SP_FileDialogContentsView, 50948, 27), &QAbstractButton::clicked,
          this, [this] { OnOrphanFiles(); });
  auto* refresh = pSessionIconButton(*this, kSessionRefreshId, QStyle::SP_BrowserReload, 38016, 47);
  refresh->setDefault(true);
  connect(refresh, &QAbstractButton::clicked, this, [this] { Refresh(); });
  connect(pSessionIconButton(*this, kSessionDiagnosticsId, QStyle::SP_MessageBoxInformation, 38019, 67), &QAbstractButton::clicked,
          this, [this] { OnDiagnostics(); });
  pSessionLine(*this, kSessionUpperLineId, 170);
  auto* hint = new QLabel(this);
  SetDlgCtrlID(hint, kSessionHintId);
  hint->setGeometry(MapDialogRect(7, 174, 220, 10));
  pSessionLine(*this, kSessionLowerLineId, 186);
  pAdminCloseButton(*this, QRect(245, 192, 55, 14));
}

CDlgServerAdmin::~CDlgServerAdmin() {
  delete mpListView;
  FreeSessions();
}

void CDlgServerAdmin::FreeSessions() {
  RpcFreeValue(mpSessions);
  mpSessions = nullptr;
}

BOOL CDlgServerAdmin::OnInitDialog() {
  CDialogVX::OnInitDialog();
  mList.DeleteAllColumns();
  mList.SetHiddenCols(1);
  mList.iAddColumn(sAdminMessage(quillon_msg::kUser), 180, eSortText);
  mList.iAddColumn(sAdminMessage(quillon_msg::kDate), 130, eSortText);  // 100 cuts the date and time off
  std::wstring hint = eGetUserLanguage() == eLangGerman ? L"(i) Mit [Entf] wird die gew\u00e4hlte Sitzung beendet"
                                                        : L"(i) Use [Del] key to terminate a selected session";
  hint.replace(0, 3, L"\u2139");
  auto* label = static_cast<QLabel*>(pControl(kSessionHintId));
  label->setText(qAdminText(hint));
  label->setEnabled(false);
  CSizeableHelp& sizeable = rGetSizeable();
  sizeable.Init(this);
  sizeable.SetMinWindowSize(this, 0, 0);
  for (int id : {kSessionLockSwitchId, kSessionOrphanFilesId, kSessionRefreshId, kSessionDiagnosticsId}) sizeable.AddControl(pControl(id), 1);
  sizeable.AddControl(mpListView, 12);
  sizeable.AddControl(pControl(kSessionHintId), 2);
  sizeable.AddControl(pControl(kSessionUpperLineId), 6);  // both lines lie below the list here
  sizeable.AddControl(pControl(kSessionLowerLineId), 6);
  sizeable.AddControl(pControl(IDCANCEL), 3);
  Refresh();
  mpLockSwitch->setVisible(oShowsLockSwitch(rSession().miUserId));
  return TRUE;
}

void CDlgServerAdmin::Refresh() {
  SAdminWaitCursor wait;
  FreeSessions();
  mList.DeleteAllItems();
  bool locked = false;
  mpLockSwitch->setChecked(oRpcLockDatabase(rSession(), false, locked) && locked);
  if (oRpcGetSessions(rSession(), mpSessions) && mpSessions) {
    for (std::int32_t i = 0; i < mpSessions->miCount; ++i) {
      const SSessionInfo& session = mpSessions->pItems()[i];
      if (!oIsSessionListed(session)) continue;
      mList.AddItem(std::vector<std::wstring>{sAdminText(session.mpwName), sGetDateLocW(session.mdTime, 2),
                                              std::to_wstring(i)});
    }
  }
  mList.SortAgain(0, true);
  mpListView->SyncFromList();
}

void CDlgServerAdmin::OnLockSwitch() {
  const bool lock = mpLockSwitch->isChecked();
  if (lock && iErrorAsk(quillon_msg::kAskLockDatabase) != IDYES) {
    mpLockSwitch->setChecked(false);
    return;
  }
  bool locked = lock;
  oRpcLockDatabase(rSession(), true, locked);  // a failure keeps the switch as the user set it
}

void CDlgServerAdmin::OnEndSession() {
  const int index = iAdminSelectedIndex(mList, kSessionIndexCell);
  const SSessionInfo* session =
      index >= 0 && mpSessions && index < mpSessions->miCount ? &mpSessions->pItems()[index] : nullptr;
  switch (EndSessionStep(session, rSession().miUserId)) {
    case eEndSession::Nothing:
      return;
    case eEndSession::OwnSession:
      oErrorWarn(quillon_msg::kCannotTerminateOwnSession);
      return;
    case eEndSession::Ask:
      break;
  }
  if (iErrorAsk(quillon_msg::kReallyWantDeleteFromList, sAdminText(session->mpwName)) != IDYES) return;
  {
    SAdminWaitCursor wait;
    oRpcEndSession(rSession(), session->miUserId);
  }
  Refresh();
}

void CDlgServerAdmin::OnOrphanFiles() {
  CDlgDBAdminFiles files(nullptr);
  files.DoModal();
}

void CDlgServerAdmin::OnDiagnostics() { CollectDiagnosticData(); }

void CDlgServerAdmin::keyPressEvent(QKeyEvent* event) {
  if (event->modifiers() == Qt::NoModifier && event->key() == Qt::Key_Delete) {
    OnEndSession();
    return;
  }
  if (event->modifiers() == Qt::NoModifier && event->key() == Qt::Key_F5) {
    Refresh();
    return;
  }
  if (oAdminListKey(event, mList)) return;
  CDialogVX::keyPressEvent(event);
}
