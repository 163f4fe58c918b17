/*
 * Puts a mark before the captions of watched dock panes while the server connection is lost, and
 * takes it off when the connection is back. The connection observer leads to Update, which works
 * out the mark and changes each pane. An event filter restores the mark when a pane changes its
 * own caption. The observer finds the marks object through a global pointer, set in the
 * constructor and cleared in the destructor.
 */
#include "quillon/shell/stale_panes.h"

#include <QDockWidget>
#include <QEvent>
#include <QMetaObject>
#include <QThread>
#include <atomic>
#include <utility>

#include "fundel/messages.h"
#include "quillon/base/globals.h"
#include "quillon/base/message_ids.h"
#include "quillon/base/session_snapshot.h"
#include "quillon/server/binding.h"

namespace {

std::atomic<CStalePaneMarks*> gpMarks{nullptr};

void ShowConnectionState() {
  CStalePaneMarks* marks = gpMarks.load();
  if (!marks) return;
  // Widgets may be touched only on their own thread, so a call from another thread is queued to
  // the thread of the marks object.
  if (QThread::currentThread() == marks->thread()) {
    marks->Update();
    return;
  }
  QMetaObject::invokeMethod(marks, [marks] { marks->Update(); }, Qt::QueuedConnection);
}

}  // namespace

// Marking twice adds one mark only: with the mark "X", "List" becomes "X List" and then stays as
// it is.
std::wstring sMarkedCaption(const std::wstring& caption, const std::wstring& mark) {
  if (mark.empty() || caption.starts_with(mark + L" ")) return caption;
  return mark + L" " + caption;
}

std::wstring sUnmarkedCaption(const std::wstring& caption, const std::wstring& mark) {
  const std::wstring prefix = mark + L" ";
  return !mark.empty() && caption.starts_with(prefix) ? caption.substr(prefix.size()) : caption;
}

CStalePaneMarks::CStalePaneMarks(QObject* parent) : QObject(parent) {
  gpMarks = this;
  SetConnectionObserver(ShowConnectionState);
}

CStalePaneMarks::~CStalePaneMarks() {
  SetConnectionObserver(nullptr);
  gpMarks = nullptr;
}

void CStalePaneMarks::Watch(QDockWidget* pane) {
  if (!pane) return;
  mvPanes.push_back(pane);
  pane->installEventFilter(this);
  // A pane added while the mark is on gets it at once, since Update does nothing until the mark
  // changes.
  if (!msMark.empty()) Mark(pane);
}

void CStalePaneMarks::Update() {
  const std::wstring mark =
      oServerConnectionLost() ? sGetErrorTextW(static_cast<eLanguage>(rSession().miLanguage), MsgId{quillon_msg::kNotCurrent}) : L"";
  if (mark == msMark) return;
  // The new mark first, so that the filter does not mark again what is cleared here.
  const std::wstring previous = std::exchange(msMark, mark);
  for (QDockWidget* pane : mvPanes) {
    // The old text has to be given, because the new mark may be empty or worded in another
    // language.
    Unmark(pane, previous);
    Mark(pane);
  }
}

void CStalePaneMarks::Mark(QDockWidget* pane) {
  const std::wstring caption = pane->windowTitle().toStdWString();
  const std::wstring marked = sMarkedCaption(caption, msMark);
  if (marked != caption) pane->setWindowTitle(QString::fromStdWString(marked));
}

void CStalePaneMarks::Unmark(QDockWidget* pane, const std::wstring& mark) {
  const std::wstring caption = pane->windowTitle().toStdWString();
  const std::wstring plain = sUnmarkedCaption(caption, mark);
  if (plain != caption) pane->setWindowTitle(QString::fromStdWString(plain));
}

bool CStalePaneMarks::eventFilter(QObject* watched, QEvent* event) {
  // A pane that sets a new caption while the mark is on gets the mark again
  // (the title set here comes back marked and stops).
  if (event->type() == QEvent::WindowTitleChange && !msMark.empty())
    if (auto* pane = qobject_cast<QDockWidget*>(watched)) Mark(pane);
  return QObject::eventFilter(watched, event);
}
