// The main frame's small services inside the shell: the window title and
// status-bar panes, the document language, the non-permitted commands, pane
// captions and window queries. The families below the shell reach them
// through IFrameServices (quillon/base/frame_services.h). They run on the
// user-interface thread unless a comment says otherwise.
#pragma once

#include <QColor>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "quillon/base/frame_services.h"
#include "quillon/base/globals.h"
#include "win/types.h"

class CDocumListCtrl;
class QDockWidget;
class QString;
class QWidget;

// The main frame's window as these services drive it: the status-bar panes,
// the document-language button, the commands' visibility and the folder
// columns of the list panes. The main frame implements it and puts itself in
// place while it exists.
class IFrameWindow : public IFrameServices {
 public:
  virtual void SetLabelPane(const QString& text, const QColor* background) = 0;
  // Shows the logged-on user in the status bar.
  virtual void SetUserText(const QString& user) = 0;
  virtual void SetStatisticsPane(const QString& text, const QString& tip) = 0;
  virtual void UpdateDocLangButton() = 0;
  // Hides the commands of the non-permitted list on menus and toolbars.
  virtual void ApplyNonPermittedCommands() = 0;
  virtual bool oIsFolderColumnShown(int paneId) const = 0;
};

// The main frame's window; null while there is none.
IFrameWindow* pFrameWindow();
void SetFrameWindow(IFrameWindow* frame);

// The product text, " [Developer]" in developer mode.
std::wstring sProductTitle();
// The window title: the product text, and with any rights the open project
// and the short name of the document language.
std::wstring sFrameTitle();
// The label pane for the active label: the kind's text, the label mark and
// the name on the kind's colour; empty without an active label.
struct SLabelPane {
  std::wstring msText;
  std::optional<QColor> mBackground;
};
SLabelPane LabelPaneFor(const SActiveLabel& label);
void UpdateFrameTitle(IFrameWindow* frame);

void ChangeDocLanguage(std::int32_t language);
// The command of the document-language button: 34200 + language, 34201 for
// a language out of range.
std::uint32_t uDocLangCommand(std::int32_t language);
void UpdateDocLangButton(IFrameWindow* frame);

// The document languages and the recent projects cannot be changed in the
// customize dialog; no command is forbidden.
void InitCommandLists();
void AllowCommand(IFrameWindow* frame, bool allow, std::uint32_t commandId);
inline void AllowCommand(IFrameWindow* frame, bool allow, eCommand command) {
  AllowCommand(frame, allow, uCommandId(command));
}
const std::vector<std::uint32_t>& rGetNonPermittedCommands();
bool oIsProtectedCommand(std::uint32_t commandId);

// "<before> <message> - <after>" as the pane's caption, ampersands doubled.
std::wstring sPaneCaption(const std::wstring& before, DWORD messageId, const std::wstring& after);
void SetPaneCaption(QWidget* pane, const std::wstring& before, DWORD messageId, const std::wstring& after);
void SetPaneCaption(QWidget* pane, const std::wstring& text);
void SetPaneCaption(QWidget* pane, DWORD messageId);
void SetPaneCaption(QWidget* pane, DWORD messageId, const std::wstring& after);

// Raises the window (or its open dialog) and waits up to 2 s for it to
// become active. From a worker the raise is queued to the user-interface
// thread and not waited for.
void BringToForeground(QWidget* window);
bool oHasEnabledPopup(QWidget* window);
bool oIsPaneVisible(const QDockWidget* pane);
bool oIsActiveListInFolderView(const IFrameWindow* frame);
// The list of the active documents, graphics or versions pane; null for none.
CDocumListCtrl* pActiveFrameList(const IFrameWindow* frame);
// The list a command acts on: the one it was chosen in (chosen_list.h), else
// the frame's active list.
CDocumListCtrl* pCommandList(const IFrameWindow* frame);
void SetUserPaneText(IFrameWindow* frame, const std::wstring& text);

// The server-statistics pane: the average, and a tip with the figures and
// the heartbeat's state. Any thread; a worker's call is queued.
std::wstring sStatisticsText(std::uint32_t average);
std::wstring sStatisticsTip(std::uint32_t count, std::uint32_t minimum, std::uint32_t average, std::uint32_t maximum,
                            std::uint8_t connectionState);
void ShowServerStatistics(IFrameWindow* frame);

// The services while no main frame exists: the functions above without a
// frame. Installed when the library is loaded.
IFrameServices& rFramelessServices();
