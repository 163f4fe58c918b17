// Fuzz target over the supplement reader outside a run: the input is written
// to a file of its own, its head analysed and the file read as a supplement
// (references, dates, texts, entities of the internal subset). The reader
// reports every failure itself; an exception or a crash is a finding.
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "dataset/data_set.h"
#include "fundel/exception.h"
#include "input/file_head.h"
#include "win/utf8.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const std::string path = [] {
    std::string pattern = "/tmp/pressel-fuzz-suppl-XXXXXX";
    const int fd = mkstemp(pattern.data());
    if (fd < 0) std::abort();
    close(fd);
    return pattern;
  }();
  std::FILE* file = std::fopen(path.c_str(), "wb");
  if (file == nullptr) std::abort();
  std::fwrite(data, 1, size, file);
  std::fclose(file);
  CFileHead head(sUtf8ToUtf16(path));
  try {
    (void)head.oAnalyse(static_cast<CMessage::CBlock*>(nullptr));
  } catch (const CVXAbort&) {
    return 0;
  }
  CSuppl suppl(&head);
  (void)CSuppl::oParse(&suppl);
  std::set<std::wstring> files;
  suppl.GetAttachFileList(files);
  return 0;
}
