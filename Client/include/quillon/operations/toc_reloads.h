// How the operations have the TOC pane read again after they changed what it
// shows. The TOC family puts its routines in place when the library loads;
// without them nothing is read.
#pragma once

struct STocReloads {
  // The active TOC read again (keeping the expanded nodes or not).
  void (*mpfnLoadActive)(bool keepExpansion) = nullptr;
  // The shown TOC saved unasked and read again, on the user-interface thread.
  void (*mpfnReloadShown)() = nullptr;
};
void SetTocReloads(const STocReloads& reloads);

void LoadActiveTocAgain(bool keepExpansion);
void ReloadShownTocAgain();
