// The application object: the start-up from the command line to the main
// frame, the splash screen and the first idle call.
#pragma once

#include <QWidget>
#include <memory>
#include <string>
#include <vector>

#include "quillon/shell/window_profiles.h"

class CMainFrame;
class CZeranView;

// The splash window of our own artwork with the version text.
class CZeranSplash : public QWidget {
  Q_OBJECT
 public:
  explicit CZeranSplash(const std::wstring& text);
  const std::wstring& sGetText() const { return msText; }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  std::wstring msText;
};

class CZeranApp {
 public:
  CZeranApp();
  ~CZeranApp();
  // The start-up; false ends the process (its messages were shown).
  bool InitInstance(const std::vector<std::wstring>& arguments);
  // The frame once the start-up succeeded.
  CMainFrame* pGetMainFrame() const { return mpFrame.get(); }
  CZeranSplash* pGetSplash() const { return mpSplash.get(); }
  void EnableSplash(bool enabled);
  void ShowSplash(bool show);
  // Hides the splash; 0.
  int AbortStart();
  // The version of the program as the splash shows it.
  static std::wstring sProgramVersion();
  // The end of the run while the Qt application still lives: the frame and
  // the splash are closed; 0.
  int ExitInstance();

  // The start-up's settings steps (window_profiles.h).
  void MigrateSettings() { ::MigrateSettings(); }
  void MigrateSettings(const FnSetLastToc& setLastToc) { ::MigrateSettings(setLastToc); }
  void OnVersionChange() { ::OnVersionChange(); }
  void OnVersionChange(const std::wstring& runningVersion) { ::OnVersionChange(runningVersion); }
  void SelectWindowProfile() { ::SelectWindowProfile(); }

 private:
  void OnIdle();
  std::unique_ptr<CZeranSplash> mpSplash;
  std::unique_ptr<CMainFrame> mpFrame;
  bool mbSplashEnabled = true;
  bool mbStarted = false;
};

// The application object of the process, constructed at load.
extern CZeranApp theApp;

// The help file of the user-interface language of the call context.
void InitHelpFile();
// The organisation and application names of Qt as the client's registry key
// "Software\<organisation>\<application>" has them.
void SetApplicationNamesFromKey(const std::wstring& key);
