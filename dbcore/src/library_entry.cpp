// Load and unload work of the library: its module with its string table.
#include "message_table.h"
#include "tabulo/db_core.h"
#include "win/module.h"

const char* gpcDllNameDBCore = "Tabulo64.dll";

namespace {
HINSTANCE ghTabulo = nullptr;

__attribute__((constructor)) void TabuloAttach() {
  ghTabulo = RegisterModule(gpcDllNameDBCore, "libTabulo.so", TabuloMessageTable());
}

__attribute__((destructor)) void TabuloDetach() {
  UnregisterModule(ghTabulo);
  ghTabulo = nullptr;
}
}  // namespace
