// The widget tests of the tools share one QApplication on the offscreen
// platform (unless the environment names another).
#pragma once

#include <gtest/gtest.h>

#include <QApplication>
#include <QTimer>

#include <functional>
#include <memory>

inline void EnsureQtApp() {
  if (QApplication::instance()) return;
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  static int argc = 1;
  static char name[] = "QuillonApp_tests";
  static char* argv[] = {name, nullptr};
  // Deleted after the last test, before the leak check and before static
  // objects go.
  class CQtAppEnvironment : public ::testing::Environment {
   public:
    void TearDown() override { mpApp.reset(); }
    std::unique_ptr<QApplication> mpApp;
  };
  auto* environment = new CQtAppEnvironment;
  environment->mpApp = std::make_unique<QApplication>(argc, argv);
  ::testing::AddGlobalTestEnvironment(environment);
}

// Runs the action from the event loop once the condition holds (polled every
// 10 ms, about five seconds at most).
inline void WhenReady(std::function<bool()> ready, std::function<void()> action, int triesLeft = 500) {
  QTimer::singleShot(10, [ready = std::move(ready), action = std::move(action), triesLeft]() mutable {
    if (ready()) {
      action();
      return;
    }
    if (triesLeft > 0) WhenReady(std::move(ready), std::move(action), triesLeft - 1);
  });
}
