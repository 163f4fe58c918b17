/*
 * Creates the progress window that fits a job kind and passes its ownership to the caller;
 * unlisted kinds get CDlgProgress.
 */
#include "quillon/toc/progress_windows.h"

#include "quillon/toc/dlg_toc_publish.h"

std::unique_ptr<CDlgProgress> pNewProgressWindow(QWidget* parent, bool cancelEnabled, int kind) {
  if (kind == 1) return std::make_unique<CDlgProgressRich>(parent, cancelEnabled);
  if (kind == 3) return pNewTocPublishPage(parent, cancelEnabled);
  return std::make_unique<CDlgProgress>(parent, cancelEnabled);
}
