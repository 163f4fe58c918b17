// The TOC import's head check over arbitrary file bytes: it never fails
// other than by refusing, and accepts only a file whose document element
// is exactly "TocStruct".
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "fundel/file_head_analyzer.h"
#include "quillon/toc/toc_rules.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const std::string path =
      (std::filesystem::temp_directory_path() / ("zeran_fuzz_toc_head_" + std::to_string(::getpid()) + ".xml")).string();
  std::FILE* file = std::fopen(path.c_str(), "wb");
  if (file == nullptr) return 0;
  std::fwrite(data, 1, size, file);
  std::fclose(file);
  const std::wstring wide(path.begin(), path.end());
  const bool accepted = quillon::oIsTocStructFile(wide);
  if (accepted) {
    std::wstring root;
    CFileHeadAnalyzer head(wide);
    head.Go(root, nullptr, nullptr);
    if (root != L"TocStruct") std::abort();
  }
  return 0;
}
