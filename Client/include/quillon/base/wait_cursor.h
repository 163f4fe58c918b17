// The wait cursor over the whole application while the object lives.
#pragma once

#include <QCursor>
#include <QGuiApplication>

class CShellWaitCursor {
 public:
  // Nothing without a window application object.
  explicit CShellWaitCursor(bool on = true)
      : mbOn(on && qobject_cast<QGuiApplication*>(QCoreApplication::instance()) != nullptr) {
    if (mbOn) QGuiApplication::setOverrideCursor(Qt::WaitCursor);
  }
  ~CShellWaitCursor() {
    if (mbOn) QGuiApplication::restoreOverrideCursor();
  }
  CShellWaitCursor(const CShellWaitCursor&) = delete;
  CShellWaitCursor& operator=(const CShellWaitCursor&) = delete;

 private:
  bool mbOn;
};
