// The wait cursor of the administration dialogs for the length of a scope.
#pragma once

#include <QApplication>

struct SAdminWaitCursor {
  SAdminWaitCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
  ~SAdminWaitCursor() { QApplication::restoreOverrideCursor(); }
  SAdminWaitCursor(const SAdminWaitCursor&) = delete;
  SAdminWaitCursor& operator=(const SAdminWaitCursor&) = delete;
};
