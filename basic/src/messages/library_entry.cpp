// Load and unload work of the library: its module and its message range.
#include "fundel/messages.h"
#include "message_table.h"
#include "win/module.h"

const char* gpcDllNameBasic = "Fundel64.dll";

namespace {
HINSTANCE ghFundel = nullptr;

__attribute__((constructor)) void FundelAttach() {
  ghFundel = RegisterModule(gpcDllNameBasic, "libFundel.so", FundelMessageTable());
  SetErrorRange(ghFundel, 39000, 1000, false);
}

__attribute__((destructor)) void FundelDetach() {
  DelErrorRange(ghFundel);
  UnregisterModule(ghFundel);
  ghFundel = nullptr;
}
}  // namespace
