// Instruction texts of any form through the book builder, one per line,
// inside a book with one component.
#include <cstddef>
#include <cstdint>
#include <string>

#include "book/book_build_handler.h"
#include "fdk/host_control.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  FdkResetHost();
  CBookBuildHandler builder;
  builder.OnEvent({kFdkReaderBegin, {}}, 0);
  builder.OnEvent({kFdkBookBegin, {}}, 0);
  std::string text(reinterpret_cast<const char*>(data), size);
  std::size_t start = 0;
  while (start <= text.size()) {
    std::size_t end = text.find('\n', start);
    if (end == std::string::npos) end = text.size();
    builder.OnEvent({kFdkInstruction, "Fm " + text.substr(start, end - start)}, 0);
    if (start == 0) builder.OnEvent({kFdkComponentBegin, {}}, 0);
    start = end + 1;
  }
  builder.OnEvent({kFdkBookEnd, {}}, 0);
  builder.EndConversion();
  return 0;
}
