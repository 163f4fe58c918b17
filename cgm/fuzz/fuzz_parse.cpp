// Parse of a whole file under the three parse choices; the first byte of the
// input picks the choice, the rest is the file.
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <set>
#include <string>

#include "fundel/exception.h"
#include "metafold/file.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 2) return 0;
  static const std::string path =
      (std::filesystem::temp_directory_path() / ("metafold-fuzz-parse-" + std::to_string(getpid()) + ".cgm")).string();
  FILE* f = std::fopen(path.c_str(), "wb");
  if (!f) return 0;
  std::fwrite(data + 1, 1, size - 1, f);
  std::fclose(f);
  const CStructCGM::eOutput choices[3] = {CStructCGM::eOutParseHotspots, CStructCGM::eOutSaveSvg,
                                           CStructCGM::eOutParseDescriptors};
  std::set<std::string> messages;
  CFileCGM file(path);
  try {
    file.Parse(choices[data[0] % 3], &messages);
  } catch (const CVXExceptionA&) {
  }
  return 0;
}
