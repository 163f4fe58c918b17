// The window that shows help topics.
#pragma once

#include <QTextBrowser>

#include <functional>
#include <string>

#include "win/types.h"

class CHelpViewer : public QTextBrowser {
  Q_OBJECT
 public:
  using DataSource = std::function<QByteArray(const QUrl&)>;
  explicit CHelpViewer(DataSource source);
  void ShowTopic(const QUrl& url);
  QVariant loadResource(int type, const QUrl& name) override;

 private:
  DataSource mSource;
};

bool oHaveWidgetAppForHelp();
// The help window, null until a topic was shown.
CHelpViewer* pGetHelpViewer();
// The last popup shown (id and text), for the dialogs' callers to inspect.
void SetLastPopup(DWORD popupId, const std::wstring& text);
bool oGetLastPopup(DWORD& popupId, std::wstring& text);
