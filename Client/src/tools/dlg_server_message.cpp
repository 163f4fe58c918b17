#include "quillon/tools/dlg_server_message.h"

#include <QHBoxLayout>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>

#include "fenestra/buttons.h"
#include "fenestra/list_export.h"
#include "fenestra/list_view.h"
#include "fenestra/messages.h"
#include "fundel/date_formats.h"
#include "quillon/base/globals.h"
#include "quillon/base/message_ids.h"
#include "quillon/base/session_snapshot.h"
#include "quillon/base/tool_texts.h"
#include "quillon/server/call_context.h"
#include "quillon/server/server_calls.h"
#include "quillon/tools/client_resources.h"
#include "rpcmain/free.h"

namespace {

constexpr UINT kTemplateMessages = 568;
constexpr DWORD kHelpMessages = 127;
constexpr DWORD kIconFirst = 1000;
constexpr DWORD kIconSecond = 1046;
constexpr int kIconSpace = 20;

// The cells with the message's icon in front of the text.
class CServerMessageDelegate : public CSortListDelegate {
 public:
  CServerMessageDelegate(CSortListCtrl& list, QObject* parent)
      : CSortListDelegate(list, parent), mrList(list), mIcons{hGetClientIcon(kIconFirst), hGetClientIcon(kIconSecond)} {}
  void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
    const int image = index.column() == 0 ? mrList.iGetItemImage(index.row(), 0) : -1;
    if (image < 0 || image > 1) {
      CSortListDelegate::paint(painter, option, index);
      return;
    }
    // The icon stands in front of the text.
    QStyleOptionViewItem text(option);
    text.rect.setLeft(option.rect.left() + kIconSpace);
    const QRect front(option.rect.left(), option.rect.top(), kIconSpace, option.rect.height());
    painter->fillRect(front, (option.state & QStyle::State_Selected) ? option.palette.highlight() : option.palette.base());
    mIcons[image].paint(painter, QRect(front.left() + 2, front.center().y() - 8, 16, 16));
    CSortListDelegate::paint(painter, text, index);
  }

 private:
  CSortListCtrl& mrList;
  QIcon mIcons[2];
};

}  // namespace

std::vector<SServerMessageRow> vServerMessageRows(const SServerMessageList* list) {
  std::vector<SServerMessageRow> rows;
  if (!list) return rows;
  for (std::int32_t i = 0; i < list->miCount; ++i) {
    const SServerMessage& m = list->pItems()[i];
    rows.push_back({m.miNumber1, m.miNumber2, m.miNumber3, m.mpwText1 ? m.mpwText1 : L"",
                    m.mpwText2 ? m.mpwText2 : L"", m.mdTime});
  }
  return rows;
}

bool oCallServerMessages(const std::vector<std::int32_t>& ids, std::vector<SServerMessageRow>& messages) {
  messages.clear();
  SServerMessageList* list = nullptr;
  const bool ok = oRpcGetServerMessages(rSession(), CRpcIntArray(std::vector<int>(ids.begin(), ids.end())).pList(),
                                        false, list);
  DeleteRpcServerMessages guard(list);
  if (ok) messages = vServerMessageRows(list);
  return ok;
}

void CServerMessageList::InitColumns() {
  SetExtendedStyle(uGetExtendedStyle() | LVS_EX_FULLROWSELECT | LVS_EX_LABELTIP);
  ModifyStyle(0, LVS_OWNERDRAWFIXED | LVS_SHOWSELALWAYS);
  SetHasSmallImages(true);
  SetHiddenCols(2);
  iAddColumn(qsTemplateText(L"Meldung", L"Message").toStdWString(), 500, eSortText);
  iAddColumn(qsTemplateText(L"Datum", L"Date").toStdWString(), 90, eSortDouble);
  iAddColumn(qsTemplateText(L"Projekt", L"Project").toStdWString(), 90, eSortText);
  SetSortPos(kDate, kTime);
  SetColumnOrder({kDate, kProject, kText});
}

void CServerMessageList::Fill(const std::vector<SServerMessageRow>& messages,
                              const std::set<std::int32_t>& firstIconKinds) {
  DeleteAllItems();
  for (const SServerMessageRow& m : messages) {
    wchar_t time[40];
    std::swprintf(time, 40, L"%.8f", m.mdTime);
    AddItem({m.msText, sGetDateUTCW(m.mdTime, 1), m.msProject, std::to_wstring(m.miId), time},
            {firstIconKinds.contains(m.miKind) ? 0 : 1});
  }
  Sort(kText, 0);
}

