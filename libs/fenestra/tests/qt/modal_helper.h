// Acts on the modal dialog that a call is about to run.
#pragma once

#include <QApplication>
#include <QTimer>
#include <QWidget>

#include <functional>

// Runs the action on the active modal widget once it shows (polling the event
// loop); gives up after about five seconds.
inline void OnModal(std::function<void(QWidget*)> action, int triesLeft = 500) {
  QTimer::singleShot(10, [action = std::move(action), triesLeft]() mutable {
    if (QWidget* modal = QApplication::activeModalWidget(); modal && modal->isVisible()) {
      action(modal);
      return;
    }
    if (triesLeft > 0) OnModal(std::move(action), triesLeft - 1);
  });
}
