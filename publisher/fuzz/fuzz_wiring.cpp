// Fuzz target over wiring data: the input is loaded as a wiring module (its
// first byte picks issue 2.3 or 4.1), read into the run's wiring collector,
// then the ranges are split, the cross references checked and the rows
// cleaned up. Every outcome must be a result or the layer's pointer error,
// never a crash, a leak or another exception.
#include <cstdint>
#include <memory>
#include <string>

#include "pressel/electric.h"
#include "pressel/file_head.h"
#include "pressel/messages.h"
#include "pressel/mod.h"
#include "win/utf8.h"
#include "xml/document.h"
#include "xml/node.h"

namespace pressel_fuzz_wiring {
class CQuietListener : public CMessageListener {
 public:
  void Listen(const SMsgEvent*) override {}
};
}  // namespace pressel_fuzz_wiring

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static pressel_fuzz_wiring::CQuietListener listener;
  static const bool registered = (rCGetMsgInst().AddListener(&listener), true);
  (void)registered;
  if (size == 0) return 0;
  CFileHead head = CFileHead::create(WRNGDATA, data[0] % 2 == 0 ? 2.3 : 4.1);
  std::unique_ptr<CMod> module(CMod::pCCreate(&head, nullptr));
  if (!module) return 0;
  CXmlDocument document = CXmlDocument::create();
  if (!document.loadXML(sUtf8ToUtf16(std::string(reinterpret_cast<const char*>(data) + 1, size - 1)))) return 0;
  const CXmlNode root = document.documentElement();
  if (!root) return 0;
  CElectric electric;
  electric.Parse(module.get(), root);
  electric.SplitRanges();
  electric.Check();
  electric.CleanUp();
  return 0;
}
