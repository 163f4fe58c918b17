/*
 * Forwards two kinds of reload request to the callbacks last stored through SetTocReloads; a null
 * callback makes its request do nothing.
 */
#include "quillon/operations/toc_reloads.h"

namespace {

STocReloads gReloads;

}  // namespace

void SetTocReloads(const STocReloads& reloads) { gReloads = reloads; }

void LoadActiveTocAgain(bool keepExpansion) {
  if (gReloads.mpfnLoadActive != nullptr) gReloads.mpfnLoadActive(keepExpansion);
}

void ReloadShownTocAgain() {
  if (gReloads.mpfnReloadShown != nullptr) gReloads.mpfnReloadShown();
}
