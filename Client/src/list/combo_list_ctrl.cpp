// The references pane: its modes, the tool bar above the list, the caption
// and the refresh after a change of the project, the selection or the mode.
#include "quillon/base/message_ids.h"
#include "quillon/list/combo_list_ctrl.h"

#include <QBoxLayout>
#include <QDockWidget>
#include <QEvent>
#include <QHelpEvent>
#include <QToolTip>

#include "fenestra/list_view.h"
#include "fenestra/messages.h"
#include "fundel/messages.h"
#include "quillon/base/globals.h"
#include "quillon/base/session_snapshot.h"
#include "quillon/list/doc_list_columns.h"
#include "quillon/list/list_panes.h"
#include "quillon/tools/client_resources.h"

namespace {

// The command of a mode or button.
constexpr std::uint32_t uPaneCommand(eCommand command) { return uCommandId(command); }
using PC = eCommand;

// The entries must stay sorted by mode without gaps, since pGetReferenceMode takes mode n from
// index n - 1. Modes 1 and 2 share one list kind, as do 3 and 4, so the kind alone does not
// identify the mode.
constexpr SReferenceMode kModes[] = {
    {1, uPaneCommand(PC::kRefsReferencedGraphics), L"Graphics, that are referenced by the marked document",
     L"Grafiken, die von dem ausgew\u00e4hlten Dokument referenziert werden", eDocListReferences, false, true},
    {2, uPaneCommand(PC::kRefsReferencingGraphic), L"Documents, that reference the marked graphic",
     L"Dokumente, die die ausgew\u00e4hlte Grafik referenzieren", eDocListReferences, true, true},
    {3, uPaneCommand(PC::kRefsUnreferencedGraphics), L"Graphics that are NOT referenced by documents",
     L"Grafiken, die NICHT von Dokumenten referenziert werden", eDocListUnreferenced, false, false},
    {4, uPaneCommand(PC::kRefsUnreferencedDocuments), L"Documents that are NOT referenced by TOCs",
     L"Dokumente, die NICHT von TOCs referenziert werden", eDocListUnreferenced, true, false},
    {5, uPaneCommand(PC::kRefsReferencedDocuments), L"Documents, that are referenced by the marked document",
     L"Dokumente, die von dem ausgew\u00e4hlten Dokument referenziert werden", eDocListReferencedDocs, true, true},
    {6, uPaneCommand(PC::kRefsReferencingDocument), L"Documents, that reference the marked document",
     L"Dokumente, die das ausgew\u00e4hlte Dokument referenzieren", eDocListReferencingDocs, true, true},
    {7, uPaneCommand(PC::kRefsOldGraphicReferences), L"Documents, that reference old graphics",
     L"Dokumente, die veraltete Grafiken referenzieren", eDocListOldGraphicRefs, true, false},
};
constexpr const wchar_t* kOnlyLatestTip[] = {L"Show only latest files", L"Nur aktuelle Dateien anzeigen"};
constexpr std::uint32_t kS1000DProject = 0x10000;
// Position, command (0: separator) and icon of the tool bar's buttons.
struct SButton {
  std::uint32_t muCommand;
  DWORD muIcon;
};
// The order matters beyond looks: AddButtons finds the separator before the document modes by
// counting the actions added so far.
constexpr SButton kButtons[] = {
    {uPaneCommand(PC::kRefsReferencedGraphics), 229},   {uPaneCommand(PC::kRefsReferencingGraphic), 168},
    {uPaneCommand(PC::kRefsOnlyLatest), 1055},          {0, 0},
    {uPaneCommand(PC::kRefsUnreferencedGraphics), 228}, {uPaneCommand(PC::kRefsUnreferencedDocuments), 167},
    {0, 0},                                             {uPaneCommand(PC::kRefsReferencedDocuments), 169},
    {uPaneCommand(PC::kRefsReferencingDocument), 171},  {uPaneCommand(PC::kRefsOldGraphicReferences), 170}};

// The unsigned comparison makes negative levels fail: -1 becomes 4294967295, which is above 5.
bool oLevelAtMost(std::int32_t level, std::uint32_t most) { return static_cast<std::uint32_t>(level) <= most; }

const wchar_t* pcTip(const SReferenceMode& mode) {
  return eGetUserLanguage() == eLangGerman ? mode.mpcTipGerman : mode.mpcTipEnglish;
}

}  // namespace

