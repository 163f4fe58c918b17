// The mark on the main frame's pane captions while the server cannot be
// reached: from the first call that finds the connection lost until the
// server answers again, every caption begins with message 50968
// ("(not current)"), so that nobody takes what the panes show for the
// server's present state.
#pragma once

#include <QObject>
#include <string>
#include <vector>

class QDockWidget;

// The caption with the mark and a blank in front; a caption that already
// begins with the mark, and an empty mark, leave it as it is.
std::wstring sMarkedCaption(const std::wstring& caption, const std::wstring& mark);
// The caption without the mark and its blank in front; any other caption as it is.
std::wstring sUnmarkedCaption(const std::wstring& caption, const std::wstring& mark);

// Follows the connection state (SetConnectionObserver) while it exists; only
// one exists at a time. Lives on the user-interface thread; the state may
// change on any thread and is shown there.
class CStalePaneMarks : public QObject {
 public:
  explicit CStalePaneMarks(QObject* parent = nullptr);
  ~CStalePaneMarks() override;

  // Marks the pane's caption with the others; a caption set on the pane
  // while the mark is on gets the mark too.
  void Watch(QDockWidget* pane);
  // Marks every watched caption when the connection is lost, clears the marks otherwise.
  void Update();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  // Puts the present mark in front of the pane's caption.
  void Mark(QDockWidget* pane);
  // Takes the mark given from the front of the pane's caption.
  void Unmark(QDockWidget* pane, const std::wstring& mark);

  std::vector<QDockWidget*> mvPanes;
  std::wstring msMark;  // the mark the captions carry now; empty for none
};
