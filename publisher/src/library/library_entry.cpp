// Load and unload work of the library: its module and its message range.
#include "fundel/messages.h"
#include "library/message_table.h"
#include "win/module.h"

namespace {
HINSTANCE ghPressel = nullptr;

__attribute__((constructor)) void PresselAttach() {
  ghPressel = RegisterModule("Pressel64.dll", "libPressel.so", PresselMessageTable());
  SetErrorRange(ghPressel, 36000, 900, false);
}

__attribute__((destructor)) void PresselDetach() {
  DelErrorRange(ghPressel);
  UnregisterModule(ghPressel);
  ghPressel = nullptr;
}
}  // namespace
