// Item sequences of a table of contents against module titles: the titles
// up to the first 0x01, then the frames' items, 0x02 between frames and
// a line end between items.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "book/toc_numbers.h"
#include "fdk/host_control.h"

namespace {

std::vector<std::string> vSplit(const std::string& text, char separator) {
  std::vector<std::string> parts;
  std::size_t start = 0;
  while (true) {
    std::size_t end = text.find(separator, start);
    parts.push_back(text.substr(start, end == std::string::npos ? std::string::npos : end - start));
    if (end == std::string::npos) return parts;
    start = end + 1;
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const bool quiet = (FdkSetConsoleSink([](const std::string&) {}), true);
  (void)quiet;
  const std::string text(reinterpret_cast<const char*>(data), size);
  const std::size_t split = text.find('\x01');
  CBookNodeList modules(CBookNodeList::eModules);
  for (const std::string& title : vSplit(text.substr(0, split), '\n')) {
    auto module = std::make_unique<CModuleEntry>();
    module->msTitle = title;
    modules.Append(std::move(module));
  }
  CTocFrames frames;
  if (split != std::string::npos)
    for (const std::string& frame : vSplit(text.substr(split + 1), '\x02')) frames.push_back(vSplit(frame, '\n'));
  AssignTocNumbers(frames, modules, size % 2 == 1);
  return 0;
}
