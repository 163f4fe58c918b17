// Load and unload work of the library: its module and message range, then
// the process-wide tables and locks; unloading runs backwards.
#include "fundel/messages.h"
#include "library/globals.h"
#include "library/message_table.h"
#include "library/messages.h"
#include "win/module.h"

const char* gpcDllNameFolivo = "Folivo64.dll";

namespace {
HINSTANCE ghFolivo = nullptr;
SFolivoGlobals* gpSFolivoGlobals = nullptr;

__attribute__((constructor)) void FolivoAttach() {
  ghFolivo = RegisterModule(gpcDllNameFolivo, "libFolivo.so", FolivoMessageTable());
  SetErrorRange(ghFolivo, guPdfMsgFirst, guPdfRangeCount, false);
  gpSFolivoGlobals = new SFolivoGlobals();
}

__attribute__((destructor)) void FolivoDetach() {
  delete gpSFolivoGlobals;
  gpSFolivoGlobals = nullptr;
  DelErrorRange(ghFolivo);
  UnregisterModule(ghFolivo);
  ghFolivo = nullptr;
}
}  // namespace

SFolivoGlobals& rSGetFolivoGlobals() { return *gpSFolivoGlobals; }
