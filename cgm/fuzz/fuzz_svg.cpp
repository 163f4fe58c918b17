// Parse of a whole file for the SVG conversion, then the conversion into a
// string and the binary save into a file.
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <set>
#include <string>

#include "fundel/exception.h"
#include "metafold/file.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 1) return 0;
  static const std::string base =
      (std::filesystem::temp_directory_path() / ("metafold-fuzz-svg-" + std::to_string(getpid()))).string();
  const std::string path = base + ".cgm";
  FILE* f = std::fopen(path.c_str(), "wb");
  if (!f) return 0;
  std::fwrite(data, 1, size, f);
  std::fclose(f);
  std::set<std::string> messages;
  CFileCGM file(path);
  try {
    file.Parse(CStructCGM::eOutSaveSvg, &messages);
    std::string svg;
    file.SaveFile(CStructCGM::eOutSaveSvg, &svg);
    file.SaveFile(base + ".out.cgm", CStructCGM::eOutSaveBinary, nullptr);
  } catch (const CVXExceptionA&) {
  }
  return 0;
}
