// The client's one main window: seven docking panes, five toolbars and the
// status bar around the main view. It handles the worker reports while it
// exists (see frame_reports.h).
#pragma once

#include <QMainWindow>
#include <map>

#include "quillon/shell/frame_reports.h"
#include "quillon/shell/heartbeat.h"

class QDockWidget;
class QLabel;
class QToolBar;

class CMainFrame : public QMainWindow, public IFrameReportHost {
  Q_OBJECT
 public:
  // Pane control ids.
  enum ePane : int { kPaneToc = 121, kPaneDocuments = 122, kPaneGraphics = 123, kPaneVersions = 124,
                     kPaneReferences = 125, kPanePreview = 126, kPaneNote = 127 };

  CMainFrame();
  ~CMainFrame() override;

  QDockWidget* pGetPane(int id) const;
  QToolBar* pGetToolBar(int id) const;
  // Shows the logged-on user in the status bar.
  void SetUserText(const QString& user);
  CFrameReports& rGetReports() { return mReports; }

  // IFrameReportHost
  std::unique_ptr<IProgressWindow> pCreateProgressWindow(const SProgressOpen& record) override;
  void ProgressWindowClosed(const SProgressOpen& record) override;
  int iShowOwnBox(const SWorkerQuestion& question) override;
  bool oAskCheckedOutFiles(bool& hasFiles) override;
  void CloseFrame() override;

 private:
  QDockWidget* pAddPane(int id, DWORD captionId, Qt::DockWidgetArea area);
  void BuildPanes();
  void BuildToolBars();
  void BuildStatusBar();

  CFrameReports mReports{*this};
  CHeartbeat mHeartbeat;
  std::map<int, QDockWidget*> mmapPanes;
  std::map<int, QToolBar*> mmapToolBars;
  QLabel* mpUser = nullptr;
  QLabel* mpServer = nullptr;
  QLabel* mpStatistics = nullptr;
  QLabel* mpLabel = nullptr;
};

// The one main frame while it exists.
extern CMainFrame* gpMainFrame;
