// The DMRL reader on arbitrary workbook bytes, every question answered with
// OK: the read ends with true or false after its messages, nothing else.
#include <stdlib.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

#include "fenestra/messages.h"
#include "quillon/model/dmrl_list.h"

namespace {

int AnswerOk(const wchar_t*, const wchar_t*, UINT, LANGID) { return IDOK; }

const std::string& rsBookPath() {
  static const std::string path = [] {
    std::string pattern = (std::filesystem::temp_directory_path() / "dmrl-fuzz-XXXXXX").string();
    const char* folder = mkdtemp(pattern.data());
    return std::string(folder ? folder : ".") + "/book.xlsx";
  }();
  return path;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  SetMessageBoxFunction(&AnswerOk);
  {
    std::ofstream out(rsBookPath(), std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  }
  quillon::CDMRLList list(new quillon::CDMRLFileExcel(quillon::eMarkupXmlSchema), nullptr);
  (void)list.oRead(std::wstring(rsBookPath().begin(), rsBookPath().end()));
  return 0;
}
