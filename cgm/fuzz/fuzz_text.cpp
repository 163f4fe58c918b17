// Parse of a clear-text file, then the listing of every element with
// offsets and parameters.
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <set>
#include <string>

#include "fundel/exception.h"
#include "fuzz_input_file.h"
#include "metafold/file.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 1 || data[0] == 0) return 0;  // a first byte 0 starts the binary reader
  const std::string path = sWriteFuzzInput("text", data, size);
  if (path.empty()) return 0;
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
