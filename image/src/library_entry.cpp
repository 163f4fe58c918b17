// Load and unload work of the library: its module name.
#include <span>

#include "pictavo/image_api.h"
#include "win/module.h"

const char* gpcDllNamePictavo = "Pictavo64.dll";

namespace {
HINSTANCE ghPictavo = nullptr;

__attribute__((constructor)) void PictavoAttach() {
  ghPictavo = RegisterModule(gpcDllNamePictavo, "libPictavo.so", std::span<const SStringTableRow>());
}

__attribute__((destructor)) void PictavoDetach() {
  UnregisterModule(ghPictavo);
  ghPictavo = nullptr;
}
}  // namespace
