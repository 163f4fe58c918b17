// The main frame's menu bar and toolbar menu, built from the command texts,
// and the routing of a command to the frame or the main view.
#include <QAction>
#include <QContextMenuEvent>
#include <QMenu>
#include <QMenuBar>
#include <QStatusBar>
#include <QToolBar>
#include <algorithm>
#include <functional>

#include "quillon/base/commands.h"
#include "quillon/base/globals.h"
#include "quillon/base/session_snapshot.h"
#include "quillon/shell/command_table.h"
#include "quillon/shell/command_texts.h"
#include "quillon/shell/dlg_customize_toolbars.h"
#include "quillon/shell/frame_services.h"
#include "quillon/shell/main_frame.h"
#include "quillon/shell/zeran_view.h"
#include "quillon/tools/dlg_about.h"

namespace {

using C = eCommand;

// Language 1 selects German; any other value gets English.
QString qsText(const wchar_t* english, const wchar_t* german) {
  return QString::fromStdWString(rSession().miLanguage == 1 ? german : english);
}

// The switch a command of the frame is (its kind kNone when it is none).
SFrameSwitch SwitchOf(std::uint32_t id) {
  const SCommandDescriptor* command = pFindCommand(id);
  return command != nullptr ? command->mSwitch : SFrameSwitch{};
}

bool oIsToolbarSwitch(std::uint32_t id) { return SwitchOf(id).meKind == eSwitchKind::kToolbar; }

// The pane, toolbar and status-bar switches carry a check mark.
bool oIsCheckable(std::uint32_t id) { return SwitchOf(id).meKind != eSwitchKind::kNone; }

// Hides separators at the top, after another one and at the end, and the
// menu itself when nothing visible is left; true when it stays.
bool oTidyMenu(QMenu* menu) {
  // The caller must have set the visibility of the plain commands already; only separators and
  // popups are decided here. For separator, A, separator, separator, B, separator, just the one
  // after A survives.
  bool any = false;
  QAction* lastVisible = nullptr;
  for (QAction* action : menu->actions()) {
    // The popup's own content is settled first, because the checks below depend on whether its
    // action is visible.
    if (QMenu* sub = action->menu()) action->setVisible(oTidyMenu(sub));
    if (action->isSeparator()) {
      action->setVisible(lastVisible && !lastVisible->isSeparator());
    }
    if (action->isVisible()) {
      lastVisible = action;
      any = any || !action->isSeparator();
    }
  }
  // In the loop a separator cannot know that nothing visible follows it, so a trailing one is
  // hidden here.
  if (lastVisible && lastVisible->isSeparator()) lastVisible->setVisible(false);
  return any;
}

}  // namespace

// Keeps one action per id in mmapCommands, owned by the frame. Each menu that asks for the id
// shares it, so a change of text, state or visibility shows in all of them.
QAction* CMainFrame::pMakeCommand(std::uint32_t id) {
  if (auto it = mmapCommands.find(id); it != mmapCommands.end()) return it->second;
  const wchar_t* text = pcGetCommandText(id, rSession().miLanguage);
  auto* action = new QAction(text ? QString::fromStdWString(text) : QString::number(id), this);
  action->setData(id);
  action->setObjectName(QStringLiteral("Command%1").arg(id));
  // The part behind the tab is left out and the mnemonic marks are removed: "&Open\tCtrl+O" gives
  // the tip "Open".
  QString tip = action->text().section(QLatin1Char('\t'), 0, 0);
  action->setToolTip(tip.remove(QLatin1Char('&')));
  const bool checkable = oIsCheckable(id);
  action->setCheckable(checkable);
  // A picture in the menu would take the place of the check mark.
  if (checkable) action->setIconVisibleInMenu(false);
  connect(action, &QAction::triggered, this, [this, id] { RunShownCommand(id); });
  mmapCommands[id] = action;
  return action;
}

QAction* CMainFrame::pGetCommand(std::uint32_t id) const {
  auto it = mmapCommands.find(id);
  return it == mmapCommands.end() ? nullptr : it->second;
}

