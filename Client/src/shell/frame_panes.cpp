// The main frame's docking panes: the toggles, the panes shown by the
// user's rights, the standard arrangement and the focus cycle.
#include <QAction>
#include <QApplication>
#include <QDockWidget>
#include <QStatusBar>
#include <QToolBar>

#include "fundel/registry.h"
#include "junctor/names.h"
#include "quillon/base/commands.h"
#include "quillon/base/globals.h"
#include "quillon/base/session_snapshot.h"
#include "quillon/list/frame_lists.h"
#include "quillon/shell/main_frame.h"
#include "quillon/shell/pane_layout.h"
#include "quillon/base/profile_store.h"
#include "quillon/shell/window_profiles.h"
#include "quillon/toc/toc_ctrl.h"

namespace {

// Pane id and its bit of the visible-pane mask, in the focus cycle's order.
const std::pair<int, std::uint32_t> kPaneBits[] = {
    {CMainFrame::kPaneToc, kBitToc},         {CMainFrame::kPaneDocuments, kBitDocuments},
    {CMainFrame::kPaneGraphics, kBitGraphics}, {CMainFrame::kPaneVersions, kBitVersions},
    {CMainFrame::kPaneReferences, kBitReferences}, {CMainFrame::kPanePreview, kBitPreview},
    {CMainFrame::kPaneNote, kBitNote}};

}  // namespace

// Reads the stored mode flag and not the pane's visibility, so a hidden list pane can still answer
// true. Panes other than the two lists answer false.
bool CMainFrame::oIsFolderColumnShown(int paneId) const {
  return paneId == kPaneDocuments ? mSplits.mbDocuments : paneId == kPaneGraphics && mSplits.mbGraphics;
}

void CMainFrame::HidePane(int paneId) {
  // A list pane first closes its list's filter editor (with the list).
  if (paneId == miActiveListPane) miActiveListPane = 0;
  pGetPane(paneId)->hide();
}

// show() alone would leave a tabbed pane behind its neighbours; raise() brings its tab to the
// front.
void CMainFrame::ShowPane(int paneId) {
  QDockWidget* pane = pGetPane(paneId);
  pane->show();
  pane->raise();
}

// A shown pane in the wanted mode is hidden; otherwise it is shown in that
// mode (with its folder column, or as the plain list of all files).
void CMainFrame::ToggleListMode(int paneId, bool withFolders) {
  // Whatever is not the documents pane falls to the graphics flag, so callers must pass one of the
  // two list panes. The reference lets the assignment below change the frame's own flag.
  bool& folders = paneId == kPaneDocuments ? mSplits.mbDocuments : mSplits.mbGraphics;
  // Example: the documents pane is open as a plain list, so folders is false. TogglePane asks for
  // true, the modes differ, and the pane stays open and gains its folder column. A second
  // TogglePane finds both equal and hides it.
  if (pGetPane(paneId)->isVisible() && folders == withFolders) {
    HidePane(paneId);
  } else {
    ShowPane(paneId);
    folders = withFolders;
    oShowFrameFolders(paneId == kPaneDocuments, withFolders, false, true, false);
  }
  // Has to come last, because the check marks are worked out from the visibility and the mode flag
  // that were just changed.
  UpdatePaneCommands();
}

void CMainFrame::TogglePane(int paneId) { ToggleListMode(paneId, true); }
void CMainFrame::ToggleListPane(int paneId) { ToggleListMode(paneId, false); }

void CMainFrame::ToggleSimplePane(int paneId) {
  if (pGetPane(paneId)->isVisible()) {
    // The question about unsaved changes comes up only on the way to hiding the TOC pane, and
    // before HidePane, so that a cancel leaves things as they were.
    if (paneId == kPaneToc && quillon::gpTocCtrl != nullptr && !quillon::gpTocCtrl->oSaveModified(true))
      return;  // the user cancelled: the pane stays
    HidePane(paneId);
  } else {
    ShowPane(paneId);
  }
  UpdatePaneCommands();
}

void CMainFrame::ToggleToolbar(std::uint32_t commandId) {
  if (QToolBar* bar = pGetToolBar(iToolbarOfSwitch(commandId))) bar->setVisible(!bar->isVisible());
  UpdatePaneCommands();
}

// A switch is checked while what it switches is shown.
bool CMainFrame::oIsSwitchedOn(const SFrameSwitch& what) const {
  // The list switch and the folder switch of one pane exclude each other: while the pane is
  // visible exactly one of them is on, and while it is hidden neither is.
  switch (what.meKind) {
    case eSwitchKind::kListPane: return pGetPane(what.miPane)->isVisible() && !oIsFolderColumnShown(what.miPane);
    case eSwitchKind::kFolderPane: return pGetPane(what.miPane)->isVisible() && oIsFolderColumnShown(what.miPane);
    case eSwitchKind::kPane: return pGetPane(what.miPane)->isVisible();
    case eSwitchKind::kToolbar: return pGetToolBar(iToolbarId(what.meBar))->isVisible();
    case eSwitchKind::kStatusBar: return statusBar()->isVisible();
    case eSwitchKind::kNone: return false;
  }
  return false;
}

