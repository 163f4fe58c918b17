// The thread's resource module and the guard that switches it.
#include "shell_dialogs/startup.h"
#include "win/module.h"

namespace {
thread_local HINSTANCE tResourceHandle = nullptr;
}  // namespace

HINSTANCE AfxGetResourceHandle() { return tResourceHandle; }
void AfxSetResourceHandle(HINSTANCE module) { tResourceHandle = module; }

// The initialisers save the thread's module and locale before the body switches the module. Guards
// may nest as long as they end in reverse order, as scoped objects do.
CResHandle::CResHandle(const char* moduleName)
    : mhSavedResource(AfxGetResourceHandle()), muSavedLocale(GetThreadLocale()) {
  AfxSetResourceHandle(GetModuleHandleA(moduleName));
}

CResHandle::~CResHandle() {
  AfxSetResourceHandle(mhSavedResource);
  SetThreadLocale(muSavedLocale);
}
