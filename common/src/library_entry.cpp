// Load and unload work of the library: its module and its message range.
#include "fundel/messages.h"
#include "message_table.h"
#include "win/module.h"

namespace {
constexpr const char* kDllName = "Junctor64.dll";
HINSTANCE ghJunctor = nullptr;

__attribute__((constructor)) void JunctorAttach() {
  ghJunctor = RegisterModule(kDllName, "libJunctor.so", JunctorMessageTable());
  SetErrorRange(ghJunctor, 37000, 100, false);
}

__attribute__((destructor)) void JunctorDetach() {
  DelErrorRange(ghJunctor);
  UnregisterModule(ghJunctor);
  ghJunctor = nullptr;
}
}  // namespace
