// The client's one main window: menu bar, five toolbars, seven docking panes
// (their captions marked while the server cannot be reached, stale_panes.h)
// and the status bar around the main view. It handles the pane and toolbar
// commands and the worker reports while it exists (see frame_reports.h);
// every other command goes to the main view.
#pragma once

#include <QMainWindow>
#include <atomic>
#include <cstdint>
#include <map>
#include <thread>
#include <vector>

#include "quillon/base/commands.h"
#include "quillon/shell/frame_reports.h"
#include "quillon/shell/frame_services.h"
#include "quillon/shell/frame_settings.h"
#include "quillon/shell/heartbeat.h"
#include "quillon/shell/stale_panes.h"

class QAction;
class QDockWidget;
class QLabel;
class QMenu;
class QToolBar;
class QTimer;
class QToolButton;
struct SMenuEntry;

class CMainFrame : public QMainWindow, public IFrameReportHost, public IFrameWindow {
  Q_OBJECT
 public:
  // The pane control ids are IFrameServices::ePane.
  // Toolbar control ids.
  enum eToolBar : int { kBarStandard = 116, kBarFile = 117, kBarTools = 118, kBarView = 119, kBarToc = 120 };

  CMainFrame();
  ~CMainFrame() override;

  QDockWidget* pGetPane(int id) const override;
  QToolBar* pGetToolBar(int id) const;
  // The action of a command on the menu bar or a toolbar; null when none.
  QAction* pGetCommand(std::uint32_t id) const;
  // Shows the logged-on user in the status bar.
  void SetUserText(const QString& user) override;
  CFrameReports& rGetReports() { return mReports; }

  // Runs a command as a click on its menu item or button would: routed to
  // the view, the frame or the application by its owner.
  void RunCommand(std::uint32_t id, eCommandPlace place = eCommandPlace::kFrame) override;
  // A click on a menu item or toolbar button: the states are computed from
  // the rows as they are now, and a view command they no longer allow does
  // not run (the button may show an older state).
  void RunShownCommand(std::uint32_t id);
  // Names the recent projects in the Project menu's popup "Recent Projects".
  void FillRecentProjects();
  SCommandState ReadCommandState() const override;
  bool oIsCommandEnabled(std::uint32_t id, const SCommandState& state) const override;
  // Enables every command of the menus and toolbars by its rule and the
  // forbidden list; runs before a menu opens and in an idle pass.
  void UpdateCommandStates();
  // Asks for one idle pass (several requests before it runs make one).
  void RequestCommandUpdate();
  // Builds the buttons of one toolbar (all five for 0).
  void AddToolbarButtons(int toolbarId);
  // The customize dialog's Reset: the toolbar's buttons of the table again.
  void RestoreOriginalState(int toolbarId);
  void UpdateDocLangButton() override;
  // Hides the commands of the non-permitted list on menus and toolbars; a
  // menu left empty disappears.
  void ApplyNonPermittedCommands() override;
  // The menu texts in the current user-interface language again.
  void RetextMenus();

  // Panes: the rights decide which are shown when a project opens.
  void UpdateToolbarsByRights();
  void ArrangeWindows();
  void TogglePane(int paneId) override;  // with its folders
  void ToggleListPane(int paneId);  // without folders
  void ToggleSimplePane(int paneId);
  void ToggleToolbar(std::uint32_t commandId);
  bool oIsFolderColumnShown(int paneId) const override;
  // The toolbar of a switch command; 0 for none.
  static int iToolbarOfSwitch(std::uint32_t commandId);
  // The toolbar's id (kBarStandard ...); 0 for none.
  static int iToolbarId(eToolbar bar);
  // Check marks and enabling of the pane and toolbar commands.
  void UpdatePaneCommands();
  // Whether what the switch shows and hides is shown.
  bool oIsSwitchedOn(const SFrameSwitch& what) const;
  // The visible-pane mask (pane_layout.h) of the last recording.
  std::uint32_t uGetVisiblePaneMask() const { return muVisiblePanes; }
  void RecordPaneStates();
  // The pane whose list last had the focus (0 none).
  int iGetActiveListPane() const override { return miActiveListPane; }
  void SetActiveListPane(int paneId) override { miActiveListPane = paneId; }
  // Moves the focus to the next (1) or previous (-1) visible pane.
  void CyclePaneFocus(int step);

