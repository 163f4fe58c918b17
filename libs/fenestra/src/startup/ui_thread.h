// Runs work on the application's thread, blocking the caller until it is done.
#pragma once

#include <functional>

// True when a QApplication (widgets) exists.
bool oHaveWidgetApp();
// True when a QGuiApplication exists.
bool oHaveGuiApp();
// Runs the work at once on the application's thread, or through a blocking
// queued call from any other thread. Without an application it runs directly.
void RunOnUiThread(const std::function<void()>& work);
