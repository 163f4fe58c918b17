// Analyses arbitrary bytes as a file head and searches them for an attribute.
#include <stdlib.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>

#include "fundel/attribute_finder.h"
#include "fundel/file_head_analyzer.h"

namespace {
std::string TempPath() {
  // Runs once per process: mkstemp fills in the X's and creates the file, so parallel processes
  // get different files while each input reuses the same one. Only the name is kept, hence the
  // close.
  static std::string path = [] {
    std::string tmpl = (std::filesystem::temp_directory_path() / "zeran_head_fuzz_XXXXXX").string();
    int fd = mkstemp(tmpl.data());
    if (fd >= 0) close(fd);
    return tmpl;
  }();
  return path;
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string path = TempPath();
  // "wb" empties the file, so no tail of a longer earlier input remains.
  FILE* f = fopen(path.c_str(), "wb");
  if (f == nullptr) return 0;
  fwrite(data, 1, size, f);
  // Closing flushes the bytes before the analyzer reads the path.
  fclose(f);
  CFileHeadAnalyzer analyzer(path);
  std::wstring root;
  bool schema = false;
  DWORD issue = 0;
  analyzer.Go(root, &schema, &issue);
  (void)sGetSchemaLoc(path.c_str());
  return 0;
}
