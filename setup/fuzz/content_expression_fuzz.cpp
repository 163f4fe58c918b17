// Mutated file content expressions over a fixture file below a private
// system root: the operations after "?" come from the input.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

#include "fuzz_folder.h"
#include "text/file_content.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const bool oReady = [] {
    fuzz_folder::Enter("setup-content-fuzz-XXXXXX");
    const std::string& root = fuzz_folder::rsFolder();
    std::filesystem::create_directories(root + "/x");
    std::ofstream(root + "/x/log.txt", std::ios::binary) << "  first\nsecond\r\n\n3rd line \t\nlast";
    return true;
  }();
  (void)oReady;
  const std::string operations(reinterpret_cast<const char*>(data), size);
  sFileContentExpression("/x/log.txt?" + operations);
  return 0;
}
