// Load and unload work of the library: its module with its message range.
#include <span>

#include "front/reader.h"
#include "fundel/messages.h"
#include "win/module.h"

const char* gpcDllNameTessaly = "Tessaly.dll";

std::span<const SStringTableRow> TessalyMessageTable();

namespace {
HINSTANCE ghTessaly = nullptr;

__attribute__((constructor)) void TessalyAttach() {
  ghTessaly = RegisterModule(gpcDllNameTessaly, "libTessaly.so", TessalyMessageTable());
  SetErrorRange(ghTessaly, 37800, 200, false);
}

__attribute__((destructor)) void TessalyDetach() {
  DelErrorRange(ghTessaly);
  UnregisterModule(ghTessaly);
  ghTessaly = nullptr;
}
}  // namespace
