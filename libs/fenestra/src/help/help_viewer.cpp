/*
 * Shows help topics in a text browser that gets its qthelp pages from a callback, and keeps the
 * last popup's id and text under one mutex, so that a reader gets a matching pair.
 */
#include "help_viewer.h"

#include <mutex>

namespace {
std::mutex gLastPopupMutex;
bool goHaveLastPopup = false;
DWORD guLastPopupId = 0;
std::wstring gsLastPopupText;
}  // namespace

CHelpViewer::CHelpViewer(DataSource source) : mSource(std::move(source)) {
  // Closing destroys the window, so a pointer kept elsewhere must be a QPointer.
  setAttribute(Qt::WA_DeleteOnClose);
  setOpenLinks(true);
  resize(640, 480);
}

void CHelpViewer::ShowTopic(const QUrl& url) {
  setSource(url);
  show();
  raise();
}

QVariant CHelpViewer::loadResource(int type, const QUrl& name) {
  if (name.scheme() == QLatin1String("qthelp")) return mSource(name);
  return QTextBrowser::loadResource(type, name);
}

void SetLastPopup(DWORD popupId, const std::wstring& text) {
  std::lock_guard lock(gLastPopupMutex);
  goHaveLastPopup = true;
  guLastPopupId = popupId;
  gsLastPopupText = text;
}

bool oGetLastPopup(DWORD& popupId, std::wstring& text) {
  std::lock_guard lock(gLastPopupMutex);
  // Before the first popup both outputs stay untouched.
  if (!goHaveLastPopup) return false;
  popupId = guLastPopupId;
  text = gsLastPopupText;
  return true;
}
