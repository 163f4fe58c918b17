// Steps that later parts of the installer build. Until then each one writes
// "<name>: not built yet" to the verbose log and fails (or gives nothing).
#pragma once

#include <string>

class ISetupFrame;

// The wizard frame of the user-interface thread; null until it is built.
ISetupFrame* pCreateMainFrame();
void DestroyMainFrame(ISetupFrame* frame);