// A pane's switch is enabled when the user's rights allow the pane's files.
void CMainFrame::UpdatePaneCommands() {
  const bool documents = oLevelAllows(rUserRights().miDocuments);
  const bool graphics = oLevelAllows(rUserRights().miGraphics);
  const bool toc = oLevelAllows(rUserRights().miToc);
  const auto allowed = [&](const SFrameSwitch& what) {
    // Bars show no files, so they are settled before miPane is looked at.
    if (what.meKind == eSwitchKind::kToolbar || what.meKind == eSwitchKind::kStatusBar) return true;
    switch (what.miPane) {
      case kPaneDocuments: return documents;
      case kPaneGraphics:
      case kPanePreview: return graphics;
      case kPaneToc: return toc;
      // The panes not named above serve both kinds of file, so a right to either kind is enough.
      default: return documents || graphics;
    }
  };
  for (const SCommandDescriptor& command : CommandDescriptors()) {
    if (command.mSwitch.meKind == eSwitchKind::kNone) continue;
    // A descriptor may have no action in this frame; it is then passed over.
    if (QAction* action = pGetCommand(uCommandId(command.meId))) {
      action->setChecked(oIsSwitchedOn(command.mSwitch));
      action->setEnabled(allowed(command.mSwitch));
    }
  }
}

// Rebuilds the mask from nothing, so bits of panes closed since the last call drop out. Call it
// after panes were shown or hidden and before muVisiblePanes is read.
void CMainFrame::RecordPaneStates() {
  muVisiblePanes = 0;
  for (const auto& [pane, bit] : kPaneBits)
    if (pGetPane(pane)->isVisible()) muVisiblePanes |= bit;
}

void CMainFrame::LoadLayout() {
  // The dock state is binary, while the profile holds text, hence the Base64 form that SaveLayout
  // writes. A missing entry decodes to an empty array.
  const QByteArray state = QByteArray::fromBase64(
      QString::fromStdWString(sGetProfileString(sGetWindowProfileKey().c_str(), L"DockState")).toLatin1());
  // restoreState also returns false for data it cannot use, so a damaged entry takes the same way
  // as a missing one.
  if (state.isEmpty() || !restoreState(state)) {
    // Never stored: the toolbars of the table.
    for (const auto& [id, bar] : mmapToolBars) RestoreOriginalState(id);
  }
  // The menus are given new texts just when the session language differs from the one noted last
  // time. With no note the default of -1 makes the first run count as a change.
  if (iGetProfileInt(L"Settings", L"LastUserLangID", -1) != rSession().miLanguage) {
    RetextMenus();
    oWriteProfileInt(L"Settings", L"LastUserLangID", rSession().miLanguage);
  }
}

// The dock state goes under the profile itself, the geometry under its WindowPlacement subkey.
// UpdateToolbarsByRights looks for a key of that name to decide whether the panes still need
// arranging, so the name must stay the same in both places.
void CMainFrame::SaveLayout() {
  const std::wstring profile = sGetWindowProfileKey();
  oWriteProfileString(profile.c_str(), L"DockState",
                      QString::fromLatin1(saveState().toBase64()).toStdWString());
  oWriteProfileString((profile + L"\\WindowPlacement").c_str(), L"Geometry",
                      QString::fromLatin1(saveGeometry().toBase64()).toStdWString());
}

// Loads the stored layout on the first call and then applies the rights to it; later calls apply
// the rights alone. The flag is set before LoadLayout, so a nested call would not load a second
// time.
void CMainFrame::UpdateToolbarsByRights() {
  if (!mbLayoutLoaded) {
    mbLayoutLoaded = true;
    LoadLayout();
  }
  // The plan is made from the panes visible now, so the mask must be fresh, and it must follow
  // LoadLayout, which may have shown or hidden some.
  RecordPaneStates();
  const SPanesByRights plan = PanesByRights(rUserRights(), muVisiblePanes);
  // Runs over the whole table, so a pane that the plan leaves out is hidden and not just left
  // alone.
  for (const auto& [pane, bit] : kPaneBits) pGetPane(pane)->setVisible((plan.muShow & bit) != 0);
  // The placement of the chosen profile: without it a fresh layout is
  // arranged.
  const std::wstring placement = sGetRegKeyClient() + L"\\" + sGetWindowProfileKey() + L"\\WindowPlacement";
  if (plan.mbFreshLayout && !oRegKeyExists(HKEY_CURRENT_USER, placement.c_str())) ArrangeWindows();
  RecordPaneStates();
  UpdatePaneCommands();
}