// An entry with items becomes a popup, one without items and with id 0 a separator, and the rest
// commands. Each entry adds exactly one action, in order, which RetextMenus relies on when it
// matches actions to entries by position.
void CMainFrame::AddMenuEntries(QMenu* menu, const std::vector<SMenuEntry>& entries) {
  for (const auto& entry : entries) {
    if (!entry.mvItems.empty()) {
      AddMenuEntries(menu->addMenu(qsText(entry.mpcEnglish, entry.mpcGerman)), entry.mvItems);
    } else if (entry.muId == 0) {
      menu->addSeparator();
    } else {
      menu->addAction(pMakeCommand(entry.muId));
    }
  }
}

void CMainFrame::BuildMenuBar() {
  for (const auto& top : rGetMainMenu())
    AddMenuEntries(menuBar()->addMenu(qsText(top.mpcEnglish, top.mpcGerman)), top.mvItems);
  // The recent projects are named by the recent-projects list each time the
  // Project menu or its popup opens; a position without a project stays hidden.
  const SCommandBlock& projects = kRecentProjectBlock;
  for (std::uint32_t id = projects.uFirst(); id <= projects.uLast(); ++id) pMakeCommand(id)->setVisible(false);
  // The popup is found through the menu its first command was added to. This holds as long as that
  // command was not put into another widget earlier.
  const QObjectList holders = pMakeCommand(projects.uFirst())->associatedObjects();
  mpRecentMenu = holders.isEmpty() ? nullptr : qobject_cast<QMenu*>(holders.front());
  if (mpRecentMenu) {
    connect(mpRecentMenu, &QMenu::aboutToShow, this, [this] { FillRecentProjects(); });
    // addMenu makes the new popup a child of the menu it is added to, so the parent is the menu
    // one level up.
    if (auto* project = qobject_cast<QMenu*>(mpRecentMenu->parent()))
      connect(project, &QMenu::aboutToShow, this, [this] { FillRecentProjects(); });
  }
  // Reaches only toolbars that already exist, so they have to be created before the menu bar is
  // built.
  for (QToolBar* bar : findChildren<QToolBar*>()) {
    bar->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(bar, &QWidget::customContextMenuRequested, this,
            [this, bar](const QPoint& point) { ShowToolbarMenu(bar->mapToGlobal(point)); });
  }
}

// Needs the actions BuildMenuBar makes, since the result of pGetCommand is used without a test.
// Position 0 belongs to the first id of the block.
void CMainFrame::FillRecentProjects() {
  const SCommandBlock& projects = kRecentProjectBlock;
  bool any = false;
  for (std::uint32_t id = projects.uFirst(); id <= projects.uLast(); ++id) {
    const std::wstring name = sRecentProjectNameAt(static_cast<int>(id - projects.uFirst()));
    QAction* item = pGetCommand(id);
    item->setText(QString::fromStdWString(sRecentProjectLabel(static_cast<int>(id - projects.uFirst()), name)));
    item->setVisible(!name.empty());
    any = any || !name.empty();
  }
  // The popup is always there (a tidy pass would hide it while its items
  // are hidden); without a project it cannot be opened.
  if (mpRecentMenu) {
    mpRecentMenu->menuAction()->setVisible(true);
    mpRecentMenu->menuAction()->setEnabled(any);
  }
}

// Changes the texts in place, so actions, connections and check marks stay. Commands are found by
// id; popups have none and are matched by their position in the entry trees.
void CMainFrame::RetextMenus() {
  for (const auto& [id, action] : mmapCommands)
    if (const wchar_t* text = pcGetCommandText(id, rSession().miLanguage)) action->setText(QString::fromStdWString(text));
  // A std::function because the lambda calls itself for nested popups, which a lambda held in auto
  // could not do by its own name.
  std::function<void(QMenu*, const std::vector<SMenuEntry>&)> retitle = [&](QMenu* menu, const auto& entries) {
    std::size_t index = 0;
    for (QAction* action : menu->actions()) {
      if (index >= entries.size()) break;
      // The index moves on for separators and commands too, otherwise the popups after them would
      // get the wrong titles.
      const SMenuEntry& entry = entries[index++];
      if (QMenu* sub = action->menu()) {
        action->setText(qsText(entry.mpcEnglish, entry.mpcGerman));
        retitle(sub, entry.mvItems);
      }
    }
  };
  const auto& menus = rGetMainMenu();
  const QList<QAction*> tops = menuBar()->actions();
  for (int i = 0; i < tops.size() && i < static_cast<int>(menus.size()); ++i) {
    tops[i]->setText(qsText(menus[i].mpcEnglish, menus[i].mpcGerman));
    retitle(tops[i]->menu(), menus[i].mvItems);
  }
}

