// Library start-up, its message texts and the resource switch.
//
// Loading libFenestra.so registers the message ids 38000 to 38199 for the
// module "Fenestra64.dll"; the range stays registered until the process ends.
#pragma once

#include "win/types.h"

// The library's Windows file name, "Fenestra64.dll".
extern const char* gpcDllNameFenestra;

// The library's module handle (its string table).
HINSTANCE hGetFenestraModule();

// Scope guard over the calling thread's resource module and thread locale:
// points the resource module at the named library while it lives and puts
// both back when it ends.
class CResHandle {
 public:
  explicit CResHandle(const char* moduleName);
  ~CResHandle();
  CResHandle(const CResHandle& other) = default;
  CResHandle& operator=(const CResHandle& other) = default;

 private:
  HINSTANCE mhSavedResource;
  LCID muSavedLocale;
};

// The calling thread's resource module (null: the main program).
HINSTANCE AfxGetResourceHandle();
void AfxSetResourceHandle(HINSTANCE module);
