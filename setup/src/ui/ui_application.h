// The QApplication of the installer's user interface, made on the calling
// thread for the lifetime of the object when the process has none.
#pragma once

#include <memory>

class QApplication;

// True when a Qt platform is chosen (QT_QPA_PLATFORM) or a display that the
// environment names (WAYLAND_DISPLAY, DISPLAY) answers on its socket: a
// stale or bogus one counts as none (display_probe.cpp).
bool oHasDisplay();

class CUiApplication {
 public:
  // withoutDisplay: when no display is reachable, run on Qt's offscreen
  // platform (a silent installation on a computer without a desktop);
  // otherwise make no application then.
  explicit CUiApplication(bool withoutDisplay);
  ~CUiApplication();
  CUiApplication(const CUiApplication&) = delete;
  CUiApplication& operator=(const CUiApplication&) = delete;

  // True when a QApplication exists (this one or an earlier one).
  bool oHasApplication() const;
  // Handles pending events, waiting for one when asked.
  void ProcessEvents(bool wait);

 private:
  std::unique_ptr<QApplication> mpApplication;
};
