// The main view: the central widget with the header picture. It keeps the
// working folders of the section "Path", the command-enable flags and
// receives every command of the main window the frame does not handle.
#pragma once

#include <QWidget>
#include <array>
#include <cstdint>
#include <string>

#include "quillon/shell/view_settings.h"

class CZeranView : public QWidget {
  Q_OBJECT
 public:
  // Command-enable flags by group (positions 80 to 83 are spare).
  static constexpr int kFlagCount = 84;

  explicit CZeranView(QWidget* parent = nullptr);
  ~CZeranView() override;
  // After log-on the header shows the right-hand picture.
  void SetLoggedOn(bool loggedOn);
  // A command of the menus, toolbars or accelerators.
  void OnCommand(std::uint32_t id);

  std::array<std::uint8_t, kFlagCount>& rGetCommandFlags() { return mCommandFlags; }
  int miContextColumn = 0;
  bool moContextFilterable = false;
  void ResetAllCommandFlags();
  void ResetListCommandFlags() { ResetFlags(0, 46); }
  void ResetFolderCommandFlags() { ResetFlags(46, 49); }
  void ResetTocCommandFlags() { ResetFlags(49, 70); }
  void ResetHeaderCommandFlags() { ResetFlags(70, 77); }
  // Focus to the next (1) or previous (-1) visible pane.
  void CyclePaneFocus(int step);
  const std::wstring& rsGetExcelFolder() const { return mSettings.msExcelTable; }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  void ResetFlags(int from, int to);
  bool mbLoggedOn = false;
  SPathSettings mSettings;
  std::array<std::uint8_t, kFlagCount> mCommandFlags{};
};

extern CZeranView* gpMainView;

// Opens a document of the installation with the desktop's program; error
// 39014 when it is missing.
void OpenInstalledDocument(const std::wstring& name);
// "ZERAN_NewFeatures.pdf".
void ShowNewFeatures();

// The view's start after the first idle call: the title, the check for a
// second instance, the database kind, then the log-on.
void StartView();
