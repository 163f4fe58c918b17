// What the client's families ask of the main frame: its title, the document
// language, the commands a project does not permit, pane captions, raising a
// window, the main window and its panes. The main frame implements the interface while its
// window exists; before and after it the shell's frame-less set answers.
// User-interface thread unless a comment says otherwise.
#pragma once

#include <cstdint>
#include <string>

#include "quillon/base/commands.h"
#include "quillon/base/pane_ids.h"

class QDockWidget;
class QWidget;

// Where a command was chosen: the main window's menus, toolbars and
// accelerators, a document list's context menu, or the TOC editor's context
// menu and keys (its document commands then act on the selected entry's
// document, not on the active list).
enum class eCommandPlace { kFrame, kList, kToc };

class IFrameServices : public SPaneIds {
 public:

  virtual ~IFrameServices() = default;
  // The window title and the label pane after a change of project, rights
  // or label view.
  virtual void UpdateFrameTitle() = 0;
  // Switches the document language (0 to 6) and tells the user once.
  virtual void ChangeDocLanguage(std::int32_t language) = 0;
  // Permits or forbids one command for the open project.
  virtual void AllowCommand(bool allow, std::uint32_t commandId) = 0;
  virtual void SetPaneCaption(QWidget* pane, const std::wstring& text) = 0;
  // Raises the window (or its open dialog) and waits up to 2 s for it to
  // become active. Any thread: from a worker the raise is queued and not
  // waited for.
  virtual void BringToForeground(QWidget* window) = 0;
  // The main window; null while there is none.
  virtual QWidget* pMainWindow() = 0;
  // Raises and activates the main window: at once on the user-interface
  // thread, queued and never waited for from a worker.
  virtual void RaiseMainWindow() = 0;
  // A pane by its id; null for none.
  virtual QDockWidget* pGetPane(int id) const = 0;
  // The pane whose list last had the focus (0 none).
  virtual int iGetActiveListPane() const = 0;
  virtual void SetActiveListPane(int paneId) = 0;
  // Shows or hides a list pane with its folders.
  virtual void TogglePane(int paneId) = 0;
  virtual void ShowStatusMessage(const std::wstring& text) = 0;
  // Runs a command chosen at the place as the frame does: every menu,
  // toolbar, accelerator and context menu ends here.
  virtual void RunCommand(std::uint32_t id, eCommandPlace place = eCommandPlace::kFrame) = 0;
  // The inputs of the command rules as they are now: the session, the
  // view's flags and the frame's panes.
  virtual SCommandState ReadCommandState() const = 0;
  // The command's rule (true without one), and not on the forbidden list.
  virtual bool oIsCommandEnabled(std::uint32_t id, const SCommandState& state) const = 0;
  // The main view's command-enable flags (kViewFlagCount of them); null
  // while there is no view.
  virtual const std::uint8_t* pGetViewCommandFlags() const = 0;
};

// No frame: nothing to update, raise or ask, no window and no pane.
class CNoFrameServices : public IFrameServices {
 public:
  void UpdateFrameTitle() override {}
  void ChangeDocLanguage(std::int32_t) override {}
  void AllowCommand(bool, std::uint32_t) override {}
  void SetPaneCaption(QWidget*, const std::wstring&) override {}
  void BringToForeground(QWidget*) override {}
  QWidget* pMainWindow() override { return nullptr; }
  void RaiseMainWindow() override {}
  QDockWidget* pGetPane(int) const override { return nullptr; }
  int iGetActiveListPane() const override { return 0; }
  void SetActiveListPane(int) override {}
  void TogglePane(int) override {}
  void ShowStatusMessage(const std::wstring&) override {}
  void RunCommand(std::uint32_t, eCommandPlace) override {}
  SCommandState ReadCommandState() const override { return {}; }
  bool oIsCommandEnabled(std::uint32_t, const SCommandState&) const override { return false; }
  const std::uint8_t* pGetViewCommandFlags() const override { return nullptr; }
};

// The services in force: the main frame's, else the frame-less set.
IFrameServices& rFrameServices();
// The main frame puts itself in place (null: back to the frame-less set).
void SetFrameServices(IFrameServices* services);
// The shell installs its frame-less set when the library is loaded (null:
// CNoFrameServices).
void SetFramelessServices(IFrameServices* services);

// Permits or forbids the commands that need bits of the project's option
// word (their descriptors say which) by the word's value.
void AllowOptionCommands(eOptionWord word, std::int32_t options);
