// Loads and unloads the CGM library given on the command line and checks that
// its message range lives exactly as long as the library. Prints every
// failed check and exits with 1 when there was one.
#include <dlfcn.h>

#include <cstdio>
#include <string>

#include "fundel/messages.h"
#include "metafold/message_ids.h"

namespace {

int giFailures = 0;

void Check(bool ok, const char* what) {
  if (ok) return;
  std::printf("failed: %s\n", what);
  ++giFailures;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) return 2;
  Check(hGetErrorModul(38900) == nullptr, "no range before the first load");
  for (int round = 0; round < 2; ++round) {
    void* library = dlopen(argv[1], RTLD_NOW | RTLD_LOCAL);
    if (!library) {
      std::printf("failed: dlopen: %s\n", dlerror());
      return 1;
    }
    Check(hGetErrorModul(38900) != nullptr && hGetErrorModul(38999) == hGetErrorModul(38900),
          "range 38900 to 38999 registered at load");
    Check(sGetErrorTextA(eLangEnglish, metafold_msg::kMoreStructureLevelsClosedThan) == "More structure levels closed than opened.", "English text");
    Check(sGetErrorTextA(eLangGerman, metafold_msg::kMoreStructureLevelsClosedThan) == "Es wurden mehr Strukturebenen geschlossen als ge\xF6" "ffnet.",
          "German text");
    Check(dlclose(library) == 0, "dlclose");
    Check(hGetErrorModul(38900) == nullptr, "range removed at unload");
    Check(sGetErrorTextA(eLangEnglish, metafold_msg::kMoreStructureLevelsClosedThan) != "More structure levels closed than opened.",
          "text gone after unload");
  }
  return giFailures ? 1 : 0;
}
