#include "helpers/own_file.h"

#include <dlfcn.h>
#include <link.h>

#include "fundel/paths.h"

namespace pressel {

namespace {
// The loaded object that holds the address (null when none does); true in
// inProgram when it is the program itself.
const link_map* pObjectHolding(const void* address, Dl_info& info, bool& inProgram) {
  link_map* map = nullptr;
  if (dladdr1(address, &info, reinterpret_cast<void**>(&map), RTLD_DL_LINKMAP) == 0) map = nullptr;
  inProgram = map != nullptr && (map->l_name == nullptr || map->l_name[0] == '\0');
  return map;
}
}  // namespace

std::string sFileHolding(const void* address) {
  Dl_info info {};
  bool inProgram = false;
  if (pObjectHolding(address, info, inProgram) == nullptr) return std::string();
  // The loader names the program by the first argument it was started with,
  // which may be a bare name found on PATH or a path relative to a folder
  // the run has left.
  if (inProgram) return sGetExeFilenameA();
  return info.dli_fname != nullptr ? std::string(info.dli_fname) : std::string();
}

std::string sOwnLibraryFile() { return sFileHolding(reinterpret_cast<const void*>(&sOwnLibraryFile)); }

bool oLibraryInProgram() {
  Dl_info info {};
  bool inProgram = false;
  pObjectHolding(reinterpret_cast<const void*>(&oLibraryInProgram), info, inProgram);
  return inProgram;
}

}  // namespace pressel
