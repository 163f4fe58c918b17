// The steps of the user-interface thread that later parts of the installer
// build, as far as this part can run them.
#include "entry/later_steps.h"
#include "setup/verbose_log.h"

ISetupFrame* pCreateMainFrame() {
  LogNotBuiltYet("CMainFrame");
  return nullptr;
}

void DestroyMainFrame(ISetupFrame* /*frame*/) {}
