// Timer 2 of the main view (the check-in watch and the server messages) and
// its focus rule.
#include <QApplication>
#include <QDockWidget>
#include <QFocusEvent>

#include "quillon/base/globals.h"
#include "quillon/base/session_snapshot.h"
#include "quillon/list/doc_list_ctrl.h"
#include "quillon/server/server_calls.h"
#include "quillon/shell/main_frame.h"
#include "quillon/shell/view_focus.h"
#include "quillon/shell/zeran_view.h"
#include "quillon/tools/dlg_server_message.h"
#include "rpcmain/free.h"

namespace {

constexpr int kViewTimer = 2;
constexpr int kTimerIntervalMs = 60'000;

}  // namespace

// The dialog gets pointers to the rows and the icon kinds, so both must outlive it. The project
// texts are collected for the caller before the dialog is shown.
void ShowServerMessageDialog(const SServerMessageList& messages, const std::set<int>& iconKinds,
                             const std::set<int>& projectKinds, std::map<int, std::wstring>& projectTexts) {
  std::vector<SServerMessageRow> rows = vServerMessageRows(&messages);
  CDlgServerMessage dialog(&rows, &iconKinds);
  CDlgServerMessage::GetTexts(rows, projectKinds, projectTexts);
  dialog.DoModal();
}

// Runs the check once at once, as the timer's first tick comes only after 60 seconds.
void CZeranView::StartTimer() {
  OnTimer(kViewTimer);
  mTimer.start(kTimerIntervalMs);
}

void CZeranView::OnTimer(int timerId) {
  if (timerId != kViewTimer) return;
  // The check-in watch pauses while a modal dialog is open, but it goes on when another window is
  // active. The server messages below are fetched only while the main window is the active one.
  if (!rGetWatchList().empty() && !QApplication::activeModalWidget())
    CheckWatchedCheckIns();
  if (!gpMainFrame || QApplication::activeWindow() != gpMainFrame) return;
  SServerMessageList* messages = nullptr;
  const bool ok = oRpcGetServerMessages(rSession(), nullptr, false, messages);
  // The guard is set up before the tests, so the list is released on the early return as well.
  DeleteRpcServerMessages guard(messages);
  if (!ok || !messages || messages->miCount == 0) return;
  const std::set<int> iconKinds{40240, 40241};
  const std::set<int> projectKinds{42002, 42003};
  std::map<int, std::wstring> projectTexts;
  mfnServerMessages(*messages, iconKinds, projectKinds, projectTexts);
  // Texts may have arrived for several projects; only the one open now has its checkouts released.
  for (const auto& [projectId, text] : projectTexts)
    if (projectId == rSession().miProjectId) mfnReleaseCheckouts(projectId);
}

// A given list decides alone: if its pane floats or it has none, the result is null and the TOC
// tree is not tried. Without a list the TOC tree is taken unless its pane floats; a tree outside
// any pane is accepted.
QWidget* pGetViewFocusTarget(QWidget* activeList, int listKind, QWidget* tocTree) {
  if (activeList) {
    if (listKind == 5 || listKind == 6) return activeList;
    const QDockWidget* pane = pCFindDockablePane(activeList);
    return pane && !pane->isFloating() ? activeList : nullptr;
  }
  const QDockWidget* tocPane = pCFindDockablePane(tocTree);
  return tocTree && !(tocPane && tocPane->isFloating()) ? tocTree : nullptr;
}

void CZeranView::focusInEvent(QFocusEvent*) {
  if (!gpMainFrame) return;
  // The document lists are the panes' widgets; the lists of kinds 5 and 6
  // come with their dialogs.
  QDockWidget* listPane = gpMainFrame->pGetPane(gpMainFrame->iGetActiveListPane());
  QDockWidget* tocPane = gpMainFrame->pGetPane(CMainFrame::kPaneToc);
  // Kind 0 keeps the exception for kinds 5 and 6 out of play, so a list is chosen only while
  // docked.
  QWidget* target = pGetViewFocusTarget(listPane ? listPane->widget() : nullptr, 0,
                                        tocPane ? tocPane->widget() : nullptr);
  if (target) target->setFocus(Qt::OtherFocusReason);
}
