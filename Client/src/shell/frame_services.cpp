/*
 * Provides the frame's services as free functions: title and label view, document language,
 * blocked commands, pane captions, bringing a window to the front, finding the active list and
 * showing server timings. The frame is passed in as a pointer that may be null, and then the parts
 * that need a window are skipped while shared state is still updated. That state is the registered
 * frame and the list of blocked commands here, together with globals such as gActiveLabel and
 * giDocLanguage. CFramelessServices offers part of this through the service interface with a null
 * frame. BringToForeground and ShowServerStatistics queue their window work when called from a
 * worker thread.
 */
#include "quillon/shell/frame_services.h"

#include <QApplication>
#include <QDockWidget>
#include <QElapsedTimer>
#include <QLabel>
#include <QMetaObject>
#include <QThread>
#include <QWidget>
#include <algorithm>

#include "fenestra/messages.h"
#include "fenestra/msgbox.h"
#include "fundel/convert.h"
#include "fundel/messages.h"
#include "quillon/base/main_view.h"
#include "quillon/base/message_ids.h"
#include "quillon/base/session_snapshot.h"
#include "quillon/list/chosen_list.h"
#include "quillon/list/doc_list_ctrl.h"
#include "quillon/list/frame_lists.h"
#include "quillon/list/list_panes.h"
#include "quillon/list/splitter_list_ctrl.h"
#include "quillon/shell/command_update.h"
#include "quillon/server/request_statistics.h"
#include "quillon/toc/toc_ctrl.h"
#include "quillon/tools/recent_projects.h"

namespace {

// Ids of the blocked commands. AllowCommand looks before it adds, so an id occurs at most once.
std::vector<std::uint32_t> gvNonPermitted;
// Borrowed and not deleted here: whoever registers a frame must set this back to null before the
// frame goes away.
IFrameWindow* gpFrameWindow = nullptr;

eLanguage eServiceLanguage() { return static_cast<eLanguage>(rSession().miLanguage); }
std::wstring sServiceMessage(DWORD id) { return sGetErrorTextW(eServiceLanguage(), MsgId{id}); }

// Level 6 is no access; a user with all three at 6 has no rights at all.
bool oHasAnyRights() { return rUserRights().miDocuments != 6 || rUserRights().miGraphics != 6 || rUserRights().miToc != 6; }

// Without an application object there is no event loop to queue to, so the caller then counts as
// the user-interface thread.
bool oOnUiThread() { return !qApp || QThread::currentThread() == qApp->thread(); }

}  // namespace

IFrameWindow* pFrameWindow() { return gpFrameWindow; }
void SetFrameWindow(IFrameWindow* frame) { gpFrameWindow = frame; }

std::wstring sProductTitle() { return gbDeveloperMode ? L"Veltrona\u00ae ZERAN [Developer]" : L"Veltrona\u00ae ZERAN"; }

std::wstring sFrameTitle() {
  // A user without rights sees the product name alone, without project or language.
  if (!oHasAnyRights()) return sProductTitle();
  // The unsigned cast lets one comparison cover both ends: -1 turns into 4294967295, fails the
  // test against 7 and gives an empty name instead of a read outside the table.
  const auto language = static_cast<std::uint32_t>(iDocLanguage());
  const std::wstring shortName = language < 7 ? gppcLangShortW[language] : L"";
  return sProductTitle() + L" - " + rOpenProject().msName + L" - " + shortName;
}

SLabelPane LabelPaneFor(const SActiveLabel& label) {
  // Id 0 means that no label is active; the result is an empty text without a background.
  if (label.miId == 0) return {};
  DWORD kindText = 0;
  std::optional<QColor> colour;
  switch (label.miKind) {
    case 0: kindText = 50737, colour = QColor(175, 234, 234); break;
    case 1: kindText = 50507, colour = QColor(239, 239, 153); break;
    case 2: kindText = 50649, colour = QColor(239, 239, 153); break;
    case 4: kindText = 50809, colour = QColor(175, 234, 175); break;
    // For a kind not listed, such as 3, no message is looked up and the background stays unset.
    default: break;
  }
  const std::wstring kind = kindText ? sServiceMessage(kindText) : std::wstring();
  return {kind + L": \U0001F3F7 " + label.msName, colour};
}

void UpdateFrameTitle(IFrameWindow* frame) {
  // Comes before the null test, so the label view ends for a user without rights even when there
  // is no frame.
  if (!oHasAnyRights()) gActiveLabel.miId = 0;
  if (!frame) return;
  // The lists, folder trees and the TOC tree are highlighted in a label view.
  const bool labelView = gActiveLabel.miId != 0;
  for (const bool documents : {true, false})
    if (CSplitterListCtrl* folders = pFrameFolders(documents)) folders->SetHighlight(labelView);
  if (CDocumListCtrl* versions = rGetListPanes().pVersionsList()) versions->SetHighlight(labelView);
  if (quillon::gpTocCtrl) quillon::gpTocCtrl->SetLabelView(labelView);
  frame->pMainWindow()->setWindowTitle(QString::fromStdWString(sFrameTitle()));
  const SLabelPane pane = LabelPaneFor(gActiveLabel);
  // The colour pointer refers to the local pane and is valid just for this call, so SetLabelPane
  // must copy the colour if it needs it later.
  frame->SetLabelPane(QString::fromStdWString(pane.msText), pane.mBackground ? &*pane.mBackground : nullptr);
}