void CMainFrame::ShowToolbarMenu(const QPoint& where) {
  // The menu lives only for this call. The commands in it belong to the frame and survive; the
  // separators go with the menu.
  QMenu menu;
  AddMenuEntries(&menu, rGetToolbarMenu());
  // The marks are read from the toolbars just before the menu opens. setChecked does not emit
  // triggered, so setting a mark does not run the command.
  for (QAction* action : menu.actions())
    if (std::uint32_t id = action->data().toUInt(); oIsToolbarSwitch(id))
      action->setChecked(pGetToolBar(iToolbarOfSwitch(id))->isVisible());
  menu.exec(where);
}

// The order matters: commands and toolbar buttons get their visibility first, then oTidyMenu
// judges separators and popups by it. Commands that are forbidden no longer become visible again
// here.
void CMainFrame::ApplyNonPermittedCommands() {
  const auto& forbidden = rGetNonPermittedCommands();
  for (const auto& [id, action] : mmapCommands) {
    if (kRecentProjectBlock.oHolds(id)) continue;  // shown by the recent-projects list
    action->setVisible(std::find(forbidden.begin(), forbidden.end(), id) == forbidden.end());
  }
  // Only buttons the toolbar owns are handled, and they need both the user's choice and the
  // permission. Shared actions were settled in the loop above.
  for (const auto& [id, bar] : mmapToolBars)
    for (QAction* button : bar->actions())
      if (std::uint32_t command = button->data().toUInt(); command != 0 && button->parent() == bar)
        button->setVisible(!button->property("hiddenByUser").toBool() &&
                           std::find(forbidden.begin(), forbidden.end(), command) == forbidden.end());
  for (QAction* top : menuBar()->actions())
    if (QMenu* menu = top->menu()) top->setVisible(oTidyMenu(menu));
  // Comes last because the tidy pass may have hidden the recent-projects popup, which this call
  // shows again.
  FillRecentProjects();
}

// Entry point for a click on an action. The update refreshes the active list's flags before the
// rule is checked, so a command that was still enabled from an earlier pass is dropped if its rule
// no longer holds. Only commands of the view are checked here.
void CMainFrame::RunShownCommand(std::uint32_t id) {
  UpdateCommandStates();
  if (eGetCommandOwner(id) == eCommandOwner::kView && !oIsCommandEnabled(id, ReadCommandState())) return;
  RunCommand(id);
}

void CMainFrame::RunCommand(std::uint32_t id, eCommandPlace place) {
  // The view first, then the frame, then the application.
  switch (eGetCommandOwner(id)) {
    case eCommandOwner::kView:
      // Without a main view the command is dropped silently.
      if (gpMainView) gpMainView->OnCommand(id, place);
      return;
    case eCommandOwner::kFrame: RunFrameCommand(id); return;
    case eCommandOwner::kApplication: {
      CDlgAbout about;
      about.DoModal();
      return;
    }
    case eCommandOwner::kLanguageDialog:
    case eCommandOwner::kNone: return;
  }
}

// Two commands are picked by id; the others are handled by the switch kind in their descriptor. An
// id without a switch has kind kNone and does nothing.
void CMainFrame::RunFrameCommand(std::uint32_t id) {
  switch (static_cast<eCommand>(id)) {
    case C::kCustomizeToolbars: CDlgCustomizeToolbars::Open(this); return;
    case C::kArrangeWindows: ArrangeWindows(); return;
    default: break;
  }
  const SFrameSwitch what = SwitchOf(id);
  switch (what.meKind) {
    case eSwitchKind::kListPane: ToggleListPane(what.miPane); return;
    case eSwitchKind::kFolderPane: TogglePane(what.miPane); return;
    case eSwitchKind::kPane: ToggleSimplePane(what.miPane); return;
    // Takes the command id where the pane cases take miPane.
    case eSwitchKind::kToolbar: ToggleToolbar(id); return;
    case eSwitchKind::kStatusBar:
      statusBar()->setVisible(!statusBar()->isVisible());
      // Called after the status bar has changed, so that it works from the new state.
      UpdatePaneCommands();
      return;
    case eSwitchKind::kNone: return;
  }
}
