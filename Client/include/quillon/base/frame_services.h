// What the client's families ask of the main frame: its title, the document
// language, the commands a project does not permit, pane captions and
// raising a window. The main frame implements the interface while its
// window exists; before and after it the shell's frame-less set answers.
// User-interface thread unless a comment says otherwise.
#pragma once

#include <cstdint>
#include <string>

class QWidget;

class IFrameServices {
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
};

// The services in force: the main frame's, else the frame-less set.
IFrameServices& rFrameServices();
// The main frame puts itself in place (null: back to the frame-less set).
void SetFrameServices(IFrameServices* services);
// The shell installs its frame-less set when the library is loaded.
void SetFramelessServices(IFrameServices* services);
