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

QString qsText(const wchar_t* english, const wchar_t* german) {
  return QString::fromStdWString(rSession().miLanguage == 1 ? german : english);
}

bool oIsToolbarSwitch(std::uint32_t id) { return id == 59392 || (id >= 32916 && id <= 32919); }

// Hides separators at the top, after another one and at the end, and the
// menu itself when nothing visible is left; true when it stays.
bool oTidyMenu(QMenu* menu) {
  bool any = false;
  QAction* lastVisible = nullptr;
  for (QAction* action : menu->actions()) {
    if (QMenu* sub = action->menu()) action->setVisible(oTidyMenu(sub));
    if (action->isSeparator()) {
      action->setVisible(lastVisible && !lastVisible->isSeparator());
    }
    if (action->isVisible()) {
      lastVisible = action;
      any = any || !action->isSeparator();
    }
  }
  if (lastVisible && lastVisible->isSeparator()) lastVisible->setVisible(false);
  return any;
}

}  // namespace

QAction* CMainFrame::pMakeCommand(std::uint32_t id) {
  if (auto it = mmapCommands.find(id); it != mmapCommands.end()) return it->second;
  const wchar_t* text = pcGetCommandText(id, rSession().miLanguage);
  auto* action = new QAction(text ? QString::fromStdWString(text) : QString::number(id), this);
  action->setData(id);
  action->setObjectName(QStringLiteral("Command%1").arg(id));
  QString tip = action->text().section(QLatin1Char('\t'), 0, 0);
  action->setToolTip(tip.remove(QLatin1Char('&')));
  const bool checkable = (id >= 32905 && id <= 32908) || id == 32910 || id == 32911 || id == 32913 ||
                         id == 32915 || id == 32920 || oIsToolbarSwitch(id) || id == 59393;
  action->setCheckable(checkable);
  // A picture in the menu would take the place of the check mark.
  if (checkable) action->setIconVisibleInMenu(false);
  connect(action, &QAction::triggered, this, [this, id] { RunCommand(id); });
  mmapCommands[id] = action;
  return action;
}

QAction* CMainFrame::pGetCommand(std::uint32_t id) const {
  auto it = mmapCommands.find(id);
  return it == mmapCommands.end() ? nullptr : it->second;
}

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
  // menu opens; a position without a project stays hidden.
  for (std::uint32_t id = 34161; id <= 34170; ++id) pMakeCommand(id)->setVisible(false);
  if (QMenu* recent = pMakeCommand(34161)->associatedObjects().isEmpty()
                          ? nullptr
                          : qobject_cast<QMenu*>(pMakeCommand(34161)->associatedObjects().front()))
    connect(recent, &QMenu::aboutToShow, this, [this] {
      for (std::uint32_t id = 34161; id <= 34170; ++id) {
        const std::wstring name = sRecentProjectNameAt(static_cast<int>(id - 34161));
        QAction* item = pGetCommand(id);
        item->setText(QString::fromStdWString(sRecentProjectLabel(static_cast<int>(id - 34161), name)));
        item->setVisible(!name.empty());
      }
    });
  for (QToolBar* bar : findChildren<QToolBar*>()) {
    bar->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(bar, &QWidget::customContextMenuRequested, this,
            [this, bar](const QPoint& point) { ShowToolbarMenu(bar->mapToGlobal(point)); });
  }
}

void CMainFrame::RetextMenus() {
  for (const auto& [id, action] : mmapCommands)
    if (const wchar_t* text = pcGetCommandText(id, rSession().miLanguage)) action->setText(QString::fromStdWString(text));
  std::function<void(QMenu*, const std::vector<SMenuEntry>&)> retitle = [&](QMenu* menu, const auto& entries) {
    std::size_t index = 0;
    for (QAction* action : menu->actions()) {
      if (index >= entries.size()) break;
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
  QMenu menu;
  AddMenuEntries(&menu, rGetToolbarMenu());
  for (QAction* action : menu.actions())
    if (std::uint32_t id = action->data().toUInt(); oIsToolbarSwitch(id))
      action->setChecked(pGetToolBar(iToolbarOfSwitch(id))->isVisible());
  menu.exec(where);
}

void CMainFrame::ApplyNonPermittedCommands() {
  const auto& forbidden = rGetNonPermittedCommands();
  for (const auto& [id, action] : mmapCommands) {
    if (id >= 34161 && id <= 34170) continue;  // shown by the recent-projects list
    action->setVisible(std::find(forbidden.begin(), forbidden.end(), id) == forbidden.end());
  }
  for (const auto& [id, bar] : mmapToolBars)
    for (QAction* button : bar->actions())
      if (std::uint32_t command = button->data().toUInt(); command != 0 && button->parent() == bar)
        button->setVisible(!button->property("hiddenByUser").toBool() &&
                           std::find(forbidden.begin(), forbidden.end(), command) == forbidden.end());
  for (QAction* top : menuBar()->actions())
    if (QMenu* menu = top->menu()) top->setVisible(oTidyMenu(menu));
}

void CMainFrame::RunCommand(std::uint32_t id) {
  // The view first, then the frame, then the application.
  switch (eGetCommandOwner(id)) {
    case eCommandOwner::kView:
      if (gpMainView) gpMainView->OnCommand(id);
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

void CMainFrame::RunFrameCommand(std::uint32_t id) {
  switch (id) {
    case 32904: CDlgCustomizeToolbars::Open(this); return;
    case 32905: ToggleListPane(kPaneDocuments); return;
    case 32906: TogglePane(kPaneDocuments); return;
    case 32907: ToggleListPane(kPaneGraphics); return;
    case 32908: TogglePane(kPaneGraphics); return;
    case 32910: ToggleSimplePane(kPaneNote); return;
    case 32911: ToggleSimplePane(kPanePreview); return;
    case 32913: ToggleSimplePane(kPaneReferences); return;
    case 32914: ArrangeWindows(); return;
    case 32915: ToggleSimplePane(kPaneToc); return;
    case 32920: ToggleSimplePane(kPaneVersions); return;
    case 59393:
      statusBar()->setVisible(!statusBar()->isVisible());
      UpdatePaneCommands();
      return;
    default: break;
  }
  if (oIsToolbarSwitch(id)) ToggleToolbar(id);
}
