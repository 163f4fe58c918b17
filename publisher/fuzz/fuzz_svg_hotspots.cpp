// Fuzz target over the SVG hotspot reader: the input is written as an SVG
// graphic and read for its size, hotspots, layers, ICNs and links. Every
// outcome must be a result, never a crash, a leak or an exception.
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "input/graph.h"
#include "pressel/messages.h"
#include "win/utf8.h"

namespace pressel_fuzz_svg {
class CQuietListener : public CMessageListener {
 public:
  void Listen(const SMsgEvent*) override {}
};

struct SFuzzFolder {
  SFuzzFolder() {
    std::string pattern = "/tmp/pressel-fuzz-svg-XXXXXX";
    if (mkdtemp(pattern.data()) == nullptr) std::abort();
    msFolder = pattern;
    rCGetMsgInst().AddListener(&mListener);
  }
  std::string msFolder;
  CQuietListener mListener;
};
}  // namespace pressel_fuzz_svg

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static pressel_fuzz_svg::SFuzzFolder folder;
  const std::string path = folder.msFolder + "/fuzz.svg";
  std::ofstream(path, std::ios::binary | std::ios::trunc).write(reinterpret_cast<const char*>(data),
                                                                static_cast<std::streamsize>(size));
  CGraphHotspotsSVG graphic(sUtf8ToUtf16(path), SGraphRun());
  CGraph::oParse(&graphic);
  graphic.oContainsICN(L"ICN-A");
  graphic.oHotspotExists(L"A");
  return 0;
}
