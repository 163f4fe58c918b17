// Parse of a clear-text file, then the listing of every element with
// offsets and parameters.
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <set>
#include <string>

#include "fundel/exception.h"
#include "metafold/file.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 1 || data[0] == 0) return 0;  // a first byte 0 starts the binary reader
  static const std::string path =
      (std::filesystem::temp_directory_path() / ("metafold-fuzz-text-" + std::to_string(getpid()) + ".cgm")).string();
  FILE* f = std::fopen(path.c_str(), "wb");
  if (!f) return 0;
  std::fwrite(data, 1, size, f);
  std::fclose(f);
  std::set<std::string> messages;
  CFileCGM file(path);
  try {
    file.Parse(CStructCGM::eOutSaveSvg, &messages);
  } catch (const CVXExceptionA&) {
  }
  std::string text;
  try {
    for (const CStructCGM* element : file.rGetElements())
      CStructCGM::OutStruct(element, static_cast<CStructCGM::eOutput>(12), nullptr, text);
  } catch (const CVXExceptionA&) {
  }
  return 0;
}
