// The main view: the central widget with the header picture. It keeps the
// working folders of the section "Path", the command-enable flags and
// receives every command of the main window the frame does not handle.
#pragma once

#include <QTimer>
#include <QWidget>
#include <array>
#include <cstdint>
#include <functional>
#include <list>
#include <map>
#include <memory>
#include <set>
#include <string>

#include "quillon/base/frame_services.h"
#include "quillon/shell/checkin_watch.h"
#include "quillon/base/view_settings.h"
#include "quillon/shell/shell_view.h"

class CZeranView : public QWidget, public IShellView {
  Q_OBJECT
 public:
  // Command-enable flags by group (positions 80 to 83 are spare).
  static constexpr int kFlagCount = kViewFlagCount;

  explicit CZeranView(QWidget* parent = nullptr);
  ~CZeranView() override;
  // After log-on the header shows the right-hand picture.
  void SetLoggedOn(bool loggedOn) override;
  // A command of the menus, toolbars, accelerators or context menus, chosen at the place.
  void OnCommand(std::uint32_t id, eCommandPlace place = eCommandPlace::kFrame) override;

  std::array<std::uint8_t, kFlagCount>& rGetCommandFlags() override { return mCommandFlags; }
  const std::array<std::uint8_t, kFlagCount>& rGetCommandFlags() const override { return mCommandFlags; }
  void ResetAllCommandFlags();
  void ResetListCommandFlags() { ClearFlags(mCommandFlags, eViewFlag::kList, eViewFlag::kListEnd); }
  void ResetFolderCommandFlags() { ClearFlags(mCommandFlags, eViewFlag::kFolder, eViewFlag::kFolderEnd); }
  void ResetTocCommandFlags() { ClearFlags(mCommandFlags, eViewFlag::kToc, eViewFlag::kTocEnd); }
  void ResetHeaderCommandFlags() { ClearFlags(mCommandFlags, eViewFlag::kHeader, eViewFlag::kHeaderEnd); }
  // Focus to the next (1) or previous (-1) visible pane.
  void CyclePaneFocus(int step);
  const std::wstring& rsGetExcelFolder() const { return mSettings.msExcelTable; }
  SPathSettings& rGetPathSettings() override { return mSettings; }

  // The project lifecycle (project_lifecycle.cpp). OpenProject opens the
  // project of the call context's id and the project record's name; false
  // when the user has no rights to it (the id stays set, the caller closes).
  bool OpenProject() override;
  void CloseProject() override;
  // With full false the TOC editor may first save; its Cancel stops.
  void RefreshProjectViews(bool full) override;
  // After the call context's project changed or was closed: the session,
  // option words, recent list, toolbars, folder trees and TOC in line with
  // it; false (after 50256) when the user has no rights to it.
  bool UpdateProjectState() override { return LoadProjectData(); }
  // 32811: the document-language dialog.
  void OnDocLanguageDialog() override;
  // 34200 to 34206: the document language of the toolbar drop-down.
  void OnDocLanguage(std::uint32_t id);
  // Makes the project the open one (flag word, OpenProject); closes it again
  // and answers false when the user has no rights to it.
  bool oSwitchToProject(std::int32_t projectId, const std::wstring& name);

  // The check-in watch list (checkin_watch.h).
  void AddCheckInWatch(const SWatchedFile& file) override { mWatchList.Add(file); }
  void CheckWatchedCheckIns() { mWatchList.CheckCheckIns(); }
  const std::list<SCheckInWatch>& rGetWatchList() const { return mWatchList.rGetEntries(); }

  // Timer 2 (view_timer.cpp): the log-on runs one tick and (re)starts it.
  void StartTimer() override;
  void OnTimer(int timerId);
  bool oIsTimerActive() const { return mTimer.isActive(); }
  // The server message dialog: shows the messages modally after collecting
  // into projectTexts the project id and text of each message whose kind is
  // in projectKinds (by default ShowServerMessageDialog; tests replace it).
  using FnServerMessages = std::function<void(const SServerMessageList& messages, const std::set<int>& iconKinds,
                                              const std::set<int>& projectKinds,
                                              std::map<int, std::wstring>& projectTexts)>;
  void SetServerMessageDialog(FnServerMessages dialog) { mfnServerMessages = std::move(dialog); }
  // The cache clean-up of a project's vanished check-outs. Replaceable.
  using FnReleaseCheckouts = std::function<void(int projectId)>;
  void SetReleaseCheckouts(FnReleaseCheckouts release) { mfnReleaseCheckouts = std::move(release); }

 protected:
  void paintEvent(QPaintEvent* event) override;
  // Passes the focus on to the active list or the TOC tree.
  void focusInEvent(QFocusEvent* event) override;

 private:
  bool LoadProjectData();
  CCheckInWatchList mWatchList;
  QTimer mTimer;
  FnServerMessages mfnServerMessages;
  FnReleaseCheckouts mfnReleaseCheckouts;
  bool mbLoggedOn = false;
  SPathSettings mSettings;
  std::array<std::uint8_t, kFlagCount> mCommandFlags{};
};

extern CZeranView* gpMainView;

// The server message dialog with the messages (icon 1 for the kinds of
// iconKinds), GetTexts for projectKinds, shown modally.
void ShowServerMessageDialog(const SServerMessageList& messages, const std::set<int>& iconKinds,
                             const std::set<int>& projectKinds, std::map<int, std::wstring>& projectTexts);

// The view's start after the first idle call: the title, the check for a
// second instance, the database kind, then the log-on.
void StartView();
