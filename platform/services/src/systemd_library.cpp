/*
 * Opens libsystemd at run time and fills one table of function pointers that later callers share;
 * a single missing symbol makes the whole table unavailable.
 */
#include "systemd_library.h"

#include <dlfcn.h>

namespace {

const SSystemdApi* pLoadSystemd() {
  // Kept loaded for the process's life.
  void* library = dlopen(ZERAN_SYSTEMD_SONAME, RTLD_NOW | RTLD_LOCAL);
  if (library == nullptr) return nullptr;
  static SSystemdApi api;
  bool complete = true;
#define ZERAN_SYSTEMD_LOOKUP(name)                                                \
  api.name = reinterpret_cast<decltype(api.name)>(dlsym(library, "sd_" #name)); \
  complete = complete && api.name != nullptr;
  ZERAN_SYSTEMD_FUNCTIONS(ZERAN_SYSTEMD_LOOKUP)
#undef ZERAN_SYSTEMD_LOOKUP
  return complete ? &api : nullptr;
}

}  // namespace

const SSystemdApi* pSystemdApi() {
  // A failed load is kept too: the null stays and no later call tries again.
  static const SSystemdApi* const api = pLoadSystemd();
  return api;
}
