/*
 * Passes the shell's TOC calls on to the TOC control and does nothing while there is none. An
 * installed function answers the save question first; with neither function nor control the
 * question counts as passed.
 */
#include "quillon/shell/toc_link.h"

#include "quillon/toc/toc_ctrl.h"

namespace {

FnTocSaveModified gpfnTocSaveModified = nullptr;

}  // namespace

bool oTocSaveModified(bool withCancel) {
  if (gpfnTocSaveModified) return gpfnTocSaveModified(withCancel);
  return quillon::gpTocCtrl == nullptr || quillon::gpTocCtrl->oSaveModified(withCancel);
}

void SetTocSaveModified(FnTocSaveModified function) { gpfnTocSaveModified = function; }

void SetActiveToc(int tocId) {
  if (quillon::gpTocCtrl) quillon::gpTocCtrl->SetToc(tocId, false);
}

void ClearTocHistory() {
  if (quillon::gpTocCtrl) quillon::gpTocCtrl->ClearHistory();
}

void LoadActiveToc(bool keepExpansion) {
  if (quillon::gpTocCtrl) quillon::gpTocCtrl->LoadToc(keepExpansion);
}