const SReferenceMode* pGetReferenceMode(int mode) {
  return mode >= 1 && mode <= 7 ? &kModes[mode - 1] : nullptr;
}

const SReferenceMode* pGetReferenceModeOfCommand(std::uint32_t command) {
  for (const SReferenceMode& mode : kModes)
    if (mode.muCommand == command) return &mode;
  return nullptr;
}

std::wstring sReferencesCaption(eDocListKind kind, bool documents) {
  // This message remains for kinds that are not reference lists.
  DWORD message = 50759;
  switch (kind) {
    // These two kinds serve both documents and graphics, so the flag selects the caption; the
    // remaining kinds list documents only.
    case eDocListReferences: message = documents ? 50765 : 50772; break;
    case eDocListUnreferenced: message = documents ? 50763 : 50771; break;
    case eDocListReferencedDocs: message = 50761; break;
    case eDocListReferencingDocs: message = 50766; break;
    case eDocListOldGraphicRefs: message = 50764; break;
    default: break;
  }
  return L"\u21AA " + sGetErrorTextW(eGetUserLanguage(), MsgId{message}, L" ");
}

// Every mode needs access to documents, even those that list graphics. Modes that involve graphics
// or TOCs need that level as well, and the two document reference modes need a project option
// instead. The latest-files button depends only on the current mode, and an unknown command is
// disabled.
bool oReferenceCommandEnabled(std::uint32_t command, const SUserRights& rights, std::int32_t options1,
                              bool onlyLatestEnabled) {
  const bool documents = oLevelAtMost(rights.miDocuments, 5);
  switch (static_cast<eCommand>(command)) {
    case PC::kRefsReferencedDocuments:
    case PC::kRefsReferencingDocument: return documents && (options1 & 64) != 0;
    case PC::kRefsUnreferencedDocuments: return documents && oLevelAtMost(rights.miToc, 5);
    case PC::kRefsOldGraphicReferences:
    case PC::kRefsReferencingGraphic:
    case PC::kRefsUnreferencedGraphics:
    case PC::kRefsReferencedGraphics: return documents && oLevelAtMost(rights.miGraphics, 5);
    case PC::kRefsOnlyLatest: return onlyLatestEnabled;
    default: return false;
  }
}

bool oReferenceCommandChecked(std::uint32_t command, int mode, bool onlyLatest) {
  if (command == CComboListToolBar::kOnlyLatest) return onlyLatest;
  const SReferenceMode* entry = pGetReferenceModeOfCommand(command);
  return entry && entry->miMode == mode;
}

// --- The tool bar -------------------------------------------------------------

CComboListToolBar::CComboListToolBar(QWidget* parent) : QToolBar(parent) {
  setObjectName(QStringLiteral("150"));
  setMovable(false);
  setFloatable(false);
  setIconSize(QSize(16, 16));
  setToolButtonStyle(Qt::ToolButtonIconOnly);
  setContentsMargins(0, 0, 0, 0);
}

