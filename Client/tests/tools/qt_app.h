// The widget tests of the tools: a QApplication on the offscreen platform
// (unless the environment names another) for each test suite.
#pragma once

#include <gtest/gtest.h>

#include <QApplication>
#include <QTimer>

#include <functional>
#include <memory>

// The application lives for one test suite: other suites of the program
// expect none (the dispatcher then runs reports directly).
class CQtAppPerSuite : public ::testing::EmptyTestEventListener {
 public:
  static std::unique_ptr<QApplication>& rpApp() {
    static std::unique_ptr<QApplication> app;
    return app;
  }
  void OnTestSuiteEnd(const ::testing::TestSuite&) override { rpApp().reset(); }
};

inline void EnsureQtApp() {
  if (QApplication::instance()) return;
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  static int argc = 1;
  static char name[] = "QuillonApp_tests";
  static char* argv[] = {name, nullptr};
  static const bool listening = [] {
    ::testing::UnitTest::GetInstance()->listeners().Append(new CQtAppPerSuite);
    return true;
  }();
  (void)listening;
  CQtAppPerSuite::rpApp() = std::make_unique<QApplication>(argc, argv);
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