std::vector<std::int32_t> CServerMessageList::vGetIds(bool selectedOnly) const {
  std::vector<std::int32_t> ids;
  for (int row = 0; row < GetItemCount(); ++row)
    if (!selectedOnly || oIsSelected(row)) ids.push_back(static_cast<std::int32_t>(std::wcstol(GetItemText(row, kId).c_str(), nullptr, 10)));
  return ids;
}

CDlgServerMessage::CDlgServerMessage(std::vector<SServerMessageRow>* messages,
                                     const std::set<std::int32_t>* firstIconKinds, FnServerMessageCall call)
    : CDialogVX(kTemplateMessages, kHelpMessages, kIdiDialog, nullptr),
      mpMessages(messages),
      mpFirstIconKinds(firstIconKinds),
      mfnCall(std::move(call)) {
  setWindowTitle(qsTemplateText(L"Server-Meldungen", L"Server Messages"));
  auto* layout = new QVBoxLayout(this);
  auto* head = new QHBoxLayout;
  head->addWidget(new QLabel(qsTemplateText(L"Liste der Meldungen:", L"List of messages:"), this), 1);
  mpDelete = new QPushButton(this);
  mpDelete->setVisible(false);
  SetDlgCtrlID(mpDelete, 1136);
  head->addWidget(mpDelete);
  layout->addLayout(head);
  mList.InitColumns();
  mpView = new CSortListView(mList, this);
  mpView->setItemDelegate(new CServerMessageDelegate(mList, mpView));
  SetDlgCtrlID(mpView, 1298);
  layout->addWidget(mpView, 1);
  auto* close = new QPushButton(qsTemplateText(L"Schlie\u00dfen", L"Close"), this);
  close->setAutoDefault(false);
  SetDlgCtrlID(close, IDCANCEL);
  connect(close, &QPushButton::clicked, this, [this] { OnCancel(); });
  layout->addWidget(close, 0, Qt::AlignRight);
  mList.SetOwnerCallback([this](UINT message, WPARAM wParam, LPARAM) -> LRESULT {
    if (message == WM_KEYDOWN && wParam == VK_DELETE) OnDeleteKey();
    return 0;
  });
  SetTemplateSize(425, 165);
}

CDlgServerMessage::~CDlgServerMessage() { delete mpView; }

void CDlgServerMessage::GetTexts(const std::vector<SServerMessageRow>& messages, const std::set<std::int32_t>& kinds,
                                 std::map<std::int32_t, std::wstring>& projects) {
  for (const SServerMessageRow& m : messages)
    if (kinds.contains(m.miKind)) projects[m.miProjectId] = m.msProject;
}

BOOL CDlgServerMessage::OnInitDialog() {
  CDialogVX::OnInitDialog();
  connect(mpView->selectionModel(), &QItemSelectionModel::selectionChanged, this,
          [this] { mpDelete->setEnabled(mList.uGetSelectedCount() > 0); });
  Refill();
  setMinimumSize(size());
  return TRUE;
}

void CDlgServerMessage::Refill() {
  mList.Fill(*mpMessages, mpFirstIconKinds ? *mpFirstIconKinds : std::set<std::int32_t>{});
  mpView->SyncFromList();
  mpView->setColumnWidth(CServerMessageList::kText, 500);
  mpDelete->setEnabled(false);
}

void CDlgServerMessage::OnDeleteKey() {
  if (!mpDelete->isEnabled() || mList.uGetSelectedCount() == 0) return;
  if (iErrorAsk(quillon_msg::kReallyWantDeleteMarkedEntries) == IDNO) return;
  const std::vector<std::int32_t> ids = mList.vGetIds(true);
  mpMessages->clear();
  mList.DeleteAllItems();
  mpDelete->setEnabled(false);
  if (mfnCall(ids, *mpMessages)) Refill();
}

void CDlgServerMessage::OnCancel() {
  if (mList.GetItemCount() > 0) {
    const std::vector<std::int32_t> ids = mList.vGetIds(false);
    mpMessages->clear();
    std::vector<SServerMessageRow> left;
    mfnCall(ids, left);
  }
  CDialogVX::OnCancel();
}

void CDlgServerMessage::keyPressEvent(QKeyEvent* event) {
  if (event->key() == Qt::Key_P && event->modifiers() == Qt::ControlModifier) {
    SortListExcelExport(mList, false, nullptr, nullptr);
    return;
  }
  CDialogVX::keyPressEvent(event);
}