// Takes the visible panes out of the frame and docks them again in a fixed order. The order
// matters, because a later pane is placed relative to those already in its area.
void CMainFrame::ArrangeWindows() {
  RecordPaneStates();
  // This copy keeps the original set while the panes are taken out, since removeDockWidget hides
  // them. The steps below must test the copy and not ask the panes.
  const std::uint32_t visible = muVisiblePanes;
  const QSize area = size();
  const SArrangeSizes sizes = ArrangeSizes(visible, area.width(), area.height());
  for (const auto& [pane, bit] : kPaneBits)
    if (visible & bit) {
      pGetPane(pane)->setFloating(false);
      removeDockWidget(pGetPane(pane));
    }
  auto dock = [this](int pane, Qt::DockWidgetArea where, Qt::Orientation orientation) {
    addDockWidget(where, pGetPane(pane), orientation);
    // A pane that was removed stays hidden after addDockWidget until it is shown explicitly.
    pGetPane(pane)->show();
  };
  QDockWidget* documents = pGetPane(kPaneDocuments);
  QDockWidget* graphics = pGetPane(kPaneGraphics);
  QDockWidget* preview = pGetPane(kPanePreview);
  QDockWidget* versions = pGetPane(kPaneVersions);
  QDockWidget* references = pGetPane(kPaneReferences);
  QDockWidget* note = pGetPane(kPaneNote);
  const bool g = visible & kBitGraphics, p = visible & kBitPreview;
  if (g) dock(kPaneGraphics, Qt::BottomDockWidgetArea, Qt::Vertical);
  if (p && g) {
    // splitDockWidget needs its first pane to be docked already, which is why graphics goes in
    // before the preview.
    splitDockWidget(graphics, preview, Qt::Horizontal);
    preview->show();
    // Graphics and preview share the width 8 to 2: a frame 1600 wide gives 1280 and 320.
    resizeDocks({graphics, preview}, {area.width() * 8 / 10, area.width() * 2 / 10}, Qt::Horizontal);
  } else if (p) {
    dock(kPanePreview, Qt::BottomDockWidgetArea, Qt::Vertical);
  }
  if (g || p) resizeDocks({g ? graphics : preview}, {sizes.miBottomHeight}, Qt::Vertical);
  if (visible & kBitDocuments) {
    dock(kPaneDocuments, Qt::BottomDockWidgetArea, Qt::Vertical);
    resizeDocks({documents}, {sizes.miBottomHeight}, Qt::Vertical);
  }
  if (visible & kBitToc) {
    dock(kPaneToc, Qt::LeftDockWidgetArea, Qt::Vertical);
    resizeDocks({pGetPane(kPaneToc)}, {sizes.miTocWidth}, Qt::Horizontal);
  }
  if (visible & kBitVersions) {
    dock(kPaneVersions, Qt::TopDockWidgetArea, Qt::Vertical);
    resizeDocks({versions}, {sizes.miTopHeight}, Qt::Vertical);
  }
  if (visible & kBitReferences) {
    dock(kPaneReferences, Qt::TopDockWidgetArea, Qt::Vertical);
    resizeDocks({references}, {sizes.miTopHeight}, Qt::Vertical);
  }
  if (visible & kBitNote) {
    // The note goes beside the references if they are visible, otherwise beside the versions. With
    // neither in the top area it gets a place of its own at the right.
    QDockWidget* beside = (visible & kBitReferences) ? references : (visible & kBitVersions) ? versions : nullptr;
    if (beside) {
      splitDockWidget(beside, note, Qt::Horizontal);
      note->show();
      // Here the split is 7 to 3, so a frame 1600 wide gives 1120 and 480.
      resizeDocks({beside, note}, {area.width() * 7 / 10, area.width() * 3 / 10}, Qt::Horizontal);
    } else {
      dock(kPaneNote, Qt::RightDockWidgetArea, Qt::Vertical);
      resizeDocks({note}, {sizes.miNoteWidth}, Qt::Horizontal);
    }
  }
  RecordPaneStates();
}

void CMainFrame::CyclePaneFocus(int step) {
  int current = -1;
  // Climbs from the focused widget through its parents until one of them is a pane, as the focus
  // usually sits on a child deep inside.
  for (QWidget* widget = QApplication::focusWidget(); widget && current < 0; widget = widget->parentWidget())
    for (int i = 0; i < 7; ++i)
      if (widget == pGetPane(kPaneBits[i].first)) current = i;
  if (current < 0) return;
  // Adding 7 keeps the index from going negative for a step of -1: from pane 0 it gives (0 - 1 +
  // 7) % 7 = 6, and a step of 1 from pane 6 gives 0. The loop ends on coming back to the start, so
  // with no other visible pane the focus stays.
  for (int i = (current + step + 7) % 7; i != current; i = (i + step + 7) % 7) {
    QDockWidget* pane = pGetPane(kPaneBits[i].first);
    if (!pane->isVisible()) continue;
    if (QWidget* child = pane->widget(); child && child->isVisible()) child->setFocus();
    return;
  }
}
