// Mutated set-up descriptions through the default parameters and the
// section reader (lenient, as the page changes read), inside a temporary
// system root.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "commands/sections.h"
#include "description/description.h"
#include "fuzz_folder.h"
#include "vars/vars.h"

namespace {
bool oEnterFolder() {
  fuzz_folder::Enter("setup-fuzz-XXXXXX");
  return std::filesystem::create_directories("res");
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