  // Status-bar panes.
  void SetLabelPane(const QString& text, const QColor* background) override;
  void SetStatisticsPane(const QString& text, const QString& tip) override;
  QLabel* pGetStatusPane(eStatusPane pane) const;

  // IFrameReportHost
  std::unique_ptr<IProgressWindow> pCreateProgressWindow(const SProgressOpen& record) override;
  void ProgressWindowClosed(const SProgressOpen& record) override;
  int iShowOwnBox(const SWorkerQuestion& question) override;
  bool oAskCheckedOutFiles(bool& hasFiles) override;
  void CloseFrame() override;
  bool oChooseGraphicsFolder(std::wstring& folder) override;
  void FocusDocumentsList() override;

  // IFrameWindow
  void UpdateFrameTitle() override;
  void ChangeDocLanguage(std::int32_t language) override;
  void AllowCommand(bool allow, std::uint32_t commandId) override;
  void SetPaneCaption(QWidget* pane, const std::wstring& text) override;
  void BringToForeground(QWidget* window) override;
  QWidget* pMainWindow() override { return this; }
  void RaiseMainWindow() override;
  void ShowStatusMessage(const std::wstring& text) override;
  const std::uint8_t* pGetViewCommandFlags() const override;

 protected:
  // Starts the closing worker instead of closing at once; a further close
  // while it runs is ignored. The worker's report 26 closes the frame.
  void closeEvent(QCloseEvent* event) override;
  // Double clicks on the status-bar panes.
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void RunClosing();
  QDockWidget* pAddPane(int id, DWORD captionId, Qt::DockWidgetArea area);
  void BuildPanes();
  void BuildToolBars();
  void BuildStatusBar();
  void BuildMenuBar();
  void AddMenuEntries(QMenu* menu, const std::vector<SMenuEntry>& entries);
  void RunFrameCommand(std::uint32_t id);
  // The accelerator table as shortcuts of the window; the idle update pass.
  void BuildAccelerators();
  QAction* pMakeCommand(std::uint32_t id);
  QAction* pMakeButton(QToolBar* bar, std::uint32_t id, const QIcon& icon);
  void HidePane(int paneId);
  void ToggleListMode(int paneId, bool withFolders);
  void ShowPane(int paneId);
  void ShowToolbarMenu(const QPoint& where);
  // The stored docking state of the chosen window profile.
  void LoadLayout();
  void SaveLayout();

  CFrameReports mReports{*this};
  CHeartbeat mHeartbeat;
  std::thread mClosing;
  std::atomic<bool> mbClosing{false};
  bool mbFinalClose = false;
  bool mbLayoutLoaded = false;
  std::uint32_t muVisiblePanes = 0;
  int miActiveListPane = 0;
  SPaneSplits mSplits;
  std::map<int, QDockWidget*> mmapPanes;
  std::map<int, QToolBar*> mmapToolBars;
  std::map<std::uint32_t, QAction*> mmapCommands;
  QMenu* mpRecentMenu = nullptr;  // the Project menu's "Recent Projects"
  QToolButton* mpDocLanguage = nullptr;
  QTimer* mpIdleUpdate = nullptr;
  QObject* mpIdleFilter = nullptr;
  QLabel* mpUser = nullptr;
  QLabel* mpServer = nullptr;
  QLabel* mpStatistics = nullptr;
  QLabel* mpLabel = nullptr;
  // While the server cannot be reached, the pane captions say so.
  CStalePaneMarks* mpStaleMarks = new CStalePaneMarks(this);
};

// The one main frame while it exists.
extern CMainFrame* gpMainFrame;
