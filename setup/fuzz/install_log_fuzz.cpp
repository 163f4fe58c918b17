// Mutated install logs through the repair of a cut-off end, the section
// reader (strict, as a removal reads) and the distribution of merge blocks,
// inside a temporary system root that holds two target logs.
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
#include "log/inst_log.h"
#include "messages/messages.h"
#include "vars/vars.h"

namespace {
const std::string& rsFolder() { return fuzz_folder::rsFolder(); }

// Once per process: the private folder with the folders of two target logs.
bool oEnterFolder() {
  fuzz_folder::Enter("setup-log-fuzz-XXXXXX");
  for (const char* folder : {"/M", "/A", "/A/B"}) std::filesystem::create_directories(rsFolder() + folder);
  return true;
}

void WriteFile(const std::string& path, const char* data, std::size_t size) {
  std::ofstream(path, std::ios::binary | std::ios::trunc).write(data, static_cast<long>(size));
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const bool oReady = oEnterFolder();
  (void)oReady;
  const std::string text(reinterpret_cast<const char*>(data), size);
  // Merge blocks name folders; none may lead out of the temporary root.
  if (text.find("..") != std::string::npos) return 0;
  const std::string log = rsFolder() + "/M/InstLog.xml";
  WriteFile(log, text.data(), text.size());
  const std::string header = "<?xml version='1.0' encoding='ISO-8859-1'?>\r\n<InstLog>\r\n</InstLog>\r\n";
  WriteFile(rsFolder() + "/A/InstLog.xml", header.data(), header.size());
  WriteFile(rsFolder() + "/A/B/InstLog.xml", header.data(), header.size() - 12);
  CreateSetupVarStore();
  RepairInstLogEnd(log);
  CXmlDocument document;
  if (oLoadXmlFile(document, log)) oReadSection(document.asNode().selectSingleNode(L"InstLog"), true);
  rGetCommandList().clear();
  WriteFile(log, text.data(), text.size());
  oFinishInstLog("/M/InstLog.xml");
  FreeSetupVarStore();
  SetErrorQueueing(false);
  return 0;
}
