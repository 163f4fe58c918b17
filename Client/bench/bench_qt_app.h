// The application object of the window benchmarks, offscreen, made once.
#pragma once

#include <QApplication>

#include <cstdlib>

inline void EnsureBenchApplication() {
  static int argc = 1;
  static char name[] = "QuillonApp_bench";
  static char* argv[] = {name, nullptr};
  static QApplication* app = [] {
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
    return QApplication::instance() ? nullptr : new QApplication(argc, argv);
  }();
  (void)app;
}
