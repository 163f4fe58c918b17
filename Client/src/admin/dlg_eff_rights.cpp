/*
 * Shows the access rights of users in a project as a sortable table. The caller hands over group
 * ids through SetGroupIds before the dialog runs; OnInitDialog sends them to the server in one
 * call and turns the returned records into rows of mList, which mpView displays. The data flows
 * one way: nothing is written back. The server's list stays in mpRights until the destructor frees
 * it, and Ctrl+P passes the rows on to the Excel export.
 */
#include "quillon/admin/dlg_eff_rights.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "admin/admin_texts.h"
#include "quillon/base/globals.h"
#include "quillon/base/message_ids.h"
#include "quillon/base/session_snapshot.h"
#include "quillon/server/session_calls.h"
#include "rpcmain/codec.h"
#include "rpcmain/free.h"

namespace {

// A COLORREF keeps red in the lowest byte: D4 is 212, E9 is 233 and F9 is 249.
constexpr COLORREF kMarkedColour = 0xF9E9D4;  // RGB(212, 233, 249)

}  // namespace

CDlgEffRights::CDlgEffRights() : CDialogVX(558, 144, 353, nullptr) {
  setWindowTitle(QString::fromWCharArray(oAdminEnglish() ? L"Access Rights" : L"Zugriffsrechte"));
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(new QLabel(QString::fromWCharArray(
      oAdminEnglish() ? L"The following users have listed access rights in the selected project:"
                      : L"Die folgenden Benutzer haben im gew\u00e4hlten Projekt die aufgef\u00fchrten Zugriffsrechte:")));
  mList.SetExtendedStyle(LVS_EX_LABELTIP | LVS_EX_FULLROWSELECT);
  mList.ModifyStyle(0, LVS_SHOWSELALWAYS);
  mpView = new CSortListView(mList, this);
  SetDlgCtrlID(mpView, 1298);
  layout->addWidget(mpView, 1);
  auto* buttons = new QHBoxLayout;
  auto* close = new QPushButton(QString::fromWCharArray(oAdminEnglish() ? L"Close" : L"Schlie\u00dfen"), this);
  buttons->addStretch(), buttons->addWidget(close);
  layout->addLayout(buttons);
  connect(close, &QPushButton::clicked, this, [this] { OnCancel(); });
  resize(600, 400);
}

CDlgEffRights::~CDlgEffRights() {
  delete mpView;  // before the list it shows
  FreeRpcGroupList(mpRights);
}

// Appends, so several calls add up and repeated ids are kept. Ids that arrive after OnInitDialog
// no longer reach the table.
void CDlgEffRights::SetGroupIds(const std::vector<std::uint32_t>& ids) {
  mvGroupIds.insert(mvGroupIds.end(), ids.begin(), ids.end());
}

BOOL CDlgEffRights::OnInitDialog() {
  CDialogVX::OnInitDialog();
  const std::pair<std::wstring, DWORD> columns[] = {
      {oAdminEnglish() ? L"User" : L"Benutzer", 120}, {sAdminText(quillon_msg::kDocuments), 80}, {sAdminText(quillon_msg::kGraphics50651), 80},
      {sAdminText(quillon_msg::kTOCs), 80}, {sAdminText(quillon_msg::kUsergroups), 198}};
  for (const auto& [title, width] : columns) mList.iAddColumn(title, width, eSortText);
  // The server call takes signed ids, hence the copy into another vector.
  const std::vector<int> ids(mvGroupIds.begin(), mvGroupIds.end());
  // Without ids the server is not asked, and the table stays empty, as it does after a failed
  // call.
  if (!ids.empty() && oRpcGetEffectiveRights(rSession(), ids, mpRights)) {
    for (std::int32_t i = 0; i < mpRights->miCount; ++i) {
      const SGroup& user = mpRights->pItems()[i];
      // The server's row: the rights texts of documents, graphics and TOCs
      // in the third to fifth text, the groups in the second.
      const int row = mList.AddItem({rpcmain::sTextOf(user.mpwName), rpcmain::sTextOf(user.mpwText3),
                                     rpcmain::sTextOf(user.mpwText4), rpcmain::sTextOf(user.mpwText5),
                                     rpcmain::sTextOf(user.mpwText2)});
      // A flagged user gets the marking colour across the five columns.
      if (user.mbFlag)
        for (int column = 0; column < 5; ++column) mList.SetCellColor(row, column, kMarkedColour);
    }
  }
  // Sorting has to wait until the colours are set, because the row numbers from AddItem hold just
  // for the unsorted list.
  mList.SortAgain(0, true);
  mpView->SyncFromList();
  return TRUE;
}

void CDlgEffRights::keyPressEvent(QKeyEvent* event) {
  // The mask drops other modifiers, such as the keypad one, while Ctrl+Shift+P still does not
  // count as Ctrl+P.
  const auto modifiers = event->modifiers() & (Qt::ControlModifier | Qt::ShiftModifier | Qt::AltModifier);
  if (modifiers == Qt::ControlModifier && event->key() == Qt::Key_P)
    mList.ExcelExport(true, nullptr, nullptr);
  else
    CDialogVX::keyPressEvent(event);
}