void ChangeDocLanguage(std::int32_t language) {
  // Choosing the current language again does nothing, so neither the notice nor the write to the
  // recent projects is repeated.
  if (language == iDocLanguage()) return;
  // Set before the notice and the refreshes below, so that code running while the box is open
  // already meets the new language.
  giDocLanguage = language;
  CDlgOK box(eServiceLanguage(), 50784, sServiceMessage(quillon_msg::kCurrentDocumentLanguageChanged), 1076);
  if (!box.oDontAskAgain(50002, &gsetDontAskAgain)) box.DoModal();
  UpdateFrameTitle(pFrameWindow());
  UpdateDocLangButton(pFrameWindow());
  rGetRecentProjects().SetDocLanguage(rSession().miProjectId, language);
}

// The block starts with language 0, so language 3 gives neutral + 3. Values above 6 give neutral +
// 1, and so do negative ones, which the cast makes very large.
std::uint32_t uDocLangCommand(std::int32_t language) {
  const std::uint32_t neutral = kDocLanguageBlock.uFirst();
  return static_cast<std::uint32_t>(language) > 6 ? neutral + 1 : neutral + static_cast<std::uint32_t>(language);
}

void UpdateDocLangButton(IFrameWindow* frame) {
  if (frame) frame->UpdateDocLangButton();
}

void InitCommandLists() { gvNonPermitted.clear(); }

bool oIsProtectedCommand(std::uint32_t id) { return kDocLanguageBlock.oHolds(id) || kRecentProjectBlock.oHolds(id); }

// Repeating a call with the same arguments leaves the list unchanged, though the frame applies it
// again. The iterator is invalid after the erase; the second test does not touch it then, because
// allow is true.
void AllowCommand(IFrameWindow* frame, bool allow, std::uint32_t id) {
  const auto it = std::find(gvNonPermitted.begin(), gvNonPermitted.end(), id);
  if (allow && it != gvNonPermitted.end()) gvNonPermitted.erase(it);
  if (!allow && it == gvNonPermitted.end()) gvNonPermitted.push_back(id);
  if (frame) frame->ApplyNonPermittedCommands();
}

// Hands out the live list and not a copy, so a later AllowCommand shows through it and may
// invalidate iterators into it.
const std::vector<std::uint32_t>& rGetNonPermittedCommands() { return gvNonPermitted; }

// The dash stands only between a message and a following text: "A", a message "Files" and "B" give
// "A Files - B", while without a message "A" and "B" give "A B".
std::wstring sPaneCaption(const std::wstring& before, DWORD messageId, const std::wstring& after) {
  std::wstring caption;
  if (!before.empty()) caption += before + L" ";
  if (messageId != 0) {
    caption += sServiceMessage(messageId);
    if (!after.empty()) caption += L" - ";
  }
  caption += after;
  return sEscapeMfc(caption);
}

void SetPaneCaption(QWidget* pane, const std::wstring& before, DWORD messageId, const std::wstring& after) {
  if (pane) pane->setWindowTitle(QString::fromStdWString(sPaneCaption(before, messageId, after)));
}
// Passing the text as the last part with message 0 adds no dash, yet the text still goes through
// sEscapeMfc like other captions.
void SetPaneCaption(QWidget* pane, const std::wstring& text) { SetPaneCaption(pane, {}, 0, text); }
void SetPaneCaption(QWidget* pane, DWORD messageId) { SetPaneCaption(pane, {}, messageId, {}); }
void SetPaneCaption(QWidget* pane, DWORD messageId, const std::wstring& after) {
  SetPaneCaption(pane, {}, messageId, after);
}

// Looks for a visible, enabled window whose parent lies in the given one. The argument must itself
// be a top-level window, since it is compared with window() of the parent. A dialog opened from
// another dialog belongs to that one and does not count here.
bool oHasEnabledPopup(QWidget* window) {
  if (!window) return false;
  for (QWidget* top : QApplication::topLevelWidgets())
    if (top != window && top->isVisible() && top->isEnabled() && top->isWindow() && top->parentWidget() &&
        top->window() != window && top->parentWidget()->window() == window)
      return true;
  return false;
}

