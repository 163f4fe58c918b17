// Parse of a whole file for the SVG conversion, then the conversion into a
// string and the binary save into a file.
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <set>
#include <string>

#include "fundel/exception.h"
#include "fuzz_input_file.h"
#include "image/image.h"
#include "metafold/file.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 1) return 0;
  // Tiles of more than 4 million samples only slow the search down.
  static const bool limited = (SetImageDecodeLimit(1u << 22), true);
  (void)limited;
  const std::string path = sWriteFuzzInput("svg", data, size);
  if (path.empty()) return 0;
  std::set<std::string> messages;
  CFileCGM file(path);
  try {
    file.Parse(CStructCGM::eOutSaveSvg, &messages);
    std::string svg;
    file.SaveFile(CStructCGM::eOutSaveSvg, &svg);
    file.SaveFile(path + ".out.cgm", CStructCGM::eOutSaveBinary, nullptr);
  } catch (const CVXExceptionA&) {
  }
  return 0;
}
