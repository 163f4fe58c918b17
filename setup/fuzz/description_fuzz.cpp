// Mutated set-up descriptions through the default parameters and the
// section reader (lenient, as the page changes read), inside a temporary
// system root.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <string>

#include "fenestra/messages.h"
#include "setup/description.h"
#include "setup/sections.h"
#include "setup/vars.h"

namespace {
int NoBox(const wchar_t*, const wchar_t*, UINT, LANGID) { return 1; }

// Once per process: a private folder as current folder and system root.
bool oEnterFolder() {
  char pattern[] = "/tmp/setup-fuzz-XXXXXX";
  if (!mkdtemp(pattern) || chdir(pattern) != 0) std::abort();
  setenv("ZERAN_SETUP_ROOT", pattern, 1);
  setenv("ZERAN_REGISTRY_DIR", pattern, 1);
  SetMessageBoxFunction(NoBox);
  return system("mkdir -p res") == 0;
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const bool oReady = oEnterFolder();
  (void)oReady;
  std::ofstream(gpcSetupXml, std::ios::binary).write(reinterpret_cast<const char*>(data), static_cast<long>(size));
  CreateSetupVarStore();
  oReadSetupDefaults();
  CXmlDocument document;
  if (oLoadXmlFile(document, gpcSetupXml)) {
    for (const wchar_t* section : {L"/Setup/Install", L"/Setup/Update", L"/Setup/Patch"})
      oReadSection(document.asNode().selectSingleNode(section), false);
    rGetCommandList().clear();
  }
  FreeSetupVarStore();
  return 0;
}
