// The progress window of a worker report's kind.
#pragma once

#include <memory>

#include "quillon/tools/dlg_progress.h"

class QWidget;

// 1 the log window, 3 the TOC publish page, else the plain one.
std::unique_ptr<CDlgProgress> pNewProgressWindow(QWidget* parent, bool cancelEnabled, int kind);
