// The splash window of a silent installation: a borderless panel that stays
// on top, RGB(1, 59, 116) with rounded corners, a white inset outline and
// white centred lines. Must be used on the thread of the QApplication.
#pragma once

#include <memory>
#include <string>

class QWidget;

class CSplashScreen {
 public:
  // Width and height in pixels; the text's lines are separated by "\n"
  // (Latin-1).
  CSplashScreen(int width, int height, std::string text);
  ~CSplashScreen();
  CSplashScreen(const CSplashScreen&) = delete;
  CSplashScreen& operator=(const CSplashScreen&) = delete;

  // Closes a window shown before, then shows and paints a new one centred on
  // the primary screen.
  void Show();
  // Destroys the window when one exists.
  void Close();
  // The window while shown, else null.
  QWidget* pGetWidget() const;

 private:
  int miWidth;
  int miHeight;
  std::string msText;
  std::unique_ptr<QWidget> mpWindow;
};
