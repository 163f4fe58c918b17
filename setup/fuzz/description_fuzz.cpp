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

#include "fenestra/messages.h"
#include "setup/description.h"
#include "setup/sections.h"
#include "setup/vars.h"

namespace {
int NoBox(const wchar_t*, const wchar_t*, UINT, LANGID) { return 1; }

std::string& rsFolder() {
  static std::string folder;
  return folder;
}

void RemoveFolder() {
  std::error_code ignored;
  std::filesystem::remove_all(rsFolder(), ignored);
}

// Once per process: a private folder as current folder and system root,
// removed when the process ends.
bool oEnterFolder() {
  std::string pattern = (std::filesystem::temp_directory_path() / "setup-fuzz-XXXXXX").string();
  if (!mkdtemp(pattern.data()) || chdir(pattern.c_str()) != 0) std::abort();
  rsFolder() = pattern;
  std::atexit(RemoveFolder);
  setenv("ZERAN_SETUP_ROOT", pattern.c_str(), 1);
  setenv("ZERAN_REGISTRY_DIR", pattern.c_str(), 1);
  SetMessageBoxFunction(NoBox);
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