void BringToForeground(QWidget* window) {
  if (!window) return;
  auto raise = [window] {
    if (window->isMinimized()) {
      window->showNormal();
      return;
    }
    QWidget* target = window;
    // A modal dialog blocks input to the other windows, so it is brought to the front in place of
    // the requested one.
    if (QWidget* modal = QApplication::activeModalWidget()) target = modal;
    target->raise();
    target->activateWindow();
  };
  if (!oOnUiThread()) {
    // Queued without waiting: the user-interface thread may itself be
    // waiting for this worker.
    QMetaObject::invokeMethod(window, raise, Qt::QueuedConnection);
    return;
  }
  raise();
  QElapsedTimer waited;
  waited.start();
  // Activation arrives as an event, so events are handled while waiting, for about two seconds at
  // the longest. Other handlers can therefore run before this function returns, and callers must
  // be ready for that.
  while (!window->isActiveWindow() && waited.elapsed() < 2000) {
    QApplication::processEvents(QEventLoop::AllEvents, 200);
    QThread::msleep(20);
  }
}

bool oIsPaneVisible(const QDockWidget* pane) { return pane && pane->isVisible(); }

bool oIsActiveListInFolderView(const IFrameWindow* frame) {
  if (!frame) return false;
  const int pane = frame->iGetActiveListPane();
  if (pane != IFrameServices::kPaneDocuments && pane != IFrameServices::kPaneGraphics) return false;
  // The visibility has to be tested as well, because the folder column flag keeps its value while
  // the pane is hidden.
  return oIsPaneVisible(frame->pGetPane(pane)) && frame->oIsFolderColumnShown(pane);
}

CDocumListCtrl* pActiveFrameList(const IFrameWindow* frame) {
  if (!frame) return nullptr;
  IListPanes& panes = rGetListPanes();
  switch (frame->iGetActiveListPane()) {
    case IFrameServices::kPaneDocuments: return panes.pMainList(true);
    case IFrameServices::kPaneGraphics: return panes.pMainList(false);
    case IFrameServices::kPaneVersions: return panes.pVersionsList();
    default: return nullptr;
  }
}

// An explicitly chosen list goes before the list of the active pane, and it is found even when the
// frame is null.
CDocumListCtrl* pCommandList(const IFrameWindow* frame) {
  if (CDocumListCtrl* chosen = pChosenList()) return chosen;
  return pActiveFrameList(frame);
}

void SetUserPaneText(IFrameWindow* frame, const std::wstring& text) {
  if (frame) frame->SetUserText(QString::fromStdWString(text));
}

std::wstring sStatisticsText(std::uint32_t average) { return std::to_wstring(average) + L"ms"; }

std::wstring sStatisticsTip(std::uint32_t count, std::uint32_t minimum, std::uint32_t average, std::uint32_t maximum,
                            std::uint8_t state) {
  std::wstring tip = L"\u23F1 Min: " + std::to_wstring(minimum) + L"ms | Avg: " + std::to_wstring(average) +
                     L"ms | Max: " + std::to_wstring(maximum) + L"ms | Cnt: " + std::to_wstring(count);
  // The mark depends on the connection state; values other than 0 and 1 add none.
  if (state == 1) tip += L" <\U0001FA77>";
  if (state == 0) tip += L" <\U0001F494>";
  return tip;
}

void ShowServerStatistics(IFrameWindow* frame) {
  if (!frame) return;
  // Both texts are finished on the calling thread and copied into the queued call, so the
  // user-interface thread need not read the counters.
  const QString text = QString::fromStdWString(sStatisticsText(uGetTimingAverage()));
  const QString tip = QString::fromStdWString(sStatisticsTip(uGetTimingCount(), uGetTimingMin(), uGetTimingAverage(),
                                                             uGetTimingMax(), iGetConnectionState()));
  if (oOnUiThread()) {
    frame->SetStatisticsPane(text, tip);
    return;
  }
  // The main window is the context object: if it is destroyed before the call is delivered, Qt
  // drops the call.
  QMetaObject::invokeMethod(
      frame->pMainWindow(), [frame, text, tip] { frame->SetStatisticsPane(text, tip); }, Qt::QueuedConnection);
}

namespace {

// The frame's own services without a frame; the rest as without any.
class CFramelessServices final : public CNoFrameServices {
 public:
  // The leading :: selects the free function. Without it the name would find the member itself,
  // and BringToForeground, for one, would call itself without end.
  void UpdateFrameTitle() override { ::UpdateFrameTitle(nullptr); }
  void ChangeDocLanguage(std::int32_t language) override { ::ChangeDocLanguage(language); }
  void AllowCommand(bool allow, std::uint32_t commandId) override { ::AllowCommand(nullptr, allow, commandId); }
  void SetPaneCaption(QWidget* pane, const std::wstring& text) override { ::SetPaneCaption(pane, text); }
  void BringToForeground(QWidget* window) override { ::BringToForeground(window); }
  SCommandState ReadCommandState() const override { return ::ReadCommandState(nullptr, pMainView()); }
  bool oIsCommandEnabled(std::uint32_t id, const SCommandState& state) const override {
    return ::oIsCommandEnabled(id, state);
  }
};

}  // namespace

// Built on first use and kept until the program ends. Callers share this one object and must not
// delete it.
IFrameServices& rFramelessServices() {
  static CFramelessServices services;
  return services;
}