void CComboListToolBar::AddButtons(CComboListCtrl* list) {
  mpList = list;
  for (const SButton& button : kButtons) {
    if (button.muCommand == 0) {
      QAction* separator = addSeparator();
      // The first separator is the fourth action and is passed over; the second is the seventh,
      // the first with a count above 5, and is remembered so that UpdateButtons can hide it with
      // the buttons behind it.
      if (!mpSeparatorBeforeDocs && actions().size() > 5) mpSeparatorBeforeDocs = separator;
      continue;
    }
    const SReferenceMode* mode = pGetReferenceModeOfCommand(button.muCommand);
    const wchar_t* tip = mode ? pcTip(*mode) : kOnlyLatestTip[eGetUserLanguage() == eLangGerman ? 1 : 0];
    QAction* action = addAction(hGetClientIcon(button.muIcon), QString::fromWCharArray(tip));
    // The command is the key for pGetAction and UpdateStates. Separators carry no data, which
    // reads as 0, and are skipped that way.
    action->setData(button.muCommand);
    action->setCheckable(true);
    action->setToolTip(QString::fromWCharArray(tip));
    // The list is also the context object, so Qt drops the connection when the list is destroyed.
    connect(action, &QAction::triggered, list, [list, command = button.muCommand] { list->OnCommand(command); });
  }
  UpdateStates();
}

QAction* CComboListToolBar::pGetAction(std::uint32_t command) const {
  for (QAction* action : actions())
    if (action->data().toUInt() == command) return action;
  return nullptr;
}

void CComboListToolBar::UpdateButtons() {
  const bool s1000d = (static_cast<std::uint32_t>(rOpenProject().miFlags) & kS1000DProject) != 0;
  if (mpSeparatorBeforeDocs) mpSeparatorBeforeDocs->setVisible(s1000d);
  for (eCommand command : {PC::kRefsReferencedDocuments, PC::kRefsReferencingDocument, PC::kRefsOldGraphicReferences})
    if (QAction* action = pGetAction(uPaneCommand(command))) action->setVisible(s1000d);
  if (mpList) {
    // Modes 5 to 7 have just lost their buttons, so a pane in one of them goes back to mode 1;
    // otherwise it would stay in a mode with no visible button.
    if (!s1000d && mpList->iGetMode() >= 5) mpList->OnCommand(uPaneCommand(PC::kRefsReferencedGraphics));
    mpList->RecalcLayout();
  }
  UpdateStates();
}

// Takes the button states from the list and the user's rights. It has to run after each command,
// because Qt flips a checkable action on every click: a second click on the active mode would
// otherwise leave its button unchecked.
void CComboListToolBar::UpdateStates() {
  if (!mpList) return;
  for (QAction* action : actions()) {
    const std::uint32_t command = action->data().toUInt();
    if (command == 0) continue;
    action->setEnabled(
        oReferenceCommandEnabled(command, rUserRights(), rOpenProject().miOptions1, mpList->oIsOnlyLatestEnabled()));
    action->setChecked(oReferenceCommandChecked(command, mpList->iGetMode(), mpList->oIsOnlyLatest()));
    std::wstring tip;
    // This tip changes with the highlight, so it is set anew each time; the tips of the modes stay
    // as AddButtons made them.
    if (command == kOnlyLatest)
      action->setToolTip(QString::fromWCharArray(
          OnUserToolTip(command, tip) ? tip.c_str() : kOnlyLatestTip[eGetUserLanguage() == eLangGerman ? 1 : 0]));
  }
}

// Supplies a tip only for the latest-files button of a highlighted list; false tells the caller to
// use the standard tip.
bool CComboListToolBar::OnUserToolTip(std::uint32_t command, std::wstring& text) const {
  if (command != kOnlyLatest || !mpList || !mpList->oIsHighlighted()) return false;
  text = sGetErrorTextW(eGetUserLanguage(), MsgId{quillon_msg::kShowOnlyFilesLabel});
  return true;
}

// --- The list -----------------------------------------------------------------

bool CComboListCtrl::oCreate(QWidget* parent, int controlId, eDocListKind kind) {
  if (!CDocumListCtrl::oCreate(parent, controlId, kind, false)) return false;
  mpToolBar = new CComboListToolBar(this);
  // Index 0 puts the tool bar above the list view that the base class has already placed in the
  // layout.
  if (auto* box = qobject_cast<QBoxLayout*>(layout())) box->insertWidget(0, mpToolBar);
  // These values match the first entry of the mode table, so the tool bar can show a valid state
  // before any command arrives.
  miMode = 1;
  mbOnlyLatest = false;
  mbOnlyLatestEnabled = true;
  mbHighlight = false;
  return true;
}

