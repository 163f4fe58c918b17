// How a document list answers the user directly: its keys, the double click
// and Enter, the notifications of the inner list (filter texts, focus,
// header changes) and timer 1, which gathers the selection changes of
// 100 ms into one computation of the command flags.
#include <QContextMenuEvent>
#include <QHeaderView>
#include <QKeySequence>
#include <QMouseEvent>
#include <QTimer>

#include "fenestra/help.h"
#include "fenestra/list_view.h"
#include "fenestra/menus.h"
#include "fenestra/messages.h"
#include "fundel/date_formats.h"
#include "fundel/message_ids.h"
#include "fundel/strings.h"
#include "quillon/base/commands.h"
#include "quillon/base/globals.h"
#include "quillon/base/session_snapshot.h"
#include "quillon/list/doc_list_ctrl.h"
#include "quillon/list/list_panes.h"
#include "quillon/list/splitter_list_ctrl.h"
#include "quillon/list/commands/doc_list_cmd.h"

namespace {

constexpr int kSelectionDelayMs = 100;

// Starting a running QTimer restarts it, so the delay counts from the last change: changes at 0
// and 60 ms give one call at about 160 ms. Passing the list as context ends the connection when
// the list is destroyed.
class CQtSelectionTimer : public CDocumListCtrl::ISelectionTimer {
 public:
  explicit CQtSelectionTimer(CDocumListCtrl* list) {
    mTimer.setSingleShot(true);
    QObject::connect(&mTimer, &QTimer::timeout, list, [list] { list->OnTimer(); });
  }
  void Start(int ms) override { mTimer.start(ms); }
  void Stop() override { mTimer.stop(); }

 private:
  QTimer mTimer;
};

// A versions list can be filtered only while it shows the versions of a file, that is, while it
// isn't cleared.
bool oFilterKind(eDocListKind kind, bool cleared) {
  return kind == eDocListDocuments || kind == eDocListGraphics || kind == eDocListCheckedOut ||
         kind == eDocListDeactivated || (kind == eDocListVersions && !cleared);
}

// Returns 0 for kinds without a topic of their own, and F1 then opens nothing.
DWORD uHelpTopic(eDocListKind kind, bool documents) {
  switch (kind) {
    case eDocListDocuments: return 15;
    case eDocListGraphics: return 43;
    case eDocListVersions: return documents ? 97 : 98;
    case eDocListReferences: return documents ? 23 : 51;
    case eDocListUnreferenced: return documents ? 107 : 106;
    case eDocListReferencedDocs: return 137;
    case eDocListReferencingDocs: return 138;
    case eDocListOldGraphicRefs: return 139;
    default: return 0;
  }
}

// Built anew for each key press, so the command sees the current flags and label. The flag pointer
// is null if the panes have no flags.
SDocListCmdState CommandState() {
  SDocListCmdState state;
  CommandFlags* flags = rGetListPanes().pCommandFlags();
  state.mpFlags = flags ? flags->data() : nullptr;
  state.mbLabelView = rActiveLabel().miId != 0;
  return state;
}

// The cut mark goes on unchanged at the end: IDs 7 and 8 with the mark ",..." give "7,8,...".
std::wstring sJoinIds(const std::vector<std::int32_t>& ids, const std::wstring& cut) {
  std::wstring text;
  for (std::size_t i = 0; i < ids.size(); ++i) text += (i ? L"," : L"") + std::to_wstring(ids[i]);
  return text + cut;
}

}  // namespace

// The view must exist and already have its model, because setModel gives a Qt view a new selection
// model and the connection below would stay with the old one.
void CDocumListCtrl::ConnectUserInput() {
  mpSelectionTimer = std::make_unique<CQtSelectionTimer>(this);
  mpView->installEventFilter(this);
  mpView->viewport()->installEventFilter(this);
  mpView->horizontalHeader()->installEventFilter(this);
  // Without tracking, Qt sends move events only while a button is held, and eventFilter needs them
  // to show the status text.
  mpView->viewport()->setMouseTracking(true);
  connect(mpView, &QAbstractItemView::doubleClicked, this, [this] { OnDblClk(); });
  connect(mpView->selectionModel(), &QItemSelectionModel::selectionChanged, this, [this] { OnItemChanged(); });
}

