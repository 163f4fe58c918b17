// Fuzz target over the TOC readers outside a run: the input is written to a
// file of its own, its head analysed and the file read as a publication
// module, an IO TOC or a TOC of the own format (first byte modulo 3). A read
// may end with the reader's exceptions (critical messages, XML-layer and
// basic-library errors); anything else is a finding.
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "fundel/exception.h"
#include "input/file_head.h"
#include "pressel/toc_entry_toc.h"
#include "win/utf8.h"
#include "xml/error.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const std::string path = [] {
    std::string pattern = "/tmp/pressel-fuzz-toc-XXXXXX";
    const int fd = mkstemp(pattern.data());
    if (fd < 0) std::abort();
    close(fd);
    return pattern;
  }();
  if (size == 0) return 0;
  std::FILE* file = std::fopen(path.c_str(), "wb");
  if (file == nullptr) std::abort();
  std::fwrite(data + 1, 1, size - 1, file);
  std::fclose(file);
  const std::wstring wide = sUtf8ToUtf16(path);
  CFileHead head(wide);
  (void)head.oAnalyse(static_cast<CMessage::CBlock*>(nullptr));
  CTocEntryPM pm(nullptr, nullptr, wide);
  CTocEntryIO io(nullptr, nullptr, wide);
  CTocEntryZERAN own(nullptr, nullptr, wide);
  CTocEntryTOC& toc = data[0] % 3 == 0 ? static_cast<CTocEntryTOC&>(pm)
                      : data[0] % 3 == 1 ? static_cast<CTocEntryTOC&>(io)
                                         : static_cast<CTocEntryTOC&>(own);
  try {
    if (toc.oRead(false, true, &head)) (void)toc.oRead(false, false, &head);
    for (const CTocEntry* entry : toc.rvGetTOC()) (void)entry->rsGetTitle();
    (void)toc.sGetTxtIssNo();
    (void)toc.sGetTxtLanguage();
    (void)toc.sGetIssDate();
  } catch (const CVXAbort&) {
  } catch (const CXmlError&) {
  } catch (const CVXExceptionW&) {
  } catch (const CVXExceptionA&) {
  }
  return 0;
}