void CComboListCtrl::RecalcLayout() {
  if (QLayout* box = layout()) box->activate();
}

void CComboListCtrl::OnCommand(std::uint32_t command) {
  if (command == CComboListToolBar::kOnlyLatest) ToggleOnlyLatest();
  else ChooseMode(command);
  // Needed although RefreshView has updated the buttons already: ChooseMode sets
  // mbOnlyLatestEnabled only after that, and ToggleOnlyLatest does not update them at all.
  if (mpToolBar) mpToolBar->UpdateStates();
}

void CComboListCtrl::ChooseMode(std::uint32_t command) {
  const SReferenceMode* mode = pGetReferenceModeOfCommand(command);
  if (!mode) return;
  if (mode->miMode != miMode) {
    miMode = mode->miMode;
    mbDocuments = mode->mbDocuments;
    meKind = mode->meKind;
  }
  // Runs even if the mode is unchanged, so choosing the active mode again refreshes the pane.
  ApplyMode();
  mbOnlyLatestEnabled = mode->mbOnlyLatestUsable;
}

void CComboListCtrl::FocusInner() {
  // The focus moves only if another list is active, so a pane already in use is left alone.
  if (rGetListPanes().pActiveList() != this && pGetView()) pGetView()->setFocus();
}

void CComboListCtrl::ApplyMode() {
  rGetListPanes().ShowWaitCursor();
  FocusInner();
  UpdateCaption();
  RefreshView(true);
}

// Flips the filter and then moves the focus to the list the references depend on: another active
// list first, otherwise the main list that feeds the current mode. In modes 3, 4 and 7, which
// depend on no marked file, the focus stays in the pane if no other list is active.
void CComboListCtrl::ToggleOnlyLatest() {
  mbOnlyLatest = !mbOnlyLatest;
  FocusInner();
  UpdateCaption();
  IListPanes& panes = rGetListPanes();
  CDocumListCtrl* active = panes.pActiveList();
  CDocumListCtrl* target = nullptr;
  if (active && active != this) target = active;
  else if (miMode == 1 || meKind == eDocListReferencedDocs || meKind == eDocListReferencingDocs) target = panes.pMainList(true);
  else if (miMode == 2) target = panes.pMainList(false);
  if (target && target->pGetView()) target->pGetView()->setFocus();
}

// Modes that depend on a marked file are not filled here. They ask the main list to update its
// dependent panes, which fills this one in turn; the other modes fill themselves at once. Without
// refresh, only captions and buttons are brought up to date.
void CComboListCtrl::RefreshView(bool refresh) {
  IListPanes& panes = rGetListPanes();
  if (meKind == eDocListReferences || meKind == eDocListReferencedDocs || meKind == eDocListReferencingDocs) {
    if (refresh) {
      if (mbOnlyLatest) UpdateCaption();
      // The marked file of the main list fills the pane again.
      if (CDocumListCtrl* main = panes.pMainList(miMode != 2)) {
        if (main->pGetView()) main->pGetView()->setFocus();
        main->SetUpdate(list_update::kDependentPanes);
      }
    } else {
      UpdateCaption();
    }
  } else if (refresh) {
    mbCleared = false;
    oFill(false, true);
  }
  panes.SetCaption(pCFindDockablePane(this), sReferencesCaption(meKind, mbDocuments));
  if (mpToolBar) mpToolBar->UpdateStates();
}

void CComboListCtrl::SetHighlight(bool on) {
  mbHighlight = on;
  CDocumListCtrl::SetHighlight(on);
  // The highlight decides the tip of the latest-files button, so the tool bar must follow.
  if (mpToolBar) mpToolBar->UpdateStates();
}