// Call this after ConnectUserInput, which would otherwise replace the given timer with its own.
void CDocumListCtrl::SetSelectionTimer(std::unique_ptr<ISelectionTimer> timer) { mpSelectionTimer = std::move(timer); }

bool CDocumListCtrl::eventFilter(QObject* watched, QEvent* event) {
  switch (event->type()) {
    case QEvent::ContextMenu: {
      auto* menu = static_cast<QContextMenuEvent*>(event);
      OnContextMenu(menu->globalPos(), menu->reason() == QContextMenuEvent::Keyboard);
      return true;
    }
    case QEvent::KeyPress: {
      // Keys count only when the view itself receives them; those of the viewport and the header
      // take the normal route.
      if (watched != mpView) break;
      auto* key = static_cast<QKeyEvent*>(event);
      return oOnKey(key->key(), key->modifiers());
    }
    case QEvent::MouseMove:
      rGetListPanes().SetStatusBarText(msStatusText);
      break;
    default: break;
  }
  return QWidget::eventFilter(watched, event);
}

// True means the key is used up; false passes it on to the view, even if something was done here.
// The order of the tests matters, as the first match wins.
bool CDocumListCtrl::oOnKey(int key, Qt::KeyboardModifiers modifiers) {
  // Drops the keypad modifier, which would turn the keypad's Enter into "Num+Enter" and miss the
  // comparison below.
  modifiers &= Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier;
  // Portable text doesn't depend on the interface language, so the comparisons can use fixed
  // strings.
  const std::string keys = QKeySequence(static_cast<int>(modifiers) | key).toString(QKeySequence::PortableText).toStdString();
  const bool noMenu = !CMFCPopupMenuEx::oIsMenu();
  const bool filterKind = oFilterKind(meKind, mbCleared);
  IListPanes& panes = rGetListPanes();
  if (keys == "Return" || keys == "Enter") {
    if (!noMenu) return false;
    OnDblClk();
    return true;
  }
  // Runs before the fixed keys below, so a key with a command of its own never reaches them unless
  // a menu is open.
  if (const std::uint32_t command = uListKeyCommand(keys.c_str()); command != 0 && noMenu) {
    panes.SendCommand(command);
    return true;
  }
  if (keys == "Ctrl+A" && noMenu) {
    mInner.MarkAll();
    // False on purpose: the view gets Ctrl+A as well.
    return false;
  }
  if (keys == "Ctrl+I" && noMenu) {
    InvertSelection();
    return false;
  }
  // Searching, with this key or F3, isn't blocked by an open menu, unlike most keys here.
  if (keys == "Ctrl+F") {
    SearchStart();
    return true;
  }
  if (keys == "F3" || keys == "Shift+F3") {
    SearchGoOn(keys == "Shift+F3");
    return true;
  }
  if ((keys == "F4" || keys == "Ctrl+Shift+F") && noMenu && filterKind) {
    FilterData(!mbFolderList);
    return true;
  }
  if (keys == "Ctrl+F4" && noMenu && filterKind) {
    ResetFilters();
    return true;
  }
  if (keys == "Ctrl+Shift+Y" && noMenu) {
    MessageBoxExW(sGetDebugInfo().c_str(), L"", MB_OK, 0);
    return true;
  }
  if (keys == "F1") {
    if (const DWORD topic = uHelpTopic(meKind, mbDocuments)) ShowHelp(topic);
    return false;
  }
  // From here on an open menu blocks the remaining keys.
  if (!noMenu) return false;
  // The versions list offers comparing and exporting only while it shows a file.
  if ((keys == "Ctrl+2" || keys == "Ctrl+E") && meKind == eDocListVersions && mbCleared) return false;
  const bool ran = oRunDocListKey(this, keys, CommandState(), [&panes](std::uint32_t id) { panes.SendCommand(id); });
  // Copying the file names and the link leave the key to the list as well.
  return ran && keys != "Ctrl+Shift+C" && keys != "Ctrl+L";
}

