// Load and unload work of the library: its module, its message range, and
// the image kit kept from printing its own messages.
#include "catalogue/message_table.h"
#include "fundel/messages.h"
#include "metafold/messages.h"
#include "pictavo/image_api.h"
#include "win/module.h"

const char* gpcDllNameMetafold = "Metafold64.dll";

namespace {
HINSTANCE ghMetafold = nullptr;

__attribute__((constructor)) void MetafoldAttach() {
  ghMetafold = RegisterModule(gpcDllNameMetafold, "libMetafold.so", MetafoldMessageTable());
  SetErrorRange(ghMetafold, guCgmMsgFirst, guCgmRangeCount, false);
  CxImageAPI::NoErrorMessages();
}

__attribute__((destructor)) void MetafoldDetach() {
  DelErrorRange(ghMetafold);
  UnregisterModule(ghMetafold);
  ghMetafold = nullptr;
}
}  // namespace
