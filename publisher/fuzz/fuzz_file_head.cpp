// Fuzz target over the file-head analysis: the input is written to a file of
// its own and analysed outside a run; the analysis must end with a result,
// never with an exception.
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "input/file_head.h"
#include "win/utf8.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const std::string path = [] {
    std::string pattern = "/tmp/pressel-fuzz-head-XXXXXX";
    const int fd = mkstemp(pattern.data());
    if (fd < 0) std::abort();
    close(fd);
    return pattern;
  }();
  std::FILE* file = std::fopen(path.c_str(), "wb");
  if (file == nullptr) std::abort();
  if (size > 0) std::fwrite(data, 1, size, file);
  std::fclose(file);
  CFileHead head(sUtf8ToUtf16(path));
  (void)head.oAnalyse(static_cast<CMessage::CBlock*>(nullptr));
  if (head.oHasDMC()) (void)head.sGetDMCParts();
  (void)head.rsGetModType();
  return 0;
}