std::wstring CDocumListCtrl::sGetDebugInfo() const {
  std::vector<CDocum*> marked;
  CollectMarkedRows(marked);
  std::vector<std::int32_t> docListIds, docIds, folderIds;
  std::wstring cut;
  for (const CDocum* record : marked) {
    docListIds.push_back(record->miOriginalID);
    docIds.push_back(record->miFileID);
    folderIds.push_back(record->miFolderID);
    // Long selections are cut at five rows to keep the message box readable.
    if (docIds.size() == 5) {
      cut = L",...";
      break;
    }
  }
  return L"--- Debugging Infos ---\r\n * ProjID: " + std::to_wstring(rSession().miProjectId) + L"\r\n * DocListIDs: " +
         sJoinIds(docListIds, cut) + L"\r\n * DocIDs: " + sJoinIds(docIds, cut) + L"\r\n * FolderIDs: " +
         sJoinIds(folderIds, cut) + L"\r\n";
}

// Also called for Enter. If another list is active, this one must become active first, so that the
// double click acts on its rows; with nothing marked, it stops there.
void CDocumListCtrl::OnDblClk() {
  IListPanes& panes = rGetListPanes();
  if (panes.pActiveList() != this) {
    mpView->setFocus();
    std::vector<CDocum*> marked;
    CollectMarkedRows(marked);
    if (marked.empty()) return;
    panes.SetActiveList(this);
    // Called directly, since the selection timer would deliver the new state only after the
    // command had run.
    OnSelChange(marked);
  }
  RunDocListDoubleClick(this);
}

// The return value says whether the code was handled; result carries the answer to the sender,
// where 1 reports a rejected date.
bool CDocumListCtrl::OnNotify(unsigned code, int column, const wchar_t* text, LRESULT& result) {
  result = 0;
  const std::wstring header = mInner.sGetColumnText(column);
  switch (code) {
    case FLN_TEXTCHANGING: {
      if (column != mColumns.miDate || !text) return true;
      const std::wstring value = sTrimBlanks(text);
      // An empty text and a lone "*" are valid filters and skip the date test.
      if (!value.empty() && value != L"*" && !oTestDateTime(value)) {
        oErrorMsg(fundel_msg::kErrorEnteringDate);
        result = 1;
      }
      return true;
    }
    case FLN_ENDEDIT:
      rGetListPanes().ShowWaitCursor();
      oFill(false, true);
      return true;
    case FLN_SETFOCUS:
      // Doesn't ask mbSelectionTimer, unlike OnItemChanged, so gaining focus refreshes the flags
      // even while selection changes are ignored.
      if (mpSelectionTimer) mpSelectionTimer->Start(kSelectionDelayMs);
      return true;
    case HDN_ITEMCHANGEDW:
      // Widths and positions are stored under the header text, not under the column index.
      mpLayout->SetColumnWidth(header, static_cast<std::uint32_t>(mInner.iGetColumnWidth(column)));
      return true;
    case HDN_ENDDRAG:
      // A negative order means the column has no position, and the layout is left as it was.
      if (const int order = mInner.iIndexToOrder(column); order >= 0) mpLayout->MoveColumn(header, order);
      return true;
    default: return false;
  }
}

void CDocumListCtrl::OnItemChanged() {
  if (mbSelectionTimer && mpSelectionTimer) mpSelectionTimer->Start(kSelectionDelayMs);
}

// Stopping first also covers a timer from SetSelectionTimer that would repeat. The bits are added
// with fetch_or so that updates already pending are kept, and ProcessUpdates then handles them
// together.
void CDocumListCtrl::OnTimer() {
  if (mpSelectionTimer) mpSelectionTimer->Stop();
  muPending.fetch_or(list_update::kStatusText | list_update::kCommandFlags | list_update::kDependentPanes);
  ProcessUpdates();
}
