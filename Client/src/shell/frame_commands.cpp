// The update pass of the main window's commands, and its accelerators.
#include <QAction>
#include <QApplication>
#include <QDockWidget>
#include <QMenu>
#include <QMenuBar>
#include <QShortcut>
#include <QTimer>
#include <algorithm>
#include <array>

#include "quillon/base/globals.h"
#include "quillon/base/session_snapshot.h"
#include "quillon/list/doc_list_ctrl.h"
#include "quillon/list/list_panes.h"
#include "quillon/shell/command_table.h"
#include "quillon/shell/command_update.h"
#include "quillon/shell/frame_services.h"
#include "quillon/shell/main_frame.h"
#include "quillon/shell/zeran_view.h"
#include "quillon/toc/toc_ctrl.h"

namespace {

// Asks for an idle pass after the events that can change what the rules
// read: input, focus, windows shown, hidden or activated.
class CIdleUpdateFilter : public QObject {
 public:
  explicit CIdleUpdateFilter(CMainFrame* frame) : QObject(frame), mpFrame(frame) {}
  bool eventFilter(QObject*, QEvent* event) override {
    switch (event->type()) {
      case QEvent::MouseButtonRelease:
      case QEvent::KeyRelease:
      case QEvent::FocusIn:
      case QEvent::Show:
      case QEvent::Hide:
      case QEvent::WindowActivate: mpFrame->RequestCommandUpdate(); break;
      default: break;
    }
    return false;
  }

 private:
  CMainFrame* mpFrame;
};

// The active list's flags from its rows as they are now: what a menu,
// toolbar or accelerator shows or does follows a change of a row (a check-out,
// a check-in) without a click on it.
void RefreshListFlags() {
  if (CDocumListCtrl* list = rGetListPanes().pActiveList()) list->RefreshCommandFlags();
}

bool oIsForbidden(std::uint32_t id) {
  const auto& forbidden = rGetNonPermittedCommands();
  return std::find(forbidden.begin(), forbidden.end(), id) != forbidden.end();
}

}  // namespace

SCommandState ReadCommandState(const CMainFrame* frame, const IMainView* view) {
  SCommandState state;
  state.mbProject = rSession().miProjectId != 0;
  state.mbNoLabel = gActiveLabel.miId == 0;
  state.mbAdmin = rUserRights().mbAdministration;
  state.mbFlag2 = rUserRights().mbReviewWorkflowStatus;
  state.miDocs = rUserRights().miDocuments;
  state.miGraphics = rUserRights().miGraphics;
  state.miToc = rUserRights().miToc;
  state.miProjectFlags = rOpenProject().miFlags;
  state.miOptions1 = rOpenProject().miOptions1;
  state.miOptions2 = rOpenProject().miOptions2;
  state.miUserId = rSession().miUserId;
  if (view) {
    state.mFlags = view->rGetCommandFlags();
    state.mbContextColumn = view->miContextColumn != -1;
    state.mbFilterable = view->moContextFilterable;
  }
  if (frame) {
    state.mbTocPane = oIsPaneVisible(frame->pGetPane(CMainFrame::kPaneToc));
    state.mbDocumentsPane = oIsPaneVisible(frame->pGetPane(CMainFrame::kPaneDocuments));
    state.mbActiveListInFolderView = oIsActiveListInFolderView(frame);
  }
  // The frame's search-text list comes with the search dialog.
  state.mbHasFindText = false;
  return state;
}

bool oIsCommandEnabled(std::uint32_t id, const SCommandState& state) {
  if (oIsForbidden(id)) return false;
  const FnCommandRule rule = pGetCommandRule(id);
  return !rule || rule(state);
}

SCommandState CMainFrame::ReadCommandState() const { return ::ReadCommandState(this, gpMainView); }
bool CMainFrame::oIsCommandEnabled(std::uint32_t id, const SCommandState& state) const {
  return ::oIsCommandEnabled(id, state);
}

void CMainFrame::UpdateCommandStates() {
  RefreshListFlags();
  std::array<bool, kCommandRuleCount> results{};
  EvaluateCommandRules(ReadCommandState(), results);
  for (const auto& [id, action] : mmapCommands) {
    if (eGetCommandOwner(id) != eCommandOwner::kView) continue;
    const int rule = iGetCommandRuleIndex(id);
    action->setEnabled(!oIsForbidden(id) && (rule < 0 || results[static_cast<std::size_t>(rule)]));
  }
}

void CMainFrame::RequestCommandUpdate() {
  if (mpIdleUpdate && !mpIdleUpdate->isActive()) mpIdleUpdate->start();
}

void CMainFrame::BuildAccelerators() {
  for (const SAccelerator& accelerator : rGetAccelerators()) {
    auto* shortcut = new QShortcut(QKeySequence(QString::fromLatin1(accelerator.mpcKeys)), this);
    shortcut->setObjectName(QStringLiteral("Accelerator%1").arg(accelerator.muCommand));
    connect(shortcut, &QShortcut::activated, this, [this, id = accelerator.muCommand] {
      RefreshListFlags();
      if (oIsCommandEnabled(id, ReadCommandState())) RunCommand(id);
    });
  }
  for (QMenu* menu : menuBar()->findChildren<QMenu*>())
    connect(menu, &QMenu::aboutToShow, this, [this] { UpdateCommandStates(); });
  mpIdleUpdate = new QTimer(this);
  mpIdleUpdate->setSingleShot(true);
  mpIdleUpdate->setInterval(0);
  connect(mpIdleUpdate, &QTimer::timeout, this, [this] { UpdateCommandStates(); });
  mpIdleFilter = new CIdleUpdateFilter(this);
  qApp->installEventFilter(mpIdleFilter);
  // The TOC editor taking the focus ends the active list: the commands that
  // also apply to a TOC entry then act on the editor.
  connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* now) {
    if (now && quillon::gpTocCtrl && (now == quillon::gpTocCtrl || quillon::gpTocCtrl->isAncestorOf(now)))
      SetActiveListPane(0);
  });
}
