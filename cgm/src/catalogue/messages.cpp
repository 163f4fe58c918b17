// Raising and reporting the library's messages.
#include "metafold/messages.h"

#include "fundel/exception.h"
#include "fundel/messages.h"
#include "metafold/state.h"

void ThrowCgm(DWORD id, const std::string& p1, const std::string& p2) {
  throw CVXExceptionA(id, p1, p2, eLogError);
}

void AddCgmMessage(const SGlobalParams& state, DWORD id, const char* p1, const char* p2, const char* p3,
                   const char* p4) {
  if (!state.pMessages) return;
  state.AddMessage(sGetErrorTextA(eGetBasicLanguage(), id, p1, p2, p3, p4));
}
