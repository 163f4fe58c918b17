// The reactivate and checked-out files windows around an embedded list.
#include "quillon/dialogs/dlg_embedded_lists.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>
#include <vector>

#include "dialogs/dialog_widgets.h"
#include "fenestra/message_ids.h"
#include "quillon/base/commands.h"
#include "quillon/base/frame_services.h"
#include "quillon/base/globals.h"
#include "quillon/base/message_ids.h"
#include "quillon/base/session_snapshot.h"
#include "quillon/dialogs/embedded_list_rules.h"
#include "quillon/list/chosen_list.h"
#include "quillon/list/doc_list_ctrl.h"
#include "quillon/list/list_panes.h"
#include "quillon/list/commands/doc_list_cmd.h"
#include "quillon/base/tool_texts.h"

namespace quillon {

namespace {

// Two windows that show a document list under a row of tool buttons, one for deactivated and one
// for checked-out files, on a common base class. The base owns the list, fills it, handles the
// keys and gives the main window its active pane back on closing. The derived constructors build
// the buttons; OnInitDialog then creates the list and fills it. Switches follow one pattern: store
// the new setting, pass it to the list, then call Fill. When the list reports changed flags, the
// virtual CommandStates enables or disables the command buttons.
constexpr int kReactSwitch = 1339, kReactButton = 1337, kReactRefresh = 1338;
constexpr int kCoAllProjects = 1147, kCoSwitch = 1151, kCoOnlyMine = 1156, kCoRefresh = 1150;

// Only the graphics pane counts as graphics; any other pane number is treated as documents.
bool oPaneShowsDocuments(int pane) { return pane != IFrameServices::kPaneGraphics; }

// The commands with a button in the window, in their order there.
std::vector<const SCommandDescriptor*> vCheckoutsCommands() {
  // An order of 0 means the command has no button here. The constructor, OnInitDialog and
  // CommandStates walk this same selection, which is why the last two can use mButtons without a
  // null check.
  std::vector<const SCommandDescriptor*> rows;
  for (const SCommandDescriptor& row : CommandDescriptors())
    if (row.mCheckouts.muOrder != 0) rows.push_back(&row);
  std::sort(rows.begin(), rows.end(), [](const SCommandDescriptor* a, const SCommandDescriptor* b) {
    return a->mCheckouts.muOrder < b->mCheckouts.muOrder;
  });
  return rows;
}

}  // namespace

CDlgEmbeddedList::CDlgEmbeddedList(UINT templateId, DWORD helpId, CWnd* parent)
    : CDialogVX(templateId, helpId, kDocDialogIcon, parent) {
  // Remembered before the embedded list exists, so OnCancel can restore it. Without a main window
  // the member keeps its initial value.
  if (rFrameServices().pMainWindow() != nullptr) miPreviousPane = rFrameServices().iGetActiveListPane();
  setMinimumSize(320, 180);
}

// The list is a child widget of the dialog. Deleting it here removes it from the parent, so Qt
// does not delete it a second time; a null pointer after a failed creation does no harm.
CDlgEmbeddedList::~CDlgEmbeddedList() { delete mpList; }

QPushButton* CDlgEmbeddedList::pGetButton(int id) const {
  return pButtonIn(mButtons, id);
}

// Takes ownership of list in either case. On failure it is deleted and mpList becomes null, which
// the button handlers and Fill check before they use it.
bool CDlgEmbeddedList::oCreateList(CDocumListCtrl* list, int controlId, int kind) {
  mpList = list;
  if (!mpList->oCreate(this, controlId, static_cast<eDocListKind>(kind), false)) {
    delete mpList;
    mpList = nullptr;
    return false;
  }
  mpList->oInit(false, true);
  // Needs the QVBoxLayout that the derived constructor installed, with the button row at index 0.
  // Index 1 puts the list directly below that row, and the stretch of 1 gives it the spare height.
  static_cast<QVBoxLayout*>(layout())->insertWidget(1, mpList, 1);
  connect(mpList, &CDocumListCtrl::FlagsChanged, this, [this](unsigned code) {
    if (code == kListFlagsChanged) CommandStates();
  });
  return true;
}

// Pass true after a change of kind or query, when the old filters no longer fit the rows, and
// false for a plain refresh. The focus returns to the list afterwards, away from the button that
// was clicked.
void CDlgEmbeddedList::Fill(bool resetFilters) {
  if (mpList == nullptr) return;
  SDialogWaitCursor wait;
  mpList->oFill(resetFilters, true);
  mpList->setFocus();
}

void CDlgEmbeddedList::SetKindIcon(QPushButton* button, bool graphics) {
  oChangeButIcon(button, static_cast<eButCode>(iKindSwitchIcon(graphics)));
}

// The Close buttons are connected here too, so the pane is restored on that way out as well. This
// happens before the base class ends the dialog.
void CDlgEmbeddedList::OnCancel() {
  // Later menu commands act on the main lists again.
  if (rFrameServices().pMainWindow() != nullptr && miPreviousPane >= 0)
    rFrameServices().SetActiveListPane(miPreviousPane);
  CDialogVX::OnCancel();
}

void CDlgEmbeddedList::keyPressEvent(QKeyEvent* event) {
  const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
  // The modifiers must be exactly Alt. Ctrl+Alt+Enter does not match and is swallowed below like a
  // plain Enter.
  if (enter && event->modifiers() == Qt::AltModifier && mpList != nullptr) {
    CDocumListCmd(mpList).Properties();
    return;
  }
  if (enter) return;  // Enter does not close the dialog.
  if (event->key() == Qt::Key_F5) {
    // Same effect as the refresh button: the rows are loaded again and the filters stay.
    Fill(false);
    return;
  }
  CDialogVX::keyPressEvent(event);
}

// --- deactivated files -------------------------------------------------------

CDlgFileReactivate::CDlgFileReactivate(CWnd* parent) : CDlgEmbeddedList(534, 111, parent) {
  setWindowTitle(qsTemplateText(L"Liste der deaktivierten Dateien", L"List of Deactivated Files"));
  auto* layout = new QVBoxLayout(this);
  auto* top = new QHBoxLayout;
  mButtons[kReactSwitch] = pToolButton(*this, kReactSwitch, eButDocuments, fenestra_msg::kDocumentsGraphics, mTips);
  // A checked switch means graphics, so the button state is the inverse of the documents flag
  // throughout this class.
  mButtons[kReactSwitch]->setCheckable(true);
  mButtons[kReactButton] = pToolButton(*this, kReactButton, eButUndo, quillon_msg::kReactivate, mTips);
  mButtons[kReactRefresh] = pToolButton(*this, kReactRefresh, eButRefresh, fenestra_msg::kRefreshF5, mTips);
  for (const int id : {kReactSwitch, kReactButton, kReactRefresh}) top->addWidget(mButtons[id]);
  top->addStretch();
  layout->addLayout(top);
  QPushButton* close = pCloseRow(*this, *layout);
  connect(close, &QPushButton::clicked, this, [this] { OnCancel(); });
  // The click delivers the new state: checked = true stores documents = false, shows the graphics
  // icon and switches the list to graphics. SetDocuments has to come before Fill, which loads by
  // the kind then set.
  connect(mButtons[kReactSwitch], &QPushButton::clicked, this, [this](bool checked) {
    roReactivateDocuments() = !checked;
    SetKindIcon(mButtons[kReactSwitch], checked);
    if (mpList != nullptr) mpList->SetDocuments(!checked);
    Fill(true);
  });
  connect(mButtons[kReactButton], &QPushButton::clicked, this, [this] {
    if (mpList != nullptr) CDocumListCmd(mpList).Reactivate();
  });
  connect(mButtons[kReactRefresh], &QPushButton::clicked, this, [this] { Fill(false); });
  resize(760, 420);
}

BOOL CDlgFileReactivate::OnInitDialog() {
  CDialogVX::OnInitDialog();
  mButtons[kReactButton]->setEnabled(false);
  // A reference to state kept outside the dialog. The switch handler writes to the same place, so
  // the next opening starts with the kind last used.
  bool& documents = roReactivateDocuments();
  mButtons[kReactSwitch]->setEnabled(oReactivateKindByRights(rUserRights(), documents));
  // setChecked emits no clicked signal, so the switch handler does not run and the list is filled
  // once, below.
  mButtons[kReactSwitch]->setChecked(!documents);
  SetKindIcon(mButtons[kReactSwitch], !documents);
  // If the list cannot be created the dialog still opens, without rows and with the reactivate
  // button disabled.
  if (oCreateList(new CDocumListCtrlFileReact, 1154, eDocListDeactivated)) {
    mpList->SetDocuments(documents);
    Fill(false);
  }
  return TRUE;
}

void CDlgFileReactivate::CommandStates() {
  std::vector<CDocum*> marked;
  // The button needs a list, a successful query and at least one marked document; the null test
  // must stay first because the query goes through mpList.
  mButtons[kReactButton]->setEnabled(mpList != nullptr && mpList->oGetSelected(marked) && !marked.empty());
}

// --- checked-out files -------------------------------------------------------

CDlgFindCheckouts::CDlgFindCheckouts(CWnd* parent) : CDlgEmbeddedList(535, 109, parent) {
  setWindowTitle(qsTemplateText(L"Liste der ausgecheckten Dateien", L"List of Files Checked Out"));
  auto* layout = new QVBoxLayout(this);
  auto* top = new QHBoxLayout;
  // Control id, picture, tip and whether the button stays pressed. Refresh is the only one of the
  // four that acts without keeping a state.
  const std::tuple<int, eButCode, DWORD, bool> buttons[] = {
      {kCoAllProjects, eButProjects, 50434, true}, {kCoSwitch, eButDocuments, 38018, true},
      {kCoOnlyMine, eButUser, 50439, true},        {kCoRefresh, eButRefresh, 38016, false}};
  for (const auto& [id, code, tip, checkable] : buttons) {
    QPushButton* button = pToolButton(*this, id, code, tip, mTips);
    button->setCheckable(checkable);
    top->addWidget(button);
    mButtons[id] = button;
  }
  // The commands run the main menu's way, chosen in this list.
  for (const SCommandDescriptor* row : vCheckoutsCommands()) {
    const SCheckoutsButton& place = row->mCheckouts;
    QPushButton* button = pToolButton(*this, place.miControl, place.mePicture, place.muTip, mTips);
    top->addWidget(button);
    mButtons[place.miControl] = button;
    // The command id is captured by value, so the handler does not depend on the descriptor row
    // after the constructor ends.
    connect(button, &QPushButton::clicked, this, [this, id = uCommandId(row->meId)] {
      if (mpList != nullptr) RunCommandInList(*mpList, id);
    });
  }
  top->addStretch();
  layout->addLayout(top);
  QPushButton* close = pCloseRow(*this, *layout);
  connect(close, &QPushButton::clicked, this, [this] { OnCancel(); });
  // SetQuery only stores the new flags in the list; the Fill after it brings in the matching rows.
  // Swapping the two would load by the previous setting.
  connect(mButtons[kCoAllProjects], &QPushButton::clicked, this, [this](bool checked) {
    oChangeButIcon(mButtons[kCoAllProjects], checked ? eButProjects : eButTocs);
    SetQuery();
    Fill(true);
  });
  connect(mButtons[kCoOnlyMine], &QPushButton::clicked, this, [this](bool checked) {
    moOnlyMine = checked;
    oChangeButIcon(mButtons[kCoOnlyMine], checked ? eButUser : eButUserGroup);
    SetQuery();
    Fill(true);
  });
  connect(mButtons[kCoSwitch], &QPushButton::clicked, this, [this](bool checked) {
    roCheckoutsDocuments() = !checked;
    SetKindIcon(mButtons[kCoSwitch], checked);
    if (mpList != nullptr) mpList->SetDocuments(!checked);
    Fill(true);
  });
  connect(mButtons[kCoRefresh], &QPushButton::clicked, this, [this] { Fill(false); });
  resize(860, 440);
}

BOOL CDlgFindCheckouts::OnInitDialog() {
  CDialogVX::OnInitDialog();
  bool activeDocuments = true;
  // The window opens with a kind based on the pane the user came from: from the graphics pane,
  // oCheckoutsKind gets a pointer to false. With no main window or no remembered pane it gets null
  // and decides without that hint.
  const bool known = rFrameServices().pMainWindow() != nullptr && miPreviousPane >= 0;
  if (known) activeDocuments = oPaneShowsDocuments(miPreviousPane);
  roCheckoutsDocuments() = oCheckoutsKind(known ? &activeDocuments : nullptr);
  mButtons[kCoSwitch]->setChecked(!roCheckoutsDocuments());
  SetKindIcon(mButtons[kCoSwitch], !roCheckoutsDocuments());
  // This sets only the look of the button, as no clicked signal follows. SetQuery reads
  // moOnlyMine, so its initial value and this state have to agree.
  mButtons[kCoOnlyMine]->setChecked(true);
  for (const SCommandDescriptor* row : vCheckoutsCommands()) mButtons[row->mCheckouts.miControl]->setEnabled(false);
  if (oCreateList(new CDocumListCtrlFindCO, 1157, eDocListCheckedOut)) {
    // Kind and query flags are both set before the first Fill, so the first load already uses
    // them.
    mpList->SetDocuments(roCheckoutsDocuments());
    SetQuery();
    Fill(false);
  }
  return TRUE;
}

void CDlgFindCheckouts::SetQuery() {
  // The project scope is read from the button itself, the user scope from moOnlyMine. Nothing is
  // reloaded here; callers follow up with Fill.
  if (mpList != nullptr) mpList->SetQueryFlags(uCheckoutQueryFlags(mButtons[kCoAllProjects]->isChecked(), moOnlyMine));
}

void CDlgFindCheckouts::CommandStates() {
  // The flags come from the list panes, not from mpList. While there are none, all command buttons
  // are disabled.
  CommandFlags* flags = rGetListPanes().pCommandFlags();
  for (const SCommandDescriptor* row : vCheckoutsCommands())
    mButtons[row->mCheckouts.miControl]->setEnabled(flags != nullptr && oFlag(*flags, row->mCheckouts.meEnabledBy));
}

}  // namespace quillon
